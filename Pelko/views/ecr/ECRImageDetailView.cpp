/*
 * Shows one image at a time in an inspector whose widgets are built once and refilled. The
 * constructor lays out the header, the property rows and the scan block with empty values;
 * setImage then writes an image into them. The severity rows vary in number, so setImage destroys
 * and rebuilds them, with severityLabels_ keeping their labels for the next removal and for
 * severityRows().
 */
#include "Pelko/views/ecr/ECRImageDetailView.h"

#include "Pelko/models/ByteCountText.h"
#include "Pelko/viewmodels/ecr/ECRImageViewModel.h"
#include "Pelko/viewmodels/shared/ListViewModelBase.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

QLabel* monospacedLabel(const QString& text) {
    auto* label = new QLabel(text);
    // Plain text keeps Qt from guessing: with automatic detection, text that looks like markup
    // would be rendered instead of shown as received.
    label->setTextFormat(Qt::PlainText);
    label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

}  // namespace

ECRImageDetailView::ECRImageDetailView(ListViewModelBase* actions, QWidget* parent)
    : ResourceInspector(actions, parent),
      delete_(actionButton(QStringLiteral("trash.fill"), QStringLiteral("Delete"), QStringLiteral("deleteButton"))),
      repository_(propertyRowBody(QStringLiteral("Repository"), QString())),
      digest_(new PropertyRow(QStringLiteral("Digest"), QString(), QStringLiteral("Digest"))),
      tags_(propertyRowBody(QStringLiteral("Tags"), QString())),
      size_(propertyRowBody(QStringLiteral("Size"), QString())),
      pushedAt_(propertyRowBody(QStringLiteral("Pushed At"), QString())),
      lastPulled_(propertyRowBody(QStringLiteral("Last Pulled"), QString())),
      manifestMediaType_(propertyRowBody(QStringLiteral("Manifest Media Type"), QString())),
      artifactMediaType_(propertyRowBody(QStringLiteral("Artifact Media Type"), QString())),
      status_(new CapsuleBadge),
      severityBlock_(new QWidget),
      severityRowsLayout_(new QVBoxLayout) {
    setObjectName(QStringLiteral("ecrImageDetailView"));
    QVBoxLayout* column = this->column();
    addHeader();
    addActions({delete_});

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    // The order in this list is the order on screen. The two date rows are added like the rest;
    // setImage hides them when the image has no such date.
    for (PropertyRow* row : {repository_, digest_, tags_, size_, pushedAt_, lastPulled_, manifestMediaType_,
                             artifactMediaType_})
        properties->addWidget(row);
    column->addWidget(horizontalDivider());

    QVBoxLayout* scan = addInspectorSection(column, QStringLiteral("Scan Results"));
    status_->setObjectName(QStringLiteral("scanStatusBadge"));
    scan->addWidget(propertyBlock(QStringLiteral("Status"), status_));
    severityBlock_->setObjectName(QStringLiteral("severityCounts"));
    // The heading and the rows live inside severityBlock_, so hiding that one widget hides them
    // together.
    auto* block = new QVBoxLayout(severityBlock_);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(8);
    auto* heading = new QLabel(QStringLiteral("Finding Severity Counts"));
    QFont headingFont = heading->font();
    headingFont.setWeight(QFont::Medium);
    heading->setFont(headingFont);
    block->addWidget(heading);
    severityRowsLayout_->setContentsMargins(0, 0, 0, 0);
    severityRowsLayout_->setSpacing(4);
    block->addLayout(severityRowsLayout_);
    scan->addWidget(severityBlock_);
    column->addStretch(1);

    connect(delete_, &QPushButton::clicked, this, [this] {
        // onDelete_ is read at the click, not when connecting, so setOnDelete may be called after
        // construction or again later.
        if (onDelete_) onDelete_();
    });
}

void ECRImageDetailView::setImage(const ECRImage& image) {
    image_ = image;
    title_->setText(ECRImageViewModel::title(image));
    repository_->setValue(qs(image.repositoryName));
    digest_->setValue(qs(image.imageDigest));
    tags_->setValue(ECRImageViewModel::tagsText(image));
    size_->setValue(qs(byteCountText(image.imageSizeInBytes, ByteCountStyle::binary)));
    // A missing date hides the row and leaves its old text in place. That text is not seen,
    // because the row is shown again only in a call that also writes a new value.
    pushedAt_->setVisible(image.imagePushedAt.has_value());
    if (image.imagePushedAt) pushedAt_->setValue(abbreviatedDateTime(*image.imagePushedAt));
    lastPulled_->setVisible(image.lastRecordedPullTime.has_value());
    if (image.lastRecordedPullTime) lastPulled_->setValue(abbreviatedDateTime(*image.lastRecordedPullTime));
    manifestMediaType_->setValue(qs(image.imageManifestMediaType));
    artifactMediaType_->setValue(qs(image.artifactMediaType));
    status_->setText(qs(image.imageScanStatus));
    status_->setColor(systemColor(ecrScanStatusColor(image.imageScanStatus)));

    // The map keeps the severity names in code-point order: CRITICAL, HIGH, INFORMATIONAL, LOW...
    for (auto& [name, count] : severityLabels_) {
        // addWidget made the row widget the parent of both labels, so deleting it frees the name,
        // the number and their layout, and Qt takes the row out of severityRowsLayout_.
        delete name->parentWidget();
    }
    // The stored pointers dangle after the loop above, so they must go before severityRows() or
    // the next setImage reads them.
    severityLabels_.clear();
    for (const auto& [severity, count] : image.findingSeverityCounts) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        QLabel* name = monospacedLabel(qs(severity));
        QLabel* number = monospacedLabel(QString::number(count));
        setSecondaryText(number);
        line->addWidget(name);
        line->addStretch(1);
        line->addWidget(number);
        severityRowsLayout_->addWidget(row);
        severityLabels_.emplace_back(name, number);
    }
    // The test is whether the map is empty, not what the counts add up to: a severity listed with
    // a count of 0 still gets a row and keeps the block visible.
    severityBlock_->setVisible(!image.findingSeverityCounts.empty());
}

// Reads the texts back from the labels, so it reports what is displayed: counts of 2 for CRITICAL
// and 5 for HIGH give ("CRITICAL", "2") and ("HIGH", "5"). The result is empty before the first
// setImage.
std::vector<std::pair<QString, QString>> ECRImageDetailView::severityRows() const {
    std::vector<std::pair<QString, QString>> rows;
    for (const auto& [name, count] : severityLabels_) rows.emplace_back(name->text(), count->text());
    return rows;
}

}  // namespace pelko

#include "moc_ECRImageDetailView.cpp"

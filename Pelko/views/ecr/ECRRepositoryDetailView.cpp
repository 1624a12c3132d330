/*
 * Displays one repository in an inspector that is built once and refilled by setRepository. The
 * four plain texts go through properties_, whose labels and values both come from propertyRows;
 * the creation date, the two badges and the encryption rows are separate members that
 * setRepository updates one by one.
 */
#include "Pelko/views/ecr/ECRRepositoryDetailView.h"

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

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

// Called with an empty ECRRepository to build the rows and with a real one to fill them, so the
// labels and their order are the same both times.
PropertyRowList::Entries propertyRows(const ECRRepository& r) {
    return {{QStringLiteral("Name"), qs(r.repositoryName)},
            {QStringLiteral("Registry ID"), qs(r.registryId)},
            {QStringLiteral("ARN"), qs(r.repositoryArn)},
            {QStringLiteral("URI"), qs(r.repositoryUri)}};
}

}  // namespace

QString ECRRepositoryDetailView::scanOnPushText(bool scanOnPush) {
    return scanOnPush ? QStringLiteral("Enabled") : QStringLiteral("Disabled");
}

// Takes the same flag as scanOnPushText: true gives Enabled in green, false gives Disabled in
// gray. Both are static, so the list's column uses them without needing an inspector.
NamedColor ECRRepositoryDetailView::scanOnPushColor(bool scanOnPush) {
    return scanOnPush ? NamedColor::green : NamedColor::gray;
}

ECRRepositoryDetailView::ECRRepositoryDetailView(ListViewModelBase* actions, QWidget* parent)
    : ResourceInspector(actions, parent),
      delete_(actionButton(QStringLiteral("trash.fill"), QStringLiteral("Delete"), QStringLiteral("deleteButton"))),
      created_(propertyRowBody(QStringLiteral("Created"), QString())),
      mutability_(new CapsuleBadge),
      scanOnPush_(new CapsuleBadge),
      encryptionType_(propertyRowBody(QStringLiteral("Type"), QString())),
      kmsKey_(propertyRowBody(QStringLiteral("KMS Key"), QString())) {
    setObjectName(QStringLiteral("ecrRepositoryDetailView"));
    QVBoxLayout* column = this->column();
    addHeader();
    addActions({delete_});

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    // The labels in the last argument pick the rows with a copy button, so they have to match the
    // spelling in propertyRows.
    properties_.add(properties, propertyRows(ECRRepository{}), {QStringLiteral("ARN"), QStringLiteral("URI")});
    properties->addWidget(created_);
    column->addWidget(horizontalDivider());

    QVBoxLayout* configuration = addInspectorSection(column, QStringLiteral("Configuration"));
    configuration->addWidget(propertyBlock(QStringLiteral("Tag Mutability"), mutability_));
    configuration->addWidget(propertyBlock(QStringLiteral("Scan on Push"), scanOnPush_));
    column->addWidget(horizontalDivider());

    QVBoxLayout* encryption = addInspectorSection(column, QStringLiteral("Encryption"));
    encryption->addWidget(encryptionType_);
    encryption->addWidget(kmsKey_);
    column->addStretch(1);

    connect(delete_, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, hence the test.
        if (onDelete_) onDelete_();
    });
}

void ECRRepositoryDetailView::setRepository(const ECRRepository& repository) {
    repository_ = repository;
    title_->setText(qs(repository.repositoryName));
    properties_.setValues(propertyRows(repository));
    // Without a creation date the row is hidden and its value is left alone; the optional is
    // dereferenced only after the test.
    created_->setVisible(repository.createdAt.has_value());
    if (repository.createdAt) created_->setValue(abbreviatedDateTime(*repository.createdAt));
    // Label and colour come from one lookup row, which the list's Tag Mutability column also uses,
    // so cell and badge match.
    const auto& mutability = stateRowOf(repository.imageTagMutability);
    mutability_->setText(qs(mutability.label));
    mutability_->setColor(systemColor(mutability.color));
    scanOnPush_->setText(scanOnPushText(repository.scanOnPush));
    scanOnPush_->setColor(systemColor(scanOnPushColor(repository.scanOnPush)));
    encryptionType_->setValue(qs(repository.encryptionType));
    // Visibility follows usesKmsKey(), not whether the key text is empty. The value is written
    // either way, so the key of an earlier repository does not linger in the hidden row.
    kmsKey_->setVisible(repository.usesKmsKey());
    kmsKey_->setValue(qs(repository.kmsKey));
}

}  // namespace pelko

#include "moc_ECRRepositoryDetailView.cpp"

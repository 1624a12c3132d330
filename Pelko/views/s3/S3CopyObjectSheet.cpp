#include "Pelko/views/s3/S3CopyObjectSheet.h"

#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pelko {

bool S3CopyObjectSheet::isValid(const QString& destinationKey, const QString& sourceKey) {
    const QString trimmed = trimmedText(destinationKey);
    return !trimmed.isEmpty() && trimmed != sourceKey;
}

S3CopyObjectSheet::S3CopyObjectSheet(Kind kind, const QString& sourceKey, Submit submit, QWidget* parent)
    : FormSheet(kind == Kind::duplicate ? QStringLiteral("Duplicate Object") : QStringLiteral("Rename Object"),
                kind == Kind::duplicate ? QStringLiteral("Duplicate") : QStringLiteral("Rename"), parent),
      sourceKey_(sourceKey),
      destination_(new QLineEdit(sourceKey)) {
    setFixedSize(500, 280);
    // One line, shortened in the middle: the sheet is 500 wide.
    auto* source = new QLabel;
    source->setTextFormat(Qt::PlainText);
    source->setFont(monospacedFont());
    source->setText(QFontMetrics(source->font()).elidedText(sourceKey, Qt::ElideMiddle, 340));
    source->setToolTip(sourceKey);
    setSecondaryText(source);
    source->setObjectName(QStringLiteral("sourceKey"));
    formLayout()->addRow(QStringLiteral("Source"), source);

    auto* destination = new QGroupBox(QStringLiteral("Destination"));
    auto* destinationForm = new QFormLayout(destination);
    destination_->setFont(monospacedFont());
    destination_->setObjectName(QStringLiteral("destinationKey"));
    destinationForm->addRow(QStringLiteral("New key"), destination_);
    contentLayout()->addWidget(destination);

    setValidator([this] { return isValid(destination_->text(), sourceKey_); });
    watch(destination_);
    connect(this, &FormSheet::submitted, this, [this, submit = std::move(submit)] {
        // What was checked is what is sent.
        const QString key = trimmedText(destination_->text());
        runOperation([submit, key](OperationDone done) { submit(key, std::move(done)); });
    });
}

}  // namespace pelko

/*
 * Builds the form for copying one object to a new key and carries the submission through up to
 * three steps: an existence check if one is set, a confirmation when the key is taken, and the
 * submit callback. One `done` callback passes along these steps and brings the outcome back to the
 * form. While the sheet lives, a path through start() has to call `done` or hand it on, or the
 * form never learns how the operation ended.
 */
#include "Pelko/views/s3/S3CopyObjectSheet.h"

#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include <memory>

namespace pelko {

// Trimming serves only the blank test; the comparison takes the text as typed. With the source
// "a.txt", "a.txt " is valid, while "a.txt" and "   " are not.
bool S3CopyObjectSheet::isValid(const QString& destinationKey, const QString& sourceKey) {
    return !trimmedText(destinationKey).isEmpty() && destinationKey != sourceKey;
}

S3CopyObjectSheet::S3CopyObjectSheet(Kind kind, const QString& sourceKey, Submit submit, QWidget* parent)
    : FormSheet(kind == Kind::duplicate ? QStringLiteral("Duplicate Object") : QStringLiteral("Rename Object"),
                kind == Kind::duplicate ? QStringLiteral("Duplicate") : QStringLiteral("Rename"), parent),
      sourceKey_(sourceKey),
      destination_(new QLineEdit(sourceKey)),
      submit_(std::move(submit)) {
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

    // The field starts out holding the source key, so this is false until the user edits it.
    setValidator([this] { return isValid(destination_->text(), sourceKey_); });
    watch(destination_);
    connect(this, &FormSheet::submitted, this, [this] {
        // What was checked is what is sent.
        const QString key = destination_->text();
        runOperation([this, key](OperationDone done) { start(key, std::move(done)); });
    });
}

void S3CopyObjectSheet::start(const QString& key, OperationDone done) {
    if (!check_) {
        submit_(key, std::move(done));
        return;
    }
    // The answer may come after the sheet is destroyed; the pointer is then null and nothing is
    // sent.
    QPointer<S3CopyObjectSheet> self(this);
    check_(key, [self, key, done](AsyncResult<bool> exists) {
        if (!self) return;
        if (!exists.ok()) {
            // Without an answer the key may be taken, so a failed check ends the operation with
            // its error.
            done(failureText(exists));
            return;
        }
        if (!exists.value()) {
            self->submit_(key, done);
            return;
        }
        // Both callbacks below share this flag, so that a confirmed replacement is not also
        // reported as "Not replaced" through the same `done`.
        auto confirmed = std::make_shared<bool>(false);
        self->confirmation_ = confirmAction(
            self, QStringLiteral("Replace Object?"),
            QStringLiteral("An object named \"") + key +
                QStringLiteral("\" already exists. Replacing it cannot be undone."),
            QStringLiteral("Replace"),
            [self, key, done, confirmed] {
                if (!self) return;
                *confirmed = true;
                self->submit_(key, done);
            },
            ConfirmRole::destructive,
            [key, done, confirmed] {
                if (!*confirmed) done(QStringLiteral("Not replaced: an object named \"") + key + QStringLiteral("\" exists."));
            });
    });
}

}  // namespace pelko

#include "moc_S3CopyObjectSheet.cpp"

#pragma once
// The sheet that duplicates an object under a new key, or renames it (a copy, then the deletion
// of the source): the source key, and the new key, proposed as the source's own. A key is sent
// exactly as typed (S3 keys may begin or end with spaces), and the action button is enabled while
// the new key is not blank and differs from the source as it will be sent. Before the operation
// the sheet asks whether an object is stored under the new key (the screen's existence check);
// when one is, a confirmation naming the key asks before it is replaced ("Replace"), and "Cancel"
// there keeps the sheet open with the reason in its error line. The sheet closes when the
// operation succeeded and shows its error otherwise.

#include "Pelko/viewmodels/shared/Async.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QMessageBox>
#include <QPointer>

#include <functional>

class QLineEdit;

namespace pelko {

class S3CopyObjectSheet : public FormSheet {
    Q_OBJECT
public:
    enum class Kind { duplicate, rename };
    // Starts the operation for the destination key (as typed); calls `done` with its outcome.
    using Submit = std::function<void(const QString& destinationKey, OperationDone done)>;
    // Finds out whether an object is stored under `key`; calls `answer` with the outcome.
    using ExistenceCheck = std::function<void(const QString& key, std::function<void(AsyncResult<bool>)> answer)>;

    S3CopyObjectSheet(Kind kind, const QString& sourceKey, Submit submit, QWidget* parent = nullptr);

    // Without a check, the operation starts at once.
    void setExistenceCheck(ExistenceCheck check) { check_ = std::move(check); }

    static bool isValid(const QString& destinationKey, const QString& sourceKey);

    const QString& sourceKey() const { return sourceKey_; }
    QLineEdit* destinationField() const { return destination_; }
    // The open "Replace" confirmation; nullptr when none is open.
    QMessageBox* replaceConfirmation() const { return confirmation_; }

private:
    void start(const QString& key, OperationDone done);

    QString sourceKey_;
    QLineEdit* destination_;
    Submit submit_;
    ExistenceCheck check_;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko

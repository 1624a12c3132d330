#pragma once
// The sheet that duplicates an object under a new key, or renames it (a copy, then the deletion
// of the source): the source key, and the new key, proposed as the source's own. The action button
// is enabled while the new key, trimmed of spaces and tabs, is not empty and differs from the
// source, and that trimmed key is the one sent. The sheet closes when the operation succeeded and shows its
// error otherwise.

#include "Pelko/views/frame/FormSheet.h"

#include <functional>

class QLineEdit;

namespace pelko {

class S3CopyObjectSheet : public FormSheet {
    Q_OBJECT
public:
    enum class Kind { duplicate, rename };
    // Starts the operation for the destination key (trimmed); calls `done` with its outcome.
    using Submit = std::function<void(const QString& destinationKey, OperationDone done)>;

    S3CopyObjectSheet(Kind kind, const QString& sourceKey, Submit submit, QWidget* parent = nullptr);

    static bool isValid(const QString& destinationKey, const QString& sourceKey);

    const QString& sourceKey() const { return sourceKey_; }
    QLineEdit* destinationField() const { return destination_; }

private:
    QString sourceKey_;
    QLineEdit* destination_;
};

}  // namespace pelko

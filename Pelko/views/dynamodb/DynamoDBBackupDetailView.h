#pragma once
// The inspector of the backup screen: the backup's name with its status and type badges, "Restore"
// (only for an available backup) and "Delete" (after "Delete Backup?"), and its properties with a
// copyable ARN.

#include "Pelko/models/dynamodb/DynamoDBBackup.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <QPointer>

#include <optional>

class QPushButton;

namespace pelko {

class AppViewModel;
class CapsuleBadge;
class DynamoDBBackupViewModel;
class PropertyRow;
class RestoreFromBackupSheet;

class DynamoDBBackupDetailView : public ResourceInspector {
    Q_OBJECT
public:
    DynamoDBBackupDetailView(AppViewModel& app, DynamoDBBackupViewModel* viewModel, QWidget* parent = nullptr);

    void setBackup(const DynamoDBBackup& backup);

    void openRestoreSheet();
    void confirmDelete();
    static QString deleteMessage(const QString& backupName);

    QPushButton* restoreButton() const { return restore_; }
    CapsuleBadge* statusBadge() const { return status_; }
    CapsuleBadge* typeBadge() const { return type_; }
    RestoreFromBackupSheet* restoreSheet() const;

private:
    void refreshBusy();

    AppViewModel& app_;
    DynamoDBBackupViewModel* vm_;
    std::optional<DynamoDBBackup> backup_;
    CapsuleBadge* status_;
    CapsuleBadge* type_;
    QPushButton* restore_;
    QPushButton* delete_;
    std::vector<PropertyRow*> rows_;
    QPointer<RestoreFromBackupSheet> restoreSheet_;
};

}  // namespace pelko

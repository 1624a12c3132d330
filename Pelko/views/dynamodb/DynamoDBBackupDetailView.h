#pragma once
// The inspector of the backup screen: the backup's name with its status and type badges, "Restore"
// (only for an available backup) and "Delete" (after "Delete Backup?"), and its properties with a
// copyable ARN.

#include "Pelko/models/dynamodb/DynamoDBBackup.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QMessageBox;
class QPushButton;
class QVBoxLayout;

namespace pelko {

class AppViewModel;
class BusyIndicator;
class CapsuleBadge;
class DynamoDBBackupViewModel;
class PropertyRow;
class RestoreFromBackupSheet;

class DynamoDBBackupDetailView : public QWidget {
    Q_OBJECT
public:
    DynamoDBBackupDetailView(AppViewModel& app, DynamoDBBackupViewModel* viewModel, QWidget* parent = nullptr);

    void setBackup(const DynamoDBBackup& backup);

    void openRestoreSheet();
    void confirmDelete();
    static QString deleteMessage(const QString& backupName);

    QPushButton* restoreButton() const { return restore_; }
    QPushButton* deleteButton() const { return delete_; }
    CapsuleBadge* statusBadge() const { return status_; }
    CapsuleBadge* typeBadge() const { return type_; }
    PropertyRow* propertyRow(const QString& label) const;
    RestoreFromBackupSheet* restoreSheet() const;
    QMessageBox* confirmation() const;

private:
    void refreshBusy();

    AppViewModel& app_;
    DynamoDBBackupViewModel* vm_;
    std::optional<DynamoDBBackup> backup_;
    QLabel* title_;
    CapsuleBadge* status_;
    CapsuleBadge* type_;
    QPushButton* restore_;
    QPushButton* delete_;
    BusyIndicator* busy_;
    std::vector<PropertyRow*> rows_;
    QPointer<RestoreFromBackupSheet> restoreSheet_;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko

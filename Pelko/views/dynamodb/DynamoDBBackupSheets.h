#pragma once
// The two sheets of the backup screens. "Create Backup" takes an on-demand backup of a table (typed
// by name) under a name the user gives; it closes once CreateBackup succeeded, and the screen's list
// reloads (a failure of that reload shows in the screen's banner). "Restore from Backup" creates a new
// table from the backup under a name the user gives. Names are sent trimmed; the default button
// waits for every name. A change of profile or region closes them.

#include "Pelko/models/dynamodb/DynamoDBBackup.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

class QLabel;
class QLineEdit;

namespace pelko {

class AppViewModel;
class DynamoDBBackupViewModel;

class CreateDynamoDBBackupSheet : public FormSheet {
    Q_OBJECT
public:
    CreateDynamoDBBackupSheet(AppViewModel& app, DynamoDBBackupViewModel* viewModel, QWidget* parent = nullptr);

    QLineEdit* tableNameField() const { return tableName_; }
    QLineEdit* backupNameField() const { return backupName_; }

private:
    void create();

    QPointer<DynamoDBBackupViewModel> vm_;
    QLineEdit* tableName_;
    QLineEdit* backupName_;
};

class RestoreFromBackupSheet : public FormSheet {
    Q_OBJECT
public:
    RestoreFromBackupSheet(AppViewModel& app, const DynamoDBBackup& backup, DynamoDBBackupViewModel* viewModel,
                           QWidget* parent = nullptr);

    QLineEdit* targetTableNameField() const { return targetTableName_; }
    QLabel* backupNameLabel() const { return backupName_; }
    QLabel* sourceTableLabel() const { return sourceTable_; }

private:
    void restore();

    QString backupArn_;
    QPointer<DynamoDBBackupViewModel> vm_;
    QLabel* backupName_;
    QLabel* sourceTable_;
    QLineEdit* targetTableName_;
};

}  // namespace pelko

/*
 * Turns the names typed into two small forms into a backup or a restore request on the backup view
 * model. Each constructor lays out its rows, installs a validator over the typed fields and
 * connects the form's submitted signal to a private method. That method reads the fields again,
 * trimmed, and starts the view model's call inside runOperation, handing the outcome back as a
 * failure text through `done`. Both forms also follow the view model's busy state.
 */
#include "Pelko/views/dynamodb/DynamoDBBackupSheets.h"

#include "Pelko/viewmodels/dynamodb/DynamoDBBackupViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace pelko {

namespace {

QLabel* secondaryValue(const QString& text) {
    QLabel* label = plainLabel(text);
    setSecondaryText(label);
    return label;
}

}  // namespace

CreateDynamoDBBackupSheet::CreateDynamoDBBackupSheet(AppViewModel& app, DynamoDBBackupViewModel* viewModel,
                                                     QWidget* parent)
    : FormSheet(QStringLiteral("Create Backup"), QStringLiteral("Create"), parent),
      vm_(viewModel),
      tableName_(new QLineEdit),
      backupName_(new QLineEdit) {
    setObjectName(QStringLiteral("createDynamoDBBackupSheet"));
    setFixedSize(450, 280);
    tableName_->setObjectName(QStringLiteral("tableNameField"));
    backupName_->setObjectName(QStringLiteral("backupNameField"));
    formLayout()->addRow(QStringLiteral("Table Name"), tableName_);
    formLayout()->addRow(QStringLiteral("Backup Name"), backupName_);
    // Trimmed just as create() does: a name of spaces alone counts as missing, while " orders "
    // passes and is sent as "orders".
    setValidator([this] { return !tableName_->text().trimmed().isEmpty() && !backupName_->text().trimmed().isEmpty(); });
    watch(tableName_);
    watch(backupName_);
    connect(this, &FormSheet::submitted, this, &CreateDynamoDBBackupSheet::create);
    followBusyOf(viewModel);
    onSelectedContextChanged(app, this, [this] { close(); });
}

void CreateDynamoDBBackupSheet::create() {
    // vm_ is a QPointer and turns null when the view model is destroyed, so a submit after that
    // sends nothing.
    if (!vm_) return;
    const QString table = tableName_->text().trimmed();
    const QString backup = backupName_->text().trimmed();
    runOperation([this, table, backup](OperationDone done) {
        vm_->createBackup(table, backup, [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

// Takes the texts it needs out of `backup` and keeps no reference to it. The ARN gets no row: it
// is held for restore(), while the name and source table are there to be read.
RestoreFromBackupSheet::RestoreFromBackupSheet(AppViewModel& app, const DynamoDBBackup& backup,
                                               DynamoDBBackupViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Restore from Backup"), QStringLiteral("Restore"), parent),
      backupArn_(qs(backup.backupArn)),
      vm_(viewModel),
      backupName_(secondaryValue(qs(backup.backupName))),
      sourceTable_(secondaryValue(qs(backup.tableName))),
      targetTableName_(new QLineEdit) {
    setObjectName(QStringLiteral("restoreFromBackupSheet"));
    setFixedSize(450, 360);
    formLayout()->addRow(QStringLiteral("Backup"), backupName_);
    formLayout()->addRow(QStringLiteral("Source Table"), sourceTable_);
    targetTableName_->setObjectName(QStringLiteral("targetTableNameField"));
    formLayout()->addRow(QStringLiteral("Target Table Name"), targetTableName_);
    formLayout()->addRow(captionLabel(QStringLiteral("The restored table will be created with this name.")));
    setValidator([this] { return !targetTableName_->text().trimmed().isEmpty(); });
    watch(targetTableName_);
    connect(this, &FormSheet::submitted, this, &RestoreFromBackupSheet::restore);
    followBusyOf(viewModel);
    onSelectedContextChanged(app, this, [this] { close(); });
}

// The backup is identified by the ARN kept from construction, not by the name on show; the target
// name is the one thing taken from the user.
void RestoreFromBackupSheet::restore() {
    if (!vm_) return;
    const QString target = targetTableName_->text().trimmed();
    runOperation([this, target](OperationDone done) {
        vm_->restoreBackup(backupArn_, target, [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_DynamoDBBackupSheets.cpp"

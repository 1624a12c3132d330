/*
 * Lists the backups and runs the actions on them, which differ in what they hand performAction()
 * to run afterwards: a reread, an edit of the rows in place, or nothing. The work of each action
 * holds its own UTF-8 copies of the arguments and calls the service getter from inContext() only
 * when it runs.
 */
#include "Pelko/viewmodels/dynamodb/DynamoDBBackupViewModel.h"

#include "Pelko/services/DynamoDBService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

// The row id is the ARN, the same text deleteBackup() takes, so removeItem() and selectedId() work
// with it directly.
DynamoDBBackupViewModel::DynamoDBBackupViewModel(QObject* parent)
    : ListViewModel([](const DynamoDBBackup& b) { return qs(b.backupArn); }, parent),
      service_(std::make_shared<DynamoDBService>()) {
    searchRowsBy([](const DynamoDBBackup& backup, SearchFields& fields) {
        fields.add(backup.backupName);
        fields.add(backup.tableName);
        fields.add(backup.statusLabel());
    });
}

DynamoDBBackupViewModel::~DynamoDBBackupViewModel() = default;

QString DynamoDBBackupViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

void DynamoDBBackupViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &DynamoDBService::listBackups, std::move(finished));
}

void DynamoDBBackupViewModel::createBackup(const QString& tableName, const QString& backupName, ActionDone<void> done) {
    performAction([service = inContext(service_), t = utf8(tableName), b = utf8(backupName)] {
        service()->createBackup(t, b);
    },
                  std::move(done), rereadingQuietly());
}

void DynamoDBBackupViewModel::deleteBackup(const QString& backupArn, ActionDone<void> done) {
    performAction([service = inContext(service_), arn = utf8(backupArn)] { service()->deleteBackup(arn); },
                  std::move(done), [this, backupArn](Finished finish) {
                      removeItem(backupArn);
                      // The selection may have moved while the request ran: with A being deleted
                      // and B picked meanwhile, B stays chosen. finish() comes last, once list and
                      // selection agree.
                      if (selectedId() == backupArn) clearSelection();
                      finish();
                  });
}

void DynamoDBBackupViewModel::restoreBackup(const QString& backupArn, const QString& targetTableName,
                                            ActionDone<void> done) {
    performAction([service = inContext(service_), arn = utf8(backupArn), target = utf8(targetTableName)] {
        service()->restoreTableFromBackup(arn, target);
    },
                  std::move(done));
}

}  // namespace pelko

#include "moc_DynamoDBBackupViewModel.cpp"

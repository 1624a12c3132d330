#pragma once
// The state of the DynamoDB backup screen: the on-demand backups of the region, newest first,
// searched by a case-insensitive substring of the backup name, the table name or the status label
// ("Available", "Unknown", ...). Its actions: create a backup (the list reloads after it), delete
// one (it leaves the list and the selection), restore one into a new table (nothing reloads: the
// table screen lists it). Every load builds a new client; actions run in the newest load's account
// and region, and before any load fail with the "not configured" text, sending nothing.

#include "Pelko/models/dynamodb/DynamoDBBackup.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"

#include <memory>

namespace pelko {

class DynamoDBService;

class DynamoDBBackupViewModel : public ListViewModel<DynamoDBBackup> {
    Q_OBJECT
public:
    explicit DynamoDBBackupViewModel(QObject* parent = nullptr);
    ~DynamoDBBackupViewModel() override;

    const std::vector<DynamoDBBackup>& backups() const { return items(); }
    std::vector<DynamoDBBackup> filteredBackups() const { return filteredItems(); }
    const DynamoDBBackup* selectedBackup() const { return selectedItem(); }

    QString notConfiguredText() const override;
    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    void createBackup(const QString& tableName, const QString& backupName, ActionDone<void> done = {});
    void deleteBackup(const QString& backupArn, ActionDone<void> done = {});
    void restoreBackup(const QString& backupArn, const QString& targetTableName, ActionDone<void> done = {});

private:
    std::shared_ptr<DynamoDBService> service_;
};

}  // namespace pelko

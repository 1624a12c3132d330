#pragma once
// The state of the DynamoDB table screen: the names of the region's tables (sorted
// case-sensitively, searched by a case-insensitive substring), a cache of the tables described
// since the last load, and for the selected table its tags, time to live and exports to S3. Its
// actions: create and delete a table, add and remove a tag, switch time to live, export to S3.
//
// A load fetches only the names (every page) and empties the cache. Selecting a table describes it
// (once per load; the cache serves it after that), then reads its tags, its exports and its time to
// live, one after the other. Tags, TTL and exports belong to the selected table: they are cleared
// when the selection changes, and late answers for a table selected before are dropped. A change of
// profile or region drops names, cache and selection. A tag or TTL change applies to the table it
// was made for alone; made while that table's tags or TTL are still being read, it lands on top of
// the answer, and the reads after it still follow.
//
// Every action runs in the newest load's account and region (before any load: "DynamoDB service is
// not configured. Please select a profile and region.", nothing sent). Follow-ups, by the action's
// own outcome and without a list reload: a created table takes its sorted place, a deleted one
// leaves (with the selection and its cache entry), a tag or the TTL setting changes in place, and
// an export reads the table's exports again.

#include "Pelko/models/TagMap.h"
#include "Pelko/models/dynamodb/DynamoDBBackup.h"
#include "Pelko/models/dynamodb/DynamoDBTable.h"
#include "Pelko/services/DynamoDBService.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <QHash>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

class DynamoDBTableViewModel : public ListViewModel<std::string> {
    Q_OBJECT
public:
    using TimeToLive = DynamoDBService::TimeToLive;

    explicit DynamoDBTableViewModel(QObject* parent = nullptr);
    ~DynamoDBTableViewModel() override;

    const std::vector<std::string>& tableNames() const { return items(); }
    std::vector<std::string> filteredTableNames() const { return filteredItems(); }
    QString notConfiguredText() const override;

    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    // --- Descriptions. The cached description of a table, nullptr when it was not described since
    // the last load.
    const DynamoDBTable* table(const QString& name) const;
    const DynamoDBTable* selectedTable() const { return table(selectedId()); }
    bool isLoadingDetail() const { return detail_.isLoading(); }
    // Describes `name` unless the cache holds it; `done` hears whether it is now cached.
    void loadTableDetail(const QString& name, std::function<void(bool described)> done = {});

    // --- The selected table's tags, time to live and exports.
    const TagMap& tableTags() const { return tags_.value(); }
    bool isLoadingTags() const { return tags_.isLoading(); }
    const TimeToLive& timeToLive() const { return ttl_.value(); }
    bool isLoadingTTL() const { return ttl_.isLoading(); }
    const std::vector<DynamoDBExport>& exports() const { return exports_.value(); }
    bool isLoadingExports() const { return exports_.isLoading(); }
    // Reads the selected table's exports again (nothing while it has no description).
    void loadExports(Finished finished = {});

    const SideFetchBase& detailFetch() const { return detail_; }
    const SideFetchBase& tagsFetch() const { return tags_; }
    const SideFetchBase& ttlFetch() const { return ttl_; }
    const SideFetchBase& exportsFetch() const { return exports_; }

    // --- Actions.
    void createTable(const DynamoDBCreateTableParams& params, ActionDone<void> done = {});
    void deleteTable(const QString& name, ActionDone<void> done = {});
    void addTag(const QString& tableArn, const QString& key, const QString& value, ActionDone<void> done = {});
    void removeTag(const QString& tableArn, const QString& key, ActionDone<void> done = {});
    // Disabling sends the attribute name too.
    void updateTimeToLive(const QString& tableName, const QString& attributeName, bool enabled,
                          ActionDone<void> done = {});
    // ExportTableToPointInTime ("ION" asks for Ion, any other format DynamoDB JSON; the prefix only
    // when given), then the exports of the selected table again. `done` hears the export's outcome;
    // a failed reload shows in errorMessage.
    void exportTable(const QString& tableArn, const QString& s3Bucket, const std::optional<QString>& s3Prefix,
                     const QString& exportFormat, ActionDone<void> done = {});

signals:
    // A description entered or left the cache.
    void tablesChanged();

protected:
    void clearItems() override;
    void clearForContextChange() override;

private:
    void onSelectionChanged();
    void clearSelectedTableData();
    // Tags, then exports, then time to live of `name`, while it stays selected.
    void loadSelectedTableData(const QString& name);
    void loadExportsOf(const std::string& tableArn, Finished finished);
    void loadTimeToLiveOf(const QString& tableName);
    // Whether `name` is still the table whose data is being read, in the account it was asked in.
    bool stillShowing(const QString& name, std::uint64_t generation) const {
        return generation == generation_ && shownTable_ == name;
    }
    // Whether the tags, TTL and exports held or being read are those of the table with this ARN.
    bool showsTableArn(const QString& tableArn) const;
    // Tells everyone waiting for the exports to be read again that the wait is over.
    void releaseExportWaiters();

    std::shared_ptr<DynamoDBService> service_ = std::make_shared<DynamoDBService>();
    QHash<QString, DynamoDBTable> tables_;
    QString shownTable_;
    // Bumped whenever the cache empties (a load, a change of account): answers asked for before
    // then do not enter it.
    std::uint64_t generation_ = 0;
    std::vector<Finished> exportWaiters_;  // the table whose tags, TTL and exports are held or being read
    SideFetch<DynamoDBTable> detail_{this};
    SideFetch<TagMap> tags_{this};
    SideFetch<TimeToLive> ttl_{this};
    SideFetch<std::vector<DynamoDBExport>> exports_{this};
};

}  // namespace pelko

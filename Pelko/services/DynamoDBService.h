#pragma once
// The one object through which the DynamoDB screens talk to the DynamoDB API: tables (list,
// describe, create, delete), item pages and single items, time to live, tags, on-demand backups and
// restores, and exports to S3. Every user creates its own instance.
//
// Whole lists (table names, backups, exports, tags) are read to their last page; a failing page
// fails the whole list. Table names come back sorted case-sensitively, backups and exports newest
// first with undated ones last. Blocking and thread-safe (see ServiceBase).

#include "Pelko/aws/DynamoDBWire.h"
#include "Pelko/models/TagMap.h"
#include "Pelko/models/dynamodb/DynamoDBBackup.h"
#include "Pelko/models/dynamodb/DynamoDBCreateTableParams.h"
#include "Pelko/models/dynamodb/DynamoDBItem.h"
#include "Pelko/models/dynamodb/DynamoDBTable.h"
#include "Pelko/services/ServiceBase.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelko {

// DescribeTable answered without a table: "Table '<name>' not found."
class DynamoDBTableNotFound : public std::runtime_error {
public:
    explicit DynamoDBTableNotFound(const std::string& tableName)
        : std::runtime_error("Table '" + tableName + "' not found."), tableName_(tableName) {}
    const std::string& tableName() const { return tableName_; }

private:
    std::string tableName_;
};

// A create refused because an item of the same key exists.
class DynamoDBItemExists : public std::runtime_error {
public:
    DynamoDBItemExists() : std::runtime_error("An item with this key already exists.") {}
};

// An edit refused because the item it was made for is no longer in the table.
class DynamoDBItemGone : public std::runtime_error {
public:
    DynamoDBItemGone() : std::runtime_error("This item no longer exists in the table.") {}
};

class DynamoDBService : public RegionalService<DynamoDBService> {
public:
    static constexpr const char* kDisplayName = "DynamoDB";


    // One page of a Scan: its items in the order received, and where the next page starts (empty
    // on the last page).
    struct ItemPage {
        std::vector<DynamoDBItem> items;
        aws::AttributeMap lastEvaluatedKey;
    };

    // The sort-key part of a key-condition query: the key's name, its comparison ("=", "<", "<=",
    // ">", ">=", "begins_with", "between"; any other text compares with "="), its value and, for
    // "between", the upper bound. Values carry the key's own type (S, N or B): DynamoDB compares
    // a key only with a value of its type.
    struct SortKeyCondition {
        std::string keyName;
        std::string condition = "=";
        aws::AttributeValue value;
        std::optional<aws::AttributeValue> upperValue;
    };

    struct TimeToLive {
        bool enabled = false;  // ENABLED or ENABLING
        std::optional<std::string> attributeName;
        bool operator==(const TimeToLive&) const = default;
    };

    DynamoDBService();

    // --- Tables.
    std::vector<std::string> listTables() const;
    // Throws DynamoDBTableNotFound when the answer holds no table.
    DynamoDBTable describeTable(const std::string& tableName) const;
    void createTable(const DynamoDBCreateTableParams& params) const;
    void deleteTable(const std::string& tableName) const;
    // The CreateTable input `params` stand for: each attribute defined once, throughput only for
    // PROVISIONED (5 units for an absent capacity, the table's for every index), projections
    // without NonKeyAttributes. Keys that give one name two types (dynamoDBKeyTypeConflict) throw
    // std::invalid_argument with that text, and createTable then sends nothing.
    static nlohmann::json createTableInput(const DynamoDBCreateTableParams& params);

    // --- Items.
    ItemPage scan(const std::string& tableName, int limit, const aws::AttributeMap& exclusiveStartKey = {}) const;
    // One page of a key-condition Query: "#pk = :pkval", and with a sort-key part its condition on
    // "#sk" (":skval", ":skval2"), each value sent as given. "between" without an upper value
    // queries by the partition key alone.
    ItemPage query(const std::string& tableName, const std::string& partitionKeyName,
                   const aws::AttributeValue& partitionKeyValue, const std::optional<SortKeyCondition>& sortKey,
                   int limit, const aws::AttributeMap& exclusiveStartKey = {}) const;
    // The Query input `query` sends.
    static nlohmann::json queryInput(const std::string& tableName, const std::string& partitionKeyName,
                                     const aws::AttributeValue& partitionKeyValue,
                                     const std::optional<SortKeyCondition>& sortKey, int limit,
                                     const aws::AttributeMap& exclusiveStartKey = {});
    // PutItem of the whole item, replacing any item of its key.
    void putItem(const std::string& tableName, const aws::AttributeMap& item) const;
    // PutItem of a new item, on the condition that no item of its key exists (attribute_not_exists
    // of each of `keyNames`, the table's key attributes); throws DynamoDBItemExists when one does.
    // A refusal is followed by a consistent GetItem of the key: when the table holds exactly this
    // item, a try whose answer was lost made it, and the create counts as done.
    void createItem(const std::string& tableName, const aws::AttributeMap& item,
                    const std::vector<std::string>& keyNames) const;
    static nlohmann::json createItemInput(const std::string& tableName, const aws::AttributeMap& item,
                                          const std::vector<std::string>& keyNames);
    // UpdateItem of the item of `key`: SET of each attribute of `set`, REMOVE of each name of
    // `removed`, nothing else, on the condition that the item still exists (attribute_exists of
    // each key attribute), so that an item deleted meanwhile is not made anew from the changed
    // attributes alone; throws DynamoDBItemGone then. Every name goes through a placeholder.
    void updateItem(const std::string& tableName, const aws::AttributeMap& key, const aws::AttributeMap& set,
                    const std::vector<std::string>& removed) const;
    static nlohmann::json updateItemInput(const std::string& tableName, const aws::AttributeMap& key,
                                          const aws::AttributeMap& set, const std::vector<std::string>& removed);
    void deleteItem(const std::string& tableName, const aws::AttributeMap& key) const;

    // --- Time to live.
    TimeToLive describeTimeToLive(const std::string& tableName) const;
    void updateTimeToLive(const std::string& tableName, const std::string& attributeName, bool enabled) const;

    // --- Tags (every page; a later tag of the same key wins, a tag without key is skipped).
    TagMap listTagsOfResource(const std::string& resourceArn) const;
    void tagResource(const std::string& resourceArn, const TagMap& tags) const;
    void untagResource(const std::string& resourceArn, const std::vector<std::string>& tagKeys) const;

    // --- Backups.
    std::vector<DynamoDBBackup> listBackups() const;
    void createBackup(const std::string& tableName, const std::string& backupName) const;
    void deleteBackup(const std::string& backupArn) const;
    void restoreTableFromBackup(const std::string& backupArn, const std::string& targetTableName) const;

    // --- Exports to S3.
    // ExportFormat ION for exactly "ION", DYNAMODB_JSON otherwise; S3Prefix only when given.
    void exportTableToPointInTime(const std::string& tableArn, const std::string& s3Bucket,
                                  const std::optional<std::string>& s3Prefix, const std::string& exportFormat) const;
    // The table's exports, each described in full: DescribeExport for every ARN, at most
    // kExportDescriptionsAtOnce at a time; any failing description fails the whole list (no more
    // start once one failed).
    static constexpr size_t kExportDescriptionsAtOnce = 6;
    std::vector<DynamoDBExport> listExports(const std::string& tableArn) const;
    std::optional<DynamoDBExport> describeExport(const std::string& exportArn) const;
};

// The "not configured" error of DynamoDBService. Errors of AWS and of the client layer reach
// callers unchanged.
using DynamoDBServiceError = DynamoDBService::Error;

}  // namespace pelko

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
    // "between", the upper bound.
    struct SortKeyCondition {
        std::string keyName;
        std::string condition = "=";
        std::string value;
        std::optional<std::string> upperValue;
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
    // The CreateTable input `params` stand for: each attribute defined once (the first definition of
    // a name wins), throughput only for PROVISIONED (5 units for an absent capacity, the table's for
    // every index), projections without NonKeyAttributes.
    static nlohmann::json createTableInput(const DynamoDBCreateTableParams& params);

    // --- Items.
    ItemPage scan(const std::string& tableName, int limit, const aws::AttributeMap& exclusiveStartKey = {}) const;
    // One page of a key-condition Query: "#pk = :pkval", and with a sort-key part its condition on
    // "#sk" (":skval", ":skval2"). Every value is sent as a string (S), whatever the key's type: a
    // table whose key is another type refuses it. "between" without an upper value queries by the
    // partition key alone.
    ItemPage query(const std::string& tableName, const std::string& partitionKeyName,
                   const std::string& partitionKeyValue, const std::optional<SortKeyCondition>& sortKey, int limit,
                   const aws::AttributeMap& exclusiveStartKey = {}) const;
    // The Query input `query` sends.
    static nlohmann::json queryInput(const std::string& tableName, const std::string& partitionKeyName,
                                     const std::string& partitionKeyValue,
                                     const std::optional<SortKeyCondition>& sortKey, int limit,
                                     const aws::AttributeMap& exclusiveStartKey = {});
    void putItem(const std::string& tableName, const aws::AttributeMap& item) const;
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
    // The table's exports, each described in full: DescribeExport for every ARN at once; any failing
    // description fails the whole list.
    std::vector<DynamoDBExport> listExports(const std::string& tableArn) const;
    std::optional<DynamoDBExport> describeExport(const std::string& exportArn) const;
};

// The "not configured" error of DynamoDBService. Errors of AWS and of the client layer reach
// callers unchanged.
using DynamoDBServiceError = DynamoDBService::Error;

}  // namespace pelko

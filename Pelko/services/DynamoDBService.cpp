#include "Pelko/services/DynamoDBService.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/services/BoundedMap.h"
#include "Pelko/services/PagedList.h"
#include "Pelko/models/UUID.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace pelko {

using nlohmann::json;

namespace {

std::optional<DynamoDBExport> describeExportWith(aws::AwsClient& client, const std::string& exportArn) {
    const aws::JsonDocument answer = client.callJson("DescribeExport", json{{"ExportArn", exportArn}});
    const std::optional<aws::JsonValue> description = aws::optionalObject(answer.root(), "ExportDescription");
    if (!description) return std::nullopt;
    return DynamoDBExport::fromExportDescription(*description);
}

// Newest first, undated last; equal dates keep their order.
template <typename T>
void sortNewestFirst(std::vector<T>& records, std::optional<aws::TimePoint> T::*date) {
    std::stable_sort(records.begin(), records.end(), [date](const T& a, const T& b) {
        if (!(a.*date)) return false;
        if (!(b.*date)) return true;
        return *(a.*date) > *(b.*date);
    });
}

}  // namespace

DynamoDBService::DynamoDBService() : RegionalService(aws::services::dynamodb()) {}

// ---- Tables

std::vector<std::string> DynamoDBService::listTables() const {
    auto handle = client();
    auto names = collectJsonList<std::string>(
        *handle, "ListTables", json{{"Limit", 100}}, "TableNames",
        [](aws::JsonValue name) {
            std::string_view text;
            return name.get_string().get(text) == simdjson::SUCCESS ? std::string(text) : std::string();
        },
        {"ExclusiveStartTableName", "LastEvaluatedTableName"});
    std::sort(names.begin(), names.end());
    return names;
}

DynamoDBTable DynamoDBService::describeTable(const std::string& tableName) const {
    auto handle = client();
    const aws::JsonDocument answer = handle->callJson("DescribeTable", json{{"TableName", tableName}});
    const std::optional<aws::JsonValue> table = aws::optionalObject(answer.root(), "Table");
    if (!table) throw DynamoDBTableNotFound(tableName);
    return DynamoDBTable::fromTableDescription(*table);
}

json DynamoDBService::createTableInput(const DynamoDBCreateTableParams& params) {
    // Each name is defined once; given two types, either one would make another table or index
    // than the one asked for.
    if (std::optional<std::string> conflict = dynamoDBKeyTypeConflict(params)) throw std::invalid_argument(*conflict);
    json definitions = json::array();
    auto define = [&](const std::string& name, const std::string& type) {
        for (const json& existing : definitions) {
            if (existing["AttributeName"] == name) return;  // of the same type, as checked above
        }
        definitions.push_back({{"AttributeName", name}, {"AttributeType", type}});
    };
    auto keyElement = [](const std::string& name, const char* type) {
        return json{{"AttributeName", name}, {"KeyType", type}};
    };

    define(params.partitionKeyName, params.partitionKeyType);
    json keySchema = json::array({keyElement(params.partitionKeyName, "HASH")});
    if (params.sortKeyName && params.sortKeyType) {
        define(*params.sortKeyName, *params.sortKeyType);
        keySchema.push_back(keyElement(*params.sortKeyName, "RANGE"));
    }

    const bool provisioned = params.billingMode == "PROVISIONED";
    const json throughput = {{"ReadCapacityUnits", params.readCapacity.value_or(5)},
                             {"WriteCapacityUnits", params.writeCapacity.value_or(5)}};

    json indexes = json::array();
    for (const DynamoDBCreateTableParams::GSIParams& gsi : params.globalSecondaryIndexes) {
        define(gsi.partitionKeyName, gsi.partitionKeyType);
        json indexKeys = json::array({keyElement(gsi.partitionKeyName, "HASH")});
        if (gsi.sortKeyName && gsi.sortKeyType) {
            define(*gsi.sortKeyName, *gsi.sortKeyType);
            indexKeys.push_back(keyElement(*gsi.sortKeyName, "RANGE"));
        }
        json index = {{"IndexName", gsi.indexName},
                      {"KeySchema", std::move(indexKeys)},
                      {"Projection", {{"ProjectionType", gsi.projectionType}}}};
        if (provisioned) index["ProvisionedThroughput"] = throughput;
        indexes.push_back(std::move(index));
    }

    json input = {{"TableName", params.tableName},
                  {"AttributeDefinitions", std::move(definitions)},
                  {"KeySchema", std::move(keySchema)},
                  {"BillingMode", params.billingMode}};
    if (!indexes.empty()) input["GlobalSecondaryIndexes"] = std::move(indexes);
    if (provisioned) input["ProvisionedThroughput"] = throughput;
    return input;
}

void DynamoDBService::createTable(const DynamoDBCreateTableParams& params) const {
    auto handle = client();
    handle->callJson("CreateTable", createTableInput(params), aws::kNotIdempotentCall);
}

void DynamoDBService::deleteTable(const std::string& tableName) const {
    auto handle = client();
    handle->callJson("DeleteTable", json{{"TableName", tableName}}, aws::kDeletionCall);
}

// ---- Items

namespace {

DynamoDBService::ItemPage itemPageOf(aws::ItemPage wire) {
    DynamoDBService::ItemPage page;
    page.items.reserve(wire.items.size());
    for (aws::AttributeMap& item : wire.items) page.items.push_back(DynamoDBItem{std::move(item)});
    page.lastEvaluatedKey = std::move(wire.lastEvaluatedKey);
    return page;
}

// The condition on "#sk" for a comparison text; an unknown text compares with "=".
std::string sortKeyConditionText(const DynamoDBService::SortKeyCondition& sortKey) {
    const std::string& c = sortKey.condition;
    if (c == "<" || c == "<=" || c == ">" || c == ">=") return " AND #sk " + c + " :skval";
    if (c == "begins_with") return " AND begins_with(#sk, :skval)";
    if (c == "between") return " AND #sk BETWEEN :skval AND :skval2";
    return " AND #sk = :skval";
}

}  // namespace

json DynamoDBService::queryInput(const std::string& tableName, const std::string& partitionKeyName,
                                 const aws::AttributeValue& partitionKeyValue,
                                 const std::optional<SortKeyCondition>& sortKey, int limit,
                                 const aws::AttributeMap& exclusiveStartKey) {
    std::string expression = "#pk = :pkval";
    json names = {{"#pk", partitionKeyName}};
    json values = {{":pkval", aws::toWire(partitionKeyValue)}};
    // "between" needs both bounds; without the upper one the sort key takes no part at all.
    const bool withSortKey = sortKey && !(sortKey->condition == "between" && !sortKey->upperValue);
    if (withSortKey) {
        expression += sortKeyConditionText(*sortKey);
        names["#sk"] = sortKey->keyName;
        values[":skval"] = aws::toWire(sortKey->value);
        if (sortKey->condition == "between") values[":skval2"] = aws::toWire(*sortKey->upperValue);
    }
    json input = {{"TableName", tableName},
                  {"KeyConditionExpression", expression},
                  {"ExpressionAttributeNames", names},
                  {"ExpressionAttributeValues", values},
                  {"Limit", limit}};
    if (!exclusiveStartKey.empty()) input["ExclusiveStartKey"] = aws::toWire(exclusiveStartKey);
    return input;
}

DynamoDBService::ItemPage DynamoDBService::query(const std::string& tableName, const std::string& partitionKeyName,
                                                 const aws::AttributeValue& partitionKeyValue,
                                                 const std::optional<SortKeyCondition>& sortKey, int limit,
                                                 const aws::AttributeMap& exclusiveStartKey) const {
    auto handle = client();
    const json input = queryInput(tableName, partitionKeyName, partitionKeyValue, sortKey, limit, exclusiveStartKey);
    return itemPageOf(aws::readItemPage(handle->callJsonText("Query", input)));
}

DynamoDBService::ItemPage DynamoDBService::scan(const std::string& tableName, int limit,
                                                const aws::AttributeMap& exclusiveStartKey) const {
    auto handle = client();
    json input = {{"TableName", tableName}, {"Limit", limit}};
    if (!exclusiveStartKey.empty()) input["ExclusiveStartKey"] = aws::toWire(exclusiveStartKey);
    return itemPageOf(aws::readItemPage(handle->callJsonText("Scan", input)));
}

void DynamoDBService::putItem(const std::string& tableName, const aws::AttributeMap& item) const {
    auto handle = client();
    handle->callJson("PutItem", json{{"TableName", tableName}, {"Item", aws::toWire(item)}});
}

namespace {

// "attribute_not_exists(#k0) AND attribute_not_exists(#k1)" for `function` "attribute_not_exists",
// with the names it uses added to `names` as #k0, #k1, ...
std::string keyCondition(const char* function, const std::vector<std::string>& keyNames, json& names) {
    std::string condition;
    for (size_t i = 0; i < keyNames.size(); ++i) {
        const std::string placeholder = "#k" + std::to_string(i);
        if (!condition.empty()) condition += " AND ";
        condition += std::string(function) + "(" + placeholder + ")";
        names[placeholder] = keyNames[i];
    }
    return condition;
}

bool isConditionRefusal(const aws::AwsServiceError& error) {
    return error.code() == "ConditionalCheckFailedException";
}

// The value with the members of every set in byte order: DynamoDB keeps no order in a set.
aws::AttributeValue withSortedSets(aws::AttributeValue value) {
    using Type = aws::AttributeValue::Type;
    switch (value.type()) {
    case Type::SS:
    case Type::NS:
    case Type::BS: std::sort(value.strings().begin(), value.strings().end()); break;
    case Type::M:
        for (auto& entry : value.map()) entry.second = withSortedSets(std::move(entry.second));
        break;
    case Type::L:
        for (aws::AttributeValue& element : value.list()) element = withSortedSets(std::move(element));
        break;
    default: break;
    }
    return value;
}

// Whether the table holds exactly `item` under its key (read consistently).
bool holdsItem(aws::AwsClient& client, const std::string& tableName, const aws::AttributeMap& item,
               const std::vector<std::string>& keyNames) {
    aws::AttributeMap key;
    for (const std::string& name : keyNames) {
        if (const aws::AttributeValue* value = item.find(name)) key.set(name, *value);
    }
    const aws::JsonDocument answer =
        client.callJson("GetItem", json{{"TableName", tableName}, {"Key", aws::toWire(key)}, {"ConsistentRead", true}});
    const std::optional<aws::JsonValue> held = aws::optionalObject(answer.root(), "Item");
    if (!held) return false;
    return withSortedSets(aws::AttributeValue::M(aws::fromWireMap(*held))) == withSortedSets(aws::AttributeValue::M(item));
}

}  // namespace

json DynamoDBService::createItemInput(const std::string& tableName, const aws::AttributeMap& item,
                                      const std::vector<std::string>& keyNames) {
    json input = {{"TableName", tableName}, {"Item", aws::toWire(item)}};
    json names = json::object();
    const std::string condition = keyCondition("attribute_not_exists", keyNames, names);
    if (!condition.empty()) {
        input["ConditionExpression"] = condition;
        input["ExpressionAttributeNames"] = std::move(names);
    }
    return input;
}

void DynamoDBService::createItem(const std::string& tableName, const aws::AttributeMap& item,
                                 const std::vector<std::string>& keyNames) const {
    auto handle = client();
    try {
        handle->callJson("PutItem", createItemInput(tableName, item, keyNames));
    } catch (const aws::AwsServiceError& error) {
        if (!isConditionRefusal(error)) throw;
        // Refused because the item is there: when it is exactly this one, an attempt whose answer
        // was lost made it, and the create is done.
        bool done = false;
        try {
            done = holdsItem(*handle, tableName, item, keyNames);
        } catch (const aws::AwsError&) {
        }
        if (!done) throw DynamoDBItemExists();
    }
}

json DynamoDBService::updateItemInput(const std::string& tableName, const aws::AttributeMap& key,
                                      const aws::AttributeMap& set, const std::vector<std::string>& removed) {
    json names = json::object();
    json values = json::object();
    // The attributes in byte order, so that one edit always reads the same.
    std::vector<const aws::AttributeMap::Entry*> entries;
    for (const auto& entry : set) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    size_t next = 0;
    std::string setPart;
    for (const auto* entry : entries) {
        const std::string index = std::to_string(next++);
        if (!setPart.empty()) setPart += ", ";
        setPart += "#a" + index + " = :v" + index;
        names["#a" + index] = entry->first;
        values[":v" + index] = aws::toWire(entry->second);
    }
    std::string removePart;
    for (const std::string& name : removed) {
        const std::string placeholder = "#a" + std::to_string(next++);
        if (!removePart.empty()) removePart += ", ";
        removePart += placeholder;
        names[placeholder] = name;
    }
    std::string expression;
    if (!setPart.empty()) expression = "SET " + setPart;
    if (!removePart.empty()) expression += (expression.empty() ? "REMOVE " : " REMOVE ") + removePart;

    std::vector<std::string> keyNames;
    for (const auto& entry : key) keyNames.push_back(entry.first);
    std::sort(keyNames.begin(), keyNames.end());
    const std::string condition = keyCondition("attribute_exists", keyNames, names);

    json input = {{"TableName", tableName}, {"Key", aws::toWire(key)}};
    if (!expression.empty()) input["UpdateExpression"] = expression;
    if (!condition.empty()) input["ConditionExpression"] = condition;
    if (!names.empty()) input["ExpressionAttributeNames"] = std::move(names);
    if (!values.empty()) input["ExpressionAttributeValues"] = std::move(values);
    return input;
}

void DynamoDBService::updateItem(const std::string& tableName, const aws::AttributeMap& key,
                                 const aws::AttributeMap& set, const std::vector<std::string>& removed) const {
    auto handle = client();
    try {
        handle->callJson("UpdateItem", updateItemInput(tableName, key, set, removed));
    } catch (const aws::AwsServiceError& error) {
        if (isConditionRefusal(error)) throw DynamoDBItemGone();
        throw;
    }
}

void DynamoDBService::deleteItem(const std::string& tableName, const aws::AttributeMap& key) const {
    auto handle = client();
    handle->callJson("DeleteItem", json{{"TableName", tableName}, {"Key", aws::toWire(key)}}, aws::kDeletionCall);
}

// ---- Time to live

DynamoDBService::TimeToLive DynamoDBService::describeTimeToLive(const std::string& tableName) const {
    auto handle = client();
    const aws::JsonDocument answer = handle->callJson("DescribeTimeToLive", json{{"TableName", tableName}});
    const std::optional<aws::JsonValue> description = aws::optionalObject(answer.root(), "TimeToLiveDescription");
    if (!description) return {};
    const std::string status = aws::textOr(*description, "TimeToLiveStatus", "");
    return {status == "ENABLED" || status == "ENABLING", aws::optionalText(*description, "AttributeName")};
}

void DynamoDBService::updateTimeToLive(const std::string& tableName, const std::string& attributeName,
                                       bool enabled) const {
    auto handle = client();
    handle->callJson("UpdateTimeToLive",
                     json{{"TableName", tableName},
                          {"TimeToLiveSpecification", {{"AttributeName", attributeName}, {"Enabled", enabled}}}});
}

// ---- Tags

TagMap DynamoDBService::listTagsOfResource(const std::string& resourceArn) const {
    auto handle = client();
    TagMap tags;
    // Every page: the tags shown, and the editor's check for a key already in use, are the whole set.
    forEachJsonRecord(
        *handle, "ListTagsOfResource", json{{"ResourceArn", resourceArn}}, "Tags",
        [&](aws::JsonValue tag) {
            const auto key = aws::optionalText(tag, "Key");
            if (key) tags[*key] = aws::textOr(tag, "Value", "");
        },
        {"NextToken", "NextToken"});
    return tags;
}

void DynamoDBService::tagResource(const std::string& resourceArn, const TagMap& tags) const {
    auto handle = client();
    json list = json::array();
    for (const auto& [key, value] : tags) list.push_back({{"Key", key}, {"Value", value}});
    handle->callJson("TagResource", json{{"ResourceArn", resourceArn}, {"Tags", std::move(list)}});
}

void DynamoDBService::untagResource(const std::string& resourceArn, const std::vector<std::string>& tagKeys) const {
    auto handle = client();
    handle->callJson("UntagResource", json{{"ResourceArn", resourceArn}, {"TagKeys", tagKeys}});
}

// ---- Backups

std::vector<DynamoDBBackup> DynamoDBService::listBackups() const {
    auto handle = client();
    auto backups = collectJsonList<DynamoDBBackup>(*handle, "ListBackups", json{{"Limit", 100}}, "BackupSummaries",
                                                   &DynamoDBBackup::fromBackupSummary,
                                                   {"ExclusiveStartBackupArn", "LastEvaluatedBackupArn"});
    sortNewestFirst(backups, &DynamoDBBackup::backupCreationDateTime);
    return backups;
}

void DynamoDBService::createBackup(const std::string& tableName, const std::string& backupName) const {
    auto handle = client();
    // Backup names need not be unique: a repeat would make a second backup.
    handle->callJson("CreateBackup", json{{"TableName", tableName}, {"BackupName", backupName}}, aws::kNotIdempotentCall);
}

void DynamoDBService::deleteBackup(const std::string& backupArn) const {
    auto handle = client();
    handle->callJson("DeleteBackup", json{{"BackupArn", backupArn}}, aws::kDeletionCall);
}

void DynamoDBService::restoreTableFromBackup(const std::string& backupArn, const std::string& targetTableName) const {
    auto handle = client();
    handle->callJson("RestoreTableFromBackup", json{{"BackupArn", backupArn}, {"TargetTableName", targetTableName}},
                     aws::kNotIdempotentCall);
}

// ---- Exports

void DynamoDBService::exportTableToPointInTime(const std::string& tableArn, const std::string& s3Bucket,
                                               const std::optional<std::string>& s3Prefix,
                                               const std::string& exportFormat) const {
    auto handle = client();
    json input = {{"TableArn", tableArn},
                  {"S3Bucket", s3Bucket},
                  {"ExportFormat", exportFormat == "ION" ? "ION" : "DYNAMODB_JSON"}};
    if (s3Prefix) input["S3Prefix"] = *s3Prefix;
    // One token for this export, the same in every attempt: AWS starts one export for it.
    input["ClientToken"] = UUID::random().uuidString();
    handle->callJson("ExportTableToPointInTime", input, aws::kTokenedCall);
}

std::optional<DynamoDBExport> DynamoDBService::describeExport(const std::string& exportArn) const {
    auto handle = client();
    return describeExportWith(*handle, exportArn);
}

std::vector<DynamoDBExport> DynamoDBService::listExports(const std::string& tableArn) const {
    auto handle = client();
    std::vector<std::string> arns;
    forEachJsonRecord(
        *handle, "ListExports", json{{"TableArn", tableArn}, {"MaxResults", 25}}, "ExportSummaries",
        [&](aws::JsonValue summary) {
            if (auto arn = aws::optionalText(summary, "ExportArn")) arns.push_back(std::move(*arn));
        },
        {"NextToken", "NextToken"});

    // A few descriptions at a time, however many exports the table has; any failure fails the list.
    std::vector<std::optional<DynamoDBExport>> described = mapWithConcurrency(
        arns, kExportDescriptionsAtOnce, [&handle](const std::string& arn) { return describeExportWith(*handle, arn); });
    std::vector<DynamoDBExport> exports;
    exports.reserve(described.size());
    for (std::optional<DynamoDBExport>& one : described) {
        if (one) exports.push_back(std::move(*one));
    }
    sortNewestFirst(exports, &DynamoDBExport::startTime);
    return exports;
}

}  // namespace pelko

/*
 * Turns a DescribeTable record into a DynamoDBTable and answers questions about its keys, status
 * and size. fromTableDescription drives the reading: it passes the key schema and the index
 * records to the helpers and from methods, which put a default in place of a missing member, so a
 * partial record still gives a whole table. The key lookups scan the vectors it filled and keep no
 * cache, so a change to keySchema shows in the next call. Status texts go through
 * kDynamoDBTableStatusRows both ways, from API text to enum and from enum to label or colour.
 */
#include "Pelko/models/dynamodb/DynamoDBTable.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/ByteCountText.h"

namespace pelko {

DynamoDBTableStatus dynamoDBTableStatus(const std::optional<std::string>& apiText) {
    if (!apiText) return DynamoDBTableStatus::unknown;
    return stateCase(kDynamoDBTableStatusRows, *apiText).value_or(DynamoDBTableStatus::unknown);
}

std::string dynamoDBTableStatusLabel(DynamoDBTableStatus status) {
    // A status without a row of its own takes the last row, so the "Unknown" row must stay last in
    // the table.
    return std::string(stateRowOrLast(kDynamoDBTableStatusRows, status).label);
}

NamedColor dynamoDBTableStatusColor(DynamoDBTableStatus status) {
    return stateRowOrLast(kDynamoDBTableStatusRows, status).color;
}

namespace {

std::vector<DynamoDBKeySchemaElement> keySchemaOf(aws::JsonValue record) {
    std::vector<DynamoDBKeySchemaElement> out;
    // An element without a name or type is kept with "-" in its place, so the result has one entry
    // per received element, in the same order.
    for (aws::JsonValue element : aws::members(record, "KeySchema")) out.push_back(DynamoDBKeySchemaElement::from(element));
    return out;
}

std::string projectionOf(aws::JsonValue record) {
    const std::optional<aws::JsonValue> projection = aws::optionalObject(record, "Projection");
    // A record without a Projection object reads the same as one whose Projection names no type.
    if (!projection) return "-";
    return aws::textOr(*projection, "ProjectionType", "-");
}

}  // namespace

DynamoDBKeySchemaElement DynamoDBKeySchemaElement::from(aws::JsonValue record) {
    return {aws::textOr(record, "AttributeName", "-"), aws::textOr(record, "KeyType", "-")};
}

DynamoDBGlobalSecondaryIndex DynamoDBGlobalSecondaryIndex::from(aws::JsonValue record) {
    DynamoDBGlobalSecondaryIndex index;
    index.indexName = aws::textOr(record, "IndexName", "-");
    index.indexStatus = aws::textOr(record, "IndexStatus", "-");
    index.keySchema = keySchemaOf(record);
    index.projection = projectionOf(record);
    index.itemCount = aws::optionalInt(record, "ItemCount").value_or(0);
    return index;
}

DynamoDBLocalSecondaryIndex DynamoDBLocalSecondaryIndex::from(aws::JsonValue record) {
    // The values are given by position and must follow the order in which the struct declares its
    // members.
    return {aws::textOr(record, "IndexName", "-"), keySchemaOf(record), projectionOf(record)};
}

DynamoDBTable DynamoDBTable::fromTableDescription(aws::JsonValue record) {
    DynamoDBTable table;
    table.tableName = aws::textOr(record, "TableName", "-");
    table.tableArn = aws::textOr(record, "TableArn", "-");
    table.status = dynamoDBTableStatus(aws::optionalText(record, "TableStatus"));
    table.itemCount = aws::optionalInt(record, "ItemCount").value_or(0);
    table.tableSizeBytes = aws::optionalInt(record, "TableSizeBytes").value_or(0);
    table.creationDateTime = aws::optionalEpochTime(record, "CreationDateTime");
    if (const std::optional<aws::JsonValue> billing = aws::optionalObject(record, "BillingModeSummary")) {
        // Without a summary this line is skipped and the member's own default, also "PROVISIONED",
        // stays.
        table.billingMode = aws::textOr(*billing, "BillingMode", "PROVISIONED");
    }
    table.keySchema = keySchemaOf(record);
    for (aws::JsonValue definition : aws::members(record, "AttributeDefinitions")) {
        // A definition is looked up by name, so one without a name is dropped. A missing type is
        // kept as "", which attributeType returns as a present but empty text, unlike the nullopt
        // for a name with no definition.
        if (auto name = aws::optionalText(definition, "AttributeName"))
            table.attributeDefinitions.push_back({std::move(*name), aws::textOr(definition, "AttributeType", "")});
    }
    for (aws::JsonValue index : aws::members(record, "GlobalSecondaryIndexes"))
        table.globalSecondaryIndexes.push_back(DynamoDBGlobalSecondaryIndex::from(index));
    for (aws::JsonValue index : aws::members(record, "LocalSecondaryIndexes"))
        table.localSecondaryIndexes.push_back(DynamoDBLocalSecondaryIndex::from(index));
    return table;
}

namespace {

std::optional<std::string> firstKeyOfType(const std::vector<DynamoDBKeySchemaElement>& schema, std::string_view type) {
    for (const DynamoDBKeySchemaElement& element : schema) {
        // The match is exact, case included, and the first one wins: for pk/HASH, sk/RANGE the
        // type "RANGE" gives "sk".
        if (element.keyType == type) return element.attributeName;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> DynamoDBTable::partitionKeyName() const { return firstKeyOfType(keySchema, "HASH"); }
std::optional<std::string> DynamoDBTable::sortKeyName() const { return firstKeyOfType(keySchema, "RANGE"); }
std::vector<std::string> DynamoDBTable::keyNames() const {
    std::vector<std::string> names;
    names.reserve(keySchema.size());
    for (const DynamoDBKeySchemaElement& element : keySchema) names.push_back(element.attributeName);
    return names;
}

std::optional<std::string> DynamoDBTable::attributeType(const std::string& attributeName) const {
    for (const DynamoDBAttributeDefinition& definition : attributeDefinitions) {
        if (definition.attributeName == attributeName) return definition.attributeType;
    }
    return std::nullopt;
}

std::string DynamoDBTable::formattedSize() const { return binarySizeText(tableSizeBytes); }

}  // namespace pelko

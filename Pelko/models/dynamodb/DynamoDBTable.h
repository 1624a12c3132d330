#pragma once
// One DynamoDB table as DescribeTable describes it: its key schema, its secondary indexes, its
// status, size and billing mode. Every missing member takes a fixed default, so a table is always
// complete enough to show.

#include "Pelko/aws/DateTime.h"
#include "Pelko/models/StateTable.h"

#include "Pelko/aws/JsonValue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

enum class DynamoDBTableStatus {
    active,
    creating,
    updating,
    deleting,
    archiving,
    archived,
    inaccessibleEncryptionCredentials,
    unknown,
};

// The table states with their screen labels and colours; the last row is the catch-all.
inline constexpr std::array<StateRow<DynamoDBTableStatus>, 8> kDynamoDBTableStatusRows{{
    {DynamoDBTableStatus::active, "ACTIVE", "Active", NamedColor::green},
    {DynamoDBTableStatus::creating, "CREATING", "Creating", NamedColor::orange},
    {DynamoDBTableStatus::updating, "UPDATING", "Updating", NamedColor::orange},
    {DynamoDBTableStatus::deleting, "DELETING", "Deleting", NamedColor::red},
    {DynamoDBTableStatus::archiving, "ARCHIVING", "Archiving", NamedColor::orange},
    {DynamoDBTableStatus::archived, "ARCHIVED", "Archived", NamedColor::gray},
    {DynamoDBTableStatus::inaccessibleEncryptionCredentials, "INACCESSIBLE_ENCRYPTION_CREDENTIALS", "Inaccessible",
     NamedColor::gray},
    {DynamoDBTableStatus::unknown, "UNKNOWN", "Unknown", NamedColor::gray},
}};

// Any text but the eight above, and a missing status, is `unknown`.
DynamoDBTableStatus dynamoDBTableStatus(const std::optional<std::string>& apiText);
std::string dynamoDBTableStatusLabel(DynamoDBTableStatus status);
NamedColor dynamoDBTableStatusColor(DynamoDBTableStatus status);

struct DynamoDBKeySchemaElement {
    std::string attributeName = "-";
    std::string keyType = "-";  // "HASH", "RANGE" or another text as received

    static DynamoDBKeySchemaElement from(aws::JsonValue record);
    bool operator==(const DynamoDBKeySchemaElement&) const = default;
};

// One AttributeDefinitions entry: a key attribute of the table or of an index, and its scalar type.
struct DynamoDBAttributeDefinition {
    std::string attributeName;
    std::string attributeType;  // "S", "N", "B" or another text as received

    bool operator==(const DynamoDBAttributeDefinition&) const = default;
};

struct DynamoDBGlobalSecondaryIndex {
    std::string indexName = "-";
    std::string indexStatus = "-";
    std::vector<DynamoDBKeySchemaElement> keySchema;
    std::string projection = "-";  // ProjectionType; its NonKeyAttributes are not kept
    std::int64_t itemCount = 0;

    static DynamoDBGlobalSecondaryIndex from(aws::JsonValue record);
    bool operator==(const DynamoDBGlobalSecondaryIndex&) const = default;
};

struct DynamoDBLocalSecondaryIndex {
    std::string indexName = "-";
    std::vector<DynamoDBKeySchemaElement> keySchema;
    std::string projection = "-";

    static DynamoDBLocalSecondaryIndex from(aws::JsonValue record);
    bool operator==(const DynamoDBLocalSecondaryIndex&) const = default;
};

struct DynamoDBTable {
    std::string tableName = "-";
    std::string tableArn = "-";
    DynamoDBTableStatus status = DynamoDBTableStatus::unknown;
    std::int64_t itemCount = 0;
    std::int64_t tableSizeBytes = 0;
    std::optional<aws::TimePoint> creationDateTime;
    // "PAY_PER_REQUEST", "PROVISIONED" (also when the answer names none) or another text as received.
    std::string billingMode = "PROVISIONED";
    std::vector<DynamoDBKeySchemaElement> keySchema;
    std::vector<DynamoDBAttributeDefinition> attributeDefinitions;  // entries without a name are skipped
    std::vector<DynamoDBGlobalSecondaryIndex> globalSecondaryIndexes;
    std::vector<DynamoDBLocalSecondaryIndex> localSecondaryIndexes;

    // The Table member of a DescribeTable answer (a TableDescription). Never fails.
    static DynamoDBTable fromTableDescription(aws::JsonValue record);

    // The first key element of type exactly "HASH" / "RANGE"; none when there is none.
    std::optional<std::string> partitionKeyName() const;
    std::optional<std::string> sortKeyName() const;
    // The key schema's attribute names, in its order.
    std::vector<std::string> keyNames() const;
    // The type AttributeDefinitions give the attribute; none when they do not name it.
    std::optional<std::string> attributeType(const std::string& attributeName) const;
    // tableSizeBytes in units of 1024: "1023 B", "1.0 KB", "1024.0 KB", "1.0 GB".
    std::string formattedSize() const;

    const std::string& id() const { return tableName; }
    bool operator==(const DynamoDBTable&) const = default;
};

}  // namespace pelko

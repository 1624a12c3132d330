#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

// What the create-table sheet asks for.
struct DynamoDBCreateTableParams {
    struct GSIParams {
        std::string indexName;
        std::string partitionKeyName;
        std::string partitionKeyType = "S";  // "S", "N" or "B"
        std::optional<std::string> sortKeyName;
        std::optional<std::string> sortKeyType;
        std::string projectionType = "ALL";  // "ALL", "KEYS_ONLY" or "INCLUDE"
        bool operator==(const GSIParams&) const = default;
    };

    std::string tableName;
    std::string partitionKeyName;
    std::string partitionKeyType = "S";
    std::optional<std::string> sortKeyName;
    std::optional<std::string> sortKeyType;
    std::string billingMode = "PAY_PER_REQUEST";  // or "PROVISIONED"
    std::optional<std::int64_t> readCapacity;
    std::optional<std::int64_t> writeCapacity;
    std::vector<GSIParams> globalSecondaryIndexes;
    bool operator==(const DynamoDBCreateTableParams&) const = default;
};

// Why the service would refuse `name` as an index name, or none: an index name is 3 to 255
// characters, each a letter or digit of ASCII, "_", "." or "-".
std::optional<std::string> dynamoDBIndexNameProblem(std::string_view name);

// Why the service could not hold the key types of `params`, or none: a table defines each key
// attribute once, with one type, for itself and all its indexes, so a name that keys the table and
// an index (or two indexes) as two types is refused. The text names the attribute and its first two
// types: "\"gb\" is both a String and a Binary key: an attribute has one type in a table and all its
// indexes."
std::optional<std::string> dynamoDBKeyTypeConflict(const DynamoDBCreateTableParams& params);

}  // namespace pelko

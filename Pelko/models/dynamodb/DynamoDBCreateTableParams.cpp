#include "Pelko/models/dynamodb/DynamoDBCreateTableParams.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace pelko {

std::optional<std::string> dynamoDBIndexNameProblem(std::string_view name) {
    const bool allowed = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    });
    if (name.size() >= 3 && name.size() <= 255 && allowed) return std::nullopt;
    return "An index name has 3 to 255 characters, each a letter, a digit, \"_\", \".\" or \"-\".";
}

namespace {

// A key type as the create sheet names it.
std::string keyTypeTitle(const std::string& type) {
    if (type == "S") return "String";
    if (type == "N") return "Number";
    if (type == "B") return "Binary";
    return type;
}

}  // namespace

std::optional<std::string> dynamoDBKeyTypeConflict(const DynamoDBCreateTableParams& params) {
    // Every key the request names, the table's first, in the order the sheet shows them.
    std::vector<std::pair<const std::string*, const std::string*>> keys{{&params.partitionKeyName, &params.partitionKeyType}};
    if (params.sortKeyName && params.sortKeyType) keys.emplace_back(&*params.sortKeyName, &*params.sortKeyType);
    for (const DynamoDBCreateTableParams::GSIParams& index : params.globalSecondaryIndexes) {
        keys.emplace_back(&index.partitionKeyName, &index.partitionKeyType);
        if (index.sortKeyName && index.sortKeyType) keys.emplace_back(&*index.sortKeyName, &*index.sortKeyType);
    }
    for (size_t later = 1; later < keys.size(); ++later) {
        if (keys[later].first->empty()) continue;  // a name not typed yet
        for (size_t earlier = 0; earlier < later; ++earlier) {
            if (*keys[earlier].first != *keys[later].first || *keys[earlier].second == *keys[later].second) continue;
            return "\"" + *keys[later].first + "\" is both a " + keyTypeTitle(*keys[earlier].second) + " and a " +
                   keyTypeTitle(*keys[later].second) + " key: an attribute has one type in a table and all its indexes.";
        }
    }
    return std::nullopt;
}

}  // namespace pelko

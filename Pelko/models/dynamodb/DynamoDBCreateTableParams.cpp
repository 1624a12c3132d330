#include "Pelko/models/dynamodb/DynamoDBCreateTableParams.h"

#include <algorithm>

namespace pelko {

std::optional<std::string> dynamoDBIndexNameProblem(std::string_view name) {
    const bool allowed = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    });
    if (name.size() >= 3 && name.size() <= 255 && allowed) return std::nullopt;
    return "An index name has 3 to 255 characters, each a letter, a digit, \"_\", \".\" or \"-\".";
}

}  // namespace pelko

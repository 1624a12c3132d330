#pragma once
// The rules every EC2 and VPC model shares when it is built from an EC2 API record (ec2 protocol
// XML, element names as the API writes them: "tagSet", "item", "groupId"...):
//   - tags: the record's tagSet is read in order; a tag without key or without value is skipped,
//     and of two tags with one key the later wins; the "Name" tag (exact key) is the display name;
//   - defaults: a missing id reads "unknown", a missing text shown as a value "-", a missing name
//     or description the empty text, a missing flag false, a missing count 0;
//   - numbers are read and written the same way whatever the process locale is.
// A member that is present but not readable as its type (a count that is not a number) is treated
// as missing, so building a model never fails.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

// A resource's tags, key to value.
using TagMap = std::map<std::string, std::string>;

namespace ec2 {

inline constexpr std::string_view kUnknown = "unknown";
inline constexpr std::string_view kDash = "-";

// The tags of `record`'s list `listName` (normally "tagSet"), by the rule above.
TagMap tagMap(const aws::XmlNode& record, std::string_view listName = "tagSet");
// The value of the "Name" tag (exact, case-sensitive key), or the empty text.
std::string nameTag(const TagMap& tags);
// The value of the FIRST tag of the list whose key is exactly "Name" (the empty text when that
// tag has no value), or the empty text. Security-group rules name themselves this way.
std::string firstNameTag(const aws::XmlNode& record, std::string_view listName = "tagSet");

// The members of a wrapped EC2 list: record/listName/item.
std::vector<aws::XmlNode> items(const aws::XmlNode& record, std::string_view listName);
// The texts of a list of strings (record/listName/item), in order.
std::vector<std::string> textItems(const aws::XmlNode& record, std::string_view listName);

// Text of the child `name`, or `fallback` when the child is missing. A present but empty element
// is the empty text (stored as received).
std::string textOr(const aws::XmlNode& node, std::string_view name, std::string_view fallback);
std::optional<std::string> optionalText(const aws::XmlNode& node, std::string_view name);
// A whole decimal number (optionally signed, surrounding blanks allowed); absent otherwise.
std::optional<std::int64_t> optionalInt(const aws::XmlNode& node, std::string_view name);
// "true" or "false"; absent otherwise.
std::optional<bool> optionalBool(const aws::XmlNode& node, std::string_view name);
// An ISO 8601 timestamp as AWS writes it; absent when missing or unreadable.
std::optional<aws::TimePoint> optionalTime(const aws::XmlNode& node, std::string_view name);

// Locale-independent number texts.
std::string formatInteger(std::int64_t value);                       // "443", "-1"
std::string formatSignificant(double value, int significantDigits);  // printf "%.<n>g" in the C locale
std::string formatFixed(double value, int decimals);                 // printf "%.<n>f" in the C locale
std::optional<std::int64_t> parseInteger(std::string_view text);

}  // namespace ec2
}  // namespace pelko

#pragma once
// The rules every EC2 and VPC model shares when it is built from an EC2 API record (ec2 protocol
// XML, element names as the API writes them: "tagSet", "item", "groupId"...):
//   - tags: the record's tagSet is read in order; a tag without key or without value is skipped,
//     and of two tags with one key the later wins; the "Name" tag (exact key) is the display name;
//   - defaults: a missing id reads "unknown", a missing text shown as a value "-", a missing name
//     or description the empty text, a missing flag false, a missing count 0;
// Members are read with the client layer's record readers (Pelko/aws/XmlRecord.h): a member that is
// present but not readable as its type (a count that is not a number) is treated as missing, so
// building a model never fails.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/XmlRecord.h"
#include "Pelko/models/TagMap.h"

#include <map>
#include <string>
#include <string_view>

namespace pelko {

// A resource's tags, key to value.

namespace ec2 {

inline constexpr std::string_view kUnknown = "unknown";
inline constexpr std::string_view kDash = "-";

// The tags of `record`'s list `listName` (normally "tagSet"), by the rule above.
TagMap tagMap(const aws::XmlNode& record, std::string_view listName = "tagSet");
// The value of the "Name" tag (exact, case-sensitive key), or the empty text.
std::string nameTag(const TagMap& tags);
// What a screen calls a resource: the "Name" tag when it is not empty, else `id`.
std::string displayName(const TagMap& tags, std::string_view id);
// The value of the FIRST tag of the list whose key is exactly "Name" (the empty text when that
// tag has no value), or the empty text. Security-group rules name themselves this way.
std::string firstNameTag(const aws::XmlNode& record, std::string_view listName = "tagSet");

}  // namespace ec2
}  // namespace pelko

#pragma once
// Reading the members of XML answers (ec2, query and rest-xml protocols) into models. The readers
// never fail: a member that is missing, or present but not readable as its type (a count that is
// not a number), is none, so a mapping decides its own default. An invalid node reads as a record
// without members, so `readers(record.child("placement"), ...)` needs no check of its own.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko::aws {

// Text of the child `name`; none when it is missing. A present but empty element is the empty text.
std::optional<std::string> optionalText(const XmlNode& record, std::string_view name);
// The same, with `fallback` for a missing child.
std::string textOr(const XmlNode& record, std::string_view name, std::string_view fallback);
// A whole decimal number within 64 bits, blanks around it allowed.
std::optional<std::int64_t> optionalInt(const XmlNode& record, std::string_view name);
// A decimal floating-point number in the C locale.
std::optional<double> optionalDouble(const XmlNode& record, std::string_view name);
// Exactly "true" or "false" (blanks around it allowed).
std::optional<bool> optionalBool(const XmlNode& record, std::string_view name);
// An ISO 8601 timestamp as AWS writes it.
std::optional<TimePoint> optionalTime(const XmlNode& record, std::string_view name);

// The members of a wrapped list, <listName><m/><m/></listName>, whatever the members are called
// (ec2 "item", query "member", or a name of the model such as RDS's "DBInstance").
std::vector<XmlNode> members(const XmlNode& record, std::string_view listName);
// The members of a flattened list: the record's own children named `memberName` (rest-xml lists
// such as S3's "Contents" and "Version").
std::vector<XmlNode> flattenedMembers(const XmlNode& record, std::string_view memberName);
// The texts of a wrapped list of strings, in order.
std::vector<std::string> memberTexts(const XmlNode& record, std::string_view listName);

}  // namespace pelko::aws

/*
 * Turns the children of one XML element into typed optional values and lists. The scalar readers
 * look a child up by name and hand its text to a parser only when it exists, so an absent child
 * and an unreadable text both end as none. The list readers return nodes that can serve as records
 * in turn, which is how nested answers are read.
 */
#include "Pelko/aws/XmlRecord.h"

#include "Pelko/aws/Text.h"

namespace pelko::aws {

std::optional<std::string> optionalText(const XmlNode& record, std::string_view name) {
    return record.optionalChildText(name);
}

std::string textOr(const XmlNode& record, std::string_view name, std::string_view fallback) {
    // Only a missing child takes the fallback; an element that is present but empty keeps its
    // empty text.
    const XmlNode child = record.child(name);
    return child ? child.text() : std::string(fallback);
}

std::optional<std::int64_t> optionalInt(const XmlNode& record, std::string_view name) {
    const auto text = record.optionalChildText(name);
    if (!text) return std::nullopt;
    return parseInteger(*text);
}

std::optional<double> optionalDouble(const XmlNode& record, std::string_view name) {
    const auto text = record.optionalChildText(name);
    if (!text) return std::nullopt;
    return parseDouble(*text);
}

std::optional<bool> optionalBool(const XmlNode& record, std::string_view name) {
    const auto text = record.optionalChildText(name);
    if (!text) return std::nullopt;
    // Trimmed before comparing, so " true " is true, while "True" or "1" gives none rather than
    // false.
    const std::string_view value = trimBlanks(*text);
    if (value == "true") return true;
    if (value == "false") return false;
    return std::nullopt;
}

std::optional<TimePoint> optionalTime(const XmlNode& record, std::string_view name) {
    const auto text = record.optionalChildText(name);
    if (!text) return std::nullopt;
    return parseAwsTimestamp(trimBlanks(*text));
}

std::vector<XmlNode> members(const XmlNode& record, std::string_view listName) {
    return record.child(listName).children();
}

std::vector<XmlNode> flattenedMembers(const XmlNode& record, std::string_view memberName) {
    return record.children(memberName);
}

std::vector<std::string> memberTexts(const XmlNode& record, std::string_view listName) {
    std::vector<std::string> texts;
    for (const XmlNode& member : members(record, listName)) texts.push_back(member.text());
    return texts;
}

}  // namespace pelko::aws

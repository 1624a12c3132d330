#include "Pelko/models/ec2/EC2Mapping.h"

#include <charconv>
#include <system_error>

namespace pelko::ec2 {

namespace {

std::string_view trimBlanks(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

TagMap tagMap(const aws::XmlNode& record, std::string_view listName) {
    TagMap tags;
    for (const aws::XmlNode& tag : items(record, listName)) {
        auto key = tag.optionalChildText("key");
        auto value = tag.optionalChildText("value");
        if (!key || !value) continue;
        tags.insert_or_assign(std::move(*key), std::move(*value));
    }
    return tags;
}

std::string nameTag(const TagMap& tags) {
    const auto it = tags.find("Name");
    return it == tags.end() ? std::string() : it->second;
}

std::string firstNameTag(const aws::XmlNode& record, std::string_view listName) {
    for (const aws::XmlNode& tag : items(record, listName)) {
        const auto key = tag.optionalChildText("key");
        if (key && *key == "Name") return tag.childText("value");
    }
    return {};
}

std::vector<aws::XmlNode> items(const aws::XmlNode& record, std::string_view listName) {
    if (!record) return {};
    return record.list(listName, "item");
}

std::vector<std::string> textItems(const aws::XmlNode& record, std::string_view listName) {
    std::vector<std::string> texts;
    for (const aws::XmlNode& item : items(record, listName)) texts.push_back(item.text());
    return texts;
}

std::string textOr(const aws::XmlNode& node, std::string_view name, std::string_view fallback) {
    auto text = optionalText(node, name);
    return text ? std::move(*text) : std::string(fallback);
}

std::optional<std::string> optionalText(const aws::XmlNode& node, std::string_view name) {
    if (!node) return std::nullopt;
    return node.optionalChildText(name);
}

std::optional<std::int64_t> optionalInt(const aws::XmlNode& node, std::string_view name) {
    const auto text = optionalText(node, name);
    if (!text) return std::nullopt;
    return parseInteger(*text);
}

std::optional<bool> optionalBool(const aws::XmlNode& node, std::string_view name) {
    const auto text = optionalText(node, name);
    if (!text) return std::nullopt;
    const std::string_view value = trimBlanks(*text);
    if (value == "true") return true;
    if (value == "false") return false;
    return std::nullopt;
}

std::optional<aws::TimePoint> optionalTime(const aws::XmlNode& node, std::string_view name) {
    const auto text = optionalText(node, name);
    if (!text) return std::nullopt;
    return aws::parseAwsTimestamp(trimBlanks(*text));
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string formatInteger(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// std::to_chars with a precision writes exactly what printf does in the C locale, whatever
// LC_NUMERIC the process runs under.
std::string formatSignificant(double value, int significantDigits) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

std::string formatFixed(double value, int decimals) {
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

}  // namespace pelko::ec2

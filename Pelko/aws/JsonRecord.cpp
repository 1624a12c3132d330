#include "Pelko/aws/JsonRecord.h"

#include "Pelko/aws/AwsError.h"

#include <chrono>

namespace pelko::aws {

namespace {

// The member `name` of an object record; none for a record that is not an object, an absent
// member and a null one. A name repeated in one object reads as its first occurrence.
std::optional<JsonValue> member(JsonValue record, std::string_view name) {
    simdjson::dom::object object;
    if (record.get_object().get(object) != simdjson::SUCCESS) return std::nullopt;
    JsonValue value;
    if (object.at_key(name).get(value) != simdjson::SUCCESS || value.is_null()) return std::nullopt;
    return value;
}

[[noreturn]] void throwShape(std::string_view name, std::string_view expected) {
    throw AwsClientError(AwsClientError::Kind::parse,
                         "The answer's member \"" + std::string(name) + "\" is not " + std::string(expected));
}

JsonList emptyList() {
    // Never freed: its values are views into its document, which outlives every caller.
    static const JsonDocument* const empty = new JsonDocument(JsonDocument::parse(std::string_view("[]"), "an empty list"));
    return JsonList(empty->root().get_array().value());
}

}  // namespace

std::optional<JsonValue> optionalMember(JsonValue record, std::string_view name) { return member(record, name); }

std::optional<TimePoint> timestampValue(std::optional<JsonValue> value) {
    if (!value) return std::nullopt;
    std::string_view text;
    if (value->get_string().get(text) == simdjson::SUCCESS) return parseAwsTimestamp(text);
    return detail::epochTime<std::chrono::seconds>(value);
}

JsonList listValue(std::optional<JsonValue> value, std::string_view name) {
    if (!value) return emptyList();
    simdjson::dom::array list;
    if (value->get_array().get(list) != simdjson::SUCCESS) throwShape(name, "a list");
    return JsonList(list);
}

std::optional<std::string> optionalText(JsonValue record, std::string_view name) { return textValue(member(record, name)); }

std::string textOr(JsonValue record, std::string_view name, std::string_view fallback) {
    return std::string(textView(member(record, name)).value_or(fallback));
}

std::optional<std::int64_t> optionalInt(JsonValue record, std::string_view name) { return intValue(member(record, name)); }

std::optional<double> optionalDouble(JsonValue record, std::string_view name) { return doubleValue(member(record, name)); }

std::optional<bool> optionalBool(JsonValue record, std::string_view name) { return boolValue(member(record, name)); }

std::optional<TimePoint> optionalEpochTime(JsonValue record, std::string_view name) {
    return epochTimeValue(member(record, name));
}

std::optional<TimePoint> optionalTimestamp(JsonValue record, std::string_view name) {
    return timestampValue(member(record, name));
}

std::optional<TimePoint> optionalEpochMillisecondsTime(JsonValue record, std::string_view name) {
    return epochMillisecondsTimeValue(member(record, name));
}

std::optional<JsonValue> optionalObject(JsonValue record, std::string_view name) { return objectValue(member(record, name)); }

JsonList members(JsonValue record, std::string_view name) {
    if (!record.is_object()) {
        throw AwsClientError(AwsClientError::Kind::parse,
                             "The answer is not a JSON object where the list \"" + std::string(name) + "\" was expected");
    }
    return listValue(member(record, name), name);
}

}  // namespace pelko::aws

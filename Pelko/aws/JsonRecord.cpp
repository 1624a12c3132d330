#include "Pelko/aws/JsonRecord.h"

#include "Pelko/aws/AwsError.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace pelko::aws {

namespace {

using simdjson::dom::element_type;

// The member `name` of an object record; none for a record that is not an object, an absent
// member and a null one. A name repeated in one object reads as its first occurrence.
std::optional<JsonValue> member(JsonValue record, std::string_view name) {
    simdjson::dom::object object;
    if (record.get_object().get(object) != simdjson::SUCCESS) return std::nullopt;
    JsonValue value;
    if (object.at_key(name).get(value) != simdjson::SUCCESS || value.is_null()) return std::nullopt;
    return value;
}

std::optional<double> number(const std::optional<JsonValue>& value) {
    if (!value || !value->is_number()) return std::nullopt;
    switch (value->type()) {
    case element_type::INT64: return static_cast<double>(value->get_int64().value());
    case element_type::UINT64: return static_cast<double>(value->get_uint64().value());
    default: return value->get_double().value();
    }
}

// A count beyond what a time point holds cannot be a date: none, like a missing one. `Unit` is the
// count's unit (seconds, milliseconds).
template <typename Unit>
std::optional<TimePoint> epochTime(const std::optional<JsonValue>& value) {
    // A whole count well inside the range is exact in integers: no double is rounded (pages of
    // thousands of log events carry two such counts per event).
    constexpr std::int64_t safe = std::chrono::duration_cast<Unit>(std::chrono::hours(24 * 365 * 280)).count();
    if (value && value->type() == element_type::INT64) {
        const std::int64_t count = value->get_int64().value();
        if (count > -safe && count < safe) return TimePoint{} + std::chrono::duration_cast<TimePoint::duration>(Unit(count));
    }
    const auto count = number(value);
    if (!count) return std::nullopt;
    return fromEpochSeconds(*count / static_cast<double>(Unit::period::den) * static_cast<double>(Unit::period::num));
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

std::optional<std::string_view> textView(std::optional<JsonValue> value) {
    std::string_view text;
    if (!value || value->get_string().get(text) != simdjson::SUCCESS) return std::nullopt;
    return text;
}

std::optional<std::string> textValue(std::optional<JsonValue> value) {
    const auto text = textView(value);
    if (!text) return std::nullopt;
    return std::optional<std::string>(std::in_place, *text);
}

std::optional<std::int64_t> intValue(std::optional<JsonValue> value) {
    if (!value) return std::nullopt;
    switch (value->type()) {
    case element_type::INT64: return value->get_int64().value();
    case element_type::UINT64: {
        const std::uint64_t u = value->get_uint64().value();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    case element_type::DOUBLE: {
        const double d = value->get_double().value();
        // 2^63 as a double: the first value 64 signed bits cannot hold.
        constexpr double limit = 9223372036854775808.0;
        if (!std::isfinite(d) || d != std::trunc(d) || d >= limit || d < -limit) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    default: return std::nullopt;
    }
}

std::optional<double> doubleValue(std::optional<JsonValue> value) { return number(value); }

std::optional<bool> boolValue(std::optional<JsonValue> value) {
    bool b = false;
    if (!value || value->get_bool().get(b) != simdjson::SUCCESS) return std::nullopt;
    return b;
}

std::optional<TimePoint> epochTimeValue(std::optional<JsonValue> value) { return epochTime<std::chrono::seconds>(value); }

std::optional<TimePoint> timestampValue(std::optional<JsonValue> value) {
    if (!value) return std::nullopt;
    std::string_view text;
    if (value->get_string().get(text) == simdjson::SUCCESS) return parseAwsTimestamp(text);
    return epochTime<std::chrono::seconds>(value);
}

std::optional<TimePoint> epochMillisecondsTimeValue(std::optional<JsonValue> value) {
    return epochTime<std::chrono::milliseconds>(value);
}

std::optional<JsonValue> objectValue(std::optional<JsonValue> value) {
    if (!value || !value->is_object()) return std::nullopt;
    return value;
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

std::optional<double> optionalDouble(JsonValue record, std::string_view name) { return number(member(record, name)); }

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

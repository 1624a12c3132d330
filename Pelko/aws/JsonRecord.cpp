#include "Pelko/aws/JsonRecord.h"

#include "Pelko/aws/AwsError.h"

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

// A count beyond what a time point holds cannot be a date: none, like a missing one.
std::optional<TimePoint> epochTime(const std::optional<JsonValue>& value, double unitsPerSecond) {
    const auto count = number(value);
    if (!count) return std::nullopt;
    return fromEpochSeconds(*count / unitsPerSecond);
}

[[noreturn]] void throwShape(std::string_view name, std::string_view expected) {
    throw AwsClientError(AwsClientError::Kind::parse,
                         "The answer's member \"" + std::string(name) + "\" is not " + std::string(expected));
}

}  // namespace

std::optional<std::string> optionalText(JsonValue record, std::string_view name) {
    const auto value = member(record, name);
    std::string_view text;
    if (!value || value->get_string().get(text) != simdjson::SUCCESS) return std::nullopt;
    return std::string(text);
}

std::string textOr(JsonValue record, std::string_view name, std::string_view fallback) {
    auto text = optionalText(record, name);
    return text ? std::move(*text) : std::string(fallback);
}

std::optional<std::int64_t> optionalInt(JsonValue record, std::string_view name) {
    const auto value = member(record, name);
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

std::optional<double> optionalDouble(JsonValue record, std::string_view name) { return number(member(record, name)); }

std::optional<bool> optionalBool(JsonValue record, std::string_view name) {
    const auto value = member(record, name);
    bool b = false;
    if (!value || value->get_bool().get(b) != simdjson::SUCCESS) return std::nullopt;
    return b;
}

std::optional<TimePoint> optionalEpochTime(JsonValue record, std::string_view name) {
    return epochTime(member(record, name), 1.0);
}

std::optional<TimePoint> optionalTimestamp(JsonValue record, std::string_view name) {
    const auto value = member(record, name);
    if (!value) return std::nullopt;
    std::string_view text;
    if (value->get_string().get(text) == simdjson::SUCCESS) return parseAwsTimestamp(text);
    return epochTime(value, 1.0);
}

std::optional<TimePoint> optionalEpochMillisecondsTime(JsonValue record, std::string_view name) {
    return epochTime(member(record, name), 1000.0);
}

std::optional<JsonValue> optionalObject(JsonValue record, std::string_view name) {
    auto value = member(record, name);
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

JsonList members(JsonValue record, std::string_view name) {
    if (!record.is_object()) {
        throw AwsClientError(AwsClientError::Kind::parse,
                             "The answer is not a JSON object where the list \"" + std::string(name) + "\" was expected");
    }
    const auto value = member(record, name);
    if (!value) {
        // Never freed: its values are views into its document, which outlives every caller.
        static const JsonDocument* const empty = new JsonDocument(JsonDocument::parse(std::string_view("[]"), "an empty list"));
        return JsonList(empty->root().get_array().value());
    }
    simdjson::dom::array list;
    if (value->get_array().get(list) != simdjson::SUCCESS) throwShape(name, "a list");
    return JsonList(list);
}

}  // namespace pelko::aws

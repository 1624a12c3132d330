#include "Pelko/aws/JsonRecord.h"

#include "Pelko/aws/AwsError.h"

#include <cmath>
#include <limits>

namespace pelko::aws {

namespace {

using nlohmann::json;

const json* member(const json& record, std::string_view name) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(name);
    if (it == record.end() || it->is_null()) return nullptr;
    return &*it;
}

// A count beyond what a time point holds cannot be a date: none, like a missing one.
std::optional<TimePoint> epochTime(const json* value, double unitsPerSecond) {
    if (value == nullptr || !value->is_number()) return std::nullopt;
    return fromEpochSeconds(value->get<double>() / unitsPerSecond);
}

[[noreturn]] void throwShape(std::string_view name, std::string_view expected) {
    throw AwsClientError(AwsClientError::Kind::parse,
                         "The answer's member \"" + std::string(name) + "\" is not " + std::string(expected));
}

}  // namespace

std::optional<std::string> optionalText(const json& record, std::string_view name) {
    const json* value = member(record, name);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::string textOr(const json& record, std::string_view name, std::string_view fallback) {
    auto text = optionalText(record, name);
    return text ? std::move(*text) : std::string(fallback);
}

std::optional<std::int64_t> optionalInt(const json& record, std::string_view name) {
    const json* value = member(record, name);
    if (value == nullptr) return std::nullopt;
    if (value->is_number_unsigned()) {
        const auto u = value->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value->is_number_integer()) return value->get<std::int64_t>();
    if (value->is_number_float()) {
        const double d = value->get<double>();
        // 2^63 as a double: the first value 64 signed bits cannot hold.
        constexpr double limit = 9223372036854775808.0;
        if (!std::isfinite(d) || d != std::trunc(d) || d >= limit || d < -limit) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

std::optional<double> optionalDouble(const json& record, std::string_view name) {
    const json* value = member(record, name);
    if (value == nullptr || !value->is_number()) return std::nullopt;
    return value->get<double>();
}

std::optional<bool> optionalBool(const json& record, std::string_view name) {
    const json* value = member(record, name);
    if (value == nullptr || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

std::optional<TimePoint> optionalEpochTime(const json& record, std::string_view name) {
    return epochTime(member(record, name), 1.0);
}

std::optional<TimePoint> optionalEpochMillisecondsTime(const json& record, std::string_view name) {
    return epochTime(member(record, name), 1000.0);
}

const json& members(const json& record, std::string_view name) {
    static const json empty = json::array();
    if (!record.is_object()) {
        throw AwsClientError(AwsClientError::Kind::parse,
                             "The answer is not a JSON object where the list \"" + std::string(name) + "\" was expected");
    }
    const json* value = member(record, name);
    if (value == nullptr) return empty;
    if (!value->is_array()) throwShape(name, "a list");
    return *value;
}

}  // namespace pelko::aws

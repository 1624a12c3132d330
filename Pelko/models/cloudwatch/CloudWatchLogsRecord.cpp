/*
 * Reads single members of a JSON record without throwing on a missing or mistyped one. The three
 * readers go through `member`, which folds a record that is no object, an absent name and a null
 * into one null pointer, and then check the type before converting.
 */
#include "Pelko/models/cloudwatch/CloudWatchLogsRecord.h"

#include <cmath>
#include <limits>

namespace pelko::logsrecord {

namespace {

// The pointer leads into `record` and is valid only while that lives unchanged.
const nlohmann::json* member(const nlohmann::json& record, std::string_view name) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(name);
    if (it == record.end() || it->is_null()) return nullptr;
    return &*it;
}

}  // namespace

std::optional<long long> integer(const nlohmann::json& record, std::string_view name) {
    const nlohmann::json* value = member(record, name);
    if (value == nullptr) return std::nullopt;
    if (value->is_number_integer()) {
        // Values above 2^63 - 1 fit only the unsigned form and would turn negative in the cast, so
        // they count as missing.
        if (value->is_number_unsigned()) {
            const auto u = value->get<unsigned long long>();
            if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
            return static_cast<long long>(u);
        }
        return value->get<long long>();
    }
    if (value->is_number_float()) {
        const double d = value->get<double>();
        // 2^63 as a double: the first value a long long cannot hold.
        constexpr double limit = 9223372036854775808.0;
        // The range is checked before the cast, which is undefined for a double out of range. 5.0
        // gives 5, 5.5 gives none; -2^63 itself still fits.
        if (!std::isfinite(d) || d != std::trunc(d) || d >= limit || d < -limit) return std::nullopt;
        return static_cast<long long>(d);
    }
    return std::nullopt;
}

std::optional<std::string> text(const nlohmann::json& record, std::string_view name) {
    const nlohmann::json* value = member(record, name);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::optional<aws::TimePoint> millisecondsDate(const nlohmann::json& record, std::string_view name) {
    const nlohmann::json* value = member(record, name);
    // Integers and floats are both accepted: 1500 becomes 1.5 seconds, so the milliseconds survive
    // as a fraction.
    if (value == nullptr || !value->is_number()) return std::nullopt;
    // A count beyond what a time point holds cannot be a date: none, like a missing one.
    return aws::fromEpochSeconds(value->get<double>() / 1000.0);
}

}  // namespace pelko::logsrecord

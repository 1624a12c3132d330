#pragma once
// Reading the members of JSON answers (json and rest-json protocols) into models, the counterpart
// of XmlRecord.h, over the values of a parsed JsonDocument. The member readers never fail: a member
// that is absent, null or of another JSON type is none, so a mapping decides its own default. The
// reader of an answer's lists fails instead, with an AwsClientError naming the member: a list that
// is not a list is a broken answer, not an empty page.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonDocument.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace pelko::aws {

// A text member.
std::optional<std::string> optionalText(JsonValue record, std::string_view name);
std::string textOr(JsonValue record, std::string_view name, std::string_view fallback);
// A whole number member: a JSON integer within 64 bits, or a number with no fraction.
std::optional<std::int64_t> optionalInt(JsonValue record, std::string_view name);
// Any JSON number.
std::optional<double> optionalDouble(JsonValue record, std::string_view name);
// A JSON true or false.
std::optional<bool> optionalBool(JsonValue record, std::string_view name);
// A timestamp as the json protocols send it: seconds since 1970-01-01 00:00 UTC, possibly
// fractional. None beyond the years a time point holds.
std::optional<TimePoint> optionalEpochTime(JsonValue record, std::string_view name);
// A timestamp written either way: epoch seconds (the json protocols' default) or ISO 8601 text,
// as the rest-json APIs whose models ask for it send theirs (API Gateway's
// "2026-03-01T12:00:00Z"). None for text that is no timestamp.
std::optional<TimePoint> optionalTimestamp(JsonValue record, std::string_view name);
// A timestamp that an API models as a count of milliseconds since 1970 (CloudWatch Logs).
std::optional<TimePoint> optionalEpochMillisecondsTime(JsonValue record, std::string_view name);
// An object member (a nested structure such as GetRoleCredentials' roleCredentials).
std::optional<JsonValue> optionalObject(JsonValue record, std::string_view name);

// The members of the list `name` of an answer or record: an empty list when it is absent or null.
// Throws AwsClientError(Kind::parse) when the record is not an object, or the member is not a list.
JsonList members(JsonValue record, std::string_view name);

// The member `name` of a record, whatever its type: none when the record is not an object or the
// member is absent or null.
std::optional<JsonValue> optionalMember(JsonValue record, std::string_view name);

// The same readings of a value at hand (a member found by JsonFields, an element of a list), with
// the same rules: none for a value that is absent, null or of another JSON type. Defined below,
// inline: a page of thousands of records reads several values per record.
std::optional<std::string_view> textView(std::optional<JsonValue> value);
std::optional<std::string> textValue(std::optional<JsonValue> value);
std::optional<std::int64_t> intValue(std::optional<JsonValue> value);
std::optional<double> doubleValue(std::optional<JsonValue> value);
std::optional<bool> boolValue(std::optional<JsonValue> value);
std::optional<TimePoint> epochTimeValue(std::optional<JsonValue> value);
std::optional<TimePoint> timestampValue(std::optional<JsonValue> value);
std::optional<TimePoint> epochMillisecondsTimeValue(std::optional<JsonValue> value);
namespace detail {
// A count of `Unit`s since 1970 (below, with the value readers).
template <typename Unit>
std::optional<TimePoint> epochTime(JsonValue value);
// Reads `value` into `count` when it is a whole count well inside what a time point holds: exact
// in integers, no double rounded, in one step. False for anything else (null, a fraction, a count
// out of range), which takes the general way.
template <typename Unit>
bool wholeEpochCount(JsonValue value, std::int64_t& count) {
    constexpr std::int64_t safe = std::chrono::duration_cast<Unit>(std::chrono::hours(24 * 365 * 280)).count();
    return value.get_int64().get(count) == simdjson::SUCCESS && count > -safe && count < safe;
}
}  // namespace detail
std::optional<JsonValue> objectValue(std::optional<JsonValue> value);

// The list of a member found by JsonFields: an empty list when it is absent or null. Throws
// AwsClientError(Kind::parse) naming `name` when the value is not a list.
JsonList listValue(std::optional<JsonValue> value, std::string_view name);

// The members of one record that a mapping reads, found in a single pass over the record's keys.
// Each by-name reader above scans the keys from the start, so a mapping that reads n members of an
// n-member record one by one compares keys O(n^2) times; this compares each key once against the
// names still missing and stops as soon as every name is found. The readings are those of the
// by-name readers: a member that is absent, null or of another JSON type is none, a record that is
// not an object has no members, and a name repeated in one object reads as its first occurrence.
// The names are a constant of static storage, so that the comparisons are unrolled over them:
//
//     constexpr JsonFieldNames<2> kParameterFields{"Name", "Version"};
//     enum : size_t { kName, kVersion };
//     const JsonFields<kParameterFields> fields(record);
//     row.name = fields.textOr(kName, "-");
template <size_t N>
using JsonFieldNames = std::array<std::string_view, N>;

template <const auto& Names>
class JsonFields {
public:
    static constexpr size_t kCount = std::tuple_size_v<std::remove_cvref_t<decltype(Names)>>;
    static_assert(kCount > 0 && kCount <= 64, "one bit of found_ per name");

    explicit JsonFields(JsonValue record) {
        simdjson::dom::object object;
        if (record.get_object().get(object) != simdjson::SUCCESS) return;
        constexpr std::uint64_t all = kCount == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << kCount) - 1;
        for (const auto field : object) {
            const std::string_view key = field.key;
            [&]<size_t... I>(std::index_sequence<I...>) {
                (take<I>(key, field.value), ...);
            }(std::make_index_sequence<kCount>{});
            if (found_ == all) break;
        }
    }

    // The member Names[i]; none when it is absent or null.
    std::optional<JsonValue> operator[](size_t i) const {
        if ((found_ & (std::uint64_t{1} << i)) == 0 || values_[i].is_null()) return std::nullopt;
        return values_[i];
    }

    std::optional<std::string_view> textView(size_t i) const { return aws::textView((*this)[i]); }
    std::optional<std::string> text(size_t i) const { return aws::textValue((*this)[i]); }
    std::string textOr(size_t i, std::string_view fallback) const {
        return std::string(aws::textView((*this)[i]).value_or(fallback));
    }
    std::optional<std::int64_t> integer(size_t i) const { return aws::intValue((*this)[i]); }
    std::optional<double> number(size_t i) const { return aws::doubleValue((*this)[i]); }
    std::optional<bool> boolean(size_t i) const { return aws::boolValue((*this)[i]); }
    std::optional<TimePoint> epochTime(size_t i) const { return aws::epochTimeValue((*this)[i]); }
    std::optional<TimePoint> timestamp(size_t i) const { return aws::timestampValue((*this)[i]); }
    std::optional<TimePoint> epochMillisecondsTime(size_t i) const {
        // A null member reads as none on the general way: no separate look at it first.
        if ((found_ & (std::uint64_t{1} << i)) == 0) return std::nullopt;
        return detail::epochTime<std::chrono::milliseconds>(values_[i]);
    }
    // The same, set in place: a mapping of thousands of records a page (log events) writes the
    // time and its presence straight into the record, where an optional returned and then copied
    // is put together on the stack and read back whole, a stall of its own per field.
    void readEpochMillisecondsTime(size_t i, std::optional<TimePoint>& into) const {
        std::int64_t count = 0;
        if ((found_ & (std::uint64_t{1} << i)) != 0 && detail::wholeEpochCount<std::chrono::milliseconds>(values_[i], count)) {
            into.emplace(TimePoint{} + std::chrono::milliseconds(count));
            return;
        }
        into = epochMillisecondsTime(i);
    }
    std::optional<JsonValue> object(size_t i) const { return aws::objectValue((*this)[i]); }
    // The list Names[i], as members() reads one.
    JsonList list(size_t i) const { return aws::listValue((*this)[i], Names[i]); }

private:
    template <size_t I>
    void take(std::string_view key, JsonValue value) {
        constexpr std::uint64_t bit = std::uint64_t{1} << I;
        // A later occurrence of a name already found is not looked at: the first one counts.
        if ((found_ & bit) == 0 && key == Names[I]) {
            values_[I] = value;
            found_ |= bit;
        }
    }

    std::array<JsonValue, kCount> values_{};
    std::uint64_t found_ = 0;
};

// --- The value readers, inline ---------------------------------------------------------------------

inline std::optional<std::string_view> textView(std::optional<JsonValue> value) {
    std::string_view text;
    if (!value || value->get_string().get(text) != simdjson::SUCCESS) return std::nullopt;
    return text;
}

inline std::optional<std::string> textValue(std::optional<JsonValue> value) {
    const auto text = textView(value);
    if (!text) return std::nullopt;
    return std::optional<std::string>(std::in_place, *text);
}

inline std::optional<std::int64_t> intValue(std::optional<JsonValue> value) {
    if (!value) return std::nullopt;
    switch (value->type()) {
    case simdjson::dom::element_type::INT64: return value->get_int64().value_unsafe();
    case simdjson::dom::element_type::UINT64: {
        const std::uint64_t u = value->get_uint64().value_unsafe();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    case simdjson::dom::element_type::DOUBLE: {
        const double d = value->get_double().value_unsafe();
        // 2^63 as a double: the first value 64 signed bits cannot hold.
        constexpr double limit = 9223372036854775808.0;
        if (!std::isfinite(d) || d != std::trunc(d) || d >= limit || d < -limit) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    default: return std::nullopt;
    }
}

inline std::optional<double> doubleValue(std::optional<JsonValue> value) {
    if (!value) return std::nullopt;
    switch (value->type()) {
    case simdjson::dom::element_type::INT64: return static_cast<double>(value->get_int64().value_unsafe());
    case simdjson::dom::element_type::UINT64: return static_cast<double>(value->get_uint64().value_unsafe());
    case simdjson::dom::element_type::DOUBLE: return value->get_double().value_unsafe();
    default: return std::nullopt;
    }
}

inline std::optional<bool> boolValue(std::optional<JsonValue> value) {
    bool b = false;
    if (!value || value->get_bool().get(b) != simdjson::SUCCESS) return std::nullopt;
    return b;
}

namespace detail {

// A count beyond what a time point holds cannot be a date: none, like a missing one. `Unit` is the
// count's unit (seconds, milliseconds).
template <typename Unit>
std::optional<TimePoint> epochTimeOfNumber(JsonValue value) {
    const auto count = doubleValue(value);
    if (!count) return std::nullopt;
    return fromEpochSeconds(*count / static_cast<double>(Unit::period::den) * static_cast<double>(Unit::period::num));
}

template <typename Unit>
inline std::optional<TimePoint> epochTime(JsonValue value) {
    // Pages of thousands of log events carry two such counts per event: most are whole.
    std::int64_t count = 0;
    if (wholeEpochCount<Unit>(value, count)) {
        return TimePoint{} + std::chrono::duration_cast<TimePoint::duration>(Unit(count));
    }
    return epochTimeOfNumber<Unit>(value);
}

template <typename Unit>
std::optional<TimePoint> epochTime(const std::optional<JsonValue>& value) {
    if (!value) return std::nullopt;
    return epochTime<Unit>(*value);
}

}  // namespace detail

inline std::optional<TimePoint> epochTimeValue(std::optional<JsonValue> value) {
    return detail::epochTime<std::chrono::seconds>(value);
}

inline std::optional<TimePoint> epochMillisecondsTimeValue(std::optional<JsonValue> value) {
    return detail::epochTime<std::chrono::milliseconds>(value);
}

inline std::optional<JsonValue> objectValue(std::optional<JsonValue> value) {
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

}  // namespace pelko::aws

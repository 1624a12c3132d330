#pragma once
// Reading the members of JSON answers (json and rest-json protocols) into models, the counterpart
// of XmlRecord.h, over the values of a parsed JsonDocument. The member readers never fail: a member
// that is absent, null or of another JSON type is none, so a mapping decides its own default. The
// reader of an answer's lists fails instead, with an AwsClientError naming the member: a list that
// is not a list is a broken answer, not an empty page.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonDocument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

}  // namespace pelko::aws

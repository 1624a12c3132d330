#pragma once
// Dates as AWS and the shared files write them.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace pelko::aws {

using TimePoint = std::chrono::system_clock::time_point;

// "20150830T123600Z" (SigV4 x-amz-date) and "20150830" (credential scope).
std::string formatAmzDate(TimePoint t);
std::string formatAmzDay(TimePoint t);

// "2026-03-01T14:05:09Z": RFC 3339 in UTC, whole seconds.
std::string formatRfc3339(TimePoint t);
// Strict RFC 3339 with whole seconds and a zone (Z or +HH:MM / -HH:MM); nothing else.
std::optional<TimePoint> parseRfc3339Strict(std::string_view text);
// Lenient ISO 8601 as AWS APIs return it: optional fractional seconds, Z or offset, also
// "2026-03-01T14:05:09.000+0000" and the HTTP-date form "Sun, 01 Mar 2026 14:05:09 GMT".
std::optional<TimePoint> parseAwsTimestamp(std::string_view text);
// Epoch seconds (possibly fractional), as json protocols return timestamps.
TimePoint fromEpochSeconds(double seconds);

}  // namespace pelko::aws

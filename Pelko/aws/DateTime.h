#pragma once
// Dates as AWS and the shared files write them.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace pelko::aws {

using TimePoint = std::chrono::system_clock::time_point;

// A TimePoint counts nanoseconds in 64 bits: it holds the instants from about 1677-09-22 to
// 2262-04-11. Every date and duration that comes from outside (an answer, a file) passes through
// these checked conversions, so a value beyond that range is refused (or, where it means "far
// future", clamped) and never wraps around.
std::optional<TimePoint> toTimePoint(std::chrono::sys_seconds t);
// `base` plus a count of seconds (possibly fractional) from outside; none when the count is not
// finite or lands beyond the range.
std::optional<TimePoint> addSeconds(TimePoint base, double seconds);
// The latest whole second a TimePoint holds: what a "never expires" date clamps to.
TimePoint farFuture();
// What the parsers do with a well-formed date beyond the range: refuse it, or read a date after the
// range as farFuture() (a date before it is refused either way).
enum class LateDates { refuse, clampToFarFuture };

// "20150830T123600Z" (SigV4 x-amz-date) and "20150830" (credential scope).
std::string formatAmzDate(TimePoint t);
std::string formatAmzDay(TimePoint t);

// "2026-03-01T14:05:09Z": RFC 3339 in UTC, whole seconds.
std::string formatRfc3339(TimePoint t);
// Strict RFC 3339 with whole seconds and a zone (Z or +HH:MM / -HH:MM); nothing else.
std::optional<TimePoint> parseRfc3339Strict(std::string_view text, LateDates late = LateDates::refuse);
// Lenient ISO 8601 as AWS APIs return it: optional fractional seconds, Z or offset, also
// "2026-03-01T14:05:09.000+0000" and the HTTP-date form "Sun, 01 Mar 2026 14:05:09 GMT".
std::optional<TimePoint> parseAwsTimestamp(std::string_view text);
// Epoch seconds (possibly fractional), as json protocols return timestamps; none when the number is
// not finite or names an instant a TimePoint cannot hold.
std::optional<TimePoint> fromEpochSeconds(double seconds);

}  // namespace pelko::aws

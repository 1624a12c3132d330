#pragma once
// Reading the members of CloudWatch Logs records (json 1.1). The models' mappings never fail: a
// member that is absent, null or of an unexpected JSON type counts as missing.

#include "Pelko/aws/DateTime.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace pelko::logsrecord {

// A whole number member (JSON integer, or a float with no fraction).
std::optional<long long> integer(const nlohmann::json& record, std::string_view member);

// A text member.
std::optional<std::string> text(const nlohmann::json& record, std::string_view member);

// A timestamp member: milliseconds since 1970-01-01 00:00 UTC, read as floating-point
// milliseconds / 1000 seconds.
std::optional<aws::TimePoint> millisecondsDate(const nlohmann::json& record, std::string_view member);

}  // namespace pelko::logsrecord

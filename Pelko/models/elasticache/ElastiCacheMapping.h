#pragma once
// What the ElastiCache models share when they are built from query-protocol records of the
// ElastiCache API: the "-" of a missing text, the lower-cased lookup of a state text in a state
// table whose last row is its catch-all, and the "host:port" text of an endpoint. Building a model
// never fails: a missing member takes the model's default.

#include "Pelko/aws/Text.h"
#include "Pelko/aws/XmlRecord.h"
#include "Pelko/models/StateTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelko::elasticache {

inline constexpr std::string_view kDash = "-";

inline std::string textOrDash(const aws::XmlNode& record, std::string_view name) {
    return aws::textOr(record, name, kDash);
}
inline std::int64_t intOrZero(const aws::XmlNode& record, std::string_view name) {
    return aws::optionalInt(record, name).value_or(0);
}
inline bool flagOrFalse(const aws::XmlNode& record, std::string_view name) {
    return aws::optionalBool(record, name).value_or(false);
}

// The case of `record`'s member `name`: the row whose API text equals the lower-cased text, else
// the table's last row (the catch-all), also when the member is missing.
template <typename Case, std::size_t N>
Case stateOf(const std::array<StateRow<Case>, N>& rows, const aws::XmlNode& record, std::string_view name) {
    const auto text = aws::optionalText(record, name);
    if (!text) return rows.back().value;
    return stateCase(rows, aws::asciiLower(*text)).value_or(rows.back().value);
}

// An endpoint record as one text: "-" when there is none, else its Address ("-" when missing), ":"
// and its Port (0 when missing).
std::string endpointText(const aws::XmlNode& endpoint);

}  // namespace pelko::elasticache

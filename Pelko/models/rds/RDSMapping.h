#pragma once
// What every RDS model shares when it is built from a query-protocol record of the RDS API: the
// tag list (`TagList` of `Tag` with `Key` and `Value`) and the lower-cased lookup of a status text
// in its state table. Building a model never fails: a missing member takes the model's default.

#include "Pelko/aws/XmlRecord.h"
#include "Pelko/models/StateTable.h"
#include "Pelko/models/TagMap.h"

#include <string>
#include <string_view>

namespace pelko::rds {

inline constexpr std::string_view kUnknown = "unknown";
inline constexpr std::string_view kDash = "-";

// The record's `TagList` in order: a tag without key or value is skipped, a later tag with the same
// key replaces the earlier value.
TagMap tagMap(const aws::XmlNode& record);

std::string lowerCased(std::string_view text);

// The status of `record`'s member `name`: the row whose API text equals the lower-cased text, else
// `other` with the text as received ("unknown" when the member is missing).
template <typename State>
State statusOf(const aws::XmlNode& record, std::string_view name) {
    const auto text = aws::optionalText(record, name);
    if (!text) return State{};
    const State known = State::fromApi(lowerCased(*text));
    return known.value == State::Case::other ? State::other(*text) : known;
}

}  // namespace pelko::rds

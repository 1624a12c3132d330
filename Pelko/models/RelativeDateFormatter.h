#pragma once
// "in 7 hours", "2 days ago": a date told relative to a present moment, in full English unit words,
// with the largest unit that fits (whole units, rounded towards zero).

#include "Pelko/aws/DateTime.h"

#include <string>

namespace pelko {

std::string formatRelativeDate(aws::TimePoint date, aws::TimePoint now);

}  // namespace pelko

#pragma once
// "in 7 hours", "2 days ago": a date told relative to a present moment, in full English unit words,
// with the largest unit that fits (whole units, rounded towards zero). The named style says a day,
// week, month or year away by its name where English has one ("yesterday", "tomorrow", "last
// week", "next year") and the present moment "now"; every other distance reads as in the numeric
// style.

#include "Pelko/aws/DateTime.h"

#include <string>

namespace pelko {

enum class RelativeDateStyle { numeric, named };

std::string formatRelativeDate(aws::TimePoint date, aws::TimePoint now,
                               RelativeDateStyle style = RelativeDateStyle::numeric);

// The first moment after `now` at which the numeric text of `date` reads otherwise, leaving out the
// changes of the seconds: a text that counts seconds next changes at `date` itself (before it) or
// when `date` is a minute ago (after it). A text kept up to date wakes up at most once a minute.
aws::TimePoint nextRelativeDateChange(aws::TimePoint date, aws::TimePoint now);

}  // namespace pelko

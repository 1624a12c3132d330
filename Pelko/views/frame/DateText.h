#pragma once
// The date texts of every screen, in the user's locale and local time (the "C" locale reads as US
// English, which has month names worth showing).

#include "Pelko/aws/DateTime.h"

#include <QString>

namespace pelko {

// "Jan 5, 2024, 3:04 PM": an abbreviated date with a short time.
QString abbreviatedDateTime(aws::TimePoint time);
// "Jan 5, 2024, 3:04:05 PM": the same with seconds (log event times).
QString abbreviatedDateTimeWithSeconds(aws::TimePoint time);
// "January 5, 2024": the date without the time of day.
QString longDateText(aws::TimePoint time);
// "5 minutes ago", relative to now.
QString relativeDateText(aws::TimePoint time);

}  // namespace pelko

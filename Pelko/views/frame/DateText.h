#pragma once
// The date texts of every screen, in the user's locale and local time (the "C" locale reads as US
// English, which has month names worth showing).

#include <chrono>

#include <QString>

namespace pelko {

// "Jan 5, 2024" in US English, "5. Jan. 2024" in German: an abbreviated date without the time of
// day, in the order of the locale's long date format, with the month's short name and no weekday.
QString abbreviatedDate(std::chrono::system_clock::time_point time);
// "Jan 5, 2024 3:04 PM" ("2024年1月5日 15:04" in Japanese): an abbreviated date with a short time,
// joined in the order and by the texts of the locale's date-time format.
QString abbreviatedDateTime(std::chrono::system_clock::time_point time);
// "Jan 5, 2024 3:04:05 PM": the same with seconds (log event times).
QString abbreviatedDateTimeWithSeconds(std::chrono::system_clock::time_point time);
// "1/5/2024 3:04 PM": the locale's numeric date (with the full year) and a short time, joined as
// the locale joins them.
QString numericDateTime(std::chrono::system_clock::time_point time);
// "January 5, 2024" ("5. Januar 2024" in German): the locale's long date without the weekday.
QString longDateText(std::chrono::system_clock::time_point time);
// "5 minutes ago", relative to now.
QString relativeDateText(std::chrono::system_clock::time_point time);
// The same with named days, weeks, months and years: "yesterday", "last week", "3 days ago".
QString namedRelativeDateText(std::chrono::system_clock::time_point time);

}  // namespace pelko

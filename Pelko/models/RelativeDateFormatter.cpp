/*
 * Words the distance between two moments and works out when that wording next changes. Both
 * functions cut the distance to whole seconds and pick the first unit of the same table that fits,
 * so a change to the units or the rounding must reach both or a displayed text goes stale.
 */
#include "Pelko/models/RelativeDateFormatter.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>

namespace pelko {

namespace {
struct Unit {
    std::int64_t seconds;
    const char* singular;
    const char* plural;
    const char* lastOne;  // the named style's word for one unit ago, or none
    const char* nextOne;
};
// Must run from largest to smallest, as the searches take the first fit. Months count 30 days and
// years 365.
constexpr std::array<Unit, 7> kUnits{{
    {365 * 86400, "year", "years", "last year", "next year"},
    {30 * 86400, "month", "months", "last month", "next month"},
    {7 * 86400, "week", "weeks", "last week", "next week"},
    {86400, "day", "days", "yesterday", "tomorrow"},
    {3600, "hour", "hours", nullptr, nullptr},
    {60, "minute", "minutes", nullptr, nullptr},
    {1, "second", "seconds", nullptr, nullptr},
}};
}  // namespace

std::string formatRelativeDate(aws::TimePoint date, aws::TimePoint now, RelativeDateStyle style) {
    using std::chrono::duration_cast;
    using std::chrono::seconds;
    // The cast rounds towards zero, so a date half a second ago gives 0 and counts as not past.
    const std::int64_t diff = duration_cast<seconds>(date - now).count();
    const bool past = diff < 0;
    const std::int64_t magnitude = past ? -diff : diff;

    // Covers a distance of 0, which no unit fits.
    const Unit* unit = &kUnits.back();
    for (const Unit& u : kUnits) {
        if (magnitude >= u.seconds) {
            unit = &u;
            break;
        }
    }
    const std::int64_t count = magnitude / unit->seconds;
    if (style == RelativeDateStyle::named) {
        if (count == 0) return "now";
        if (count == 1 && unit->lastOne) return past ? unit->lastOne : unit->nextOne;
    }
    std::string phrase = std::to_string(count) + " " + (count == 1 ? unit->singular : unit->plural);
    return past ? phrase + " ago" : "in " + phrase;
}

aws::TimePoint nextRelativeDateChange(aws::TimePoint date, aws::TimePoint now) {
    using std::chrono::seconds;
    // The largest unit that fits a distance in whole seconds (rounded towards zero, as the text).
    const auto unitOf = [](std::int64_t magnitude) -> std::size_t {
        for (std::size_t i = 0; i < kUnits.size(); ++i)
            if (magnitude >= kUnits[i].seconds) return i;
        return kUnits.size() - 1;
    };
    if (now < date) {
        const std::int64_t left = std::chrono::duration_cast<seconds>(date - now).count();
        if (left < 60) return date;
        // "in 7 hours" holds while at least 7 whole hours are left.
        const Unit& unit = kUnits[unitOf(left)];
        const std::int64_t count = left / unit.seconds;
        // With 27,000 s left the text is "in 7 hours"; it changes once fewer than 7 × 3,600 =
        // 25,200 s are left, hence the added second.
        return date - seconds(count * unit.seconds) + seconds(1);
    }
    const std::int64_t gone = std::chrono::duration_cast<seconds>(now - date).count();
    if (gone < 60) return date + seconds(60);
    // "2 hours ago" holds until 3 hours have gone, or a larger unit fits (4 weeks -> 1 month).
    const std::size_t index = unitOf(gone);
    const std::int64_t count = gone / kUnits[index].seconds;
    std::int64_t next = (count + 1) * kUnits[index].seconds;
    // After 29 days (4 weeks) the next count would come at 35 days, but a month fits at 30.
    if (index > 0) next = std::min(next, kUnits[index - 1].seconds);
    return date + seconds(next);
}

}  // namespace pelko

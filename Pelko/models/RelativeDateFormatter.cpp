#include "Pelko/models/RelativeDateFormatter.h"

#include <array>
#include <chrono>
#include <cstdint>

namespace pelko {

std::string formatRelativeDate(aws::TimePoint date, aws::TimePoint now, RelativeDateStyle style) {
    using std::chrono::duration_cast;
    using std::chrono::seconds;
    struct Unit {
        std::int64_t seconds;
        const char* singular;
        const char* plural;
        const char* lastOne;  // the named style's word for one unit ago, or none
        const char* nextOne;
    };
    static constexpr std::array<Unit, 7> kUnits{{
        {365 * 86400, "year", "years", "last year", "next year"},
        {30 * 86400, "month", "months", "last month", "next month"},
        {7 * 86400, "week", "weeks", "last week", "next week"},
        {86400, "day", "days", "yesterday", "tomorrow"},
        {3600, "hour", "hours", nullptr, nullptr},
        {60, "minute", "minutes", nullptr, nullptr},
        {1, "second", "seconds", nullptr, nullptr},
    }};
    const std::int64_t diff = duration_cast<seconds>(date - now).count();
    const bool past = diff < 0;
    const std::int64_t magnitude = past ? -diff : diff;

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

}  // namespace pelko

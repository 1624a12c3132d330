#include "Pelko/models/RelativeDateFormatter.h"

#include <array>
#include <chrono>
#include <cstdint>

namespace pelko {

std::string formatRelativeDate(aws::TimePoint date, aws::TimePoint now) {
    using std::chrono::duration_cast;
    using std::chrono::seconds;
    struct Unit {
        std::int64_t seconds;
        const char* singular;
        const char* plural;
    };
    static constexpr std::array<Unit, 7> kUnits{{
        {365 * 86400, "year", "years"},
        {30 * 86400, "month", "months"},
        {7 * 86400, "week", "weeks"},
        {86400, "day", "days"},
        {3600, "hour", "hours"},
        {60, "minute", "minutes"},
        {1, "second", "seconds"},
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
    std::string phrase = std::to_string(count) + " " + (count == 1 ? unit->singular : unit->plural);
    return past ? phrase + " ago" : "in " + phrase;
}

}  // namespace pelko

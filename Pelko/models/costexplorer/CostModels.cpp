#include "Pelko/models/costexplorer/CostModels.h"

#include "Pelko/aws/JsonRecord.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace pelko {

using namespace std::chrono;

namespace {

// The amounts Cost Explorer writes ("48213.4471930275": a sign, digits and a point, at most 15
// digits) read exactly without from_chars, which takes several times as long for them: at most 15
// digits make a whole number below 2^53, exact in a double, and so is the power of ten (at most
// 10^15) it is divided by; one correctly rounded division then gives the double nearest to the
// decimal, as from_chars does. Anything else (an exponent, more digits, inf or nan, a text that is
// no number) is none here and left to from_chars.
std::optional<double> plainAmount(std::string_view text) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = -1;  // digits after the point; -1 before a point
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++count > 15) return std::nullopt;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            if (fraction >= 0) ++fraction;
        } else if (c == '.' && fraction < 0) {
            fraction = 0;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0) return std::nullopt;
    double value = static_cast<double>(digits);
    if (fraction > 0) value /= kPowersOfTen[fraction];
    return negative ? -value : value;
}

}  // namespace

std::optional<double> parseWholeAmount(std::string_view text) {
    // from_chars refuses the plus sign a number may carry; nothing else is forgiven.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (const auto plain = plainAmount(text)) return plain;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

namespace {

constexpr aws::JsonFieldNames<2> kCostFields{"Amount", "Unit"};
enum : size_t { kAmount, kUnit };
constexpr aws::JsonFieldNames<2> kGroupFields{"Keys", "Metrics"};
enum : size_t { kKeys, kMetrics };
constexpr aws::JsonFieldNames<2> kPeriodFields{"TimePeriod", "Total"};
enum : size_t { kTimePeriod, kTotal };

// unblendedCost with the unit left in the document, for the mappings that keep it only in the end.
struct CostInDocument {
    double amount = 0;
    std::string_view currency = "USD";
};

CostInDocument unblendedCostInDocument(std::optional<aws::JsonValue> metrics) {
    CostInDocument cost;
    if (!metrics) return cost;
    const std::optional<aws::JsonValue> entry = aws::optionalObject(*metrics, "UnblendedCost");
    if (!entry) return cost;
    const aws::JsonFields<kCostFields> fields(*entry);
    // The amount is read from the document's text.
    cost.amount = parseWholeAmount(fields.textView(kAmount).value_or("0")).value_or(0);
    cost.currency = fields.textView(kUnit).value_or("USD");
    return cost;
}

}  // namespace

CostAmount unblendedCost(std::optional<aws::JsonValue> metrics) {
    const CostInDocument cost = unblendedCostInDocument(metrics);
    return {cost.amount, std::string(cost.currency)};
}

CostAmount firstPeriodCost(aws::JsonValue answer) {
    const aws::JsonList periods = aws::members(answer, "ResultsByTime");
    if (periods.empty()) return {};
    return unblendedCost(aws::optionalObject(*periods.begin(), "Total"));
}

std::vector<CostByService> CostByService::rowsFrom(aws::JsonValue answer) {
    // The rows are ordered while their texts are still views into the document: the sort moves
    // small records, and each name and unit is copied once, into its row in its final place.
    struct Pending {
        double amount;
        std::string_view name;
        std::string_view currency;
    };
    std::vector<Pending> pending;
    for (aws::JsonValue period : aws::members(answer, "ResultsByTime")) {
        const aws::JsonList groups = aws::members(period, "Groups");
        pending.reserve(pending.size() + groups.size());
        for (aws::JsonValue group : groups) {
            const aws::JsonFields<kGroupFields> fields(group);
            const CostInDocument cost = unblendedCostInDocument(fields.object(kMetrics));
            // NaN compares false and stays out with the rest.
            if (!(cost.amount > 0.001)) continue;
            std::string_view name = "Unknown";
            for (aws::JsonValue key : fields.list(kKeys)) {
                if (std::string_view text; key.get_string().get(text) == simdjson::SUCCESS) name = text;
                break;
            }
            pending.push_back({cost.amount, name, cost.currency});
        }
    }
    // Largest first, equal amounts in the answer's order: the order of a stable sort, from a sort of
    // (amount, position) pairs that needs no buffer. No amount is NaN by now.
    std::vector<std::pair<double, std::uint32_t>> order;
    order.reserve(pending.size());
    for (size_t i = 0; i < pending.size(); ++i) order.emplace_back(pending[i].amount, static_cast<std::uint32_t>(i));
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });
    std::vector<CostByService> rows;
    rows.reserve(pending.size());
    for (const auto& [amount, index] : order) {
        const Pending& p = pending[index];
        rows.push_back({std::string(p.name), amount, std::string(p.currency)});
    }
    return rows;
}

namespace {

// "yyyy-MM-dd" as a calendar day, or none.
std::optional<year_month_day> parseDay(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::pair<size_t, size_t> spans[3] = {{0, 4}, {5, 2}, {8, 2}};
    for (int i = 0; i < 3; ++i) {
        const std::string_view digits = text.substr(spans[i].first, spans[i].second);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parts[i]);
        if (error != std::errc() || end != digits.data() + digits.size() || parts[i] < 0) return std::nullopt;
    }
    const year_month_day day{year(parts[0]), month(static_cast<unsigned>(parts[1])), std::chrono::day(static_cast<unsigned>(parts[2]))};
    if (!day.ok()) return std::nullopt;
    // A time point counts nanoseconds in 64 bits: about 1678 to 2262. A day beyond (less two days for
    // the zone offsets around it) has no midnight to give, and is unreadable like any broken date.
    constexpr auto first = std::chrono::ceil<days>(system_clock::time_point::min()) + days(2);
    constexpr auto last = std::chrono::floor<days>(system_clock::time_point::max()) - days(2);
    const sys_days start(day);
    if (start < first || start > last) return std::nullopt;
    return day;
}

// The starts of days in the local time zone, as mktime gives them. mktime looks for a change of the
// zone on every call (a stat of /etc/localtime when TZ is not set), which for a month of days costs
// more than reading the rest of the answer; so the zone is looked at once, when the reader is made,
// and a day's start comes from the zone's UTC offset, read with localtime_r. Where the offset is the
// same a day before and a day after, midnight is the day's UTC midnight less that offset, and the
// only one. Near a change of offset (a skipped or repeated midnight), or when the result does not
// read back as that midnight (a zone counting leap seconds), mktime decides as it always did.
class LocalMidnights {
public:
    LocalMidnights() { tzset(); }

    std::optional<aws::TimePoint> of(year_month_day day) const {
        const auto dayCount = sys_days(day).time_since_epoch().count();
        const std::time_t utcMidnight = static_cast<std::time_t>(dayCount) * 86400;
        const std::optional<long> before = offsetAt(utcMidnight - 86400);
        if (before && before == offsetAt(utcMidnight + 86400)) {
            // The midnight of the only solution (its offset holds a day either side), read back to
            // be sure of it.
            const std::time_t t = utcMidnight - *before;
            std::tm tm{};
            if (localtime_r(&t, &tm) && tm.tm_hour == 0 && tm.tm_min == 0 && tm.tm_sec == 0 &&
                tm.tm_mday == static_cast<int>(static_cast<unsigned>(day.day())) &&
                tm.tm_mon == static_cast<int>(static_cast<unsigned>(day.month())) - 1 &&
                tm.tm_year == static_cast<int>(day.year()) - 1900) {
                return system_clock::from_time_t(t);
            }
        }
        return byMktime(day);
    }

private:
    // The offsets are read at UTC midnights a day before and after each day: the days of an answer
    // follow each other, so the one after a day is the one before the day after next, and is kept.
    std::optional<long> offsetAt(std::time_t t) const {
        for (const Sample& s : samples_) {
            if (s.known && s.at == t) return s.offset;
        }
        std::tm tm{};
        const std::optional<long> offset = localtime_r(&t, &tm) ? std::optional<long>(tm.tm_gmtoff) : std::nullopt;
        samples_[next_] = Sample{t, offset, true};
        next_ = (next_ + 1) % samples_.size();
        return offset;
    }

    struct Sample {
        std::time_t at = 0;
        std::optional<long> offset;
        bool known = false;
    };
    mutable std::array<Sample, 4> samples_{};
    mutable size_t next_ = 0;

    static std::optional<aws::TimePoint> byMktime(year_month_day day) {
        std::tm tm{};
        tm.tm_year = static_cast<int>(day.year()) - 1900;
        tm.tm_mon = static_cast<int>(static_cast<unsigned>(day.month())) - 1;
        tm.tm_mday = static_cast<int>(static_cast<unsigned>(day.day()));
        tm.tm_isdst = -1;
        const std::time_t t = std::mktime(&tm);
        if (t == static_cast<std::time_t>(-1)) return std::nullopt;
        return system_clock::from_time_t(t);
    }
};

}  // namespace

std::vector<DailyCost> DailyCost::rowsFrom(aws::JsonValue answer, aws::TimePoint now) {
    const aws::JsonList periods = aws::members(answer, "ResultsByTime");
    std::vector<DailyCost> rows;
    rows.reserve(periods.size());
    const LocalMidnights midnights;
    for (aws::JsonValue period : periods) {
        const aws::JsonFields<kPeriodFields> fields(period);
        DailyCost row;
        if (const auto interval = fields.object(kTimePeriod)) row.dateString = aws::textOr(*interval, "Start", "");
        const auto day = parseDay(row.dateString);
        row.date = (day ? midnights.of(*day) : std::nullopt).value_or(now);
        const CostInDocument cost = unblendedCostInDocument(fields.object(kTotal));
        row.amount = cost.amount;
        row.currency = cost.currency;
        rows.push_back(std::move(row));
    }
    return rows;
}

CostWindows CostWindows::forDay(year_month_day today) {
    CostWindows w;
    w.today = today;
    w.monthStart = today.year() / today.month() / 1;
    w.tomorrow = year_month_day(sys_days(today) + days(1));
    w.lastMonthStart = w.monthStart - months(1);
    w.nextMonthStart = w.monthStart + months(1);
    w.samePeriodEnd = year_month_day(sys_days(w.lastMonthStart) + days(static_cast<unsigned>(today.day())));
    return w;
}

year_month_day CostWindows::daysBefore(int count) const { return year_month_day(sys_days(today) - days(count)); }

std::string costDayText(year_month_day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

year_month_day localToday() {
    const std::time_t t = system_clock::to_time_t(system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    return year(tm.tm_year + 1900) / month(static_cast<unsigned>(tm.tm_mon + 1)) / day(static_cast<unsigned>(tm.tm_mday));
}

}  // namespace pelko

#include "Pelko/models/costexplorer/CostModels.h"

#include "Pelko/aws/JsonRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace pelko {

using namespace std::chrono;

std::optional<double> parseWholeAmount(std::string_view text) {
    // from_chars refuses the plus sign a number may carry; nothing else is forgiven.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

CostAmount unblendedCost(std::optional<aws::JsonValue> metrics) {
    CostAmount cost;
    if (!metrics) return cost;
    const std::optional<aws::JsonValue> entry = aws::optionalObject(*metrics, "UnblendedCost");
    if (!entry) return cost;
    // The amount is read from the document's text; only the currency is kept as a string.
    cost.amount = parseWholeAmount(aws::textView(aws::optionalMember(*entry, "Amount")).value_or("0")).value_or(0);
    cost.currency = aws::textOr(*entry, "Unit", "USD");
    return cost;
}

CostAmount firstPeriodCost(aws::JsonValue answer) {
    const aws::JsonList periods = aws::members(answer, "ResultsByTime");
    if (periods.empty()) return {};
    return unblendedCost(aws::optionalObject(*periods.begin(), "Total"));
}

std::vector<CostByService> CostByService::rowsFrom(aws::JsonValue answer) {
    std::vector<CostByService> rows;
    for (aws::JsonValue period : aws::members(answer, "ResultsByTime")) {
        for (aws::JsonValue group : aws::members(period, "Groups")) {
            CostAmount cost = unblendedCost(aws::optionalObject(group, "Metrics"));
            // NaN compares false and stays out with the rest.
            if (!(cost.amount > 0.001)) continue;
            std::string name = "Unknown";
            for (aws::JsonValue key : aws::members(group, "Keys")) {
                if (std::string_view text; key.get_string().get(text) == simdjson::SUCCESS) name = std::string(text);
                break;
            }
            rows.push_back({std::move(name), cost.amount, std::move(cost.currency)});
        }
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CostByService& a, const CostByService& b) { return a.amount > b.amount; });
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
    return day.ok() ? std::optional(day) : std::nullopt;
}

// The start of `day` in the local time zone.
std::optional<aws::TimePoint> localMidnight(year_month_day day) {
    std::tm tm{};
    tm.tm_year = static_cast<int>(day.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(day.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(day.day()));
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return system_clock::from_time_t(t);
}

}  // namespace

std::vector<DailyCost> DailyCost::rowsFrom(aws::JsonValue answer, aws::TimePoint now) {
    std::vector<DailyCost> rows;
    for (aws::JsonValue period : aws::members(answer, "ResultsByTime")) {
        DailyCost row;
        if (const auto interval = aws::optionalObject(period, "TimePeriod"))
            row.dateString = aws::textOr(*interval, "Start", "");
        const auto day = parseDay(row.dateString);
        row.date = (day ? localMidnight(*day) : std::nullopt).value_or(now);
        CostAmount cost = unblendedCost(aws::optionalObject(period, "Total"));
        row.amount = cost.amount;
        row.currency = std::move(cost.currency);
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

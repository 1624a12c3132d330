#pragma once
// The account's unblended costs as the cost dashboard shows them, read from Cost Explorer's
// GetCostAndUsage and GetCostForecast answers, and the calendar windows those requests ask for.
//
// Malformed figures never fail a mapping: an amount that does not parse as a whole number counts
// as 0, a missing unit as "USD", a group without keys as "Unknown".

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

// The dashboard's four headline figures, in `currency` (the unit of the month-to-date answer).
struct CostSummary {
    double monthToDateCost = 0;
    double lastMonthSamePeriodCost = 0;
    // Month to date plus the forecast for the rest of the month; none without a forecast.
    std::optional<double> forecastedMonthEndCost;
    double lastMonthTotalCost = 0;
    std::string currency = "USD";
};

// One service's cost in the current month.
struct CostByService {
    std::string serviceName;
    double amount = 0;
    std::string currency = "USD";

    // The rows of a GetCostAndUsage answer grouped by SERVICE: every group of every period, those
    // above 0.001 only (credits, zero and tiny amounts left out), largest first; equal amounts
    // keep the answer's order, and rows of one service are not merged.
    static std::vector<CostByService> rowsFrom(aws::JsonValue answer);
};

// One day of the daily series.
struct DailyCost {
    // The start of `dateString`'s day in the local time zone, or the moment of reading when
    // `dateString` is not a "yyyy-MM-dd" day.
    aws::TimePoint date;
    // The period's Start as Cost Explorer wrote it; empty when the answer has none.
    std::string dateString;
    double amount = 0;
    std::string currency = "USD";

    // One row per period of a DAILY answer, in the answer's order, zero amounts included.
    static std::vector<DailyCost> rowsFrom(aws::JsonValue answer, aws::TimePoint now);
};

// An amount of money and its unit, as a metric value carries them.
struct CostAmount {
    double amount = 0;
    std::string currency = "USD";
};

// The "UnblendedCost" entry of a metric map (a period's Total, a group's Metrics): its Amount, which
// must parse as a whole (else 0; absent is "0"), and its Unit ("USD" when absent). An absent map or
// entry gives 0 USD.
CostAmount unblendedCost(std::optional<aws::JsonValue> metrics);
// The first period's Total of a GetCostAndUsage answer; 0 USD when it has no period.
CostAmount firstPeriodCost(aws::JsonValue answer);
// A decimal number that makes up the whole text (no blanks around it), or none.
std::optional<double> parseWholeAmount(std::string_view text);

// The calendar windows of the cost requests for one local day, Ends exclusive: Cost Explorer counts
// a period's Start in and its End out, so a window ending tomorrow covers today.
struct CostWindows {
    std::chrono::year_month_day today;
    std::chrono::year_month_day monthStart;
    std::chrono::year_month_day tomorrow;
    std::chrono::year_month_day lastMonthStart;
    std::chrono::year_month_day nextMonthStart;
    // Last month's start plus as many days as this month has had through today. After a shorter
    // month it reaches into this one; the answer then holds two periods and only the first counts.
    std::chrono::year_month_day samePeriodEnd;

    static CostWindows forDay(std::chrono::year_month_day today);
    // No forecast is asked for on a month's last day: nothing of the month is left.
    bool hasForecast() const { return std::chrono::sys_days(tomorrow) < std::chrono::sys_days(nextMonthStart); }
    // `days` days before today.
    std::chrono::year_month_day daysBefore(int days) const;
};

// "yyyy-MM-dd" in Gregorian digits, whatever the user's locale: what Cost Explorer reads.
std::string costDayText(std::chrono::year_month_day day);
// The user's local date now.
std::chrono::year_month_day localToday();

}  // namespace pelko

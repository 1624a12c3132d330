#include "Pelko/services/CostExplorerService.h"

#include "Pelko/aws/JsonRecord.h"

#include <nlohmann/json.hpp>

namespace pelko {

using nlohmann::json;

namespace {

json period(std::chrono::year_month_day start, std::chrono::year_month_day end) {
    return json{{"Start", costDayText(start)}, {"End", costDayText(end)}};
}

// GetCostAndUsage of the unblended cost; nothing else is sent, and a NextPageToken in the answer is
// not followed: the dashboard shows the first page.
aws::JsonDocument costAndUsage(aws::AwsClient& client, std::chrono::year_month_day start,
                               std::chrono::year_month_day end, const char* granularity, bool byService = false) {
    json input{{"TimePeriod", period(start, end)}, {"Granularity", granularity}, {"Metrics", {"UnblendedCost"}}};
    if (byService) input["GroupBy"] = json::array({json{{"Type", "DIMENSION"}, {"Key", "SERVICE"}}});
    return client.callJson("GetCostAndUsage", input);
}

}  // namespace

CostExplorerService::CostExplorerService(Today today)
    : GlobalService(aws::services::costExplorer()), today_(std::move(today)) {}

CostSummary CostExplorerService::getCostSummary() const {
    auto handle = client();
    const CostWindows w = CostWindows::forDay(today_());
    CostSummary summary;
    const CostAmount monthToDate = firstPeriodCost(costAndUsage(*handle, w.monthStart, w.tomorrow, "MONTHLY").root());
    summary.monthToDateCost = monthToDate.amount;
    summary.currency = monthToDate.currency;
    summary.lastMonthSamePeriodCost =
        firstPeriodCost(costAndUsage(*handle, w.lastMonthStart, w.samePeriodEnd, "MONTHLY").root()).amount;
    summary.lastMonthTotalCost = firstPeriodCost(costAndUsage(*handle, w.lastMonthStart, w.monthStart, "MONTHLY").root()).amount;
    if (w.hasForecast()) {
        // The forecast is a nicety: without it the dashboard shows the other three figures.
        try {
            const aws::JsonDocument answer = handle->callJson(
                "GetCostForecast",
                json{{"TimePeriod", period(w.tomorrow, w.nextMonthStart)}, {"Metric", "UNBLENDED_COST"}, {"Granularity", "MONTHLY"}});
            if (const auto total = aws::optionalObject(answer.root(), "Total")) {
                if (const auto amount = aws::optionalText(*total, "Amount")) {
                    if (const auto rest = parseWholeAmount(*amount)) summary.forecastedMonthEndCost = summary.monthToDateCost + *rest;
                }
            }
        } catch (const std::exception&) {
        }
    }
    return summary;
}

std::vector<CostByService> CostExplorerService::getCostByService() const {
    auto handle = client();
    const CostWindows w = CostWindows::forDay(today_());
    return CostByService::rowsFrom(costAndUsage(*handle, w.monthStart, w.tomorrow, "MONTHLY", true).root());
}

std::vector<DailyCost> CostExplorerService::getDailyCosts(int days) const {
    auto handle = client();
    const auto now = std::chrono::system_clock::now();
    const CostWindows w = CostWindows::forDay(today_());
    return DailyCost::rowsFrom(costAndUsage(*handle, w.daysBefore(days), w.tomorrow, "DAILY").root(), now);
}

}  // namespace pelko

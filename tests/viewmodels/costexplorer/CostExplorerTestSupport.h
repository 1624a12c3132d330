#pragma once
// A fake Cost Explorer for the view-model and screen tests, on 15 March 2026: each request is named
// by what it asks for (the month to date, the same period last month, last month, the forecast, the
// month by service, the daily series), since the dashboard sends its three fetches at once.

#include "Pelko/services/CostExplorerService.h"
#include "support/FakeTransport.h"
#include "support/ui/RoutedFakeAws.h"

#include <memory>
#include <string>

namespace pelko::test {

inline std::string costRequestKind(const RecordedRequest& request) {
    if (RoutedFakeAws::operationOf(request) == "GetCostForecast") return "forecast";
    const nlohmann::json body = request.json();
    if (body.contains("GroupBy")) return "byService";
    if (body.value("Granularity", "") == "DAILY") return "daily";
    const std::string end = body["TimePeriod"].value("End", "");
    if (end == "2026-03-16") return "month";
    if (end == "2026-02-16") return "samePeriod";
    if (end == "2026-03-01") return "lastMonth";
    return "unexpected " + body.dump();
}

// Every request answered from the recorded answers.
inline void answerCosts(RoutedFakeAws& aws) {
    aws.setClassifier(&costRequestKind);
    aws.answer("month", 200, fixture("costexplorer/GetCostAndUsage-month.json"));
    aws.answer("samePeriod", 200, fixture("costexplorer/GetCostAndUsage-samePeriod.json"));
    aws.answer("lastMonth", 200, fixture("costexplorer/GetCostAndUsage-lastMonth.json"));
    aws.answer("forecast", 200, fixture("costexplorer/GetCostForecast.json"));
    aws.answer("byService", 200, fixture("costexplorer/GetCostAndUsage-byService.json"));
    aws.answer("daily", 200, fixture("costexplorer/GetCostAndUsage-daily.json"));
}

inline std::string costError(const std::string& type, const std::string& message) {
    return nlohmann::json{{"__type", type}, {"Message", message}}.dump();
}

// A service that always stands on 15 March 2026.
inline std::shared_ptr<CostExplorerService> costServiceOnMarch15() {
    using namespace std::chrono;
    return std::make_shared<CostExplorerService>([] { return 2026y / 3 / 15; });
}

}  // namespace pelko::test

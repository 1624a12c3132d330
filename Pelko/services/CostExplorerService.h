#pragma once
// The one object through which the cost dashboard talks to Cost Explorer: the month's headline
// figures, the month's cost by service and the daily costs, all unblended. Cost Explorer is global:
// the service is configured for a profile alone and signs for us-east-1.
//
// Every operation works out its windows from the local date when it starts (today() below, which
// tests fix) and reads only the first page of each answer. Blocking and thread-safe (ServiceBase):
// the dashboard runs the three operations at once on one bound copy.

#include "Pelko/models/costexplorer/CostModels.h"
#include "Pelko/services/ServiceBase.h"

#include <chrono>
#include <functional>
#include <vector>

namespace pelko {

class CostExplorerService : public GlobalService<CostExplorerService> {
public:
    static constexpr const char* kDisplayName = "Cost Explorer";
    using Today = std::function<std::chrono::year_month_day()>;

    // `today` gives the local date the windows are counted from (the user's, unless a test fixes it).
    explicit CostExplorerService(Today today = localToday);

    // Month to date (with its currency), last month's same period and last month's total, asked
    // one after another (the first failure ends it), then the forecast for the rest of the month
    // unless today is its last day. A failed or empty forecast leaves the forecast out.
    CostSummary getCostSummary() const;
    // The month to date grouped by service (CostByService::rowsFrom).
    std::vector<CostByService> getCostByService() const;
    // Every day from `days` days before today through today, in the answer's order.
    std::vector<DailyCost> getDailyCosts(int days) const;

private:
    Today today_;
};

using CostExplorerServiceError = CostExplorerService::Error;

}  // namespace pelko

// The five GetCostAndUsage answers of one cost dashboard load (the month's three figures, the month
// by service with 300 groups, 31 days) parsed and mapped as CostExplorerService does with each.
// botocore_compare.py times botocore's json parser on the same bytes; the target is at least 20
// times faster.

#include "BareSimdjson.h"
#include "RecordedPages.h"

#include "Pelko/aws/JsonDocument.h"
#include "Pelko/models/costexplorer/CostModels.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace pelko::bench {
namespace {

// The answers are built on the first call and kept for the whole run, so both benchmarks read
// identical bytes. Each calls this before its timed loop, which keeps the building out of the
// measurement.
const std::vector<std::string>& costAnswers() {
    static const std::vector<std::string> answers = costAndUsageAnswers();
    return answers;
}

struct DashboardFigures {
    CostSummary summary;
    std::vector<CostByService> services;
    std::vector<DailyCost> days;
};

// The position of an answer decides its meaning: 0 is the month to date, 1 the same period of last
// month, 2 the whole of last month, 3 the services and 4 the days. Indexing is unchecked, so the
// caller must pass at least five.
DashboardFigures mapAnswers(const std::vector<std::string>& answers, aws::TimePoint now) {
    DashboardFigures figures;
    // The parsed document is a temporary that lasts until the return expression ends, so the
    // figure has to be read from it within that expression.
    const auto first = [&](size_t i) {
        return firstPeriodCost(aws::JsonDocument::parse(answers[i], "GetCostAndUsage").root());
    };
    // Kept in a variable because amount and currency both come from answer 0, which is thus parsed
    // once.
    const CostAmount month = first(0);
    figures.summary.monthToDateCost = month.amount;
    figures.summary.currency = month.currency;
    figures.summary.lastMonthSamePeriodCost = first(1).amount;
    figures.summary.lastMonthTotalCost = first(2).amount;
    figures.services = CostByService::rowsFrom(aws::JsonDocument::parse(answers[3], "GetCostAndUsage").root());
    figures.days = DailyCost::rowsFrom(aws::JsonDocument::parse(answers[4], "GetCostAndUsage").root(), now);
    return figures;
}

void BM_CostExplorerDashboard_ParseAndMap(benchmark::State& state) {
    const auto& answers = costAnswers();
    const auto now = std::chrono::system_clock::now();
    const DashboardFigures checked = mapAnswers(answers, now);
    // One untimed pass checks the result first, so a mapping that yields nothing cannot pass for a
    // fast one.
    if (checked.days.size() != 31 || checked.services.empty() || checked.summary.monthToDateCost <= 0) {
        state.SkipWithError("the recorded answers do not hold the expected figures");
        return;
    }
    size_t bytes = 0;
    for (const std::string& answer : answers) bytes += answer.size();
    for (auto _ : state) {
        DashboardFigures figures = mapAnswers(answers, now);
        // Handing the pointer to the library and clobbering memory keep the compiler from dropping
        // the mapping as unused work.
        benchmark::DoNotOptimize(figures.services.data());
        benchmark::ClobberMemory();
    }
    // An iteration reads all five answers, so the total is their summed size times the iterations:
    // 1,000 bytes over 50 iterations would count as 50,000.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_CostExplorerDashboard_ParseAndMap)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CostExplorerDashboard_BareSimdjson(benchmark::State& state) { bareSimdjsonPages(state, costAnswers()); }
BENCHMARK(BM_CostExplorerDashboard_BareSimdjson)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace pelko::bench

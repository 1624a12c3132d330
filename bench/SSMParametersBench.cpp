// Twelve recorded DescribeParameters pages (120 parameters, SSM's page of 10) parsed and mapped into
// the parameter screen's SSMParameter rows, as SSMService::describeParameters does with each answer.
// botocore_compare.py times botocore's json parser on the same bytes; the target is at least 20
// times faster.

#include "BareSimdjson.h"
#include "RecordedPages.h"

#include "Pelko/aws/JsonDocument.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/ssm/SSMParameter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace pelko::bench {
namespace {

const std::vector<std::string>& ssmPages() {
    static const std::vector<std::string> pages = describeParametersPages();
    return pages;
}

std::vector<SSMParameter> parameterRows(const std::vector<std::string>& pages) {
    std::vector<SSMParameter> rows;
    for (const std::string& page : pages) {
        const aws::JsonDocument answer = aws::JsonDocument::parse(page, "DescribeParameters");
        for (aws::JsonValue record : aws::members(answer.root(), "Parameters"))
            rows.push_back(SSMParameter::fromParameterMetadata(record));
    }
    return rows;
}

void BM_SsmDescribeParameters_ParseAndMap(benchmark::State& state) {
    const auto& pages = ssmPages();
    const size_t expected = static_cast<size_t>(kSsmPages * kSsmParametersPerPage);
    const std::vector<SSMParameter> checked = parameterRows(pages);
    if (checked.size() != expected || checked.back().name == "-") {
        state.SkipWithError("the recorded pages do not hold the expected parameters");
        return;
    }
    size_t bytes = 0;
    for (const std::string& page : pages) bytes += page.size();
    for (auto _ : state) {
        std::vector<SSMParameter> rows = parameterRows(pages);
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * expected));
}
BENCHMARK(BM_SsmDescribeParameters_ParseAndMap)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor of the same pages.
void BM_SsmDescribeParameters_BareSimdjson(benchmark::State& state) { bareSimdjsonPages(state, ssmPages()); }
BENCHMARK(BM_SsmDescribeParameters_BareSimdjson)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace pelko::bench

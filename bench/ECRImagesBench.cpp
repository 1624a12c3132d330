// Twelve recorded DescribeImages pages (a 1,200-image repository, the API's page of 100) parsed and
// mapped into the image screen's ECRImage rows, as ECRService::describeImages does with each answer.
// botocore_compare.py times botocore's json parser on the same bytes; the target is at least 20
// times faster.

#include "BareSimdjson.h"
#include "RecordedPages.h"

#include "Pelko/aws/JsonDocument.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/ecr/ECRImage.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace pelko::bench {
namespace {

const std::vector<std::string>& ecrPages() {
    static const std::vector<std::string> pages = describeImagesPages();
    return pages;
}

std::vector<ECRImage> imageRows(const std::vector<std::string>& pages) {
    std::vector<ECRImage> rows;
    for (const std::string& page : pages) {
        const aws::JsonDocument answer = aws::JsonDocument::parse(page, "DescribeImages");
        for (aws::JsonValue record : aws::members(answer.root(), "imageDetails")) rows.push_back(ECRImage::fromImageDetail(record));
    }
    return rows;
}

void BM_EcrDescribeImages_ParseAndMap(benchmark::State& state) {
    const auto& pages = ecrPages();
    const size_t expected = static_cast<size_t>(kEcrImagePages * kEcrImagesPerPage);
    const std::vector<ECRImage> checked = imageRows(pages);
    if (checked.size() != expected || checked.back().imageDigest == "-" || checked.back().imageSizeInBytes == 0) {
        state.SkipWithError("the recorded pages do not hold the expected images");
        return;
    }
    size_t bytes = 0;
    for (const std::string& page : pages) bytes += page.size();
    for (auto _ : state) {
        std::vector<ECRImage> rows = imageRows(pages);
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * expected));
}
BENCHMARK(BM_EcrDescribeImages_ParseAndMap)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_EcrDescribeImages_BareSimdjson(benchmark::State& state) { bareSimdjsonPages(state, ecrPages()); }
BENCHMARK(BM_EcrDescribeImages_BareSimdjson)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace pelko::bench

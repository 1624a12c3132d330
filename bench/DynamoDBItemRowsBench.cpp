// Three recorded Scan pages (3,000 items) read with readItemPage and mapped into the item screen's
// DynamoDBItem rows, as DynamoDBService::scan does with each answer. botocore_compare.py times
// botocore's parser on the same bytes; the target is at least 20 times faster.

#include "BareSimdjson.h"
#include "RecordedPages.h"

#include "Pelko/aws/DynamoDBWire.h"
#include "Pelko/models/dynamodb/DynamoDBItem.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace pelko::bench {
namespace {

std::vector<DynamoDBItem> itemRows(const std::string& page) {
    aws::ItemPage wire = aws::readItemPage(page);
    std::vector<DynamoDBItem> rows;
    rows.reserve(wire.items.size());
    for (aws::AttributeMap& item : wire.items) rows.push_back(DynamoDBItem{std::move(item)});
    return rows;
}

void BM_DynamoDbScan3Pages_ItemRows(benchmark::State& state) {
    static const std::vector<std::string> pages = dynamoScanPages();
    size_t checked = 0;
    for (const std::string& page : pages) checked += itemRows(page).size();
    if (checked != static_cast<size_t>(kDynamoScanPages * kDynamoItems)) {
        state.SkipWithError("the recorded pages do not hold the expected items");
        return;
    }
    for (auto _ : state) {
        size_t rows = 0;
        for (const std::string& page : pages) {
            std::vector<DynamoDBItem> items = itemRows(page);
            rows += items.size();
            benchmark::DoNotOptimize(items.data());
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["items"] = static_cast<double>(checked);
}
BENCHMARK(BM_DynamoDbScan3Pages_ItemRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the same three pages: simdjson's parse of each into its document, with a parser kept
// from one page to the next as JsonDocument keeps its parsers. Nothing is mapped.
void BM_DynamoDbScan3Pages_BareSimdjson(benchmark::State& state) {
    static const std::vector<std::string> pages = dynamoScanPages();
    bareSimdjsonPages(state, pages);
}
BENCHMARK(BM_DynamoDbScan3Pages_BareSimdjson)->Unit(benchmark::kMillisecond)->UseRealTime();

// The item browser's reading of the same 3,000 items: 60 Scan pages of 50 through readItemPage into
// DynamoDBItem rows, each with its row id (the (pk, sk) key id) and the Attributes column's summary.
void BM_DynamoDbBrowser60Pages_RowsIdsSummaries(benchmark::State& state) {
    static const std::vector<std::string> pages = dynamoBrowserScanPages();
    static const std::vector<std::string> keyNames = {"pk", "sk"};
    size_t checked = 0;
    for (const std::string& page : pages) checked += itemRows(page).size();
    if (pages.size() != static_cast<size_t>(kDynamoBrowserPages) ||
        checked != static_cast<size_t>(kDynamoScanPages * kDynamoItems)) {
        state.SkipWithError("the browser pages do not hold the expected items");
        return;
    }
    for (auto _ : state) {
        size_t bytes = 0;
        for (const std::string& page : pages) {
            std::vector<DynamoDBItem> items = itemRows(page);
            for (const DynamoDBItem& item : items) {
                bytes += dynamoDBKeyId(item.attributes, keyNames).size();
                bytes += item.attributesSummary().size();
            }
            benchmark::DoNotOptimize(items.data());
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["items"] = static_cast<double>(checked);
}
BENCHMARK(BM_DynamoDbBrowser60Pages_RowsIdsSummaries)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DynamoDbBrowser60Pages_BareSimdjson(benchmark::State& state) {
    static const std::vector<std::string> pages = dynamoBrowserScanPages();
    bareSimdjsonPages(state, pages);
}
BENCHMARK(BM_DynamoDbBrowser60Pages_BareSimdjson)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pelko::bench

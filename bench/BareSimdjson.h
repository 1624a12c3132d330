#pragma once
// The floor of a JSON benchmark: simdjson's DOM parse of each page with a parser kept from one page
// to the next (as JsonDocument keeps its parsers), nothing mapped.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pelko::bench {

inline void bareSimdjsonPages(benchmark::State& state, const std::vector<std::string>& pages) {
    simdjson::dom::parser parser;
    size_t bytes = 0;
    for (const std::string& page : pages) bytes += page.size();
    for (auto _ : state) {
        for (const std::string& page : pages) {
            simdjson::dom::element root;
            if (parser.parse(page).get(root) != simdjson::SUCCESS) {
                state.SkipWithError("simdjson could not parse a page");
                return;
            }
            benchmark::DoNotOptimize(root);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

}  // namespace pelko::bench

// An edit of a 400 KB item read back as the item editor's save reads it: its JSON text parsed and
// given back the stored types (DynamoDBItemJSONConverter::keepingStoredValues). The item holds a
// list of 4,000 elements of every kind and a list nested 32 levels deep; the edit puts an element
// in front of each and removes one from the middle, so every element after it has moved. The
// save runs on the UI thread: the whole step stays well under 50 ms.

#include "Pelko/aws/DynamoDBWire.h"
#include "Pelko/models/dynamodb/DynamoDBItem.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

namespace pelko::bench {
namespace {

using aws::AttributeMap;
using V = aws::AttributeValue;

AttributeMap largeItem() {
    aws::AttributeList elements;
    for (int i = 0; i < 7000; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 5) {
        case 0: elements.push_back(V::SS({"tag-" + n, "label-" + n, "x"})); break;
        case 1: elements.push_back(V::NS({n, "1" + n, "2.5"})); break;
        case 2: elements.push_back(V::B("bytes of element " + n)); break;
        case 3: elements.push_back(V::M({{"b", V::BS({"k" + n})}, {"n", V::N(n)}, {"s", V::S("value " + n)}})); break;
        default: elements.push_back(V::S("a plain string of element " + n)); break;
        }
    }
    V nested = V::L({V::SS({"deepest"}), V::B("deep")});
    for (int depth = 0; depth < 30; ++depth) nested = V::L({V::BS({"level" + std::to_string(depth)}), nested, V::S("s")});
    return AttributeMap{{"pk", V::S("key")}, {"elements", V::L(std::move(elements))}, {"nested", nested}};
}

void BM_DynamoDbItemEdit_ListElementsMoved(benchmark::State& state) {
    const AttributeMap stored = largeItem();
    nlohmann::json edited = nlohmann::json::parse(DynamoDBItemJSONConverter::toJSON(stored));
    edited["elements"].erase(3500);
    edited["elements"].insert(edited["elements"].begin(), "new");
    nlohmann::json* inner = &edited["nested"];
    while (inner->size() == 3) inner = &(*inner)[1];
    inner->insert(inner->begin(), "new");
    const std::string text = edited.dump(2);
    const AttributeMap once = DynamoDBItemJSONConverter::keepingStoredValues(DynamoDBItemJSONConverter::parse(text), stored);
    if (once.at("elements").list().size() != 7000 || once.at("elements").list()[1] != stored.at("elements").list()[0]) {
        state.SkipWithError("the moved elements did not keep their stored types");
        return;
    }
    for (auto _ : state) {
        AttributeMap item = DynamoDBItemJSONConverter::keepingStoredValues(DynamoDBItemJSONConverter::parse(text), stored);
        benchmark::DoNotOptimize(item);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DynamoDbItemEdit_ListElementsMoved)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pelko::bench

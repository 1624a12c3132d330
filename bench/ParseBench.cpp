// Parsing and mapping of recorded response pages: 10 DescribeInstances pages (10,000 instances)
// through our XmlDocument/XmlNode view into EC2Instance records, the same bytes through a bare libxml2 parse, and a 1,000-item
// DynamoDB Scan page through nlohmann-json into attribute values.
//
//   pelko_bench [google-benchmark flags]   runs the benchmarks
//   pelko_bench --write-data DIR           writes the pages to DIR (for bench/botocore_compare.py)

#include "RecordedPages.h"

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/models/EC2Instance.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace pelko::bench {
namespace {

using aws::XmlDocument;
using aws::XmlNode;

// The mapping the instance screen uses: every record of a page into an EC2Instance.
void mapPage(const XmlDocument& doc, std::vector<EC2Instance>& out) {
    for (const XmlNode& reservation : doc.root().list("reservationSet", "item"))
        for (const XmlNode& instance : reservation.list("instancesSet", "item")) out.push_back(EC2Instance::from(instance));
}

const std::vector<std::string>& ec2Pages() {
    static const std::vector<std::string> pages = describeInstancesPages();
    return pages;
}

size_t totalBytes(const std::vector<std::string>& pages) {
    size_t n = 0;
    for (const auto& p : pages) n += p.size();
    return n;
}

// (a) What a screen pays: parse every page and map it into records.
void BM_Ec2DescribeInstances_ParseAndMap(benchmark::State& state) {
    const auto& pages = ec2Pages();
    size_t mapped = 0;
    for (auto _ : state) {
        std::vector<EC2Instance> records;
        records.reserve(static_cast<size_t>(kEc2Pages * kEc2InstancesPerPage));
        for (const std::string& page : pages) mapPage(XmlDocument::parse(page), records);
        mapped = records.size();
        benchmark::DoNotOptimize(records.data());
        benchmark::ClobberMemory();
    }
    if (mapped != static_cast<size_t>(kEc2Pages * kEc2InstancesPerPage)) {
        state.SkipWithError(("mapped " + std::to_string(mapped) + " instances instead of 10000").c_str());
        return;
    }
    state.counters["instances"] = static_cast<double>(mapped);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes(pages)));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * mapped));
}
BENCHMARK(BM_Ec2DescribeInstances_ParseAndMap)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parse alone through our view, to tell parse cost from mapping cost.
void BM_Ec2DescribeInstances_ParseOnly(benchmark::State& state) {
    const auto& pages = ec2Pages();
    for (auto _ : state) {
        for (const std::string& page : pages) {
            XmlDocument doc = XmlDocument::parse(page);
            benchmark::DoNotOptimize(doc.root().raw());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes(pages)));
}
BENCHMARK(BM_Ec2DescribeInstances_ParseOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// (b) The floor: libxml2 building and freeing its tree, nothing else. With the parse options
// XmlDocument uses (blank text between elements dropped, small strings inline), so the comparison
// measures our view and mapping, not a difference in what libxml2 is asked to build.
void BM_Ec2DescribeInstances_BareLibxml2(benchmark::State& state) {
    const auto& pages = ec2Pages();
    const int options = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOCDATA | XML_PARSE_COMPACT;
    for (auto _ : state) {
        for (const std::string& page : pages) {
            xmlDocPtr doc = xmlReadMemory(page.data(), static_cast<int>(page.size()), nullptr, nullptr, options);
            if (!doc) {
                state.SkipWithError("libxml2 could not parse a page");
                return;
            }
            benchmark::DoNotOptimize(doc);
            xmlFreeDoc(doc);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes(pages)));
}
BENCHMARK(BM_Ec2DescribeInstances_BareLibxml2)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- DynamoDB Scan ------------------------------------------------------------------------------

// A DynamoDB attribute value as a table browser keeps it.
struct AttributeValue;
using AttributeList = std::vector<AttributeValue>;
using AttributeMap = std::map<std::string, AttributeValue>;
struct Number {
    std::string text;  // kept exact, as DynamoDB sends it
    bool operator==(const Number&) const = default;
};
struct NullValue {
    bool operator==(const NullValue&) const = default;
};
struct AttributeValue {
    std::variant<NullValue, std::string, Number, bool, std::vector<std::string>, AttributeList, AttributeMap> value;
    bool operator==(const AttributeValue&) const = default;
};

// Strings are moved out of the parsed document (which the caller owns and drops afterwards), so
// mapping costs no second copy of every value.
AttributeValue mapAttribute(nlohmann::json& wire) {
    // One key names the type: {"S": "..."}, {"N": "..."}, {"BOOL": true}, {"L": [...]}, {"M": {...}}.
    const auto it = wire.begin();
    if (it == wire.end()) return {};
    const std::string& type = it.key();
    nlohmann::json& v = it.value();
    if (type == "S" || type == "B") return {std::move(v.get_ref<std::string&>())};
    if (type == "N") return {Number{std::move(v.get_ref<std::string&>())}};
    if (type == "BOOL") return {v.get<bool>()};
    if (type == "NULL") return {NullValue{}};
    if (type == "L") {
        AttributeList list;
        list.reserve(v.size());
        for (auto& element : v) list.push_back(mapAttribute(element));
        return {std::move(list)};
    }
    if (type == "M") {
        AttributeMap map;
        for (auto m = v.begin(); m != v.end(); ++m) map.emplace(m.key(), mapAttribute(m.value()));
        return {std::move(map)};
    }
    if (type == "SS" || type == "NS" || type == "BS") {
        std::vector<std::string> set;
        set.reserve(v.size());
        for (auto& element : v) set.push_back(std::move(element.get_ref<std::string&>()));
        return {std::move(set)};
    }
    return {};
}

const std::string& dynamoPage() {
    static const std::string page = dynamoScanPage();
    return page;
}

std::vector<AttributeMap> mapScanPage(const std::string& page) {
    nlohmann::json body = nlohmann::json::parse(page);
    std::vector<AttributeMap> items;
    auto& wireItems = body.at("Items");
    items.reserve(wireItems.size());
    for (auto& wireItem : wireItems) {
        AttributeMap item;
        for (auto a = wireItem.begin(); a != wireItem.end(); ++a) item.emplace(a.key(), mapAttribute(a.value()));
        items.push_back(std::move(item));
    }
    return items;
}

// (c) Parse the Scan page and map every item.
void BM_DynamoDbScan_ParseAndMap(benchmark::State& state) {
    const std::string& page = dynamoPage();
    size_t mapped = 0;
    for (auto _ : state) {
        std::vector<AttributeMap> items = mapScanPage(page);
        mapped = items.size();
        benchmark::DoNotOptimize(items.data());
        benchmark::ClobberMemory();
    }
    if (mapped != static_cast<size_t>(kDynamoItems)) {
        state.SkipWithError(("mapped " + std::to_string(mapped) + " items instead of 1000").c_str());
        return;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * mapped));
}
BENCHMARK(BM_DynamoDbScan_ParseAndMap)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same mapping straight from nlohmann's SAX events, without the intermediate DOM: what a
// DynamoDB mapper could do if the client handed it the raw body. Kept to show the cost of the DOM.
class ScanSaxMapper : public nlohmann::json_sax<nlohmann::json> {
public:
    std::vector<AttributeMap> items;

    bool null() override { return scalar(); }
    bool boolean(bool value) override {
        if (Frame* f = attributeFrame()) {
            f->value->value = f->type == "NULL" ? AttributeValue{NullValue{}}.value : AttributeValue{value}.value;
            return true;
        }
        return scalar();
    }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t) override { return scalar(); }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool string(string_t& value) override {
        if (skipDepth_ > 0) return true;
        Frame& f = stack_.back();
        if (f.kind == Kind::attribute) {
            if (f.type == "N") f.value->value = Number{std::move(value)};
            else f.value->value = std::move(value);
        } else if (f.kind == Kind::stringSet) {
            f.strings->push_back(std::move(value));
        }
        return true;
    }
    bool binary(binary_t&) override { return scalar(); }
    bool start_object(std::size_t) override {
        if (skipDepth_ > 0 || stack_.empty()) return enter(stack_.empty() ? Kind::root : Kind::skip);
        Frame& f = stack_.back();
        switch (f.kind) {
        case Kind::itemArray:
            items.emplace_back();
            return push(mapFrame(&items.back()));
        case Kind::map:
            return push(valueFrame(&(*f.map)[f.pendingKey]));
        case Kind::list:
            f.list->emplace_back();
            return push(valueFrame(&f.list->back()));
        case Kind::attribute:
            if (f.type == "M") {
                f.value->value = AttributeMap{};
                return push(mapFrame(&std::get<AttributeMap>(f.value->value)));
            }
            return enter(Kind::skip);
        default:
            return enter(Kind::skip);
        }
    }
    bool key(string_t& name) override {
        if (skipDepth_ > 0) return true;
        Frame& f = stack_.back();
        if (f.kind == Kind::attribute) f.type = name;
        else f.pendingKey = std::move(name);
        return true;
    }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override {
        if (skipDepth_ > 0) return enter(Kind::skip);
        Frame& f = stack_.back();
        if (f.kind == Kind::root && f.pendingKey == "Items") return push(kindFrame(Kind::itemArray));
        if (f.kind == Kind::attribute && f.type == "L") {
            f.value->value = AttributeList{};
            Frame list = kindFrame(Kind::list);
            list.list = &std::get<AttributeList>(f.value->value);
            return push(std::move(list));
        }
        if (f.kind == Kind::attribute && (f.type == "SS" || f.type == "NS" || f.type == "BS")) {
            f.value->value = std::vector<std::string>{};
            Frame set = kindFrame(Kind::stringSet);
            set.strings = &std::get<std::vector<std::string>>(f.value->value);
            return push(std::move(set));
        }
        return enter(Kind::skip);
    }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        throw std::runtime_error(e.what());
    }

private:
    enum class Kind { root, itemArray, map, attribute, list, stringSet, skip };
    struct Frame {
        Kind kind = Kind::skip;
        AttributeValue* value = nullptr;  // attribute
        AttributeMap* map = nullptr;      // map
        AttributeList* list = nullptr;    // list
        std::vector<std::string>* strings = nullptr;
        std::string pendingKey;  // root, map
        std::string type;        // attribute: "S", "N", "M", ...
    };
    static Frame kindFrame(Kind kind) {
        Frame f;
        f.kind = kind;
        return f;
    }
    static Frame mapFrame(AttributeMap* map) {
        Frame f = kindFrame(Kind::map);
        f.map = map;
        return f;
    }
    static Frame valueFrame(AttributeValue* value) {
        Frame f = kindFrame(Kind::attribute);
        f.value = value;
        return f;
    }
    bool push(Frame f) {
        stack_.push_back(std::move(f));
        return true;
    }
    bool enter(Kind kind) {
        if (kind == Kind::skip || skipDepth_ > 0) ++skipDepth_;
        else stack_.push_back(kindFrame(kind));
        return true;
    }
    bool leave() {
        if (skipDepth_ > 0) --skipDepth_;
        else stack_.pop_back();
        return true;
    }
    bool scalar() { return true; }
    Frame* attributeFrame() {
        if (skipDepth_ > 0 || stack_.empty() || stack_.back().kind != Kind::attribute) return nullptr;
        return &stack_.back();
    }
    std::vector<Frame> stack_;
    int skipDepth_ = 0;
};

void BM_DynamoDbScan_SaxMap(benchmark::State& state) {
    const std::string& page = dynamoPage();
    {
        ScanSaxMapper check;
        nlohmann::json::sax_parse(page, &check);
        if (check.items != mapScanPage(page)) {
            state.SkipWithError("the SAX mapping differs from the DOM mapping");
            return;
        }
    }
    size_t mapped = 0;
    for (auto _ : state) {
        ScanSaxMapper mapper;
        nlohmann::json::sax_parse(page, &mapper);
        mapped = mapper.items.size();
        benchmark::DoNotOptimize(mapper.items.data());
        benchmark::ClobberMemory();
    }
    if (mapped != static_cast<size_t>(kDynamoItems)) {
        state.SkipWithError(("mapped " + std::to_string(mapped) + " items instead of 1000").c_str());
        return;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * mapped));
}
BENCHMARK(BM_DynamoDbScan_SaxMap)->Unit(benchmark::kMillisecond)->UseRealTime();

// The JSON parse alone, to tell parse cost from mapping cost.
void BM_DynamoDbScan_ParseOnly(benchmark::State& state) {
    const std::string& page = dynamoPage();
    for (auto _ : state) {
        nlohmann::json body = nlohmann::json::parse(page);
        benchmark::DoNotOptimize(body);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_DynamoDbScan_ParseOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pelko::bench

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--write-data") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "usage: pelko_bench --write-data DIR\n");
                return 2;
            }
            try {
                pelko::bench::writeRecordedPages(argv[i + 1]);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "pelko_bench: %s\n", e.what());
                return 1;
            }
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

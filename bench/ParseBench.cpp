// Parsing and mapping of recorded response pages: 10 DescribeInstances pages (10,000 instances)
// through our XmlDocument/XmlNode view into EC2Instance records, 10 ListObjectsV2 pages (10,000
// keys) into S3Object records, 10 RDS DescribeDBInstances pages (1,000 DB instances) into
// RDSInstance records, 10 IAM ListPolicies pages (1,000 policies) into IAMPolicy records, a
// 1,000-item DynamoDB Scan page through readItemPage into attribute values and a GetLogEvents page
// of 10,000 events into CloudWatchLogEvent records; each beside a bare parse of the same bytes by the
// same library (libxml2, simdjson).
//
//   pelko_bench [google-benchmark flags]   runs the benchmarks
//   pelko_bench --write-data DIR           writes the pages to DIR (for bench/botocore_compare.py)

#include "RecordedPages.h"

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/DynamoDBWire.h"
#include "Pelko/aws/JsonDocument.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/aws/XmlRecord.h"
#include "Pelko/models/ProcessMemory.h"
#include "Pelko/models/ec2/EC2Instance.h"
#include "Pelko/services/CloudWatchLogsService.h"
#include "Pelko/models/rds/RDSInstance.h"
#include "Pelko/models/iam/IAMPolicy.h"
#include "Pelko/services/S3Service.h"
#include "Pelko/models/route53/DNSRecord.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstdio>
#include <malloc.h>
#include <cstring>
#include <string>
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
            benchmark::DoNotOptimize(doc.root().name().data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes(pages)));
}
BENCHMARK(BM_Ec2DescribeInstances_ParseOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// (b) The floor: libxml2 building and freeing its tree, nothing else. With the parse options
// XmlDocument uses (blank text between elements dropped, small strings inline), so the comparison
// measures our view and mapping, not a difference in what libxml2 is asked to build.
void bareLibxml2(benchmark::State& state, const std::vector<std::string>& pages) {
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

void BM_Ec2DescribeInstances_BareLibxml2(benchmark::State& state) { bareLibxml2(state, ec2Pages()); }
BENCHMARK(BM_Ec2DescribeInstances_BareLibxml2)->Unit(benchmark::kMillisecond)->UseRealTime();

// What 100,000 instances hold in memory as the instance screen keeps them: the heap bytes in use
// (malloc's own count) by the list of records describeInstances returns, per instance. The pages
// are mapped one by one, as they arrive; the figure is the counter "bytes_per_instance".
// Bytes malloc has handed out: from its arenas and, for large blocks, mapped by themselves.
size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_Ec2Instances_MemoryPerInstance(benchmark::State& state) {
    constexpr int kPages = 100;
    // A text that records of an earlier case still held would cost these records nothing.
    if (const size_t held = InternedText::distinctCount(); held != 0) {
        static std::string why;
        why = std::to_string(held) + " texts of earlier cases are still interned";
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        const size_t before = heapInUse();
        std::vector<EC2Instance> records;
        // Each page's text and document are freed again before the next one is made.
        forEachDescribeInstancesPage(kPages, kEc2InstancesPerPage,
                                     [&](const std::string& page) { mapPage(XmlDocument::parse(page), records); });
        records.shrink_to_fit();  // as describeInstances hands the list over
        const size_t after = heapInUse();
        benchmark::DoNotOptimize(records.data());
        if (records.size() != static_cast<size_t>(kPages * kEc2InstancesPerPage)) {
            state.SkipWithError("not every instance was mapped");
            return;
        }
        state.counters["bytes_per_instance"] = static_cast<double>(after - before) / static_cast<double>(records.size());
        state.counters["instances"] = static_cast<double>(records.size());
    }
}
BENCHMARK(BM_Ec2Instances_MemoryPerInstance)->Unit(benchmark::kMillisecond)->Iterations(1);

// --- DynamoDB Scan ------------------------------------------------------------------------------

using aws::AttributeMap;
using aws::ItemPage;

const std::string& dynamoPage() {
    static const std::string page = dynamoScanPage();
    return page;
}

// An independent route, to check readItemPage against: nlohmann's document, then every item
// through fromWireMap's nlohmann reading.
std::vector<AttributeMap> mapScanPageThroughNlohmann(const std::string& page) {
    const nlohmann::json body = nlohmann::json::parse(page);
    const nlohmann::json& wireItems = body.at("Items");
    std::vector<AttributeMap> items;
    items.reserve(wireItems.size());
    for (const nlohmann::json& wireItem : wireItems) items.push_back(aws::fromWireMap(wireItem));
    return items;
}

bool checkItemCount(benchmark::State& state, size_t mapped) {
    if (mapped == static_cast<size_t>(kDynamoItems)) return true;
    state.SkipWithError(("mapped " + std::to_string(mapped) + " items instead of 1000").c_str());
    return false;
}

// The floor of a JSON reader: simdjson's parse of the text into its document, with a parser kept
// from one page to the next as JsonDocument keeps its parsers. Nothing is mapped.
void bareSimdjson(benchmark::State& state, const std::string& page) {
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(page).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("simdjson could not parse the page");
            return;
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

// (c) What the table browser pays for a page: readItemPage parses the body once and maps the items
// straight from the document's values into attribute values.
void BM_DynamoDbScan_ParseAndMap(benchmark::State& state) {
    const std::string& page = dynamoPage();
    {
        // The reader must agree with another route before its time means anything.
        const ItemPage check = aws::readItemPage(page);
        if (check.items != mapScanPageThroughNlohmann(page) || check.count != kDynamoItems ||
            check.scannedCount != kDynamoItems || !check.hasMore()) {
            state.SkipWithError("readItemPage differs from the nlohmann mapping");
            return;
        }
    }
    size_t mapped = 0;
    for (auto _ : state) {
        ItemPage result = aws::readItemPage(page);
        mapped = result.items.size();
        benchmark::DoNotOptimize(result.items.data());
        benchmark::ClobberMemory();
    }
    if (!checkItemCount(state, mapped)) return;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * mapped));
}
BENCHMARK(BM_DynamoDbScan_ParseAndMap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DynamoDbScan_BareSimdjson(benchmark::State& state) { bareSimdjson(state, dynamoPage()); }
BENCHMARK(BM_DynamoDbScan_BareSimdjson)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- CloudWatch Logs GetLogEvents -----------------------------------------------------------------

const std::string& logEvents() {
    static const std::string page = logEventsPage();
    return page;
}

// What the log stream screen pays for a page of 10,000 events: the answer parsed once and every
// event mapped into a CloudWatchLogEvent, as CloudWatchLogsService::getLogEvents does.
void BM_LogsGetLogEvents_ParseAndMap(benchmark::State& state) {
    const std::string& page = logEvents();
    size_t mapped = 0;
    for (auto _ : state) {
        const aws::JsonDocument answer = aws::JsonDocument::parse(page, "GetLogEvents");
        CloudWatchLogsService::LogEventsPage events = CloudWatchLogsService::logEventsPageFrom(answer.root());
        mapped = events.events.size();
        benchmark::DoNotOptimize(events.events.data());
        benchmark::ClobberMemory();
    }
    if (mapped != static_cast<size_t>(kLogEvents)) {
        state.SkipWithError(("mapped " + std::to_string(mapped) + " events instead of 10000").c_str());
        return;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * mapped));
}
BENCHMARK(BM_LogsGetLogEvents_ParseAndMap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LogsGetLogEvents_BareSimdjson(benchmark::State& state) { bareSimdjson(state, logEvents()); }
BENCHMARK(BM_LogsGetLogEvents_BareSimdjson)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- S3 ListObjectsV2 -----------------------------------------------------------------------------

const std::vector<std::string>& s3Pages() {
    static const std::vector<std::string> pages = listObjectsV2Pages();
    return pages;
}

// What emptying or listing a bucket of 10,000 keys pays: parse every page and map its Contents into
// S3Object records, as S3Service does with each answer.
void BM_S3ListObjectsV2_ParseAndMap(benchmark::State& state) {
    const auto& pages = s3Pages();
    size_t mapped = 0;
    for (auto _ : state) {
        std::vector<S3Object> objects;
        objects.reserve(static_cast<size_t>(kS3Pages * kS3KeysPerPage));
        for (const std::string& page : pages) {
            S3Service::ObjectPage mappedPage = S3Service::objectPageFrom(XmlDocument::parse(page).root(), "");
            objects.insert(objects.end(), std::make_move_iterator(mappedPage.objects.begin()),
                           std::make_move_iterator(mappedPage.objects.end()));
        }
        mapped = objects.size();
        benchmark::DoNotOptimize(objects.data());
        benchmark::ClobberMemory();
    }
    if (mapped != static_cast<size_t>(kS3Pages * kS3KeysPerPage)) {
        state.SkipWithError(("mapped " + std::to_string(mapped) + " objects instead of 10000").c_str());
        return;
    }
    state.counters["objects"] = static_cast<double>(mapped);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes(pages)));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * mapped));
}
BENCHMARK(BM_S3ListObjectsV2_ParseAndMap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_S3ListObjectsV2_BareLibxml2(benchmark::State& state) { bareLibxml2(state, s3Pages()); }
BENCHMARK(BM_S3ListObjectsV2_BareLibxml2)->Unit(benchmark::kMillisecond)->UseRealTime();
// --- RDS DescribeDBInstances ------------------------------------------------------------------

const std::vector<std::string>& rdsPages() {
    static const std::vector<std::string> pages = describeDBInstancesPages();
    return pages;
}

// What the Databases screen's load pays for 1,000 instances: parse every page and map each
// DBInstance of its result into an RDSInstance, as RDSService does with each answer.
void BM_RdsDescribeDBInstances_ParseAndMap(benchmark::State& state) {
    const auto& pages = rdsPages();
    size_t mapped = 0;
    for (auto _ : state) {
        std::vector<RDSInstance> instances;
        instances.reserve(static_cast<size_t>(kRdsPages * kRdsInstancesPerPage));
        for (const std::string& page : pages) {
            const XmlDocument doc = XmlDocument::parse(page);
            for (const XmlNode& record : aws::members(doc.root().child("DescribeDBInstancesResult"), "DBInstances"))
                instances.push_back(RDSInstance::from(record));
        }
        mapped = instances.size();
        benchmark::DoNotOptimize(instances.data());
        benchmark::ClobberMemory();
    }
    if (mapped != static_cast<size_t>(kRdsPages * kRdsInstancesPerPage)) {
        state.SkipWithError(("mapped " + std::to_string(mapped) + " DB instances instead of 1000").c_str());
        return;
    }
    state.counters["instances"] = static_cast<double>(mapped);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes(pages)));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * mapped));
}
BENCHMARK(BM_RdsDescribeDBInstances_ParseAndMap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RdsDescribeDBInstances_BareLibxml2(benchmark::State& state) { bareLibxml2(state, rdsPages()); }
BENCHMARK(BM_RdsDescribeDBInstances_BareLibxml2)->Unit(benchmark::kMillisecond)->UseRealTime();
// The policies the attach sheets list: every page's query output, Policies/member into IAMPolicy,
// as IAMService::listAllPolicies reads them.
const std::vector<std::string>& iamPages() {
    static const std::vector<std::string> pages = listPoliciesPages();
    return pages;
}

void BM_IAMListPolicies_ParseAndMap(benchmark::State& state) {
    const auto& pages = iamPages();
    size_t mapped = 0;
    for (auto _ : state) {
        std::vector<IAMPolicy> policies;
        policies.reserve(static_cast<size_t>(kIamPolicyPages * kIamPoliciesPerPage));
        for (const std::string& page : pages) {
            const XmlDocument doc = XmlDocument::parse(page);
            for (const XmlNode& policy : doc.root().child("ListPoliciesResult").list("Policies", "member"))
                policies.push_back(IAMPolicy::from(policy));
        }
        mapped = policies.size();
        benchmark::DoNotOptimize(policies.data());
        benchmark::ClobberMemory();
    }
    if (mapped != static_cast<size_t>(kIamPolicyPages * kIamPoliciesPerPage)) {
        state.SkipWithError(("mapped " + std::to_string(mapped) + " policies instead of 1000").c_str());
        return;
    }
    state.counters["policies"] = static_cast<double>(mapped);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes(pages)));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * mapped));
}
BENCHMARK(BM_IAMListPolicies_ParseAndMap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IAMListPolicies_BareLibxml2(benchmark::State& state) { bareLibxml2(state, iamPages()); }
BENCHMARK(BM_IAMListPolicies_BareLibxml2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A record table's pages: each ResourceRecordSet into a DNSRecord, as Route53Service reads a page.
void BM_Route53ListResourceRecordSets_ParseAndMap(benchmark::State& state) {
    static const std::vector<std::string> pages = listResourceRecordSetsPages();
    const size_t expected = static_cast<size_t>(kRoute53Pages * kRoute53RecordsPerPage);
    size_t mapped = 0;
    for (auto _ : state) {
        std::vector<DNSRecord> records;
        records.reserve(expected);
        for (const std::string& page : pages) {
            const XmlDocument doc = XmlDocument::parse(page);
            for (const XmlNode& set : aws::members(doc.root(), "ResourceRecordSets")) records.push_back(DNSRecord::from(set));
        }
        mapped = records.size();
        benchmark::DoNotOptimize(records.data());
        benchmark::ClobberMemory();
    }
    if (mapped != expected) {
        state.SkipWithError(("mapped " + std::to_string(mapped) + " record sets instead of 600").c_str());
        return;
    }
    state.counters["records"] = static_cast<double>(mapped);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes(pages)));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * mapped));
}
BENCHMARK(BM_Route53ListResourceRecordSets_ParseAndMap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Route53ListResourceRecordSets_BareLibxml2(benchmark::State& state) {
    static const std::vector<std::string> pages = listResourceRecordSetsPages();
    bareLibxml2(state, pages);
}
BENCHMARK(BM_Route53ListResourceRecordSets_BareLibxml2)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    // The heap as the app sets it up: the answers are parsed and their rows made in the app's process.
    pelko::configureHeap();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

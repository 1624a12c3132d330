// Ten recorded ListTopics pages of 100 topics with one GetTopicAttributes answer per topic, and ten
// ListSubscriptions pages of 100, parsed and mapped into the topic and subscription screens' SNSTopic
// and SNSSubscription rows as SNSService does with each answer. botocore_compare.py times botocore's
// query parser on the same bytes; the target is at least 20 times faster.

#include "SNSRecordedPages.h"

#include "Pelko/aws/Xml.h"
#include "Pelko/aws/XmlRecord.h"
#include "Pelko/models/sns/SNSSubscription.h"
#include "Pelko/models/sns/SNSTopic.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <string>
#include <vector>

namespace pelko::bench {
namespace {

// Building one of these generates the whole input: the three lists come from the page generators
// called with their default sizes. attributes holds one answer per topic in listing order, which
// mapRows relies on when it pairs them by position.
struct SNSPages {
    std::vector<std::string> topics = snsListTopicsPages();
    std::vector<std::string> attributes = snsTopicAttributesAnswers();
    std::vector<std::string> subscriptions = snsListSubscriptionsPages();

    // The pointers refer to strings owned by this object, so they hold only while it lives and its
    // vectors are left unchanged.
    std::vector<const std::string*> all() const {
        std::vector<const std::string*> out;
        for (const auto* list : {&topics, &attributes, &subscriptions})
            for (const std::string& page : *list) out.push_back(&page);
        return out;
    }
    size_t bytes() const {
        size_t n = 0;
        for (const std::string* page : all()) n += page->size();
        return n;
    }
};

// The static is filled on the first call and then shared by both benchmarks, so they read
// identical bytes and generation stays outside their timed loops.
const SNSPages& snsPages() {
    static const SNSPages pages;
    return pages;
}

struct SNSRows {
    std::vector<SNSTopic> topics;
    std::vector<SNSSubscription> subscriptions;
};

// As SNSService::listTopics and listSubscriptions read their answers.
SNSRows mapRows(const SNSPages& pages) {
    SNSRows rows;
    // ARNs are gathered over all listing pages first, because the attribute answers form one flat
    // list: entry 105 belongs to page 1, index 5 when pages hold 100 topics. A member without a
    // TopicArn adds nothing here, so the pairing needs one in each member, as the generator writes
    // it.
    std::vector<std::string> arns;
    for (const std::string& page : pages.topics) {
        const aws::XmlDocument answer = aws::XmlDocument::parse(page);
        for (const aws::XmlNode& record : aws::members(answer.root().child("ListTopicsResult"), "Topics"))
            if (auto arn = aws::optionalText(record, "TopicArn")) arns.push_back(std::move(*arn));
    }
    rows.topics.reserve(arns.size());
    // Stopping at the shorter list keeps both indexes in range. Each ARN may be moved out because
    // arns is not read again.
    for (size_t i = 0; i < arns.size() && i < pages.attributes.size(); ++i) {
        const aws::XmlDocument answer = aws::XmlDocument::parse(pages.attributes[i]);
        const aws::XmlNode output = answer.root().child("GetTopicAttributesResult");
        rows.topics.push_back(SNSTopic::fromAttributeMap(std::move(arns[i]), output.child("Attributes")));
    }
    for (const std::string& page : pages.subscriptions) {
        const aws::XmlDocument answer = aws::XmlDocument::parse(page);
        for (const aws::XmlNode& record :
             aws::members(answer.root().child("ListSubscriptionsResult"), "Subscriptions"))
            rows.subscriptions.push_back(SNSSubscription::from(record));
    }
    return rows;
}

void BM_SnsTopicsAndSubscriptions_ParseAndMap(benchmark::State& state) {
    const SNSPages& pages = snsPages();
    const size_t expected = static_cast<size_t>(kSnsPages * kSnsPerPage);
    // One untimed pass proves the input maps fully before anything is measured. The size
    // comparisons come first, so back() is reached only once both counts match.
    const SNSRows checked = mapRows(pages);
    if (checked.topics.size() != expected || checked.subscriptions.size() != expected ||
        checked.topics.back().owner != "123456789012" || checked.subscriptions.back().endpoint.empty()) {
        state.SkipWithError("the recorded pages do not hold the expected topics and subscriptions");
        return;
    }
    for (auto _ : state) {
        // rows is created and destroyed inside the loop, so the time includes allocating and
        // freeing the result as well as parsing.
        SNSRows rows = mapRows(pages);
        benchmark::DoNotOptimize(rows.topics.data());
        benchmark::DoNotOptimize(rows.subscriptions.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pages.bytes()));
    // Each iteration yields expected topics plus expected subscriptions, hence the factor of two.
    // Attribute answers add to the byte count but are not counted as items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * expected * 2));
}
BENCHMARK(BM_SnsTopicsAndSubscriptions_ParseAndMap)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: libxml2 building and freeing the trees of the same answers, with XmlDocument's options.
void BM_SnsTopicsAndSubscriptions_BareLibxml2(benchmark::State& state) {
    const SNSPages& pages = snsPages();
    const std::vector<const std::string*> all = pages.all();
    // These flags shape the tree, for instance by dropping blank text nodes and merging CDATA into
    // text, so the comparison holds only while they match the parser's.
    const int options = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOCDATA | XML_PARSE_COMPACT;
    for (auto _ : state) {
        for (const std::string* page : all) {
            xmlDocPtr doc = xmlReadMemory(page->data(), static_cast<int>(page->size()), nullptr, nullptr, options);
            if (!doc) {
                state.SkipWithError("libxml2 could not parse a page");
                return;
            }
            benchmark::DoNotOptimize(doc);
            // The caller owns the tree xmlReadMemory returns, so it is freed on each pass, and
            // that cost is part of the floor.
            xmlFreeDoc(doc);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pages.bytes()));
}
BENCHMARK(BM_SnsTopicsAndSubscriptions_BareLibxml2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pelko::bench

// Listing the queues of a region and looking at their messages, from recorded answers: one
// ListQueues answer of 1,000 URLs and a GetQueueAttributes answer per queue mapped into SQSQueue
// rows, and ten ReceiveMessage answers of 10 messages (bodies up to 256 KB) mapped into SQSMessage
// rows, as SQSService does with each answer. botocore_compare.py times botocore's json parser on
// the same bytes; the row is held to 1.2 times simdjson's bare parse of them.

#include "BareSimdjson.h"
#include "RecordedPages.h"

#include "Pelko/aws/JsonDocument.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/sqs/SQSMessage.h"
#include "Pelko/models/sqs/SQSQueue.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>
#include <vector>

namespace pelko::bench {
namespace {

const SqsAnswers& answers() {
    static const SqsAnswers recorded = sqsAnswers();
    return recorded;
}

std::vector<std::string> allAnswers() {
    std::vector<std::string> all{answers().listQueues};
    all.insert(all.end(), answers().attributes.begin(), answers().attributes.end());
    all.insert(all.end(), answers().receives.begin(), answers().receives.end());
    return all;
}

struct Rows {
    std::vector<SQSQueue> queues;
    std::vector<SQSMessage> messages;
};

// The page faults of the process so far: memory mapped afresh (a block of 256 KiB and more, or a
// heap grown again after it was trimmed) is faulted in page by page as it is first written.
long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

void countFaults(benchmark::State& state, long before) {
    if (state.iterations() > 0)
        state.counters["faults_per_iteration"] = static_cast<double>(pageFaults() - before) / static_cast<double>(state.iterations());
}

Rows rowsOf(const SqsAnswers& a) {
    Rows rows;
    std::vector<std::string> urls;
    {
        const aws::JsonDocument listed = aws::JsonDocument::parse(a.listQueues, "ListQueues");
        for (aws::JsonValue url : aws::members(listed.root(), "QueueUrls")) {
            std::string_view text;
            if (url.get_string().get(text) == simdjson::SUCCESS) urls.emplace_back(text);
        }
    }
    rows.queues.reserve(urls.size());
    for (size_t i = 0; i < urls.size() && i < a.attributes.size(); ++i) {
        const aws::JsonDocument answer = aws::JsonDocument::parse(a.attributes[i], "GetQueueAttributes");
        rows.queues.push_back(SQSQueue::fromAttributes(urls[i], aws::optionalObject(answer.root(), "Attributes")));
    }
    for (const std::string& page : a.receives) {
        const aws::JsonDocument answer = aws::JsonDocument::parse(page, "ReceiveMessage");
        for (aws::JsonValue record : aws::members(answer.root(), "Messages"))
            rows.messages.push_back(SQSMessage::fromMessage(record));
    }
    return rows;
}

void BM_SqsQueuesAndMessages_ParseAndMap(benchmark::State& state) {
    const SqsAnswers& a = answers();
    const Rows checked = rowsOf(a);
    if (checked.queues.size() != static_cast<size_t>(kSqsQueues) ||
        checked.messages.size() != static_cast<size_t>(kSqsReceives * kSqsMessagesPerReceive) ||
        checked.queues.back().queueArn == "-" || checked.messages.front().body.size() < 200000) {
        state.SkipWithError("the recorded answers do not hold the expected queues and messages");
        return;
    }
    size_t bytes = 0;
    for (const std::string& page : allAnswers()) bytes += page.size();
    const long faults = pageFaults();
    for (auto _ : state) {
        Rows rows = rowsOf(a);
        benchmark::DoNotOptimize(rows.queues.data());
        benchmark::DoNotOptimize(rows.messages.data());
        benchmark::ClobberMemory();
    }
    countFaults(state, faults);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_SqsQueuesAndMessages_ParseAndMap)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the same answers.
void BM_SqsQueuesAndMessages_BareSimdjson(benchmark::State& state) {
    static const std::vector<std::string> all = allAnswers();
    const long faults = pageFaults();
    bareSimdjsonPages(state, all);
    countFaults(state, faults);
}
BENCHMARK(BM_SqsQueuesAndMessages_BareSimdjson)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pelko::bench

// SQSQueue and SQSMessage from the texts SQS keeps: the strict number rules with their defaults,
// dates in seconds and milliseconds, the name from the URL, and the two display texts.

#include "Pelko/models/sqs/SQSMessage.h"
#include "Pelko/models/sqs/SQSQueue.h"

#include "Pelko/aws/JsonDocument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

namespace pelko {
namespace {

using Attributes = std::map<std::string, std::string>;
// The last path piece, "orders", is the queue name that the tests expect.
const std::string kUrl = "https://sqs.eu-west-1.amazonaws.com/123456789012/orders";

// Makes dates comparable as whole milliseconds and passes an empty date through. It rounds to the
// nearest one instead of cutting off, so a fractional second such as 60.5 still compares as 60500
// if its stored value falls a hair short.
std::optional<long long> millis(const std::optional<aws::TimePoint>& time) {
    if (!time) return std::nullopt;
    return std::chrono::round<std::chrono::milliseconds>(time->time_since_epoch()).count();
}

// Counts start at 0, but the settings take the values SQS itself uses for a new queue: 30 seconds
// of visibility, 256 * 1024 = 262144 bytes, and 4 * 86400 = 345600 seconds of retention.
TEST(SQSQueue, AnEmptyAttributeMapGivesSQSDefaults) {
    const SQSQueue q = SQSQueue::from(kUrl, {});
    EXPECT_EQ(q.queueUrl, kUrl);
    // The id is the full URL and not the name, since queues in different accounts or regions can
    // share a name.
    EXPECT_EQ(q.id(), kUrl);
    EXPECT_EQ(q.queueName, "orders");
    EXPECT_EQ(q.queueArn, "-");
    EXPECT_EQ(q.approximateMessageCount, 0);
    EXPECT_EQ(q.approximateMessagesNotVisible, 0);
    EXPECT_EQ(q.approximateMessagesDelayed, 0);
    EXPECT_FALSE(q.createdTimestamp);
    EXPECT_FALSE(q.lastModifiedTimestamp);
    EXPECT_EQ(q.visibilityTimeout, 30);
    EXPECT_EQ(q.maximumMessageSize, 262144);
    EXPECT_EQ(q.messageRetentionPeriod, 345600);
    EXPECT_EQ(q.delaySeconds, 0);
    EXPECT_FALSE(q.isFifo);
    EXPECT_FALSE(q.contentBasedDeduplication);
    EXPECT_EQ(q.redrivePolicy, "-");
}

// One text is fed to settings and counts alike, because they differ only in the fallback: "abc"
// leaves the visibility timeout at 30 but makes the message count 0. A number too large for 64
// bits counts as unreadable.
TEST(SQSQueue, NumbersThatDoNotReadKeepTheSettingDefaultButCountZero) {
    const struct {
        std::string text;
        std::int64_t setting;  // VisibilityTimeout read from `text`
        std::int64_t count;    // ApproximateNumberOfMessages read from `text`
    } cases[] = {
        {"45", 45, 45},
        {"+7", 7, 7},
        {"-3", -3, -3},
        {"", 30, 0},
        {"abc", 30, 0},
        {" 45", 30, 0},
        {"45 ", 30, 0},
        {"4.5", 30, 0},
        {"99999999999999999999", 30, 0},
    };
    for (const auto& c : cases) {
        const SQSQueue q =
            SQSQueue::from(kUrl, {{"VisibilityTimeout", c.text}, {"ApproximateNumberOfMessages", c.text},
                                  {"MaximumMessageSize", c.text}, {"MessageRetentionPeriod", c.text},
                                  {"DelaySeconds", c.text}});
        EXPECT_EQ(q.visibilityTimeout, c.setting) << "'" << c.text << "'";
        EXPECT_EQ(q.approximateMessageCount, c.count) << "'" << c.text << "'";
        // An expected setting of 30 marks the rows whose text can't be read. A row with the
        // readable text "30" would enter this branch too and fail, as the maximum size would then
        // be 30.
        if (c.setting == 30) {
            EXPECT_EQ(q.maximumMessageSize, 262144) << c.text;
            EXPECT_EQ(q.messageRetentionPeriod, 345600) << c.text;
            EXPECT_EQ(q.delaySeconds, 0) << c.text;
        }
    }
}

TEST(SQSQueue, TextsFlagsAndNames) {
    const SQSQueue empty = SQSQueue::from(kUrl, {{"QueueArn", ""}, {"RedrivePolicy", ""}});
    EXPECT_EQ(empty.queueArn, "") << "present but empty stays empty";
    EXPECT_EQ(empty.redrivePolicy, "");

    // Flags are compared exactly, so any capital letter makes them false.
    EXPECT_FALSE(SQSQueue::from(kUrl, {{"FifoQueue", "True"}}).isFifo);
    EXPECT_TRUE(SQSQueue::from(kUrl, {{"FifoQueue", "true"}}).isFifo);
    EXPECT_FALSE(SQSQueue::from(kUrl, {{"ContentBasedDeduplication", "TRUE"}}).contentBasedDeduplication);
    EXPECT_TRUE(SQSQueue::from(kUrl, {{"ContentBasedDeduplication", "true"}}).contentBasedDeduplication);

    // The name is the last non-empty piece between slashes, so a trailing slash does not empty it.
    // A text without slashes is returned whole, whether or not it is a URL.
    const struct {
        std::string url;
        std::string name;
    } names[] = {
        {"https://sqs.eu-west-1.amazonaws.com/123456789012/payments.fifo", "payments.fifo"},
        {"http://127.0.0.1:5000/123456789012/q-1", "q-1"},
        {"https://sqs.eu-west-1.amazonaws.com/123456789012/orders/", "orders"},
        {"not a url", "not a url"},
        {"orders", "orders"},
    };
    for (const auto& n : names) EXPECT_EQ(SQSQueue::from(n.url, {}).queueName, n.name) << n.url;
}

// The count is read from the policy's JSON, either as a number or as a text holding one. Text that
// is not JSON, a root that is not an object, a missing key, a padded number and 0 all give an
// empty result and no exception, so a caller can ask without checking the policy first.
TEST(SQSQueue, TheRedrivePolicysReceiveCountReadsAsNumberOrText) {
    const struct {
        const char* policy;
        std::optional<std::int64_t> count;
    } cases[] = {
        {R"({"deadLetterTargetArn":"arn:aws:sqs:eu-west-1:1:dlq","maxReceiveCount":1})", 1},
        {R"({"deadLetterTargetArn":"arn:aws:sqs:eu-west-1:1:dlq","maxReceiveCount":"5"})", 5},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"{not json", std::nullopt},
        {R"({"deadLetterTargetArn":"arn:aws:sqs:eu-west-1:1:dlq"})", std::nullopt},
        {R"({"maxReceiveCount":0})", std::nullopt},
        {R"({"maxReceiveCount":" 3"})", std::nullopt},
        {R"(["maxReceiveCount", 2])", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(SQSQueue::from(kUrl, {{"RedrivePolicy", c.policy}}).maxReceiveCount(), c.count) << c.policy;
    // With no attribute the policy is "-", which is not JSON and so gives no count.
    EXPECT_EQ(SQSQueue::from(kUrl, {}).maxReceiveCount(), std::nullopt) << "no policy";
}

// Queue dates are in seconds and may have a fraction, so "60.5" is 60500 ms. "inf" and "nan" are
// listed because common floating-point parsers such as strtod accept them, and neither can become
// a date.
TEST(SQSQueue, DatesAreSecondsAndMessageDatesMilliseconds) {
    const struct {
        std::string text;
        std::optional<long long> millis;
    } cases[] = {
        {"60", 60'000}, {"60.5", 60'500}, {"", std::nullopt}, {"abc", std::nullopt}, {" 60", std::nullopt},
        {"60s", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
    };
    for (const auto& c : cases) {
        const SQSQueue q = SQSQueue::from(kUrl, {{"CreatedTimestamp", c.text}, {"LastModifiedTimestamp", c.text}});
        EXPECT_EQ(millis(q.createdTimestamp), c.millis) << c.text;
        EXPECT_EQ(millis(q.lastModifiedTimestamp), c.millis) << c.text;
    }

    const auto doc = aws::JsonDocument::parse(
        std::string(R"({"Attributes":{"SentTimestamp":"500","ApproximateFirstReceiveTimestamp":"1500"}})"), "test");
    const SQSMessage m = SQSMessage::fromMessage(doc.root());
    // Message dates are already in milliseconds. Read as seconds, this one would come out as
    // 500000.
    EXPECT_EQ(millis(m.sentTimestamp), 500);
    EXPECT_EQ(millis(m.approximateFirstReceiveTimestamp), 1500);
    // The JSON has only Attributes, so the remaining fields show their defaults.
    EXPECT_EQ(m.messageId, "unknown");
    EXPECT_EQ(m.body, "");
    EXPECT_EQ(m.approximateReceiveCount, 0);
}

// Retention uses the largest unit that fits at least once and drops the remainder: 86399 / 3600
// gives 23 hours, and 7199 gives 1 hour. A negative number reaches no larger unit and is shown in
// seconds.
TEST(SQSQueue, RetentionAndSizeTexts) {
    const struct {
        std::int64_t seconds;
        const char* text;
    } retention[] = {
        {345600, "4 days"},   {86400, "1 day"},     {1209600, "14 days"},  {86399, "23 hours"}, {7199, "1 hour"},
        {7200, "2 hours"},    {3600, "1 hour"},     {3599, "59 minutes"},  {119, "1 minute"},   {120, "2 minutes"},
        {60, "1 minute"},     {59, "59 seconds"},   {1, "1 seconds"},      {0, "0 seconds"},    {-5, "-5 seconds"},
    };
    for (const auto& r : retention) {
        SQSQueue q;
        q.messageRetentionPeriod = r.seconds;
        EXPECT_EQ(q.retentionPeriodText(), r.text) << r.seconds;
    }
    // Sizes step by 1024 and are cut, not rounded: 2047 is still 1 KB, and 1023 stays in bytes.
    const struct {
        std::int64_t bytes;
        const char* text;
    } sizes[] = {{262144, "256 KB"}, {1024, "1 KB"}, {2047, "1 KB"}, {1023, "1023 B"}, {0, "0 B"}};
    for (const auto& s : sizes) {
        SQSQueue q;
        q.maximumMessageSize = s.bytes;
        EXPECT_EQ(q.maximumMessageSizeText(), s.text) << s.bytes;
    }
}

}  // namespace
}  // namespace pelko

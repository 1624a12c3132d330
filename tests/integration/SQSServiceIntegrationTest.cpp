// SQSService against moto over real HTTP: queues created, listed with their attributes, edited,
// tagged one key at a time, purged and deleted; messages sent and looked at twice without being
// taken (their receive count grows, the queue's counts do not change); a FIFO queue's name; and a
// queue whose own receive wait is longer than the client's usual stall bound. Everything runs in a
// region no other test uses, so the listing holds only this test's queues.

#include "support/MotoServer.h"

#include "Pelko/services/SQSService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace pelko::test {
namespace {

const char* kRegion = "ap-southeast-3";

std::optional<SQSQueue> withUrl(const std::vector<SQSQueue>& queues, const std::string& url) {
    auto it = std::find_if(queues.begin(), queues.end(), [&](const SQSQueue& q) { return q.queueUrl == url; });
    if (it == queues.end()) return std::nullopt;
    return *it;
}

class SQSIntegration : public MotoTest {};

TEST_F(SQSIntegration, AQueueIsCreatedListedEditedTaggedPurgedAndDeleted) {
    auto sqs = SQSService().configure(kProfile, kRegion);
    const std::string name = uniqueName("pelko-queue");
    const std::string url = sqs->createQueue(name, false,
                                             {{"VisibilityTimeout", "45"}, {"MessageRetentionPeriod", "86400"},
                                              {"DelaySeconds", "0"}, {"MaximumMessageSize", "2048"}});
    ASSERT_FALSE(url.empty());

    std::optional<SQSQueue> listed = withUrl(sqs->listQueues(), url);
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(listed->queueName, name);
    EXPECT_NE(listed->queueArn.find(name), std::string::npos);
    EXPECT_EQ(listed->visibilityTimeout, 45);
    EXPECT_EQ(listed->retentionPeriodText(), "1 day");
    EXPECT_EQ(listed->maximumMessageSizeText(), "2 KB");
    EXPECT_FALSE(listed->isFifo);
    EXPECT_TRUE(listed->createdTimestamp.has_value());

    // Three messages, looked at twice: each look counts, none takes them.
    for (const char* body : {"one", "two", "three"}) EXPECT_FALSE(sqs->sendMessage(url, body, {}, {}, {}).empty());
    for (int look = 1; look <= 2; ++look) {
        const auto messages = sqs->receiveMessage(url, 10, 0);
        ASSERT_EQ(messages.size(), 3u) << "look " << look;
        for (const SQSMessage& m : messages) {
            EXPECT_EQ(m.approximateReceiveCount, look) << m.body;
            EXPECT_TRUE(m.sentTimestamp.has_value());
        }
    }
    listed = withUrl(sqs->listQueues(), url);
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(listed->approximateMessageCount, 3);
    EXPECT_EQ(listed->approximateMessagesNotVisible, 0);

    sqs->setQueueAttributes(url, {{"VisibilityTimeout", "60"}, {"MessageRetentionPeriod", "60"},
                                  {"DelaySeconds", "5"}, {"MaximumMessageSize", "1024"}});
    listed = withUrl(sqs->listQueues(), url);
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(listed->visibilityTimeout, 60);
    EXPECT_EQ(listed->delaySeconds, 5);
    EXPECT_EQ(listed->maximumMessageSizeText(), "1 KB");

    sqs->tagQueue(url, {{"team", "payments"}});
    sqs->tagQueue(url, {{"env", "prod"}});
    EXPECT_EQ(sqs->listQueueTags(url), (TagMap{{"env", "prod"}, {"team", "payments"}}));
    sqs->untagQueue(url, {"team"});
    EXPECT_EQ(sqs->listQueueTags(url), (TagMap{{"env", "prod"}}));

    sqs->purgeQueue(url);
    EXPECT_TRUE(sqs->receiveMessage(url, 10, 0).empty());

    sqs->deleteQueue(url);
    EXPECT_FALSE(withUrl(sqs->listQueues(), url).has_value());
}

TEST_F(SQSIntegration, AFifoQueueGetsItsSuffixAndTakesGroupedMessages) {
    auto sqs = SQSService().configure(kProfile, kRegion);
    const std::string name = uniqueName("pelko-fifo");
    const std::string url =
        sqs->createQueue(name, true, {{"FifoQueue", "true"}, {"ContentBasedDeduplication", "true"}});
    ASSERT_EQ(url.substr(url.size() - (name.size() + 5)), name + ".fifo");
    std::optional<SQSQueue> listed = withUrl(sqs->listQueues(), url);
    ASSERT_TRUE(listed.has_value());
    EXPECT_TRUE(listed->isFifo);
    EXPECT_TRUE(listed->contentBasedDeduplication);
    EXPECT_FALSE(sqs->sendMessage(url, "grouped", {}, std::string("g1"), {}).empty());
    sqs->deleteQueue(url);
}

// The queue's own wait (17 s) is longer than the 15 s a call usually waits for its first byte: the
// receive still ends with the queue's (empty) answer.
TEST_F(SQSIntegration, AReceiveWaitsOutTheQueuesOwnReceiveWait) {
    auto sqs = SQSService().configure(kProfile, kRegion);
    const std::string url = sqs->createQueue(uniqueName("pelko-wait"), false, {{"ReceiveMessageWaitTimeSeconds", "17"}});
    EXPECT_TRUE(sqs->receiveMessage(url, 10, 0).empty());
    sqs->deleteQueue(url);
}

}  // namespace
}  // namespace pelko::test

// SNSService against moto over real HTTP: a standard and a FIFO topic created, listed with their
// attributes, tagged and untagged one key at a time, published to (the FIFO one with a group id),
// subscribed to by real moto queues, unsubscribed and deleted; and the three lists over moto's
// pages of 100. Each test has a region of its own, so its counts hold whatever else the run puts
// into moto.

#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/services/SNSService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace pelko::test {
namespace {

// Matches the whole name, so a FIFO topic is found only when asked for with its ".fifo" ending.
// The result points into the given vector, or is null when no topic has the name; keep the list in
// a local for as long as the pointer is used.
const SNSTopic* topicNamed(const std::vector<SNSTopic>& topics, const std::string& name) {
    auto it = std::find_if(topics.begin(), topics.end(), [&](const SNSTopic& t) { return t.topicName == name; });
    return it == topics.end() ? nullptr : &*it;
}

// Counts instead of searching, so a subscription listed twice gives 2 and fails the expectation of
// exactly 1, and one that is gone gives 0.
size_t countWithArn(const std::vector<SNSSubscription>& subscriptions, const std::string& arn) {
    return static_cast<size_t>(std::count_if(subscriptions.begin(), subscriptions.end(),
                                             [&](const SNSSubscription& s) { return s.subscriptionArn == arn; }));
}

class SNSIntegration : public MotoTest {
protected:
    // A moto queue and its ARN: an sqs subscription whose queue moto does not know fails a publish.
    std::string makeQueue(const std::string& region, const std::string& name) {
        aws::AwsClient sqs = client(aws::services::sqs(), region);
        const aws::JsonDocument created = sqs.callJson("CreateQueue", {{"QueueName", name}});
        const std::string url = aws::optionalText(created.root(), "QueueUrl").value_or("");
        // CreateQueue answers with a URL only, while a subscription's endpoint is the queue's ARN,
        // so a second call asks for that one attribute.
        const aws::JsonDocument attributes =
            sqs.callJson("GetQueueAttributes", {{"QueueUrl", url}, {"AttributeNames", {"QueueArn"}}});
        // A missing URL, attribute map or ARN ends as an empty string, not an error here; the
        // caller has to check for it before subscribing.
        const auto map = aws::optionalObject(attributes.root(), "Attributes");
        return map ? aws::optionalText(*map, "QueueArn").value_or("") : std::string();
    }
};

TEST_F(SNSIntegration, TopicsLiveThroughTagsSubscriptionsPublishingAndDeletion) {
    const std::string region = "ca-central-1";
    auto sns = SNSService().configure(kProfile, region);
    const std::string orders = uniqueName("orders");
    const std::string events = uniqueName("events");

    const std::string ordersArn = sns->createTopic(orders, false, std::nullopt, false);
    // The name goes in without a suffix and the ARN comes back with ".fifo", which is why later
    // lookups add it. The last argument turns on content-based deduplication, so the FIFO publish
    // further down needs only a group id and no deduplication id.
    const std::string eventsArn = sns->createTopic(events, true, std::string("Events"), true);
    EXPECT_TRUE(eventsArn.ends_with(events + ".fifo")) << eventsArn;

    const auto topics = sns->listTopics();
    const SNSTopic* standard = topicNamed(topics, orders);
    const SNSTopic* fifo = topicNamed(topics, events + ".fifo");
    // These two must be ASSERTs: they end the test before the lines below read through a null
    // pointer.
    ASSERT_NE(standard, nullptr);
    ASSERT_NE(fifo, nullptr);
    EXPECT_EQ(standard->topicArn, ordersArn);
    EXPECT_FALSE(standard->isFifo);
    // The topic was created without a display name; the topic's own name is expected in place of
    // the empty one.
    EXPECT_EQ(standard->displayName, orders) << "moto sends an empty DisplayName";
    EXPECT_NE(standard->owner, "-");
    EXPECT_TRUE(fifo->isFifo);
    EXPECT_TRUE(fifo->contentBasedDeduplication);

    // Tags, one key at a time.
    sns->tagResource(ordersArn, {{"team", "payments"}});
    // This call names only the new key, yet both tags are expected afterwards: tagging adds to
    // what is there and does not replace the set.
    sns->tagResource(ordersArn, {{"env", "prod"}});
    EXPECT_EQ(sns->listTagsForResource(ordersArn), (TagMap{{"env", "prod"}, {"team", "payments"}}));
    sns->untagResource(ordersArn, {"team"});
    EXPECT_EQ(sns->listTagsForResource(ordersArn), (TagMap{{"env", "prod"}}));

    // A real queue subscribed; moto answers with an ARN even though none was asked for.
    const std::string queueArn = makeQueue(region, uniqueName("orders-queue"));
    ASSERT_FALSE(queueArn.empty());
    const std::string subscriptionArn = sns->subscribe(ordersArn, "sqs", queueArn);
    // A subscription ARN is its topic's ARN with one more part after a colon, so the prefix check
    // also rejects a placeholder such as "pending confirmation".
    EXPECT_TRUE(subscriptionArn.starts_with(ordersArn + ":")) << subscriptionArn;
    const auto ofTopic = sns->listSubscriptionsByTopic(ordersArn);
    ASSERT_EQ(ofTopic.size(), 1u);
    EXPECT_EQ(ofTopic[0].protocol, "sqs");
    EXPECT_EQ(ofTopic[0].endpoint, queueArn);
    // The topic's own list may be checked for its exact size, but the region-wide one is searched
    // for this ARN alone, so other subscriptions in the region would not disturb it.
    EXPECT_EQ(countWithArn(sns->listSubscriptions(), subscriptionArn), 1u);

    const std::string standardId = sns->publish(ordersArn, "hello", std::string("Greeting"), std::nullopt, std::nullopt);
    EXPECT_FALSE(standardId.empty());
    // "unknown" is not empty, so the check above would let it pass as a message id; it has to be
    // ruled out by itself.
    EXPECT_NE(standardId, "unknown");
    const std::string fifoId = sns->publish(eventsArn, "first", std::nullopt, std::string("group-1"), std::nullopt);
    EXPECT_NE(fifoId, "unknown");

    // Unsubscribing comes before the topic is deleted, so the empty lists below can only be the
    // work of this call.
    sns->unsubscribe(subscriptionArn);
    EXPECT_TRUE(sns->listSubscriptionsByTopic(ordersArn).empty());
    EXPECT_EQ(countWithArn(sns->listSubscriptions(), subscriptionArn), 0u);

    sns->deleteTopic(ordersArn);
    sns->deleteTopic(eventsArn);
    const auto after = sns->listTopics();
    EXPECT_EQ(topicNamed(after, orders), nullptr);
    EXPECT_EQ(topicNamed(after, events + ".fifo"), nullptr);
}

// With pages of 100, 103 topics leave 3 for a second page and 102 subscriptions leave 2. A list
// that stopped after its first page would miss those and the set comparison would fail.
TEST_F(SNSIntegration, EveryListComesOverEveryPageOfAHundred) {
    const std::string region = "ap-south-2";
    auto sns = SNSService().configure(kProfile, region);
    const std::string prefix = uniqueName("paging");
    std::set<std::string> made;
    std::string firstArn;
    for (int i = 0; i < 103; ++i) {
        const std::string arn = sns->createTopic(prefix + "-" + std::to_string(i), false, std::nullopt, false);
        made.insert(arn);
        if (i == 0) firstArn = arn;
    }
    std::set<std::string> endpoints;
    // All the subscriptions go to one topic, so the list by topic and the list of the region must
    // give the same endpoints. They are compared by endpoint, which the test chose itself, not by
    // the ARN that subscribe returns.
    for (int i = 0; i < 102; ++i) {
        const std::string endpoint = prefix + "-" + std::to_string(i) + "@example.com";
        sns->subscribe(firstArn, "email", endpoint);
        endpoints.insert(endpoint);
    }

    std::set<std::string> listed;
    for (const SNSTopic& topic : sns->listTopics()) listed.insert(topic.topicArn);
    // Equality of the whole set holds only while no other topic exists in this region; a new test
    // that creates topics needs another one.
    EXPECT_EQ(listed, made);
    for (const auto& subscriptions : {sns->listSubscriptionsByTopic(firstArn), sns->listSubscriptions()}) {
        std::set<std::string> seen;
        for (const SNSSubscription& s : subscriptions) seen.insert(s.endpoint);
        EXPECT_EQ(seen, endpoints);
    }

    for (const std::string& arn : made) sns->deleteTopic(arn);
}

TEST_F(SNSIntegration, AnUnknownTopicIsRefusedByMoto) {
    // Sharing the region with the first test does no harm: nothing is created here, and that test
    // looks up its topics by unique names.
    auto sns = SNSService().configure(kProfile, "ca-central-1");
    try {
        sns->publish("arn:aws:sns:ca-central-1:123456789012:" + uniqueName("missing"), "x", std::nullopt, std::nullopt,
                     std::nullopt);
        ADD_FAILURE() << "publishing to a topic that does not exist is refused";
    } catch (const aws::AwsServiceError& e) {
        // Only the presence of a code is required, not a particular one. An exception of another
        // type is not caught here and fails the test.
        EXPECT_FALSE(e.code().empty());
    }
}

}  // namespace
}  // namespace pelko::test

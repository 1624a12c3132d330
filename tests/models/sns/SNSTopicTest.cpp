// How a topic is read from its ARN and attribute map: the name from the ARN, the count rule (the
// whole text a signed decimal within 64 bits, else 0), the flags (exactly "true"), and what stays
// empty and what becomes "-".

#include "Pelko/models/sns/SNSTopic.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

TEST(SNSTopic, CountsAreReadOnlyWhenTheWholeTextIsANumber) {
    const struct {
        std::string text;
        std::int64_t count;
    } cases[] = {
        {"12", 12},
        {"+7", 7},
        {"-3", -3},
        {"0", 0},
        {"9223372036854775807", 9223372036854775807LL},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", 0},  // one past the range
        {" 12", 0},
        {"12 ", 0},
        {"1 2", 0},
        {"", 0},
        {"+", 0},
        {"12a", 0},
        {"1.0", 0},
        {"0x10", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SNSTopic::countOf(c.text), c.count) << '"' << c.text << '"';
        const SNSTopic topic = SNSTopic::from("arn:aws:sns:us-east-1:1:t", {{"SubscriptionsPending", c.text}});
        EXPECT_EQ(topic.subscriptionsPending, c.count) << '"' << c.text << '"';
    }
}

TEST(SNSTopic, FlagsAreTrueOnlyForExactlyTrue) {
    const struct {
        std::string text;
        bool set;
    } cases[] = {{"true", true}, {"True", false}, {"TRUE", false}, {" true", false}, {"false", false}, {"1", false}};
    for (const auto& c : cases) {
        const SNSTopic topic =
            SNSTopic::from("arn:t", {{"FifoTopic", c.text}, {"ContentBasedDeduplication", c.text}});
        EXPECT_EQ(topic.isFifo, c.set) << c.text;
        EXPECT_EQ(topic.contentBasedDeduplication, c.set) << c.text;
    }
}

TEST(SNSTopic, NameIsTheLastNonEmptyPieceOfTheArn) {
    const struct {
        std::string arn;
        std::string name;
    } cases[] = {
        {"arn:aws:sns:us-east-1:123456789012:orders", "orders"},
        {"arn:aws:sns:us-east-1:123456789012:events.fifo", "events.fifo"},
        {"no-colon-at-all", "no-colon-at-all"},
        {"arn:aws:sns:us-east-1:123456789012:", "123456789012"},
        {"a::b::", "b"},
        {":::", ":::"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SNSTopic::nameOf(c.arn), c.name) << c.arn;
}

TEST(SNSTopic, AnEmptyMapGivesTheDefaults) {
    const SNSTopic topic = SNSTopic::from("arn:aws:sns:us-east-1:1:orders", {});
    EXPECT_EQ(topic.topicName, "orders");
    EXPECT_EQ(topic.displayName, "orders");
    EXPECT_EQ(topic.owner, "-");
    EXPECT_EQ(topic.subscriptionsConfirmed, 0);
    EXPECT_EQ(topic.subscriptionsPending, 0);
    EXPECT_EQ(topic.subscriptionsDeleted, 0);
    EXPECT_FALSE(topic.isFifo);
    EXPECT_FALSE(topic.contentBasedDeduplication);
    EXPECT_EQ(topic.policy, "-");
    EXPECT_EQ(topic.effectiveDeliveryPolicy, "-");
}

TEST(SNSTopic, PresentEmptyTextsStayEmptyButAnEmptyDisplayNameFallsBack) {
    const SNSTopic topic = SNSTopic::from(
        "arn:aws:sns:us-east-1:1:orders",
        {{"DisplayName", ""}, {"Owner", ""}, {"Policy", ""}, {"EffectiveDeliveryPolicy", ""}});
    EXPECT_EQ(topic.displayName, "orders");
    EXPECT_EQ(topic.owner, "");
    EXPECT_EQ(topic.policy, "");
    EXPECT_EQ(topic.effectiveDeliveryPolicy, "");
    EXPECT_EQ(SNSTopic::from("arn:t", {{"DisplayName", "Shown"}}).displayName, "Shown");
}

}  // namespace
}  // namespace pelko

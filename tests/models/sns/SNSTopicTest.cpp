// How a topic is read from its ARN and attribute map: the name from the ARN, the count rule (the
// whole text a signed decimal within 64 bits, else 0), the flags (exactly "true"), and what stays
// empty and what becomes "-".

#include "Pelko/models/sns/SNSTopic.h"

#include "Pelko/aws/Xml.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

// The whole text has to be consumed, so a space, a letter or a decimal point anywhere turns the
// count into 0 instead of yielding the digits before it: "12a" is 0, not 12. Both ends of the
// 64-bit range are read, and one past it gives 0 with no wrapping or clamping. A leading plus is
// accepted, which std::from_chars alone would refuse.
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
        // The rule is checked on the helper itself and then through from(), which shows that the
        // attribute goes through the same reading.
        EXPECT_EQ(SNSTopic::countOf(c.text), c.count) << '"' << c.text << '"';
        const SNSTopic topic = SNSTopic::from("arn:aws:sns:us-east-1:1:t", {{"SubscriptionsPending", c.text}});
        EXPECT_EQ(topic.subscriptionsPending, c.count) << '"' << c.text << '"';
    }
}

// An exact, case-sensitive comparison with no trimming. Other spellings of yes, such as "1" or
// "True", count as false and raise no error.
TEST(SNSTopic, FlagsAreTrueOnlyForExactlyTrue) {
    const struct {
        std::string text;
        bool set;
    } cases[] = {{"true", true}, {"True", false}, {"TRUE", false}, {" true", false}, {"false", false}, {"1", false}};
    for (const auto& c : cases) {
        // Both flags get the same text, so one table covers the two of them.
        const SNSTopic topic =
            SNSTopic::from("arn:t", {{"FifoTopic", c.text}, {"ContentBasedDeduplication", c.text}});
        EXPECT_EQ(topic.isFifo, c.set) << c.text;
        EXPECT_EQ(topic.contentBasedDeduplication, c.set) << c.text;
    }
}

// The ARN is split at colons and empty pieces are passed over from the end. A trailing colon
// therefore yields the account number, and "a::b::" yields "b". When no piece has any text, as in
// ":::", the whole input is returned, so the name is empty only for an empty ARN.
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

// Missing texts read "-", missing counts 0 and missing flags false. The display name is the
// exception and takes the topic name.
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

// An attribute that is present but empty is kept as an empty text, so "-" marks only an absent
// one. The display name treats empty and absent alike, since a topic needs something to be shown
// by.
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

// The topic screen reads the attribute map of a GetTopicAttributes answer in one pass, without the
// map: it must read every answer as attributesOf and from() read it together.
TEST(SNSTopic, TheAttributeMapReadsInOnePassAsItsEntriesDo) {
    // The entries are spliced into a full answer below. The repeated-key case matters most for a
    // one-pass reader: a later value has to replace the earlier one even when it is worse.
    // SubscriptionsPending goes from 4 to "x" and so to 0, and the empty DisplayName has to bring
    // back the topic name instead of leaving "First".
    const struct {
        const char* label;
        const char* entries;
    } cases[] = {
        {"every attribute",
         "<entry><key>DisplayName</key><value>Orders &amp; returns</value></entry>"
         "<entry><key>Owner</key><value>123456789012</value></entry>"
         "<entry><key>SubscriptionsConfirmed</key><value>12</value></entry>"
         "<entry><key>SubscriptionsPending</key><value>+3</value></entry>"
         "<entry><key>SubscriptionsDeleted</key><value>1 </value></entry>"
         "<entry><key>FifoTopic</key><value>true</value></entry>"
         "<entry><key>ContentBasedDeduplication</key><value>false</value></entry>"
         "<entry><key>Policy</key><value>{&quot;Version&quot;:&quot;2008-10-17&quot;}</value></entry>"
         "<entry><key>EffectiveDeliveryPolicy</key><value>{&quot;http&quot;:{}}</value></entry>"
         "<entry><key>TopicArn</key><value>arn:aws:sns:us-east-1:1:orders</value></entry>"},
        {"none", ""},
        {"a later key wins, an empty display name included",
         "<entry><key>DisplayName</key><value>First</value></entry><entry><key>Owner</key><value>1</value></entry>"
         "<entry><key>SubscriptionsPending</key><value>4</value></entry><entry><key>FifoTopic</key><value>true</value></entry>"
         "<entry><key>DisplayName</key><value></value></entry><entry><key>Owner</key><value>2</value></entry>"
         "<entry><key>SubscriptionsPending</key><value>x</value></entry><entry><key>FifoTopic</key><value>1</value></entry>"},
        {"a keyless entry is skipped, a valueless one is empty",
         "<entry><value>Shown</value></entry><entry><key>Owner</key></entry><entry><key>Policy</key><value/></entry>"},
        {"only entries count", "<item><key>Owner</key><value>9</value></item><entry><key>Policy</key><value>p</value></entry>"},
        {"texts in pieces", "<entry><key>Dis<!-- c -->playName</key><value>A<![CDATA[ & ]]>B</value></entry>"
                            "<entry><key>Owner</key><value>1<?pi?>2</value></entry>"},
        {"unknown keys", "<entry><key>KmsMasterKeyId</key><value>k</value></entry><entry><key>owner</key><value>o</value></entry>"},
    };
    // A name other than the one in the TopicArn entry above, so a reader that took the name from
    // the map would be noticed.
    const std::string arn = "arn:aws:sns:eu-west-1:123456789012:orders.fifo";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const aws::XmlDocument answer = aws::XmlDocument::parse(
            std::string("<GetTopicAttributesResponse><GetTopicAttributesResult><Attributes>") + c.entries +
            "</Attributes></GetTopicAttributesResult></GetTopicAttributesResponse>");
        // The map is the Attributes element itself, two levels below the root, and not the whole
        // answer.
        const aws::XmlNode map = answer.root().child("GetTopicAttributesResult").child("Attributes");
        // Compares whole records, so a field added to SNSTopic is covered here only if its
        // operator== takes it into account. Equality shows that the two paths agree, not that
        // either is right.
        EXPECT_EQ(SNSTopic::fromAttributeMap(arn, map), SNSTopic::from(arn, SNSTopic::attributesOf(map)));
    }
    // And what it reads, for the cases where the two could agree on the wrong thing.
    const aws::XmlDocument answer = aws::XmlDocument::parse(
        "<Attributes><entry><key>DisplayName</key><value>A<![CDATA[ & ]]>B</value></entry>"
        "<entry><key>SubscriptionsPending</key><value>7</value></entry><entry><key>SubscriptionsPending</key><value>8</value></entry>"
        "<entry><key>Owner</key></entry></Attributes>");
    // Here Attributes is the root element, so no child lookup is needed.
    const SNSTopic topic = SNSTopic::fromAttributeMap(arn, answer.root());
    // The text comes in three pieces, "A", the CDATA " & " and "B", which have to be joined before
    // use.
    EXPECT_EQ(topic.displayName, "A & B");
    // The key appears twice, with 7 and then 8, and the last one wins.
    EXPECT_EQ(topic.subscriptionsPending, 8);
    // A key without a value element counts as present and empty, unlike Policy below, which has no
    // entry at all and reads "-".
    EXPECT_EQ(topic.owner, "");
    EXPECT_EQ(topic.policy, "-");
    // A default-made node stands for an answer without a map. It gives the same defaults as an
    // empty map, with the name still taken from the ARN.
    EXPECT_EQ(SNSTopic::fromAttributeMap(arn, aws::XmlNode()).displayName, "orders.fifo") << "no map: the defaults";
}

}  // namespace
}  // namespace pelko

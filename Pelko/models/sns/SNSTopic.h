#pragma once
// One SNS topic: its ARN as ListTopics lists it and the attributes GetTopicAttributes returns for
// it. SNS keeps every attribute as text, so the counts and flags are read here by SNS's own rules:
// a count only when the whole text is a signed decimal within 64 bits (else 0, " 12" included), a
// flag only for exactly "true". An Owner or Policy that is present stays as sent, even empty; an
// absent one is "-". An empty or absent DisplayName falls back to the topic's name.

#include "Pelko/aws/Xml.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace pelko {

using SNSAttributes = std::map<std::string, std::string>;

struct SNSTopic {
    std::string topicArn;
    std::string topicName;
    std::string displayName;
    std::string owner{"-"};
    std::int64_t subscriptionsConfirmed = 0;
    std::int64_t subscriptionsPending = 0;
    std::int64_t subscriptionsDeleted = 0;
    bool isFifo = false;
    bool contentBasedDeduplication = false;
    std::string policy{"-"};
    std::string effectiveDeliveryPolicy{"-"};

    const std::string& id() const { return topicArn; }
    bool operator==(const SNSTopic&) const = default;

    static SNSTopic from(const std::string& topicArn, const SNSAttributes& attributes);
    // The same topic read straight from the attribute map of its GetTopicAttributes answer, as
    // from(topicArn, attributesOf(map)) reads it, without building the map and its copies of every
    // text first.
    static SNSTopic fromAttributeMap(std::string topicArn, const aws::XmlNode& map);

    // The text after the ARN's last non-empty ":"-separated piece; the whole ARN when it has none.
    static std::string nameOf(const std::string& topicArn);
    // The count rule: the whole text one optional sign and digits within 64 bits, else 0.
    static std::int64_t countOf(std::string_view text);
    // The entries of an attribute map of a query answer (<Attributes><entry><key/><value/>...); an
    // entry without a key is skipped, one without a value is "". A later key wins.
    static SNSAttributes attributesOf(const aws::XmlNode& map);
};

}  // namespace pelko

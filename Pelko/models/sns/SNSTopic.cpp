#include "Pelko/models/sns/SNSTopic.h"

#include "Pelko/aws/Text.h"

namespace pelko {

namespace {

const std::string* find(const SNSAttributes& attributes, const char* key) {
    const auto it = attributes.find(key);
    return it == attributes.end() ? nullptr : &it->second;
}

std::string presentOrDash(const SNSAttributes& attributes, const char* key) {
    const std::string* value = find(attributes, key);
    return value ? *value : std::string("-");
}

std::int64_t count(const SNSAttributes& attributes, const char* key) {
    const std::string* value = find(attributes, key);
    return value ? SNSTopic::countOf(*value) : 0;
}

bool flag(const SNSAttributes& attributes, const char* key) {
    const std::string* value = find(attributes, key);
    return value && *value == "true";
}

}  // namespace

std::string SNSTopic::nameOf(const std::string& topicArn) {
    // The last non-empty piece: an ARN ending in ":" names the piece before it.
    size_t end = topicArn.size();
    while (end > 0 && topicArn[end - 1] == ':') --end;
    if (end == 0) return topicArn;
    const size_t colon = topicArn.rfind(':', end - 1);
    const size_t begin = colon == std::string::npos ? 0 : colon + 1;
    return topicArn.substr(begin, end - begin);
}

std::int64_t SNSTopic::countOf(const std::string& text) { return aws::parseStrictInteger(text).value_or(0); }

SNSTopic SNSTopic::from(const std::string& topicArn, const SNSAttributes& attributes) {
    SNSTopic t;
    t.topicArn = topicArn;
    t.topicName = nameOf(topicArn);
    const std::string* display = find(attributes, "DisplayName");
    t.displayName = display && !display->empty() ? *display : t.topicName;
    t.owner = presentOrDash(attributes, "Owner");
    t.subscriptionsConfirmed = count(attributes, "SubscriptionsConfirmed");
    t.subscriptionsPending = count(attributes, "SubscriptionsPending");
    t.subscriptionsDeleted = count(attributes, "SubscriptionsDeleted");
    t.isFifo = flag(attributes, "FifoTopic");
    t.contentBasedDeduplication = flag(attributes, "ContentBasedDeduplication");
    t.policy = presentOrDash(attributes, "Policy");
    t.effectiveDeliveryPolicy = presentOrDash(attributes, "EffectiveDeliveryPolicy");
    return t;
}

SNSAttributes SNSTopic::attributesOf(const aws::XmlNode& map) {
    SNSAttributes attributes;
    if (!map) return attributes;
    for (aws::XmlNode entry = map.firstChildElement(); entry; entry = entry.nextSiblingElement()) {
        if (entry.name() != "entry") continue;
        std::optional<std::string> key = entry.optionalChildText("key");
        if (!key) continue;
        attributes.insert_or_assign(std::move(*key), entry.childText("value"));
    }
    return attributes;
}

}  // namespace pelko

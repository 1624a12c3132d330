#include "Pelko/models/sns/SNSTopic.h"

#include "Pelko/aws/Text.h"

namespace pelko {

namespace {

// A topic named by its ARN, before any attribute is read.
SNSTopic named(std::string topicArn) {
    SNSTopic t;
    t.topicArn = std::move(topicArn);
    t.topicName = SNSTopic::nameOf(t.topicArn);
    return t;
}

// Reads one attribute into the topic; a later reading of the same key replaces an earlier one, so
// taking a map's entries in order leaves the last of each key. Keys are told apart by their length
// first: most of a topic's keys differ in it.
void take(SNSTopic& t, std::string_view key, std::string_view value) {
    switch (key.size()) {
    case 5:
        if (key == "Owner") t.owner.assign(value);
        break;
    case 6:
        if (key == "Policy") t.policy.assign(value);
        break;
    case 9:
        if (key == "FifoTopic") t.isFifo = value == "true";
        break;
    case 11:
        if (key == "DisplayName") t.displayName.assign(value);
        break;
    case 20:
        if (key == "SubscriptionsPending") t.subscriptionsPending = SNSTopic::countOf(value);
        else if (key == "SubscriptionsDeleted") t.subscriptionsDeleted = SNSTopic::countOf(value);
        break;
    case 22:
        if (key == "SubscriptionsConfirmed") t.subscriptionsConfirmed = SNSTopic::countOf(value);
        break;
    case 23:
        if (key == "EffectiveDeliveryPolicy") t.effectiveDeliveryPolicy.assign(value);
        break;
    case 25:
        if (key == "ContentBasedDeduplication") t.contentBasedDeduplication = value == "true";
        break;
    default:
        break;
    }
}

void finish(SNSTopic& t) {
    if (t.displayName.empty()) t.displayName = t.topicName;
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

std::int64_t SNSTopic::countOf(std::string_view text) { return aws::parseStrictInteger(text).value_or(0); }

SNSTopic SNSTopic::from(const std::string& topicArn, const SNSAttributes& attributes) {
    SNSTopic t = named(topicArn);
    for (const auto& [key, value] : attributes) take(t, key, value);
    finish(t);
    return t;
}

SNSTopic SNSTopic::fromAttributeMap(std::string topicArn, const aws::XmlNode& map) {
    SNSTopic t = named(std::move(topicArn));
    std::string keyScratch;
    std::string valueScratch;
    for (aws::XmlNode entry = map.firstChildElement(); entry; entry = entry.nextSiblingElement()) {
        if (entry.name() != "entry") continue;
        const aws::XmlNode key = entry.child("key");
        if (!key) continue;
        take(t, key.textView(keyScratch), entry.child("value").textView(valueScratch));
    }
    finish(t);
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

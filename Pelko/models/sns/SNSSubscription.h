#pragma once
// One SNS subscription as ListSubscriptions and ListSubscriptionsByTopic list it. A subscription
// still awaiting confirmation is listed with "PendingConfirmation" in place of its ARN; that text
// is kept, so several pending subscriptions share one id. A record without an ARN gets "unknown";
// every other missing member is "".

#include "Pelko/aws/Xml.h"

#include <string>

namespace pelko {

struct SNSSubscription {
    static constexpr const char* kPendingConfirmation = "PendingConfirmation";

    std::string subscriptionArn;
    std::string topicArn;
    std::string protocol;
    std::string endpoint;
    std::string owner;

    const std::string& id() const { return subscriptionArn; }
    bool isPendingConfirmation() const { return subscriptionArn == kPendingConfirmation; }
    bool operator==(const SNSSubscription&) const = default;

    static SNSSubscription from(const aws::XmlNode& record);
};

}  // namespace pelko

/*
 * Copies five child texts of one XML record into a row; only the ARN falls back to a visible word,
 * since it doubles as the id.
 */
#include "Pelko/models/sns/SNSSubscription.h"

#include "Pelko/aws/XmlRecord.h"

namespace pelko {

SNSSubscription SNSSubscription::from(const aws::XmlNode& record) {
    SNSSubscription s;
    s.subscriptionArn = aws::textOr(record, "SubscriptionArn", "unknown");
    s.topicArn = aws::textOr(record, "TopicArn", "");
    s.protocol = aws::textOr(record, "Protocol", "");
    s.endpoint = aws::textOr(record, "Endpoint", "");
    s.owner = aws::textOr(record, "Owner", "");
    return s;
}

}  // namespace pelko

#pragma once
// The one object through which the SNS screens talk to the SNS API: the topics of one account and
// region with their attributes, subscriptions and tags, topic creation and deletion, subscribing,
// unsubscribing and publishing. Every view model creates its own instance.
//
// Blocking and thread-safe (see ServiceBase). Lists follow NextToken through every page; a failing
// page fails the whole list. A topic listing reads each topic's attributes in turn, in listing
// order; a topic whose attributes cannot be read is left out, but when every one of them fails the
// listing fails with the first of those errors, so a profile that may list but not read topics sees
// the refusal rather than an empty list.

#include "Pelko/models/TagMap.h"
#include "Pelko/models/sns/SNSSubscription.h"
#include "Pelko/models/sns/SNSTopic.h"
#include "Pelko/services/ServiceBase.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

class SNSService : public RegionalService<SNSService> {
public:
    static constexpr const char* kDisplayName = "SNS";
    // What subscribe() returns when SNS answers without an ARN (the endpoint must confirm first).
    static constexpr const char* kPendingConfirmationText = "pending confirmation";

    SNSService();

    // ListTopics through every page, then GetTopicAttributes for each topic, kAttributeReadsAtOnce
    // at a time, in listing order. A topic whose attributes cannot be read is left out; when every
    // one fails the list fails with the first of those errors.
    std::vector<SNSTopic> listTopics() const;
    static constexpr size_t kAttributeReadsAtOnce = 8;
    std::vector<SNSSubscription> listSubscriptions() const;
    std::vector<SNSSubscription> listSubscriptionsByTopic(const std::string& topicArn) const;

    // ReturnSubscriptionArn=false: a subscription that awaits confirmation answers without an ARN.
    std::string subscribe(const std::string& topicArn, const std::string& protocol, const std::string& endpoint) const;
    void unsubscribe(const std::string& subscriptionArn) const;

    // A FIFO topic's name gets ".fifo" unless it already ends in it (case-sensitively, so "x.FIFO"
    // gets it too), and the attributes FifoTopic=true and ContentBasedDeduplication; a standard
    // topic sends only a non-empty DisplayName. Returns the new ARN ("" when the answer has none).
    std::string createTopic(const std::string& name, bool fifo, const std::optional<std::string>& displayName,
                            bool contentBasedDeduplication) const;
    void deleteTopic(const std::string& topicArn) const;

    // A tag without a key is skipped, a missing value is "", a repeated key keeps the later value.
    TagMap listTagsForResource(const std::string& resourceArn) const;
    void tagResource(const std::string& resourceArn, const TagMap& tags) const;
    void untagResource(const std::string& resourceArn, const std::vector<std::string>& tagKeys) const;

    // Subject and the FIFO ids are sent only when given. Returns the MessageId ("unknown" when the
    // answer has none).
    std::string publish(const std::string& topicArn, const std::string& message,
                        const std::optional<std::string>& subject, const std::optional<std::string>& messageGroupId,
                        const std::optional<std::string>& messageDeduplicationId) const;

    // The name CreateTopic is sent with for `name` and the FIFO choice.
    static std::string topicNameToCreate(const std::string& name, bool fifo);
};

// The one error of SNSService itself: an operation asked for before any client was built ("SNS
// service is not configured. Please select a profile and region."). Errors of AWS and of the
// client layer reach callers unchanged.
using SNSServiceError = SNSService::Error;

}  // namespace pelko

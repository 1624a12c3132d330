/*
 * Turns calls on an SNS client into AWS Query requests and their XML answers back into topics,
 * subscriptions, tags and plain strings. Each operation takes a client handle first, which fails
 * when nothing is configured, then fills a parameter set, sends it and reads the action's output
 * node; list operations go through shared helpers that collect records across pages. Calls differ
 * in what may happen after a lost answer: subscribing and publishing are marked not idempotent,
 * the two removals carry the deletion options, and topic creation looks the topic up again. That
 * lookup runs inside the create call and hands its result back through a shared string.
 */
#include "Pelko/services/SNSService.h"

#include "Pelko/services/BoundedMap.h"
#include "Pelko/services/PagedList.h"
#include "Pelko/services/ReadBack.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace pelko {

namespace {

using aws::QueryParams;
using aws::QueryWriter;

// The writer fills the caller's own `params`, so a chained temporary is enough: the entries are
// still there when the writer is gone and the request is sent.
QueryWriter writer(QueryParams& params) { return QueryWriter(params, aws::Protocol::query); }

// Both subscription listings answer with the same "Subscriptions" records, so they differ only in
// the action and its parameters.
std::vector<SNSSubscription> collectSubscriptions(aws::AwsClient& client, std::string_view action,
                                                  const QueryParams& params) {
    return collectQueryList<SNSSubscription>(client, action, params, "Subscriptions", &SNSSubscription::from);
}

// The topic a CreateTopic of `name` with `attributes` makes, read back after answers that were all
// lost. The create is idempotent: SNS answers a repeat with the same name and attributes with the
// topic's ARN and makes no second topic, so a topic of that name holding what was sent is what the
// action asked for, whichever attempt made it; its ARN goes to `arn`. One of that name with other
// attributes cannot have come of it (SNS refuses such a create).
aws::ReadBack topicReadBack(std::string name, std::vector<std::pair<std::string, std::string>> attributes,
                            std::shared_ptr<std::string> arn) {
    // Name and attributes are owned by the closure, while `arn` is shared with createTopic(),
    // which reads it once the call has returned.
    return [name = std::move(name), attributes = std::move(attributes), arn](const aws::ReadBackContext& context) {
        std::optional<std::string> found;
        forEachQueryRecord(context.client, "ListTopics", {}, "Topics", [&](const aws::XmlNode& record) {
            const std::string topicArn = aws::optionalText(record, "TopicArn").value_or("");
            // A topic ARN ends in its name: in "arn:aws:sns:us-east-1:123456789012:orders" the
            // text after the last colon is "orders". The whole remainder is compared, so
            // "orders-dev" does not match "orders". A record without an ARN became "" above, has
            // no colon and is passed over.
            const size_t colon = topicArn.rfind(':');
            if (!found && colon != std::string::npos && topicArn.compare(colon + 1, std::string::npos, name) == 0)
                found = topicArn;
        });
        if (!found) return notMade("topic", name);
        QueryParams params;
        writer(params).add("TopicArn", *found);
        const aws::XmlDocument answer = context.client.callQuery("GetTopicAttributes", params);
        const SNSAttributes held =
            SNSTopic::attributesOf(context.client.queryOutput(answer, "GetTopicAttributes").child("Attributes"));
        // Only what was sent is compared; further attributes that SNS reports, such as the owner
        // or policy, do not count. With nothing sent, the name alone decides.
        for (const auto& [key, value] : attributes) {
            const auto it = held.find(key);
            if (it == held.end() || it->second != value) {
                return aws::ReadBackFinding::notDone(resourceLabel("topic", name) +
                                                     " exists with other attributes than this action sent.");
            }
        }
        *arn = *found;
        return aws::ReadBackFinding::madeByThisCall();
    };
}

}  // namespace

SNSService::SNSService() : RegionalService(aws::services::sns()) {}

std::vector<SNSTopic> SNSService::listTopics() const {
    auto handle = client();
    std::vector<std::string> arns;
    forEachQueryRecord(*handle, "ListTopics", {}, "Topics", [&](const aws::XmlNode& record) {
        // A record without an ARN is dropped here, since its attributes could not be asked for.
        if (auto arn = aws::optionalText(record, "TopicArn")) arns.push_back(std::move(*arn));
    });

    // A few attribute reads at a time, in the listing's order; an unreadable topic (deleted
    // meanwhile, a policy that hides it) is left out.
    return mapSkippingFailures(arns, kAttributeReadsAtOnce, [&handle](const std::string& arn) {
        // Several of these reads may run at once, so each builds its own parameters; only the
        // client handle is shared.
        QueryParams params;
        writer(params).add("TopicArn", arn);
        const aws::XmlDocument answer = handle->callQuery("GetTopicAttributes", params);
        const aws::XmlNode output = handle->queryOutput(answer, "GetTopicAttributes");
        return SNSTopic::fromAttributeMap(arn, output.child("Attributes"));
    });
}

std::vector<SNSSubscription> SNSService::listSubscriptions() const {
    auto handle = client();
    return collectSubscriptions(*handle, "ListSubscriptions", {});
}

std::vector<SNSSubscription> SNSService::listSubscriptionsByTopic(const std::string& topicArn) const {
    auto handle = client();
    QueryParams params;
    writer(params).add("TopicArn", topicArn);
    return collectSubscriptions(*handle, "ListSubscriptionsByTopic", params);
}

std::string SNSService::subscribe(const std::string& topicArn, const std::string& protocol,
                                  const std::string& endpoint) const {
    auto handle = client();
    QueryParams params;
    writer(params)
        .add("TopicArn", topicArn)
        .add("Protocol", protocol)
        .add("Endpoint", endpoint)
        .add("ReturnSubscriptionArn", "false");
    // A repeat after a lost answer could ask the endpoint to confirm a second time, so the call is
    // marked as not repeatable.
    const aws::XmlDocument answer = handle->callQuery("Subscribe", params, aws::kNotIdempotentCall);
    // The result is not necessarily an ARN: callers must tell the pending text apart before using
    // it as one, for instance in unsubscribe().
    return aws::optionalText(handle->queryOutput(answer, "Subscribe"), "SubscriptionArn")
        .value_or(kPendingConfirmationText);
}

void SNSService::unsubscribe(const std::string& subscriptionArn) const {
    auto handle = client();
    QueryParams params;
    writer(params).add("SubscriptionArn", subscriptionArn);
    handle->callQuery("Unsubscribe", params, aws::kDeletionCall);
}

std::string SNSService::topicNameToCreate(const std::string& name, bool fifo) {
    // "orders" becomes "orders.fifo", and "orders.fifo" stays as it is, so applying this twice
    // does no harm. A standard topic's name passes through untouched.
    if (fifo && !name.ends_with(".fifo")) return name + ".fifo";
    return name;
}

std::string SNSService::createTopic(const std::string& name, bool fifo, const std::optional<std::string>& displayName,
                                    bool contentBasedDeduplication) const {
    auto handle = client();
    // The same list goes into the request and into the read-back, so the lookup checks exactly
    // what was sent.
    std::vector<std::pair<std::string, std::string>> attributes;
    // An empty display name counts as none given.
    if (displayName && !displayName->empty()) attributes.emplace_back("DisplayName", *displayName);
    if (fifo) {
        attributes.emplace_back("FifoTopic", "true");
        // Sent even when false, so that the read-back compares this choice too. For a standard
        // topic the argument has no effect.
        attributes.emplace_back("ContentBasedDeduplication", contentBasedDeduplication ? "true" : "false");
    }
    QueryParams params;
    writer(params).add("Name", topicNameToCreate(name, fifo)).addMap("Attributes", attributes);
    // SNS answers a repeat with the same name and attributes with the topic's ARN and makes no second
    // topic: the create is idempotent. When every answer was lost, the topic is read back by name.
    const std::string topicName = topicNameToCreate(name, fifo);
    auto readArn = std::make_shared<std::string>();
    const aws::XmlDocument answer =
        handle->callQuery("CreateTopic", params, aws::readingBack({}, topicReadBack(topicName, attributes, readArn)));
    // An empty document means that no answer arrived and the read-back settled the call, so there
    // is no output node to read and the ARN comes from the lookup.
    if (answer.empty()) return *readArn;
    return aws::textOr(handle->queryOutput(answer, "CreateTopic"), "TopicArn", "");
}

void SNSService::deleteTopic(const std::string& topicArn) const {
    auto handle = client();
    QueryParams params;
    writer(params).add("TopicArn", topicArn);
    handle->callQuery("DeleteTopic", params, aws::kDeletionCall);
}

TagMap SNSService::listTagsForResource(const std::string& resourceArn) const {
    auto handle = client();
    QueryParams params;
    writer(params).add("ResourceArn", resourceArn);
    const aws::XmlDocument answer = handle->callQuery("ListTagsForResource", params);
    TagMap tags;
    for (const aws::XmlNode& tag : aws::members(handle->queryOutput(answer, "ListTagsForResource"), "Tags")) {
        std::optional<std::string> key = aws::optionalText(tag, "Key");
        if (!key) continue;
        tags.insert_or_assign(std::move(*key), aws::textOr(tag, "Value", ""));
    }
    return tags;
}

void SNSService::tagResource(const std::string& resourceArn, const TagMap& tags) const {
    auto handle = client();
    // The map is copied into a vector of pairs, the form in which the list is written: a tag
    // env=prod becomes one entry with Key "env" and Value "prod".
    const std::vector<std::pair<std::string, std::string>> entries(tags.begin(), tags.end());
    QueryParams params;
    writer(params).add("ResourceArn", resourceArn).addList("Tags", entries, [](QueryWriter& tag, const auto& entry) {
        tag.add("Key", entry.first).add("Value", entry.second);
    });
    // Sent with the default call options: writing the same tags again leaves the same values.
    handle->callQuery("TagResource", params);
}

void SNSService::untagResource(const std::string& resourceArn, const std::vector<std::string>& tagKeys) const {
    auto handle = client();
    QueryParams params;
    writer(params).add("ResourceArn", resourceArn).addList("TagKeys", tagKeys);
    handle->callQuery("UntagResource", params);
}

std::string SNSService::publish(const std::string& topicArn, const std::string& message,
                                const std::optional<std::string>& subject,
                                const std::optional<std::string>& messageGroupId,
                                const std::optional<std::string>& messageDeduplicationId) const {
    auto handle = client();
    QueryParams params;
    QueryWriter w = writer(params);
    w.add("TopicArn", topicArn).add("Message", message);
    // Presence decides here, not content: an empty string that was given is still sent, unlike
    // createTopic()'s display name.
    if (subject) w.add("Subject", *subject);
    if (messageGroupId) w.add("MessageGroupId", *messageGroupId);
    if (messageDeduplicationId) w.add("MessageDeduplicationId", *messageDeduplicationId);
    // Publishing again after a lost answer could deliver the message to every subscriber twice.
    const aws::XmlDocument answer = handle->callQuery("Publish", params, aws::kNotIdempotentCall);
    return aws::textOr(handle->queryOutput(answer, "Publish"), "MessageId", "unknown");
}

}  // namespace pelko

#include "Pelko/services/SQSService.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/services/BoundedMap.h"
#include "Pelko/services/CancellationToken.h"
#include "Pelko/services/PagedList.h"
#include "Pelko/services/ReadBack.h"

#include <algorithm>

#include <nlohmann/json.hpp>


namespace pelko {

using nlohmann::json;

namespace {

// A queue's URL names its account and then its name: ".../123456789012/orders".
std::pair<std::string, std::string> ownerAndNameOf(const std::string& queueUrl) {
    std::string_view path = queueUrl;
    if (const size_t scheme = path.find("://"); scheme != std::string_view::npos) path.remove_prefix(scheme + 3);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    const size_t last = path.rfind('/');
    if (last == std::string_view::npos) return {{}, std::string(path)};
    const std::string_view name = path.substr(last + 1);
    std::string_view rest = path.substr(0, last);
    const size_t before = rest.rfind('/');
    const std::string_view owner = before == std::string_view::npos ? std::string_view() : rest.substr(before + 1);
    return {std::string(owner), std::string(name)};
}

// After a DeleteQueue whose answers were all lost, the queue's name tells: SQS answering that no
// such queue exists is the delete done. A queue still found may yet go: SQS takes up to a minute
// to delete one, and the last attempt may still be on its way.
aws::ReadBack queueGone(const std::string& queueUrl) {
    return [queueUrl](const aws::ReadBackContext& context) {
        const auto [owner, name] = ownerAndNameOf(queueUrl);
        json input{{"QueueName", name}};
        if (!owner.empty() && std::all_of(owner.begin(), owner.end(), [](char c) { return c >= '0' && c <= '9'; }))
            input["QueueOwnerAWSAccountId"] = owner;
        try {
            context.client.callJson("GetQueueUrl", input);
        } catch (const aws::AwsServiceError& e) {
            const auto& gone = context.client.service().notFoundCodes;
            if (std::find(gone.begin(), gone.end(), e.code()) != gone.end()) return aws::ReadBackFinding::madeByThisCall();
            throw;
        }
        const std::string label = resourceLabel("queue", name);
        return notCarriedOut(context, label + " is still there.", label + " is not deleted yet.");
    };
}

}  // namespace

SQSService::SQSService() : RegionalService(aws::services::sqs()) {}

std::vector<SQSQueue> SQSService::listQueues() const {
    auto handle = client();
    // Without MaxResults SQS answers with at most 1,000 queues and no NextToken: the rest would be
    // cut off unseen.
    const std::vector<std::string> urls = collectJsonList<std::string>(
        *handle, "ListQueues", json{{"MaxResults", 1000}}, "QueueUrls",
        [](aws::JsonValue url) {
            std::string_view text;
            return url.get_string().get(text) == simdjson::SUCCESS ? std::string(text) : std::string();
        },
        TokenMembers{"NextToken", "NextToken"});

    // A few attribute reads at a time, in the listing's order. A queue deleted since the listing is
    // left out; when not one queue could be read the failure is thrown, since an empty list would
    // hide why (often a missing permission).
    return mapSkippingFailures(urls, kAttributeReadsAtOnce, [&handle](const std::string& url) {
        const aws::JsonDocument answer =
            handle->callJson("GetQueueAttributes", json{{"QueueUrl", url}, {"AttributeNames", json::array({"All"})}});
        return SQSQueue::fromAttributes(url, aws::optionalObject(answer.root(), "Attributes"));
    });
}

std::vector<SQSMessage> SQSService::receiveMessage(const std::string& queueUrl, std::int64_t maxNumberOfMessages,
                                                   std::int64_t visibilityTimeout) const {
    auto handle = client();
    aws::CallOptions options;
    options.readTimeout = kReceiveReadTimeout;
    options.deadline = kReceiveDeadline;
    // A receive hides the messages it returns and counts the receive: one whose answer was lost is
    // not repeated.
    options.idempotency = aws::Idempotency::notIdempotent;
    const aws::JsonDocument answer = handle->callJson("ReceiveMessage",
                                                      json{{"QueueUrl", queueUrl},
                                                           {"MaxNumberOfMessages", maxNumberOfMessages},
                                                           {"VisibilityTimeout", visibilityTimeout},
                                                           {"MessageSystemAttributeNames", json::array({"All"})}},
                                                      options);
    std::vector<SQSMessage> messages;
    for (aws::JsonValue record : aws::members(answer.root(), "Messages")) messages.push_back(SQSMessage::fromMessage(record));
    return messages;
}

std::string SQSService::createQueue(const std::string& name, bool isFifo,
                                    const std::map<std::string, std::string>& attributes) const {
    auto handle = client();
    std::string queueName = name;
    const std::string suffix = ".fifo";
    const bool hasSuffix = queueName.size() >= suffix.size() &&
                           queueName.compare(queueName.size() - suffix.size(), suffix.size(), suffix) == 0;
    if (isFifo && !hasSuffix) queueName += suffix;
    // SQS makes no second queue for a repeat with the same name and attributes (it answers with the
    // queue's URL), and refuses one with other attributes: the create is idempotent.
    const aws::JsonDocument answer =
        handle->callJson("CreateQueue", json{{"QueueName", queueName}, {"Attributes", attributes}});
    return aws::textOr(answer.root(), "QueueUrl", "");
}

void SQSService::purgeQueue(const std::string& queueUrl) const {
    auto handle = client();
    // A retry after an attempt whose outcome is unknown may meet "purge in progress": SQS allows one
    // purge of a queue a minute and tells a purge's state by nothing but this answer, so the purge
    // under way may be this action's or an earlier one that this action was not allowed to follow.
    // That one empties the queue of what it held when it began, not of what was sent since: the
    // action is not told done, and the refusal says what may be left. After answers that were all
    // lost, nothing tells.
    const aws::ReadBack purgeUnderWay = [](const aws::ReadBackContext& context) {
        if (context.metCode.empty()) return aws::ReadBackFinding::undecidedBy({});
        return aws::ReadBackFinding::notDone(
            "A purge of this queue is under way: this action's, or one started within the last minute, in which case "
            "messages sent since it began may remain.");
    };
    handle->callJson("PurgeQueue", json{{"QueueUrl", queueUrl}},
                     aws::readingBack({}, purgeUnderWay,
                                      {"AWS.SimpleQueueService.PurgeQueueInProgress", "PurgeQueueInProgress"}));
}

void SQSService::deleteQueue(const std::string& queueUrl) const {
    auto handle = client();
    handle->callJson("DeleteQueue", json{{"QueueUrl", queueUrl}}, aws::readingBack(aws::kDeletionCall, queueGone(queueUrl)));
}

void SQSService::setQueueAttributes(const std::string& queueUrl,
                                    const std::map<std::string, std::string>& attributes) const {
    auto handle = client();
    handle->callJson("SetQueueAttributes", json{{"QueueUrl", queueUrl}, {"Attributes", attributes}});
}

TagMap SQSService::listQueueTags(const std::string& queueUrl) const {
    auto handle = client();
    const aws::JsonDocument answer = handle->callJson("ListQueueTags", json{{"QueueUrl", queueUrl}});
    TagMap tags;
    simdjson::dom::object object;
    const auto map = aws::optionalObject(answer.root(), "Tags");
    if (!map || map->get_object().get(object) != simdjson::SUCCESS) return tags;
    for (const auto field : object) {
        std::string_view text;
        if (field.value.get_string().get(text) == simdjson::SUCCESS)
            tags.insert_or_assign(std::string(field.key), std::string(text));
    }
    return tags;
}

void SQSService::tagQueue(const std::string& queueUrl, const TagMap& tags) const {
    auto handle = client();
    handle->callJson("TagQueue", json{{"QueueUrl", queueUrl}, {"Tags", tags}});
}

void SQSService::untagQueue(const std::string& queueUrl, const std::vector<std::string>& tagKeys) const {
    auto handle = client();
    handle->callJson("UntagQueue", json{{"QueueUrl", queueUrl}, {"TagKeys", tagKeys}});
}

std::string SQSService::sendMessage(const std::string& queueUrl, const std::string& body,
                                    std::optional<std::int64_t> delaySeconds,
                                    const std::optional<std::string>& messageGroupId,
                                    const std::optional<std::string>& messageDeduplicationId) const {
    auto handle = client();
    json input = {{"QueueUrl", queueUrl}, {"MessageBody", body}};
    if (delaySeconds) input["DelaySeconds"] = *delaySeconds;
    if (messageGroupId) input["MessageGroupId"] = *messageGroupId;
    if (messageDeduplicationId) input["MessageDeduplicationId"] = *messageDeduplicationId;
    const aws::JsonDocument answer = handle->callJson("SendMessage", input, aws::kNotIdempotentCall);
    return aws::textOr(answer.root(), "MessageId", "unknown");
}

}  // namespace pelko

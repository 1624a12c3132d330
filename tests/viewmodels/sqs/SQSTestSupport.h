#pragma once
// A fake SQS for the view-model and screen tests: json 1.0 requests named by their target, and the
// answers built from a few attributes per queue.

#include "support/ui/RoutedFakeAws.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace pelko::test {

struct SQSQueueSpec {
    std::string name;
    std::map<std::string, std::string> attributes;

    std::string url() const { return "https://sqs.eu-west-1.amazonaws.com/123456789012/" + name; }
    std::string arn() const { return "arn:aws:sqs:eu-west-1:123456789012:" + name; }
};

inline QString sqsUrlOf(const std::string& name) { return QString::fromStdString(SQSQueueSpec{name, {}}.url()); }

inline std::string sqsJsonText(const nlohmann::json& body) { return body.dump(); }

// A fake AWS that answers ListQueues with `queues`, GetQueueAttributes with each queue's
// attributes (its ARN added), and every write with an empty answer.
inline void serveSQS(RoutedFakeAws& aws, std::vector<SQSQueueSpec> queues) {
    nlohmann::json urls = nlohmann::json::array();
    for (const SQSQueueSpec& q : queues) urls.push_back(q.url());
    aws.answer("ListQueues", 200, sqsJsonText({{"QueueUrls", urls}}));
    aws.route("GetQueueAttributes", [queues](const RecordedRequest& request) {
        const std::string url = request.json().value("QueueUrl", "");
        for (const SQSQueueSpec& q : queues) {
            if (q.url() != url) continue;
            auto attributes = q.attributes;
            attributes.emplace("QueueArn", q.arn());
            return aws::HttpResponse{200, {}, sqsJsonText({{"Attributes", attributes}})};
        }
        return aws::HttpResponse{400,
                                 {{"x-amzn-query-error", "AWS.SimpleQueueService.NonExistentQueue;Sender"}},
                                 R"({"__type":"com.amazonaws.sqs#QueueDoesNotExist","message":"The specified queue does not exist."})"};
    });
    aws.answer("ListQueueTags", 200, "{}");
    aws.answer("ReceiveMessage", 200, "{}");
    for (const char* write : {"PurgeQueue", "DeleteQueue", "SetQueueAttributes", "TagQueue", "UntagQueue", "CreateQueue"})
        aws.answer(write, 200, "{}");
    aws.answer("SendMessage", 200, R"({"MessageId":"msg-1"})");
}

inline std::string messagesJson(const std::vector<std::pair<std::string, std::string>>& idsAndBodies) {
    nlohmann::json messages = nlohmann::json::array();
    for (const auto& [id, body] : idsAndBodies)
        messages.push_back({{"MessageId", id},
                            {"Body", body},
                            {"ReceiptHandle", "rh-" + id},
                            {"Attributes", {{"ApproximateReceiveCount", "1"}, {"SentTimestamp", "1767225600000"}}}});
    return nlohmann::json{{"Messages", messages}}.dump();
}

}  // namespace pelko::test

#pragma once
// Recorded-style SNS answers for the view-model and screen tests: topics (a ListTopics page and
// one GetTopicAttributes answer per topic, routed by its TopicArn), subscriptions, tags and the
// small answers of the actions.

#include "support/ui/RoutedFakeAws.h"

#include <map>
#include <string>
#include <vector>

namespace pelko::test {

struct SNSTopicSpec {
    std::string name;
    std::map<std::string, std::string> attributes{};
};

struct SNSSubscriptionSpec {
    std::string protocol;
    std::string endpoint;
    std::string subscriptionArn;
    std::string topicArn;
    std::string owner = "123456789012";
};

inline std::string snsTopicArn(const std::string& name, const std::string& region = "eu-west-1") {
    return "arn:aws:sns:" + region + ":123456789012:" + name;
}

inline std::string snsAnswer(const std::string& action, const std::string& result = {}) {
    return "<" + action + "Response xmlns=\"http://sns.amazonaws.com/doc/2010-03-31/\"><" + action + "Result>" +
           result + "</" + action + "Result></" + action + "Response>";
}

inline std::string snsError(const std::string& code, const std::string& message) {
    return "<ErrorResponse><Error><Type>Sender</Type><Code>" + code + "</Code><Message>" + message +
           "</Message></Error><RequestId>r</RequestId></ErrorResponse>";
}

inline std::string subscriptionsXml(const std::vector<SNSSubscriptionSpec>& subscriptions) {
    std::string members;
    for (const auto& s : subscriptions) {
        members += "<member><Owner>" + s.owner + "</Owner><Protocol>" + s.protocol + "</Protocol><Endpoint>" +
                   s.endpoint + "</Endpoint><SubscriptionArn>" + s.subscriptionArn +
                   "</SubscriptionArn><TopicArn>" + s.topicArn + "</TopicArn></member>";
    }
    return "<Subscriptions>" + members + "</Subscriptions>";
}

// ListTopics with the topics, in order, and each topic's attributes.
inline void serveTopics(RoutedFakeAws& aws, const std::vector<SNSTopicSpec>& topics) {
    std::string members;
    std::map<std::string, std::string> attributeAnswers;
    for (const auto& t : topics) {
        const std::string arn = snsTopicArn(t.name);
        members += "<member><TopicArn>" + arn + "</TopicArn></member>";
        std::string entries;
        for (const auto& [key, value] : t.attributes)
            entries += "<entry><key>" + key + "</key><value>" + value + "</value></entry>";
        attributeAnswers[arn] = snsAnswer("GetTopicAttributes", "<Attributes>" + entries + "</Attributes>");
    }
    aws.answer("ListTopics", 200, snsAnswer("ListTopics", "<Topics>" + members + "</Topics>"));
    aws.route("GetTopicAttributes", [attributeAnswers](const RecordedRequest& request) {
        const auto it = attributeAnswers.find(request.form("TopicArn"));
        if (it == attributeAnswers.end()) return aws::HttpResponse{404, {}, snsError("NotFound", "Topic does not exist")};
        return aws::HttpResponse{200, {}, it->second};
    });
}

}  // namespace pelko::test

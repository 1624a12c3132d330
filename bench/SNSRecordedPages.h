#pragma once
// Recorded-style SNS answers for the benchmarks, generated deterministically: ListTopics pages of
// 100 topics (SNS's page), one GetTopicAttributes answer per topic, and ListSubscriptions pages of
// 100 subscriptions, indented as SNS sends them.

#include <string>
#include <vector>

namespace pelko::bench {

constexpr int kSnsPages = 10;
constexpr int kSnsPerPage = 100;

std::vector<std::string> snsListTopicsPages(int pages = kSnsPages, int topicsPerPage = kSnsPerPage);
// One answer per topic of snsListTopicsPages, in the same order.
std::vector<std::string> snsTopicAttributesAnswers(int pages = kSnsPages, int topicsPerPage = kSnsPerPage);
std::vector<std::string> snsListSubscriptionsPages(int pages = kSnsPages, int subscriptionsPerPage = kSnsPerPage);

// "sns-list-topics-01.xml", "sns-get-topic-attributes-0001.xml", "sns-list-subscriptions-01.xml" ...
void writeSNSPages(const std::string& dir);

}  // namespace pelko::bench

// SNSViewModel and its subscription list against a fake SNS: deleting topics, access denied on
// both full loads, the selected topic's subscriptions and tags (late answers dropped, tags read
// again after a change), the success texts, the search rules, and actions before any load.

#include "Pelko/viewmodels/sns/SNSViewModel.h"

#include "Pelko/viewmodels/sns/SNSSubscriptionListViewModel.h"
#include "viewmodels/ec2/ResourceViewModelTestSupport.h"
#include "viewmodels/sns/SNSAnswers.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace pelko {
namespace {

using test::act;
using test::ids;
using test::loadAndWait;
using test::RoutedFakeAws;
using test::snsAnswer;
using test::snsError;
using test::snsTopicArn;
using test::waitUntil;

using Strings = std::vector<std::string>;

// Runs an action whose outcome carries a value, and waits for it.
template <typename Start>
AsyncResult<QString> outcomeOf(Start start) {
    std::optional<AsyncResult<QString>> outcome;
    start([&](AsyncResult<QString> r) { outcome.emplace(std::move(r)); });
    EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); })) << "the action never reported";
    return outcome ? std::move(*outcome) : AsyncResult<QString>::failure(nullptr);
}

QString arnOf(const std::string& name) { return QString::fromStdString(snsTopicArn(name)); }

class SNSViewModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::serveTopics(aws_, {{"orders"}, {"events.fifo", {{"FifoTopic", "true"}}}, {"alerts"}});
        aws_.answer("ListSubscriptionsByTopic", 200, snsAnswer("ListSubscriptionsByTopic", "<Subscriptions/>"));
        aws_.answer("ListTagsForResource", 200, snsAnswer("ListTagsForResource", "<Tags/>"));
    }

    RoutedFakeAws aws_;
};

TEST_F(SNSViewModelTest, DeletingTheSelectedTopicDropsItsRowAndTheSelectionAnotherKeepsIt) {
    aws_.answer("DeleteTopic", 200, snsAnswer("DeleteTopic"));
    SNSViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId(arnOf("orders"));

    EXPECT_TRUE(act([&](auto done) { vm.deleteTopic(arnOf("alerts"), done); }));
    EXPECT_EQ(ids(vm.topics()), (Strings{snsTopicArn("orders"), snsTopicArn("events.fifo")}));
    EXPECT_EQ(vm.selectedId(), arnOf("orders"));

    EXPECT_TRUE(act([&](auto done) { vm.deleteTopic(arnOf("orders"), done); }));
    EXPECT_EQ(ids(vm.topics()), (Strings{snsTopicArn("events.fifo")}));
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_EQ(vm.selectedTopic(), nullptr);
    EXPECT_EQ(aws_.requestsOf("ListTopics").size(), 1u) << "a deletion does not reload";
}

TEST_F(SNSViewModelTest, AFailedDeleteKeepsTheRowAndShowsAWSsText) {
    aws_.answer("DeleteTopic", 403, snsError("AuthorizationError", "Not allowed to delete"));
    SNSViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId(arnOf("orders"));
    EXPECT_FALSE(act([&](auto done) { vm.deleteTopic(arnOf("orders"), done); }));
    EXPECT_EQ(vm.topics().size(), 3u);
    EXPECT_EQ(vm.selectedId(), arnOf("orders"));
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("Not allowed to delete"));
}

TEST_F(SNSViewModelTest, AccessDeniedOnEitherFullLoadIsNoBannerText) {
    aws_.answer("ListTopics", 403, snsError("AuthorizationError", "denied"));
    aws_.answer("ListSubscriptions", 403, snsError("AuthorizationError", "denied"));
    SNSViewModel vm;
    loadAndWait(vm);
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_FALSE(vm.errorMessage().has_value());
    EXPECT_TRUE(vm.topics().empty());

    SNSSubscriptionListViewModel& list = vm.subscriptionList();
    loadAndWait(list);
    EXPECT_TRUE(list.isAccessDenied());
    EXPECT_FALSE(list.errorMessage().has_value());
    EXPECT_TRUE(list.subscriptions().empty());
}

TEST_F(SNSViewModelTest, ACreateReadsTheTopicsAgainQuietlyAndAFailedRereadIsTheListsNotTheCreates) {
    aws_.answer("CreateTopic", 200, snsAnswer("CreateTopic", "<TopicArn>" + snsTopicArn("billing") + "</TopicArn>"));
    SNSViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId(arnOf("orders"));
    QSignalSpy loading(&vm, &ListViewModelBase::isLoadingChanged);

    test::serveTopics(aws_, {{"orders"}, {"events.fifo", {{"FifoTopic", "true"}}}, {"alerts"}, {"billing"}});
    const AsyncResult<QString> created =
        outcomeOf([&](auto done) { vm.createTopic("billing", false, std::nullopt, false, done); });
    ASSERT_TRUE(created.ok());
    EXPECT_EQ(created.value(), arnOf("billing"));
    EXPECT_EQ(vm.topics().size(), 4u) << "the re-read brings the new topic";
    EXPECT_EQ(vm.selectedId(), arnOf("orders"));
    EXPECT_EQ(loading.count(), 0) << "the re-read is no list load: the table stays on screen";

    // The re-read refused after the topic was made: the sheet hears that the topic was made, with
    // its ARN; the banner says why the list was not read again, over the rows, which stay.
    aws_.answer("ListTopics", 403, snsError("AuthorizationError", "not allowed to list"));
    const AsyncResult<QString> refused =
        outcomeOf([&](auto done) { vm.createTopic("billing", false, std::nullopt, false, done); });
    ASSERT_TRUE(refused.ok());
    EXPECT_EQ(refused.value(), arnOf("billing"));
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("not allowed to list"));
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_EQ(vm.topics().size(), 4u);
    EXPECT_EQ(vm.selectedId(), arnOf("orders"));
    EXPECT_EQ(loading.count(), 0);
    EXPECT_FALSE(vm.isPerformingAction());
}

TEST_F(SNSViewModelTest, TopicsThatListButCannotBeReadShowTheRefusal) {
    aws_.route("GetTopicAttributes", [](const test::RecordedRequest&) {
        return aws::HttpResponse{403, {}, snsError("AuthorizationError", "no read")};
    });
    SNSViewModel vm;
    loadAndWait(vm);
    EXPECT_TRUE(vm.isAccessDenied()) << "not an empty region";
}

TEST_F(SNSViewModelTest, TagChangesGoOneKeyAtATimeAndReadTheTagsAgain) {
    std::atomic<int> reads = 0;
    aws_.route("ListTagsForResource", [&reads](const test::RecordedRequest&) {
        const int n = ++reads;
        const std::string tags = n == 1 ? "" : "<member><Key>env</Key><Value>prod</Value></member>";
        return aws::HttpResponse{200, {}, snsAnswer("ListTagsForResource", "<Tags>" + tags + "</Tags>")};
    });
    aws_.answer("TagResource", 200, snsAnswer("TagResource"));
    aws_.answer("UntagResource", 200, snsAnswer("UntagResource"));
    SNSViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId(arnOf("orders"));
    ASSERT_TRUE(waitUntil([&] { return reads == 1 && !vm.isLoadingTags(); }));
    EXPECT_TRUE(vm.topicTags().empty());

    EXPECT_TRUE(act([&](auto done) { vm.addTag(arnOf("orders"), "env", "prod", done); }));
    ASSERT_TRUE(waitUntil([&] { return !vm.topicTags().empty(); }));
    EXPECT_EQ(vm.topicTags(), (TagMap{{"env", "prod"}}));
    const auto tagged = aws_.requestsOf("TagResource").at(0);
    EXPECT_EQ(tagged.form("ResourceArn"), snsTopicArn("orders"));
    EXPECT_EQ(tagged.form("Tags.member.1.Key"), "env");
    EXPECT_EQ(tagged.form("Tags.member.1.Value"), "prod");

    EXPECT_TRUE(act([&](auto done) { vm.removeTag(arnOf("orders"), "env", done); }));
    ASSERT_TRUE(waitUntil([&] { return reads == 3; }));
    EXPECT_EQ(aws_.requestsOf("UntagResource").at(0).form("TagKeys.member.1"), "env");
}

TEST_F(SNSViewModelTest, ALateSubscriptionsAnswerForATopicNoLongerSelectedIsDropped) {
    test::Gate ordersGate;
    const auto opened = ordersGate.future();
    aws_.route("ListSubscriptionsByTopic", [opened](const test::RecordedRequest& request) {
        const std::string topic = request.form("TopicArn");
        if (topic == snsTopicArn("orders")) opened.wait();
        const std::string endpoint = topic == snsTopicArn("orders") ? "late@example.com" : "current@example.com";
        return aws::HttpResponse{
            200, {}, snsAnswer("ListSubscriptionsByTopic",
                               test::subscriptionsXml({{"email", endpoint, "PendingConfirmation", topic}}))};
    });
    SNSViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId(arnOf("orders"));
    vm.setSelectedId(arnOf("alerts"));
    ASSERT_TRUE(waitUntil([&] { return !vm.subscriptions().empty(); }));
    EXPECT_EQ(vm.subscriptions().at(0).endpoint, "current@example.com");
    ordersGate.open();
    // The superseded fetch is cancelled: it may never have sent its request, or its answer comes late.
    test::drainAsync();
    EXPECT_LE(aws_.requestsOf("ListSubscriptionsByTopic").size(), 2u);
    ASSERT_EQ(vm.subscriptions().size(), 1u);
    EXPECT_EQ(vm.subscriptions().at(0).endpoint, "current@example.com");
}

TEST_F(SNSViewModelTest, SubscribeAndPublishLeaveTheirSuccessTexts) {
    aws_.answer("Subscribe", 200, snsAnswer("Subscribe"));
    aws_.answer("Publish", 200, snsAnswer("Publish", "<MessageId>m-42</MessageId>"));
    SNSViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId(arnOf("orders"));
    // The selection's own read first: a read the re-read supersedes may never be sent at all.
    ASSERT_TRUE(waitUntil([&] { return aws_.requestsOf("ListSubscriptionsByTopic").size() == 1u; }));

    const auto subscribed = outcomeOf([&](auto done) { vm.subscribe(arnOf("orders"), "email", "a@example.com", done); });
    ASSERT_TRUE(subscribed.ok());
    EXPECT_EQ(subscribed.value(), QStringLiteral("pending confirmation"));
    EXPECT_EQ(vm.successMessage(), QStringLiteral("Subscription created: pending confirmation"));
    ASSERT_TRUE(waitUntil([&] { return aws_.requestsOf("ListSubscriptionsByTopic").size() == 2u; }))
        << "the topic's subscriptions are read again";
    EXPECT_EQ(aws_.requestsOf("Subscribe").at(0).form("ReturnSubscriptionArn"), "false");

    const auto published = outcomeOf(
        [&](auto done) { vm.publish(arnOf("orders"), "hello", std::nullopt, std::nullopt, std::nullopt, done); });
    ASSERT_TRUE(published.ok());
    EXPECT_EQ(vm.successMessage(), QStringLiteral("Message published: m-42"));

    loadAndWait(vm);
    EXPECT_EQ(vm.successMessage(), QStringLiteral("Message published: m-42")) << "a reload keeps the text";
}

TEST_F(SNSViewModelTest, ActionsBeforeAnyLoadSendNothing) {
    SNSViewModel vm;
    const QString notConfigured = QStringLiteral("SNS service is not configured. Please select a profile and region.");
    EXPECT_FALSE(act([&](auto done) { vm.deleteTopic(arnOf("orders"), done); }));
    EXPECT_EQ(vm.errorMessage(), notConfigured);
    EXPECT_FALSE(act([&](auto done) { vm.addTag(arnOf("orders"), "k", "v", done); }));
    EXPECT_FALSE(outcomeOf([&](auto done) { vm.subscribe(arnOf("orders"), "email", "a@b.c", done); }).ok());
    EXPECT_FALSE(act([&](auto done) { vm.subscriptionList().unsubscribe("arn:sub", done); }));
    EXPECT_EQ(vm.subscriptionList().errorMessage(), notConfigured);
    EXPECT_EQ(aws_.transport().requestCount(), 0u);
    EXPECT_FALSE(vm.successMessage().has_value());
}

TEST_F(SNSViewModelTest, AChangeOfRegionDropsTheSelectedTopicsSubscriptionsAndTags) {
    aws_.answer("ListSubscriptionsByTopic", 200,
                snsAnswer("ListSubscriptionsByTopic",
                          test::subscriptionsXml({{"sqs", "arn:aws:sqs:eu-west-1:1:q", "arn:sub:1", snsTopicArn("orders")}})));
    aws_.answer("ListTagsForResource", 200,
                snsAnswer("ListTagsForResource", "<Tags><member><Key>k</Key><Value>v</Value></member></Tags>"));
    SNSViewModel vm;
    int switched = 0;
    QObject::connect(&vm, &SNSViewModel::contextSwitched, [&] { ++switched; });
    loadAndWait(vm);
    vm.setSelectedId(arnOf("orders"));
    ASSERT_TRUE(waitUntil([&] { return !vm.subscriptions().empty() && !vm.topicTags().empty(); }));
    switched = 0;

    vm.load("work", "us-west-2");
    EXPECT_EQ(switched, 1);
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_TRUE(vm.topics().empty());
    EXPECT_TRUE(vm.subscriptions().empty());
    EXPECT_TRUE(vm.topicTags().empty());
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
}

TEST_F(SNSViewModelTest, UnsubscribingFromTheAccountListRemovesTheRowOnlyWhenItWorked) {
    const std::string topic = snsTopicArn("orders");
    aws_.answer("ListSubscriptions", 200,
                snsAnswer("ListSubscriptions", test::subscriptionsXml({{"sqs", "arn:q1", "arn:sub:1", topic},
                                                                       {"email", "ops@example.com", "arn:sub:2", topic}})));
    aws_.answer("Unsubscribe", 400, snsError("InvalidParameter", "Invalid subscription"));
    SNSViewModel vm;
    SNSSubscriptionListViewModel& list = vm.subscriptionList();
    loadAndWait(list);
    list.setSelectedId("arn:sub:2");
    EXPECT_FALSE(act([&](auto done) { list.unsubscribe("arn:sub:2", done); }));
    EXPECT_EQ(list.subscriptions().size(), 2u) << "a refused unsubscribe leaves the subscription listed";
    EXPECT_EQ(list.errorMessage(), QStringLiteral("Invalid subscription"));

    aws_.answer("Unsubscribe", 200, snsAnswer("Unsubscribe"));
    EXPECT_TRUE(act([&](auto done) { list.unsubscribe("arn:sub:2", done); }));
    EXPECT_EQ(ids(list.subscriptions()), (Strings{"arn:sub:1"}));
    EXPECT_TRUE(list.selectedId().isEmpty());
    EXPECT_EQ(aws_.requestsOf("ListSubscriptions").size(), 1u) << "no reload";
}

TEST_F(SNSViewModelTest, SearchRules) {
    SNSViewModel vm;
    test::serveTopics(aws_, {{"orders", {{"DisplayName", "Billing Feed"}}}, {"Events.fifo"}});
    loadAndWait(vm);
    const struct {
        QString search;
        Strings found;
    } topicCases[] = {
        {"ORDERS", {snsTopicArn("orders")}},
        {"events", {snsTopicArn("Events.fifo")}},
        {"billing", {snsTopicArn("orders")}},  // the display name alone
        {"123456789012", {snsTopicArn("orders"), snsTopicArn("Events.fifo")}},
        {" ", {snsTopicArn("orders")}},  // not trimmed: the blank of the display name
    };
    for (const auto& c : topicCases) {
        vm.setSearchText(c.search);
        EXPECT_EQ(ids(vm.filteredTopics()), c.found) << c.search.toStdString();
    }

    const std::string topic = snsTopicArn("orders");
    aws_.answer("ListSubscriptions", 200,
                snsAnswer("ListSubscriptions",
                          test::subscriptionsXml({{"sqs", "arn:aws:sqs:eu-west-1:1:q", "arn:sub:1", topic, "owner-sqs"},
                                                  {"email", "ops@example.com", "arn:sub:2", topic, "owner-mail"}})));
    SNSSubscriptionListViewModel& list = vm.subscriptionList();
    loadAndWait(list);
    const struct {
        QString search;
        Strings found;
    } subscriptionCases[] = {
        {"SQS", {"arn:sub:1"}},
        {"owner-", {}},  // the owner is not searched
        {"OPS@", {"arn:sub:2"}},
        {"sub:2", {"arn:sub:2"}},
        {"orders", {"arn:sub:1", "arn:sub:2"}},
    };
    for (const auto& c : subscriptionCases) {
        list.setSearchText(c.search);
        EXPECT_EQ(ids(list.filteredSubscriptions()), c.found) << c.search.toStdString();
    }
}

}  // namespace
}  // namespace pelko

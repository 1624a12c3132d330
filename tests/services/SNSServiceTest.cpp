// SNSService against recorded query-protocol answers: the members each operation sends, the topic
// listing over its pages with one attribute request per topic, a few at a time (one or all of them
// failing), the
// subscription listings, tags with missing parts, and the answers that lack an ARN or an id.

#include "Pelko/services/SNSService.h"

#include "Pelko/aws/AwsError.h"
#include "support/FakeTransport.h"
#include "support/InFlightGate.h"
#include "support/ProfileServiceTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace pelko {
namespace {

using aws::AwsServiceError;
using test::fixture;
using test::RecordedRequest;
using Form = std::vector<std::pair<std::string, std::string>>;

// Drives SNSService over a fake transport and checks both sides of each call: the form fields it
// sent and the values it made of the XML that came back. Answers put in with respond() are used up
// in order, and a handler set on the transport serves the requests after them. The listing tests
// rely on this, as pages come from the queue and the overlapping attribute reads from a handler.
// Answers must be in place before the service is called. The fixture writes a profile,
// configured() binds the service to it, and the tests then read the transport's recorded requests.
Form formOf(const RecordedRequest& request) { return test::decodeForm(request.body); }

// Form is a vector of pairs, so comparing two forms checks order and repeats as well as content,
// and an extra field fails the test. Action and Version come first, then the members in the order
// given: withAction("DeleteTopic", {{"TopicArn", "arn:t"}}) expects Action, Version, TopicArn.
Form withAction(const std::string& action, Form members) {
    Form form{{"Action", action}, {"Version", "2010-03-31"}};
    form.insert(form.end(), members.begin(), members.end());
    return form;
}

// Builds the envelope around a result: answer("Publish") gives a PublishResponse element holding
// an empty PublishResult. The result text goes in unescaped, so callers must pass well-formed XML.
std::string answer(const std::string& action, const std::string& result = {}) {
    return "<" + action + "Response xmlns=\"http://sns.amazonaws.com/doc/2010-03-31/\"><" + action + "Result>" +
           result + "</" + action + "Result></" + action + "Response>";
}

class SNSServiceTest : public test::ProfileServiceTest<SNSService> {
protected:
    void SetUp() override {
        ProfileServiceTest::SetUp();
        // The profile is written with another region than the one configured() asks for. The host
        // check in the topic listing test therefore also shows that the region passed to
        // configure() is the one used.
        writeProfile("work", "AKIDSNS", "us-east-1");
    }

    void respondWith(const std::string& fixtureName, int status = 200) {
        transport_->respond(status, fixture("sns/" + fixtureName), {{"Content-Type", "text/xml"}});
    }
    // A successful answer with nothing in its result. It serves the operations that return
    // nothing, and for the others it is the case where the expected ARN, id or list is absent.
    void respondEmpty(const std::string& action) { transport_->respond(200, answer(action)); }
    // Attribute reads go out several at once, so each is answered by the topic it names (status and
    // fixture), not by its place in a queue.
    void answerAttributesBy(std::map<std::string, std::pair<int, std::string>> byArn) {
        // The map moves into the closure, since the handler runs long after this helper has
        // returned. The lambda is not mutable, so the map is const and overlapping calls only read
        // it.
        transport_->setHandler([byArn = std::move(byArn)](const RecordedRequest& request) -> aws::HttpResponse {
            // at() throws for an ARN the test did not list, so a read of an unexpected topic is
            // not answered with some default.
            const auto& [status, name] = byArn.at(request.form("TopicArn"));
            return {status, {{"Content-Type", "text/xml"}}, fixture("sns/" + name)};
        });
    }
    // One complete listing page. It carries no NextToken, so the service goes straight on to the
    // attribute reads after it.
    static std::string topicList(const std::vector<std::string>& arns) {
        std::string members;
        for (const std::string& arn : arns) members += "<member><TopicArn>" + arn + "</TopicArn></member>";
        return answer("ListTopics", "<Topics>" + members + "</Topics>");
    }

    // The result of configure() is kept in bound_ because a reference to what it points at is
    // returned. Each call assigns bound_ again, so a test that keeps the reference for several
    // operations takes it once and reuses it.
    const SNSService& configured() {
        bound_ = service_.configure("work", "eu-west-1");
        return *bound_;
    }

    // Turns the outcome of a call into text that can be compared: the service's error code, or "no
    // error" when nothing was thrown. Only AwsServiceError is caught. Another exception type
    // leaves the helper and fails the test under its own message.
    template <typename Call>
    std::string errorCodeOf(Call call) {
        try {
            call();
        } catch (const AwsServiceError& e) {
            return e.code();
        }
        return "no error";
    }
};

TEST_F(SNSServiceTest, EveryOperationNeedsAClient) {
    // The list is written by hand, so a new operation is covered only once it is added here. The
    // arguments are placeholders, as each call is expected to fail for want of a configuration.
    const std::vector<std::function<void(const SNSService&)>> calls = {
        [](const SNSService& s) { s.listTopics(); },
        [](const SNSService& s) { s.listSubscriptions(); },
        [](const SNSService& s) { s.listSubscriptionsByTopic("t"); },
        [](const SNSService& s) { s.subscribe("t", "email", "a@b.c"); },
        [](const SNSService& s) { s.unsubscribe("s"); },
        [](const SNSService& s) { s.createTopic("n", false, std::nullopt, false); },
        [](const SNSService& s) { s.deleteTopic("t"); },
        [](const SNSService& s) { s.listTagsForResource("t"); },
        [](const SNSService& s) { s.tagResource("t", {{"k", "v"}}); },
        [](const SNSService& s) { s.untagResource("t", {"k"}); },
        [](const SNSService& s) { s.publish("t", "m", std::nullopt, std::nullopt, std::nullopt); },
    };
    for (const auto& call : calls) {
        expectNotConfigured(call, SNSServiceError::notConfigured(),
                            "SNS service is not configured. Please select a profile and region.");
    }
}

TEST_F(SNSServiceTest, TopicsFollowNextTokenThenReadEachTopicsAttributes) {
    respondWith("ListTopics-page1.xml");
    respondWith("ListTopics-page2.xml");
    // In the order the two pages list them. The checks on topics[0] to topics[2] below depend on
    // that order, while the attribute requests may arrive in another one.
    const std::vector<std::string> arns = {"arn:aws:sns:eu-west-1:123456789012:orders",
                                           "arn:aws:sns:eu-west-1:123456789012:events.fifo",
                                           "arn:aws:sns:eu-west-1:123456789012:alerts"};
    answerAttributesBy({{arns[0], {200, "GetTopicAttributes-orders.xml"}},
                        {arns[1], {200, "GetTopicAttributes-events.xml"}},
                        {arns[2], {200, "GetTopicAttributes-none.xml"}}});
    const auto topics = configured().listTopics();

    const auto requests = transport_->requests();
    // Two listing pages plus one attribute read for each of the three topics.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].host(), "sns.eu-west-1.amazonaws.com");
    EXPECT_EQ(formOf(requests[0]), withAction("ListTopics", {}));
    EXPECT_EQ(formOf(requests[1]), withAction("ListTopics", {{"NextToken", "page-2"}}));
    // The reads overlap, so their positions among the requests are not fixed. Collecting the ARNs
    // in a set removes the order, and three different ARNs from exactly three requests mean that
    // no topic was read twice.
    std::set<std::string> asked;
    for (size_t i = 2; i < requests.size(); ++i) {
        // The expected ARN is taken from the request itself, so this line checks the rest of the
        // form: nothing but Action, Version and TopicArn is sent. Whether the ARNs are the right
        // ones is settled by the set comparison after the loop.
        EXPECT_EQ(formOf(requests[i]), withAction("GetTopicAttributes", {{"TopicArn", requests[i].form("TopicArn")}}));
        asked.insert(requests[i].form("TopicArn"));
    }
    EXPECT_EQ(asked, std::set<std::string>(arns.begin(), arns.end())) << "one attribute read per topic";

    ASSERT_EQ(topics.size(), 3u) << "the listed entry without an ARN is skipped";
    const SNSTopic& orders = topics[0];
    // The name is the last part of the ARN: "arn:aws:sns:eu-west-1:123456789012:orders" gives
    // "orders".
    EXPECT_EQ(orders.topicName, "orders");
    EXPECT_EQ(orders.displayName, "Order events");
    EXPECT_EQ(orders.owner, "123456789012");
    EXPECT_EQ(orders.subscriptionsConfirmed, 1234);
    EXPECT_EQ(orders.subscriptionsPending, 7);
    EXPECT_EQ(orders.subscriptionsDeleted, 0) << "\" 12\" is no count";
    EXPECT_FALSE(orders.isFifo);
    EXPECT_EQ(orders.policy, R"({"Version":"2008-10-17"})");
    EXPECT_EQ(orders.effectiveDeliveryPolicy, R"({"http":{}})");

    const SNSTopic& events = topics[1];
    EXPECT_EQ(events.topicName, "events.fifo");
    EXPECT_EQ(events.displayName, "events.fifo") << "an empty DisplayName falls back to the name";
    EXPECT_EQ(events.owner, "") << "a present empty Owner stays empty";
    EXPECT_TRUE(events.isFifo);
    EXPECT_FALSE(events.contentBasedDeduplication) << "only exactly \"true\" is true";
    // A negative number is still read as a count. Only text that does not parse as a whole, or
    // does not fit, becomes 0.
    EXPECT_EQ(events.subscriptionsConfirmed, -3);
    EXPECT_EQ(events.subscriptionsPending, 0) << "beyond 64 bits";
    EXPECT_EQ(events.policy, "-");

    const SNSTopic& alerts = topics[2];
    // The fallbacks differ by field: the display name takes the topic's name, while the owner and
    // the policies show "-".
    EXPECT_EQ(alerts.displayName, "alerts");
    EXPECT_EQ(alerts.owner, "-");
    EXPECT_EQ(alerts.effectiveDeliveryPolicy, "-");
}

TEST_F(SNSServiceTest, NoTopicsAsksForNoAttributes) {
    transport_->respond(200, answer("ListTopics", "<Topics/>"));
    EXPECT_TRUE(configured().listTopics().empty());
    // The listing request alone. An empty list must not lead to any attribute read.
    EXPECT_EQ(transport_->requestCount(), 1u);
}

TEST_F(SNSServiceTest, OneUnreadableTopicIsLeftOutSilently) {
    // The failing topic is listed first, so the test also shows that a refusal at the start does
    // not stop the topic after it from being returned.
    transport_->respond(200, topicList({"arn:aws:sns:eu-west-1:1:gone", "arn:aws:sns:eu-west-1:1:kept"}));
    answerAttributesBy({{"arn:aws:sns:eu-west-1:1:gone", {404, "error-NotFound.xml"}},
                        {"arn:aws:sns:eu-west-1:1:kept", {200, "GetTopicAttributes-none.xml"}}});
    const auto topics = configured().listTopics();
    ASSERT_EQ(topics.size(), 1u);
    EXPECT_EQ(topics[0].topicName, "kept");
}

TEST_F(SNSServiceTest, WhenEveryTopicIsUnreadableTheFirstRefusalIsTheOutcome) {
    transport_->respond(200, topicList({"arn:aws:sns:eu-west-1:1:a", "arn:aws:sns:eu-west-1:1:b"}));
    // The two topics fail with different codes, so the result tells which refusal was reported. An
    // error is expected here rather than an empty list, which would look the same as an account
    // without topics.
    answerAttributesBy({{"arn:aws:sns:eu-west-1:1:a", {403, "error-AuthorizationError.xml"}},
                        {"arn:aws:sns:eu-west-1:1:b", {404, "error-NotFound.xml"}}});
    EXPECT_EQ(errorCodeOf([&] { configured().listTopics(); }), "AuthorizationError")
        << "the first topic's refusal, in the listing's order, whichever answer came first";
    // One listing plus two attribute reads.
    EXPECT_EQ(transport_->requestCount(), 3u) << "every topic is still tried";
}

// 40 topics: the attribute reads overlap, never more than the limit at once, and the topics keep
// the listing's order whatever order the answers come in.
TEST_F(SNSServiceTest, AttributesAreReadAFewAtATimeInTheListingsOrder) {
    std::vector<std::string> arns;
    for (int i = 0; i < 40; ++i) arns.push_back("arn:aws:sns:eu-west-1:1:topic-" + std::to_string(i));
    // The listing answer is queued and used up by the first request, so only attribute reads reach
    // the handler and pass through the gate.
    transport_->respond(200, topicList(arns));
    test::InFlightGate gate(SNSService::kAttributeReadsAtOnce);
    // The handler borrows the gate by reference, so the listing has to finish while this test body
    // is still running.
    transport_->setHandler([&](const RecordedRequest&) {
        return gate.pass([&]() -> aws::HttpResponse {
            // The answer names no topic. The ARNs compared at the end can therefore only come from
            // the listing.
            return {200, {{"Content-Type", "text/xml"}}, answer("GetTopicAttributes", "<Attributes/>")};
        });
    });
    const auto topics = configured().listTopics();
    EXPECT_EQ(transport_->requestCount(), 41u);
    // Equality, not just an upper bound: reading one topic after another would fail here as much
    // as exceeding the limit would.
    EXPECT_EQ(gate.mostAtOnce(), SNSService::kAttributeReadsAtOnce);
    ASSERT_EQ(topics.size(), arns.size());
    for (size_t i = 0; i < arns.size(); ++i) EXPECT_EQ(topics[i].topicArn, arns[i]);
}

TEST_F(SNSServiceTest, AFailingSecondPageLeavesNothing) {
    respondWith("ListTopics-page1.xml");
    // The first page arrived intact, yet its topics are not returned as a partial list. The error
    // of the second page is the outcome of the whole call.
    respondWith("error-AuthorizationError.xml", 403);
    EXPECT_EQ(errorCodeOf([&] { configured().listTopics(); }), "AuthorizationError");
    EXPECT_EQ(transport_->requestCount(), 2u) << "no attributes are read for a listing that failed";
}

TEST_F(SNSServiceTest, SubscriptionsFollowNextTokenWithTheirDefaults) {
    respondWith("ListSubscriptions-page1.xml");
    respondWith("ListSubscriptions-page2.xml");
    const auto subscriptions = configured().listSubscriptions();
    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(formOf(requests[0]), withAction("ListSubscriptions", {}));
    EXPECT_EQ(formOf(requests[1]), withAction("ListSubscriptions", {{"NextToken", "subs-2"}}));
    // Both pages together. The checks by index below rely on the entries keeping the order in
    // which the pages gave them.
    ASSERT_EQ(subscriptions.size(), 3u);
    EXPECT_EQ(subscriptions[0].protocol, "sqs");
    EXPECT_EQ(subscriptions[0].endpoint, "arn:aws:sqs:eu-west-1:123456789012:order-queue");
    EXPECT_EQ(subscriptions[1].subscriptionArn, "PendingConfirmation");
    EXPECT_TRUE(subscriptions[1].isPendingConfirmation());
    const SNSSubscription& bare = subscriptions[2];
    // A subscription without an ARN gets "unknown" while a missing endpoint or owner becomes an
    // empty string, so callers can't test all of these fields in the same way.
    EXPECT_EQ(bare.subscriptionArn, "unknown");
    EXPECT_EQ(bare.endpoint, "");
    EXPECT_EQ(bare.owner, "");
    EXPECT_EQ(bare.topicArn, "arn:aws:sns:eu-west-1:123456789012:alerts");
}

TEST_F(SNSServiceTest, ATopicsSubscriptionsNameTheTopicOnEveryPage) {
    transport_->respond(200, answer("ListSubscriptionsByTopic",
                                    "<Subscriptions><member><Protocol>sqs</Protocol><SubscriptionArn>arn:s:1"
                                    "</SubscriptionArn></member></Subscriptions><NextToken>subs-2</NextToken>"));
    transport_->respond(200, answer("ListSubscriptionsByTopic",
                                    "<Subscriptions><member><Protocol>email</Protocol></member></Subscriptions>"));
    const auto subscriptions = configured().listSubscriptionsByTopic("arn:aws:sns:eu-west-1:1:orders");
    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    // A continued page needs the topic again next to the token. TopicArn stands before NextToken
    // because the form comparison is ordered.
    EXPECT_EQ(formOf(requests[1]), withAction("ListSubscriptionsByTopic", {{"TopicArn", "arn:aws:sns:eu-west-1:1:orders"},
                                                                           {"NextToken", "subs-2"}}));
    EXPECT_EQ(subscriptions.size(), 2u);
}

TEST_F(SNSServiceTest, SubscribeAsksForNoArnAndSaysPendingWhenNoneCame) {
    transport_->respond(200, answer("Subscribe", "<SubscriptionArn>arn:aws:sns:eu-west-1:1:t:abc</SubscriptionArn>"));
    respondEmpty("Subscribe");
    const SNSService& sns = configured();
    EXPECT_EQ(sns.subscribe("arn:aws:sns:eu-west-1:1:t", "sqs", "arn:aws:sqs:eu-west-1:1:q"),
              "arn:aws:sns:eu-west-1:1:t:abc");
    // This text is made by subscribe() when the answer has no ARN. It is not the
    // "PendingConfirmation" that the subscription listing carries in its ARN field and that
    // isPendingConfirmation() recognises.
    EXPECT_EQ(sns.subscribe("arn:aws:sns:eu-west-1:1:t", "email", "a@example.com"), "pending confirmation");
    EXPECT_EQ(formOf(transport_->requests()[1]), withAction("Subscribe", {{"TopicArn", "arn:aws:sns:eu-west-1:1:t"},
                                                                          {"Protocol", "email"},
                                                                          {"Endpoint", "a@example.com"},
                                                                          {"ReturnSubscriptionArn", "false"}}));
}

TEST_F(SNSServiceTest, PublishSendsOnlyWhatWasGivenAndSaysUnknownWithoutAnId) {
    transport_->respond(200, answer("Publish", "<MessageId>m-1</MessageId><SequenceNumber>1</SequenceNumber>"));
    respondEmpty("Publish");
    const SNSService& sns = configured();
    // The line breaks around the body and the spaces around the subject must arrive as given, so
    // nothing may be trimmed on the way out.
    EXPECT_EQ(sns.publish("arn:t.fifo", "\n body \n", std::string(" Hi "), std::string("g1"), std::string("d1")), "m-1");
    EXPECT_EQ(sns.publish("arn:t", "body", std::nullopt, std::nullopt, std::nullopt), "unknown");
    const auto requests = transport_->requests();
    EXPECT_EQ(formOf(requests[0]), withAction("Publish", {{"TopicArn", "arn:t.fifo"},
                                                          {"Message", "\n body \n"},
                                                          {"Subject", " Hi "},
                                                          {"MessageGroupId", "g1"},
                                                          {"MessageDeduplicationId", "d1"}}));
    // The exact comparison shows that an absent option leaves its field out altogether instead of
    // sending it empty.
    EXPECT_EQ(formOf(requests[1]), withAction("Publish", {{"TopicArn", "arn:t"}, {"Message", "body"}}));
}

TEST_F(SNSServiceTest, CreateTopicNamesAndAttributes) {
    // One createTopic call and the form fields it must produce after Action and Version.
    struct Case {
        std::string name;
        bool fifo;
        std::optional<std::string> displayName;
        bool deduplication;
        Form members;
    };
    // Attribute entries are numbered from 1 without gaps, so the numbers depend on what is
    // present. "jobs" without a display name has FifoTopic as entry 1, while "jobs.fifo" with
    // "Jobs" has DisplayName as entry 1 and FifoTopic as entry 2. The suffix test is
    // case-sensitive, which turns "X.FIFO" into "X.FIFO.fifo". An empty display name counts as
    // none.
    const std::vector<Case> cases = {
        {"jobs", true, std::nullopt, false,
         {{"Name", "jobs.fifo"},
          {"Attributes.entry.1.key", "FifoTopic"},
          {"Attributes.entry.1.value", "true"},
          {"Attributes.entry.2.key", "ContentBasedDeduplication"},
          {"Attributes.entry.2.value", "false"}}},
        {"jobs.fifo", true, std::string("Jobs"), true,
         {{"Name", "jobs.fifo"},
          {"Attributes.entry.1.key", "DisplayName"},
          {"Attributes.entry.1.value", "Jobs"},
          {"Attributes.entry.2.key", "FifoTopic"},
          {"Attributes.entry.2.value", "true"},
          {"Attributes.entry.3.key", "ContentBasedDeduplication"},
          {"Attributes.entry.3.value", "true"}}},
        {"X.FIFO", true, std::nullopt, false,
         {{"Name", "X.FIFO.fifo"},
          {"Attributes.entry.1.key", "FifoTopic"},
          {"Attributes.entry.1.value", "true"},
          {"Attributes.entry.2.key", "ContentBasedDeduplication"},
          {"Attributes.entry.2.value", "false"}}},
        // A standard topic ignores the deduplication choice and never gets the suffix.
        {"plain.fifo", false, std::string(""), true, {{"Name", "plain.fifo"}}},
        {"news", false, std::string("News"), false,
         {{"Name", "news"}, {"Attributes.entry.1.key", "DisplayName"}, {"Attributes.entry.1.value", "News"}}},
    };
    for (const Case& c : cases) {
        transport_->clearRequests();
        transport_->respond(200, answer("CreateTopic", "<TopicArn>arn:new</TopicArn>"));
        EXPECT_EQ(configured().createTopic(c.name, c.fifo, c.displayName, c.deduplication), "arn:new");
        EXPECT_EQ(formOf(transport_->lastRequest()), withAction("CreateTopic", c.members)) << c.name;
    }
    respondEmpty("CreateTopic");
    // A missing ARN gives an empty string rather than an error, so a caller that needs the ARN has
    // to check for it.
    EXPECT_EQ(configured().createTopic("x", false, std::nullopt, false), "") << "an answer without an ARN";
}

TEST_F(SNSServiceTest, TagsSkipKeylessEntriesAndTheLaterKeyWins) {
    respondWith("ListTagsForResource.xml");
    respondEmpty("ListTagsForResource");
    const SNSService& sns = configured();
    // A tag with an empty value is kept, in contrast to an entry without a key. The second call
    // below gets an answer with no tag list at all and must give an empty map.
    EXPECT_EQ(sns.listTagsForResource("arn:t"), (TagMap{{"empty", ""}, {"team", "billing"}}));
    EXPECT_TRUE(sns.listTagsForResource("arn:t").empty());
    EXPECT_EQ(formOf(transport_->requests()[0]), withAction("ListTagsForResource", {{"ResourceArn", "arn:t"}}));
}

TEST_F(SNSServiceTest, TagChangesNameOneKeyAtATime) {
    // The answers are used in the order they are queued, so these four lines must follow the order
    // of the four calls below.
    respondEmpty("TagResource");
    respondEmpty("UntagResource");
    respondEmpty("DeleteTopic");
    respondEmpty("Unsubscribe");
    const SNSService& sns = configured();
    // The ampersand separates fields in a form body. Sent unencoded, it would cut the value off
    // after "prod ", and the decoded form would no longer match.
    sns.tagResource("arn:t", {{"env", "prod & test"}});
    sns.untagResource("arn:t", {"env"});
    sns.deleteTopic("arn:t");
    sns.unsubscribe("arn:t:sub");
    const auto requests = transport_->requests();
    EXPECT_EQ(formOf(requests[0]), withAction("TagResource", {{"ResourceArn", "arn:t"},
                                                              {"Tags.member.1.Key", "env"},
                                                              {"Tags.member.1.Value", "prod & test"}}));
    // Keys to remove are a plain numbered list, TagKeys.member.1, whereas tags to add need a Key
    // and a Value under each number.
    EXPECT_EQ(formOf(requests[1]), withAction("UntagResource", {{"ResourceArn", "arn:t"}, {"TagKeys.member.1", "env"}}));
    EXPECT_EQ(formOf(requests[2]), withAction("DeleteTopic", {{"TopicArn", "arn:t"}}));
    EXPECT_EQ(formOf(requests[3]), withAction("Unsubscribe", {{"SubscriptionArn", "arn:t:sub"}}));
}

}  // namespace
}  // namespace pelko

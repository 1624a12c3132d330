// SQSService against recorded json 1.0 answers: the requests it sends (members, target, endpoint),
// the queues and messages it maps, the listing's paging and its attribute failures, and a receive
// whose answer comes later than the client's usual stall bound.

#include "Pelko/services/SQSService.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ClientReadTimeout.h"
#include "Pelko/services/CancellationToken.h"
#include "Pelko/services/Pagination.h"
#include "support/FakeTransport.h"
#include "support/InFlightGate.h"
#include "support/ProfileServiceTest.h"
#include "support/StubHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>

namespace pelko {
namespace {

using aws::AwsServiceError;
using nlohmann::json;
using test::fixture;
using test::RecordedRequest;
using namespace std::chrono_literals;

// Checks SQSService's JSON calls, mostly over a fake transport and in the last test over real HTTP
// to a local stub server. Queued answers are used first, in order, and a handler takes the
// requests after them, so listing pages are queued while the overlapping attribute reads are
// answered by queue URL. A handler stays set until it is replaced, which is why some tests clear
// it with setHandler({}) before the next step. expectCall() compares a whole request, so an extra
// member fails as surely as a missing one. The cancellation tests share one token between the
// handler, which trips it, and the scope around the call.
const std::string kOrders = "https://sqs.eu-west-1.amazonaws.com/123456789012/orders";
const std::string kPayments = "https://sqs.eu-west-1.amazonaws.com/123456789012/payments.fifo";
const std::string kAudit = "https://sqs.eu-west-1.amazonaws.com/123456789012/audit";

// Holds the profile, the canned answers and the request checks that the tests share. The service
// is bound only when a test calls configured(), so the test for the missing configuration can run
// without it.
class SQSServiceTest : public test::ProfileServiceTest<SQSService> {
protected:
    void SetUp() override {
        ProfileServiceTest::SetUp();
        writeProfile("work", "AKIDSQS");
    }

    // The headers are taken by value so that the content type can be added to whatever the test
    // passes, for instance an x-amzn-query-error header.
    void respondWith(const std::string& name, int status = 200, aws::HttpHeaders headers = {}) {
        headers.emplace_back("Content-Type", "application/x-amz-json-1.0");
        transport_->respond(status, fixture("sqs/" + name), headers);
    }
    // An empty JSON object is the whole answer of operations that return nothing. For the others
    // it stands for an answer in which the expected member is absent.
    void respondEmpty() { transport_->respond(200, "{}", {{"Content-Type", "application/x-amz-json-1.0"}}); }

    // The result of configure() is stored in bound_ because the returned reference points into it.
    // A later call assigns bound_ again.
    const SQSService& configured() {
        bound_ = service_.configure("work", "eu-west-1");
        return *bound_;
    }

    // Compares the parts that make up a call. The bodies are compared as parsed JSON, so the order
    // of members does not matter, but an additional or absent member does. These are EXPECT
    // checks, so one failing call reports each part that differs.
    static void expectCall(const RecordedRequest& request, const std::string& operation, const json& body) {
        EXPECT_EQ(request.host(), "sqs.eu-west-1.amazonaws.com");
        EXPECT_EQ(request.header("X-Amz-Target"), "AmazonSQS." + operation);
        EXPECT_EQ(request.header("Content-Type"), "application/x-amz-json-1.0");
        EXPECT_EQ(request.json(), body) << "body of " << operation;
    }
    // Attribute reads go out several at once, so each is answered by the queue it names (status,
    // fixture and error header), not by its place in a queue.
    struct Answer {
        int status;
        std::string name;
        // Left empty, no x-amzn-query-error header is sent. Otherwise it holds the header's value
        // in the form "code;type".
        std::string queryError;
    };
    void answerAttributesBy(std::map<std::string, Answer> byUrl) {
        transport_->setHandler([byUrl = std::move(byUrl)](const RecordedRequest& request) -> aws::HttpResponse {
            // A request without a QueueUrl is looked up as an empty string. at() then throws, as
            // it does for a queue the test did not list, so an unexpected request is not quietly
            // answered.
            const Answer& a = byUrl.at(request.json().value("QueueUrl", ""));
            aws::HttpHeaders headers = {{"Content-Type", "application/x-amz-json-1.0"}};
            if (!a.queryError.empty()) headers.emplace_back("x-amzn-query-error", a.queryError);
            return {a.status, headers, fixture("sqs/" + a.name)};
        });
    }
    static json attributesRequest(const std::string& url) {
        // Braces around a single string make a JSON array, so the expected member is ["All"] and
        // not the bare string.
        return json{{"QueueUrl", url}, {"AttributeNames", {"All"}}};
    }
};

TEST_F(SQSServiceTest, EveryOperationNeedsAClient) {
    // Both the error and its text are the same for the whole service, so one pair serves the calls
    // below. A new operation has to be added to this list by hand.
    const char* text = "SQS service is not configured. Please select a profile and region.";
    const auto error = SQSServiceError::notConfigured();
    expectNotConfigured([](const SQSService& s) { s.listQueues(); }, error, text);
    expectNotConfigured([](const SQSService& s) { s.receiveMessage(kOrders, 10, 0); }, error, text);
    expectNotConfigured([](const SQSService& s) { s.createQueue("q", false, {}); }, error, text);
    expectNotConfigured([](const SQSService& s) { s.purgeQueue(kOrders); }, error, text);
    expectNotConfigured([](const SQSService& s) { s.deleteQueue(kOrders); }, error, text);
    expectNotConfigured([](const SQSService& s) { s.setQueueAttributes(kOrders, {}); }, error, text);
    expectNotConfigured([](const SQSService& s) { s.listQueueTags(kOrders); }, error, text);
    expectNotConfigured([](const SQSService& s) { s.tagQueue(kOrders, {{"a", "b"}}); }, error, text);
    expectNotConfigured([](const SQSService& s) { s.untagQueue(kOrders, {"a"}); }, error, text);
    expectNotConfigured([](const SQSService& s) { s.sendMessage(kOrders, "hi", {}, {}, {}); }, error, text);
}

TEST_F(SQSServiceTest, ListQueuesReadsEveryPageThenEachQueuesAttributes) {
    respondWith("ListQueues-page1.json");
    respondWith("ListQueues-page2.json");
    answerAttributesBy({{kOrders, {200, "GetQueueAttributes-orders.json", ""}},
                        {kPayments, {200, "GetQueueAttributes-fifo.json", ""}},
                        {kAudit, {200, "GetQueueAttributes-empty.json", ""}}});

    const auto queues = configured().listQueues();

    const auto requests = transport_->requests();
    // Two pages of the listing and one attribute read for each of the three queues.
    ASSERT_EQ(requests.size(), 5u);
    // MaxResults: without it SQS sends no NextToken and the list ends at 1,000 queues.
    expectCall(requests[0], "ListQueues", json{{"MaxResults", 1000}});
    // The page size is repeated with the token, so a continued page asks for as many queues as the
    // first.
    expectCall(requests[1], "ListQueues", json{{"MaxResults", 1000}, {"NextToken", "cGFnZS0y"}});
    // The reads overlap and may be recorded in any order, so the URLs are gathered in a set. With
    // three reads in total, three different URLs mean one read each.
    std::set<std::string> asked;
    for (size_t i = 2; i < requests.size(); ++i) {
        const std::string url = requests[i].json().value("QueueUrl", "");
        expectCall(requests[i], "GetQueueAttributes", attributesRequest(url));
        asked.insert(url);
    }
    EXPECT_EQ(asked, (std::set<std::string>{kOrders, kPayments, kAudit})) << "one attribute read per queue";

    // The results do keep the listing's order, unlike the requests, so they can be checked by
    // index.
    ASSERT_EQ(queues.size(), 3u);
    const SQSQueue& orders = queues[0];
    EXPECT_EQ(orders.queueName, "orders");
    EXPECT_EQ(orders.queueArn, "arn:aws:sqs:eu-west-1:123456789012:orders");
    EXPECT_EQ(orders.approximateMessageCount, 1234);
    EXPECT_EQ(orders.approximateMessagesNotVisible, 7);
    EXPECT_EQ(orders.approximateMessagesDelayed, 2);
    EXPECT_EQ(orders.visibilityTimeout, 45);
    EXPECT_EQ(orders.maximumMessageSize, 1536);
    // 1536 bytes are one and a half times 1024, and the text keeps only the whole kilobytes.
    EXPECT_EQ(orders.maximumMessageSizeText(), "1 KB");
    EXPECT_EQ(orders.retentionPeriodText(), "23 hours");
    EXPECT_EQ(orders.delaySeconds, 5);
    EXPECT_FALSE(orders.isFifo);
    // The policy stays the JSON text it arrived as and is not parsed into fields.
    EXPECT_EQ(orders.redrivePolicy,
              R"({"deadLetterTargetArn":"arn:aws:sqs:eu-west-1:123456789012:orders-dlq","maxReceiveCount":5})");
    ASSERT_TRUE(orders.createdTimestamp);
    // The creation time is compared in whole seconds since the epoch.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(orders.createdTimestamp->time_since_epoch()).count(),
              1767225600);

    EXPECT_EQ(queues[1].queueName, "payments.fifo");
    EXPECT_TRUE(queues[1].isFifo);
    EXPECT_FALSE(queues[1].contentBasedDeduplication);
    EXPECT_EQ(queues[2].queueName, "audit");
    EXPECT_EQ(queues[2].queueArn, "-") << "an answer without Attributes gives the defaults";
    // The default visibility timeout is 30 and not 0, so a value shown here does not prove that
    // the service sent one.
    EXPECT_EQ(queues[2].visibilityTimeout, 30);
}

TEST_F(SQSServiceTest, AttributeFailures) {
    // The raw strings supply the quotes and commas around the URLs, giving
    // {"QueueUrls":["first","second"]}. The order matters below, as the first refusal means the
    // first in this list.
    const std::string twoQueues = R"({"QueueUrls":[")" + kOrders + R"(",")" + kAudit + R"("]})";
    const aws::HttpHeaders jsonType = {{"Content-Type", "application/x-amz-json-1.0"}};

    // One of two deleted since the listing: the other still shows.
    transport_->respond(200, twoQueues, jsonType);
    answerAttributesBy({{kOrders, {400, "error-QueueDoesNotExist.json", "AWS.SimpleQueueService.NonExistentQueue;Sender"}},
                        {kAudit, {200, "GetQueueAttributes-empty.json", ""}}});
    auto queues = configured().listQueues();
    ASSERT_EQ(queues.size(), 1u);
    EXPECT_EQ(queues[0].queueUrl, kAudit);

    // Every one refused: the listing fails with the first refusal, so access denial shows as such.
    transport_->respond(200, twoQueues, jsonType);
    // The two refusals have different codes, so the code that is caught tells which queue's
    // failure was passed on. The second one comes without the error header.
    answerAttributesBy({{kOrders, {403, "error-AccessDenied.json", "AccessDenied;Sender"}},
                        {kAudit, {400, "error-QueueDoesNotExist.json", ""}}});
    try {
        configured().listQueues();
        // Reached only if the listing returned normally. Without this line a swallowed failure
        // would let the test pass.
        ADD_FAILURE() << "expected the first attribute failure";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "AccessDenied");
    }

    // No queues at all: one request, nothing else asked.
    transport_->setHandler({});
    transport_->clearRequests();
    respondEmpty();
    EXPECT_TRUE(configured().listQueues().empty());
    EXPECT_EQ(transport_->requestCount(), 1u);
}

// 30 queues: the attribute reads overlap, never more than the limit at once, and the queues keep
// the listing's order whatever order the answers come in.
TEST_F(SQSServiceTest, AttributesAreReadAFewAtATimeInTheListingsOrder) {
    json urls = json::array();
    for (int i = 0; i < 30; ++i) urls.push_back(kOrders + "-" + std::to_string(i));
    transport_->respond(200, json{{"QueueUrls", urls}}.dump(), {{"Content-Type", "application/x-amz-json-1.0"}});
    // The queued listing answer goes to the first request, so the gate sees only attribute reads.
    test::InFlightGate gate(SQSService::kAttributeReadsAtOnce);
    transport_->setHandler([&](const RecordedRequest&) {
        return gate.pass([]() -> aws::HttpResponse { return {200, {{"Content-Type", "application/x-amz-json-1.0"}}, "{}"}; });
    });
    const auto queues = configured().listQueues();
    EXPECT_EQ(transport_->requestCount(), 31u);
    // Demands that the limit is reached as well as kept. Reads made one after another would fail
    // this check.
    EXPECT_EQ(gate.mostAtOnce(), SQSService::kAttributeReadsAtOnce);
    ASSERT_EQ(queues.size(), urls.size());
    // The answers hold no URL at all, so each URL here was carried over from the listing.
    for (size_t i = 0; i < queues.size(); ++i) EXPECT_EQ(queues[i].queueUrl, urls[i].get<std::string>());
}

// A stand-in whose paging never ends: every ListQueues page names a next token never sent before.
// The listing stops at its bound with an error that says so, instead of asking for ever.
TEST_F(SQSServiceTest, AListingWhoseTokensNeverEndStopsAtItsBound) {
    // One kind of endless listing: how full its pages are, which bound must stop it, after how
    // many requests, and with what message.
    struct Case {
        const char* name;
        size_t urlsPerPage;
        PaginationError::Reason reason;
        size_t requests;
        const char* text;
    };
    // The page bound counts requests: the 10,000th is the last one sent. The entry bound is
    // passed, not merely reached: 500 pages of 1,000 make exactly 500,000 entries, which is still
    // allowed, and page 501 brings 501,000, hence 501 requests.
    const Case cases[] = {
        {"empty pages", 0, PaginationError::Reason::tooManyPages, 10'000,
         "The service kept sending more pages of ListQueues. The list was stopped after 10,000 pages, more than "
         "the app loads for one list."},
        {"full pages", 1000, PaginationError::Reason::tooManyEntries, 501,
         "The service sent more than 500,000 entries of ListQueues. The list was stopped there, as the app loads "
         "no more for one list."},
    };
    for (const Case& c : cases) {
        std::string urls;
        // Joins the quoted URLs with commas, starting each one after the first with a comma. With
        // no URLs per page the text stays empty and the page carries an empty array.
        for (size_t i = 0; i < c.urlsPerPage; ++i) urls += (i ? ",\"" : "\"") + kOrders + "-" + std::to_string(i) + "\"";
        std::atomic<int> pages{0};
        transport_->clearRequests();
        transport_->setHandler([&](const RecordedRequest& request) -> aws::HttpResponse {
            // A listing that hits its bound must end there. If the service went on to read
            // attributes of the queues it had gathered, this would throw and the request count
            // would be off.
            if (request.operation() != "ListQueues") throw std::logic_error("asked " + request.operation());
            // The running number makes each token new, so the listing can't end because a token
            // repeats. Only the bounds are left to stop it.
            const std::string token = "page-" + std::to_string(++pages);
            return {200, {{"Content-Type", "application/x-amz-json-1.0"}},
                    R"({"QueueUrls":[)" + urls + R"(],"NextToken":")" + token + R"("})"};
        });
        try {
            configured().listQueues();
            ADD_FAILURE() << c.name << ": expected the listing's bound";
        } catch (const PaginationError& e) {
            EXPECT_EQ(e.reason(), c.reason) << c.name;
            // The full wording is compared, including the operation's name and the grouped digits,
            // so a change of the message has to be made here as well.
            EXPECT_STREQ(e.what(), c.text) << c.name;
        }
        EXPECT_EQ(transport_->requestCount(), c.requests) << c.name;
    }
}

// The work of a load the user left: cancelled before it starts, it sends nothing; cancelled while
// its pages come, it sends no further request, neither a page nor a queue's attributes.
TEST_F(SQSServiceTest, ACancelledListingStopsAtItsNextRequest) {
    const aws::HttpHeaders jsonType = {{"Content-Type", "application/x-amz-json-1.0"}};
    CancellationToken cancel;
    std::atomic<int> pages{0};
    transport_->setHandler([&](const RecordedRequest& request) -> aws::HttpResponse {
        // The operation is tested first, so only listing pages are counted. The third page trips
        // the token while its own request is being answered, and the answer still arrives complete
        // with a next token, so only the cancellation keeps a fourth request from going out.
        if (request.operation() == "ListQueues" && ++pages == 3) cancel.cancel();  // the user switched away
        return {200, jsonType,
                R"({"QueueUrls":[")" + kOrders + std::to_string(pages) + R"("],"NextToken":"t)" + std::to_string(pages) + R"("})"};
    });
    const SQSService& sqs = configured();
    {
        // The token is not an argument of the call. It applies to what runs while this scope is
        // open, and the braces end the scope before the checks that follow.
        CancellationScope scope(cancel);
        EXPECT_THROW(sqs.listQueues(), OperationCancelled);
    }
    EXPECT_EQ(transport_->requestCount(), 3u) << "requests after the cancellation";

    // Once cancelled, nothing at all; outside the scope the same service works on.
    transport_->clearRequests();
    {
        // The token is still cancelled from before, so the call must fail ahead of its first
        // request. receiveMessage() is used to show that cancellation is not limited to listings.
        CancellationScope scope(cancel);
        EXPECT_THROW(sqs.receiveMessage(kOrders, 1, 0), OperationCancelled);
    }
    EXPECT_EQ(transport_->requestCount(), 0u);
    // The handler would go on naming a next token on each page. With it removed, the queued empty
    // answer ends the listing after one request.
    transport_->setHandler({});
    respondEmpty();
    EXPECT_TRUE(sqs.listQueues().empty());
}

// Given up on while the attribute reads run: the reads on every thread stop at their next request.
TEST_F(SQSServiceTest, ACancelledListingStopsItsAttributeReadsOnEveryThread) {
    json urls = json::array();
    for (int i = 0; i < 60; ++i) urls.push_back(kOrders + "-" + std::to_string(i));
    transport_->respond(200, json{{"QueueUrls", urls}}.dump(), {{"Content-Type", "application/x-amz-json-1.0"}});
    CancellationToken cancel;
    // The handler runs on several reading threads, so the counter is atomic, and exactly one of
    // them sees the value 5 and cancels.
    std::atomic<int> reads{0};
    transport_->setHandler([&](const RecordedRequest&) -> aws::HttpResponse {
        if (++reads == 5) cancel.cancel();
        return {200, {{"Content-Type", "application/x-amz-json-1.0"}}, "{}"};
    });
    const SQSService& sqs = configured();
    {
        // The scope is opened on the calling thread only, yet the reads on the other threads have
        // to notice the token as well.
        CancellationScope scope(cancel);
        EXPECT_THROW(sqs.listQueues(), OperationCancelled);
    }
    // Only reads already past their check when the load was given up on still went out.
    EXPECT_LE(transport_->requestCount(), 1 + 5 + SQSService::kAttributeReadsAtOnce);
}

TEST_F(SQSServiceTest, TheQueryErrorHeaderNamesTheCode) {
    // The header holds a code and a type divided by a semicolon. Only the part before it may
    // become the error's code, so "AccessDenied;Sender" gives "AccessDenied".
    respondWith("error-AccessDenied.json", 403, {{"x-amzn-query-error", "AccessDenied;Sender"}});
    try {
        configured().listQueues();
        ADD_FAILURE() << "expected AccessDenied";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "AccessDenied");
        EXPECT_EQ(e.httpStatus(), 403);
    }
}

TEST_F(SQSServiceTest, ReceiveAsksForSystemAttributesWithoutAWaitOfItsOwnAndMapsMessages) {
    respondWith("ReceiveMessage.json");
    const auto messages = configured().receiveMessage(kOrders, 10, 0);
    // The visibility timeout of 0 is sent explicitly and not dropped as an empty value. As the
    // whole body is compared, a wait time added to the request would fail here.
    expectCall(transport_->lastRequest(), "ReceiveMessage",
               json{{"QueueUrl", kOrders}, {"MaxNumberOfMessages", 10}, {"VisibilityTimeout", 0},
                    {"MessageSystemAttributeNames", {"All"}}});

    ASSERT_EQ(messages.size(), 2u);
    const SQSMessage& m = messages[0];
    EXPECT_EQ(m.messageId, "5fea7756-0ea4-451a-a703-a558b933e274");
    EXPECT_EQ(m.md5OfBody, "fafb00f5732ab283681e124bf8747ed1");
    // The escapes are the UTF-8 bytes of an accented letter and an emoji, which must come through
    // unchanged. A hex escape takes in each hex digit that follows it, so the space and the quote
    // after these escapes matter: a letter from a to f there would change the string.
    EXPECT_EQ(m.body, "{\"orderId\": 42, \"note\": \"caf\xC3\xA9 \xF0\x9F\x98\x80\"}");
    EXPECT_EQ(m.approximateReceiveCount, 3);
    ASSERT_TRUE(m.sentTimestamp);
    // Compared in milliseconds, so the 250 at the end shows that the fraction of a second is not
    // lost.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(m.sentTimestamp->time_since_epoch()).count(),
              1767225600250);
    ASSERT_TRUE(m.approximateFirstReceiveTimestamp);

    EXPECT_EQ(messages[1].messageId, "unknown");
    EXPECT_EQ(messages[1].body, "");
    EXPECT_EQ(messages[1].approximateReceiveCount, 0) << "a count that does not read is 0";
    // An unusable or absent time leaves the optional empty instead of giving the epoch, so readers
    // must test it before use.
    EXPECT_FALSE(messages[1].sentTimestamp);
}

TEST_F(SQSServiceTest, WritesGoToTheConfiguredEndpointWhateverHostTheQueueUrlNames) {
    // Names another region and account than the configured ones. expectCall() still demands the
    // eu-west-1 host, so the URL may only travel in the body and must not decide where the request
    // goes.
    const std::string foreign = "https://sqs.us-west-2.amazonaws.com/999999999999/elsewhere";
    respondEmpty();
    configured().purgeQueue(foreign);
    expectCall(transport_->lastRequest(), "PurgeQueue", json{{"QueueUrl", foreign}});

    respondEmpty();
    configured().deleteQueue(foreign);
    expectCall(transport_->lastRequest(), "DeleteQueue", json{{"QueueUrl", foreign}});

    respondEmpty();
    // Attribute values are strings in the request, even the numeric ones: "60" and not 60.
    configured().setQueueAttributes(kOrders, {{"VisibilityTimeout", "60"}, {"DelaySeconds", "0"}});
    expectCall(transport_->lastRequest(), "SetQueueAttributes",
               json{{"QueueUrl", kOrders}, {"Attributes", {{"VisibilityTimeout", "60"}, {"DelaySeconds", "0"}}}});

    respondEmpty();
    configured().tagQueue(kOrders, {{"team", "payments"}});
    expectCall(transport_->lastRequest(), "TagQueue", json{{"QueueUrl", kOrders}, {"Tags", {{"team", "payments"}}}});

    respondEmpty();
    configured().untagQueue(kOrders, {"team"});
    // Adding tags sends an object of names and values, while removing them sends an array of
    // names.
    expectCall(transport_->lastRequest(), "UntagQueue", json{{"QueueUrl", kOrders}, {"TagKeys", {"team"}}});

    respondEmpty();
    // An answer without a Tags member gives an empty map and no error.
    EXPECT_TRUE(configured().listQueueTags(kOrders).empty());
    transport_->respond(200, R"({"Tags":{"b":"2","A":"1"}})", {{"Content-Type", "application/x-amz-json-1.0"}});
    EXPECT_EQ(configured().listQueueTags(kOrders), (TagMap{{"A", "1"}, {"b", "2"}}));
}

TEST_F(SQSServiceTest, CreateQueueAddsTheFifoSuffixOnlyWhereItIsMissing) {
    // The name asked for, whether a FIFO queue is wanted, and the name that must be sent.
    const struct {
        std::string name;
        bool fifo;
        std::string sent;
    } cases[] = {
        {"orders", true, "orders.fifo"},
        {"orders.fifo", true, "orders.fifo"},
        {"orders.FIFO", true, "orders.FIFO.fifo"},
        {"orders", false, "orders"},
        {"orders.fifo", false, "orders.fifo"},
    };
    for (const auto& c : cases) {
        transport_->respond(200, R"({"QueueUrl":"https://sqs.eu-west-1.amazonaws.com/123456789012/x"})",
                            {{"Content-Type", "application/x-amz-json-1.0"}});
        const std::map<std::string, std::string> attributes = {{"DelaySeconds", "0"}};
        // The URL comes straight from the answer and is not built from the name, which is why it
        // can end in "x" for each of the cases.
        EXPECT_EQ(configured().createQueue(c.name, c.fifo, attributes), "https://sqs.eu-west-1.amazonaws.com/123456789012/x");
        expectCall(transport_->lastRequest(), "CreateQueue",
                   json{{"QueueName", c.sent}, {"Attributes", {{"DelaySeconds", "0"}}}});
    }
    respondEmpty();
    // An answer without a queue URL gives an empty string, so the caller has to check before using
    // the result.
    EXPECT_EQ(configured().createQueue("q", false, {}), "");
}

TEST_F(SQSServiceTest, SendMessageSendsTheBodyAlwaysAndTheRestOnlyWhenGiven) {
    respondEmpty();
    EXPECT_EQ(configured().sendMessage(kOrders, "", std::nullopt, std::nullopt, std::nullopt), "unknown");
    // An empty body is still sent as a member, while the absent delay, group and deduplication id
    // leave no trace in the request.
    expectCall(transport_->lastRequest(), "SendMessage", json{{"QueueUrl", kOrders}, {"MessageBody", ""}});

    transport_->respond(200, R"({"MessageId":"m-1","MD5OfMessageBody":"x"})", {{"Content-Type", "application/x-amz-json-1.0"}});
    // The spaces, the line break and the delay of 1000 are passed on exactly as given, with no
    // trimming and no adjustment of the number.
    EXPECT_EQ(configured().sendMessage(kPayments, " hi\n", 1000, std::string("g 1"), std::string("d1")), "m-1");
    expectCall(transport_->lastRequest(), "SendMessage",
               json{{"QueueUrl", kPayments}, {"MessageBody", " hi\n"}, {"DelaySeconds", 1000},
                    {"MessageGroupId", "g 1"}, {"MessageDeduplicationId", "d1"}});
}

// A queue's own receive wait may hold the answer up to 20 s with no byte sent meanwhile; the
// client's usual stall bound is shorter. Here that bound is cut to 300 ms and the server answers
// after 5 s (libcurl looks at a quiet transfer about once a second, so the wait is well beyond the
// first look that can see a stall): the receive still gets its messages, where an ordinary call on
// the same client gives up.
TEST_F(SQSServiceTest, AReceiveOutlastsTheClientsStallBound) {
    // The delay applies to each request, so the receive and the purge below meet the same slow
    // server. What differs between them is the client's patience and not the answer time.
    test::StubHttpServer server([](const test::StubRequest& request) {
        std::this_thread::sleep_for(5s);
        if (request.header("X-Amz-Target") == "AmazonSQS.ReceiveMessage")
            return test::StubResponse::json(200, R"({"Messages":[{"MessageId":"late","Body":"waited"}]})");
        return test::StubResponse::json(200, "{}");
    });
    // The profile's endpoint_url sends the calls to the stub server in place of the regional SQS
    // host.
    home_.writeAwsFile("config", "[profile work]\nregion = eu-west-1\nendpoint_url = " + server.baseUrl() + "\n");
    // Replaces the client settings until the end of the test, so that calls travel over HTTP
    // rather than through the fake transport. Both scoped objects have to exist before configure()
    // runs, as the client is to be made under them.
    aws::ScopedProfileClientSettings realHttp{aws::ProfileClientSettings{
        nullptr, [](const std::string&) -> std::optional<std::string> { return std::nullopt; },
        [](std::chrono::milliseconds) {}}};
    aws::ScopedProfileClientReadTimeout shortStalls{300ms};
    // Drops any earlier configuration, so that the configure() call below starts afresh with the
    // settings above.
    service_.resetConfiguration();
    const auto sqs = service_.configure("work", "eu-west-1");

    const auto messages = sqs->receiveMessage(kOrders, 10, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].messageId, "late");

    // The counterpart that gives the test its meaning: if this call succeeded too, the short bound
    // was not in force and the receive proved nothing.
    EXPECT_THROW(sqs->purgeQueue(kOrders), aws::AwsClientError) << "an ordinary call keeps the short bound";
}

}  // namespace
}  // namespace pelko

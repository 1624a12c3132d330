// CloudWatchLogsService against recorded json 1.1 answers: the requests it sends and the models it
// returns.

#include "Pelko/services/CloudWatchLogsService.h"

#include "Pelko/aws/AwsError.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace pelko {
namespace {

using aws::AwsServiceError;
using nlohmann::json;
using test::fixture;
using test::RecordedRequest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds the expected time from the milliseconds used in the recorded answers. Nothing is rounded
// to seconds, so 1709301600123 keeps its last 123 ms and a mapping that dropped them would fail.
aws::TimePoint atMillis(long long ms) { return aws::TimePoint(std::chrono::milliseconds(ms)); }

// Tests queue json answers on transport_, call the service through configured() or bound_, and
// pass the recorded requests to expectCall(), which checks the address, the operation and the
// exact body together. The models the service returns are then compared with the values in the
// recorded files. Answers are used up in the order they were queued.
class CloudWatchLogsServiceTest : public test::ProfileServiceTest<CloudWatchLogsService> {
protected:
    void SetUp() override {
        ProfileServiceTest::SetUp();
        writeProfile("work", "AKIDLOGS");
    }

    // Error answers use the same helper with a status such as 400, so the service sees them with
    // the same content type as a success.
    void respondWith(const std::string& fixtureName, int status = 200) {
        transport_->respond(status, fixture("logs/" + fixtureName), {{"Content-Type", "application/x-amz-json-1.1"}});
    }
    // A success with no body at all. The delete and retention tests use it, and so does the list
    // test that needs an answer without its member.
    void respondEmpty() { transport_->respond(200, "", {{"Content-Type", "application/x-amz-json-1.1"}}); }

    // Fills in the error and message that are the same for each operation. It hides the base
    // method of the same name, so the call inside has to be qualified.
    void expectNotConfigured(const std::function<void(const CloudWatchLogsService&)>& call) {
        ProfileServiceTest::expectNotConfigured(call, CloudWatchLogsServiceError::notConfigured(),
                                                "CloudWatch Logs service is not configured. Please select a profile and region.");
    }

    // The region given here is the one expectCall() looks for in the host name, so change both
    // together. The result stays in bound_, which lets a test make a second call on the same
    // service without configuring it again.
    const CloudWatchLogsService& configured() {
        bound_ = service_.configure("work", "eu-west-1");
        return *bound_;
    }

    // The operation and body of one recorded request, checked together.
    static void expectCall(const RecordedRequest& request, const std::string& operation, const json& body) {
        // The operation is named in the X-Amz-Target header and not in the path, which is why the
        // header is checked for each call.
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.host(), "logs.eu-west-1.amazonaws.com");
        EXPECT_EQ(request.header("X-Amz-Target"), "Logs_20140328." + operation);
        EXPECT_EQ(request.header("Content-Type"), "application/x-amz-json-1.1");
        // JSON objects are compared by content: the order of members does not matter, but an extra
        // or missing one fails. A body listed in a test is therefore all that was sent.
        EXPECT_EQ(request.json(), body) << "body of " << operation;
    }
};

TEST_F(CloudWatchLogsServiceTest, EveryOperationNeedsAClient) {
    expectNotConfigured([](const CloudWatchLogsService& s) { s.describeLogGroups(); });
    expectNotConfigured([](const CloudWatchLogsService& s) { s.describeLogStreams("g", 50, std::nullopt); });
    expectNotConfigured([](const CloudWatchLogsService& s) { s.getLogEvents("g", "s", 100, std::nullopt); });
    expectNotConfigured([](const CloudWatchLogsService& s) { s.deleteLogGroup("g"); });
    expectNotConfigured([](const CloudWatchLogsService& s) { s.setRetentionPolicy("g", 7); });
    // Retention appears twice because a number of days and no value lead to two different
    // operations, and each must check for a client.
    expectNotConfigured([](const CloudWatchLogsService& s) { s.setRetentionPolicy("g", std::nullopt); });
}

TEST_F(CloudWatchLogsServiceTest, DescribeLogGroupsFollowsEveryPageAndKeepsTheirOrder) {
    // Three pages are queued, so the service must go on until an answer has no token. Stopping at
    // the first empty page would lose the groups of page three.
    respondWith("DescribeLogGroups-page1.json");
    respondWith("DescribeLogGroups-page2.json");  // an empty page in the middle still leads on
    respondWith("DescribeLogGroups-page3.json");

    const auto groups = configured().describeLogGroups();

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 3u);
    // The largest page and the page token: no prefix, pattern, class or account filters.
    expectCall(requests[0], "DescribeLogGroups", json{{"limit", 50}});
    // Each request carries the token of the page before it and repeats the limit; the first one
    // has no nextToken member.
    expectCall(requests[1], "DescribeLogGroups", json{{"limit", 50}, {"nextToken", "gp2/AQICAHiJ0nKzOtXq"}});
    expectCall(requests[2], "DescribeLogGroups", json{{"limit", 50}, {"nextToken", "gp3/AQICAHiJ0nKzOtXr"}});

    // The empty second page adds nothing, and the groups of the other two stay in the order they
    // arrived.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].logGroupName, "/aws/lambda/orders-api");
    EXPECT_EQ(groups[0].logGroupArn, "arn:aws:logs:eu-west-1:123456789012:log-group:/aws/lambda/orders-api:*");
    EXPECT_EQ(groups[0].creationTime, atMillis(1706781600000));
    EXPECT_EQ(groups[0].retentionInDays, 14);
    EXPECT_EQ(groups[0].metricFilterCount, 1);
    EXPECT_EQ(groups[0].storedSizeText(), "70.0 MB");
    EXPECT_EQ(groups[1].logGroupName, "/aws/rds/instance/orders-db/postgresql");
    // A group without a retention setting has no value here, which is not the same as zero days.
    EXPECT_EQ(groups[1].retentionInDays, std::nullopt);
    EXPECT_EQ(groups[1].storedSizeText(), "3.0 GB");
    EXPECT_EQ(groups[2].logGroupName, "app/audit");
    EXPECT_EQ(groups[2].retentionText(), "365 days");
    // Sizes below a kilobyte print as whole bytes, while the larger ones above have one decimal.
    EXPECT_EQ(groups[2].storedSizeText(), "512 B");
}

TEST_F(CloudWatchLogsServiceTest, ARegionWithoutGroupsGivesAnEmptyList) {
    respondWith("DescribeLogGroups-empty.json");
    EXPECT_THAT(configured().describeLogGroups(), IsEmpty());
    respondEmpty();  // an answer without the list member at all
    EXPECT_THAT(configured().describeLogGroups(), IsEmpty());
}

TEST_F(CloudWatchLogsServiceTest, AnAnswerOfTheWrongShapeIsAnErrorNamingItsMember) {
    // Valid JSON, but the list is not a list: a broken answer, never an empty page or a JSON
    // library exception.
    const std::pair<std::string, std::string> answers[] = {
        {R"({"logGroups": {"logGroupName": "a"}})", "logGroups"},
        {R"({"logStreams": "none"})", "logStreams"},
    };
    for (const auto& [body, member] : answers) {
        transport_->respond(200, body, {{"Content-Type", "application/x-amz-json-1.1"}});
        try {
            if (member == "logGroups") {
                configured().describeLogGroups();
            } else {
                configured().describeLogStreams("/aws/lambda/orders-api", 50, std::nullopt);
            }
            // Reached only when the call returned normally. An exception of some other type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << "expected an error for " << body;
        } catch (const pelko::aws::AwsClientError& e) {
            // The name is searched with its quotes, so the message must cite the member itself and
            // not just mention a longer word containing it.
            EXPECT_NE(std::string(e.what()).find("\"" + member + "\""), std::string::npos) << e.what();
        }
    }
}

TEST_F(CloudWatchLogsServiceTest, AFailingPageFailsTheWholeList) {
    respondWith("DescribeLogGroups-page1.json");
    respondWith("DescribeLogGroups-page2.json");
    // Two good pages come before the refusal, so the test shows that groups already collected are
    // given up when a later page fails.
    respondWith("error-AccessDeniedException.json", 400);
    try {
        configured().describeLogGroups();
        FAIL() << "expected the third page's error";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "AccessDeniedException");
        EXPECT_EQ(e.httpStatus(), 400);
    }
    // Three requests for three pages: the refused one is not sent again.
    EXPECT_EQ(transport_->requestCount(), 3u);
}

// Unlike the group list, streams are paged by the caller. Each call returns one page with its
// token, and the caller passes that token back for the next one.
TEST_F(CloudWatchLogsServiceTest, DescribeLogStreamsAsksForOnePageNewestFirst) {
    respondWith("DescribeLogStreams.json");
    respondWith("DescribeLogStreams-last.json");

    const auto first = configured().describeLogStreams("/aws/lambda/orders-api", 50, std::nullopt);
    // The exact body also proves that no nextToken member is sent, not even a null one, when the
    // caller has none.
    expectCall(transport_->lastRequest(), "DescribeLogStreams",
               json{{"logGroupName", "/aws/lambda/orders-api"},
                    {"orderBy", "LastEventTime"},
                    {"descending", true},
                    {"limit", 50}});
    ASSERT_EQ(first.items.size(), 2u);
    EXPECT_EQ(first.items[0].logStreamName, "2026/03/01/[$LATEST]9f1c2b3a4d5e6f708192a3b4c5d6e7f8");
    EXPECT_EQ(first.items[0].creationTime, atMillis(1709301600123));
    EXPECT_EQ(first.items[0].firstEventTimestamp, atMillis(1709301600456));
    EXPECT_EQ(first.items[0].lastEventTimestamp, atMillis(1709305199789));
    EXPECT_EQ(first.items[0].lastIngestionTime, atMillis(1709305200012));
    EXPECT_EQ(first.items[1].lastEventTimestamp, std::nullopt) << "a stream without events has no event times";
    EXPECT_EQ(first.nextToken, "Cp0BCmgKZGNhbGxzdHJlYW0");

    // Goes through bound_ so that both pages come from the same configured service. The other
    // arguments are repeated, since the request must again name the group and the order.
    const auto next = bound_->describeLogStreams("/aws/lambda/orders-api", 50, first.nextToken);
    expectCall(transport_->lastRequest(), "DescribeLogStreams",
               json{{"logGroupName", "/aws/lambda/orders-api"},
                    {"orderBy", "LastEventTime"},
                    {"descending", true},
                    {"limit", 50},
                    {"nextToken", "Cp0BCmgKZGNhbGxzdHJlYW0"}});
    ASSERT_EQ(next.items.size(), 1u);
    EXPECT_EQ(next.nextToken, std::nullopt) << "the last page has no next token";
    EXPECT_EQ(transport_->requestCount(), 2u) << "one call per page, never a loop";
}

TEST_F(CloudWatchLogsServiceTest, GetLogEventsReadsOnePageFromTheHead) {
    respondWith("GetLogEvents.json");
    const auto page =
        configured().getLogEvents("/aws/lambda/orders-api", "2026/03/01/[$LATEST]9f1c", 100, std::nullopt);
    // startFromHead is sent explicitly, so that a first read without a token begins with the
    // oldest events.
    expectCall(transport_->lastRequest(), "GetLogEvents",
               json{{"logGroupName", "/aws/lambda/orders-api"},
                    {"logStreamName", "2026/03/01/[$LATEST]9f1c"},
                    {"limit", 100},
                    {"startFromHead", true}});

    ASSERT_EQ(page.events.size(), 3u);
    // The message keeps its trailing line break; nothing is trimmed on the way.
    EXPECT_EQ(page.events[0].message, "INIT_START Runtime Version: python:3.12.v21\n");
    EXPECT_EQ(page.events[0].timestamp, atMillis(1709301600456));
    // Ingestion is 44 ms after the event time of 1709301600456, so a mapping that mixed up the two
    // would show.
    EXPECT_EQ(page.events[0].ingestionTime, atMillis(1709301600500));
    EXPECT_THAT(page.events[1].message.str(), ::testing::StartsWith("START RequestId:"));
    EXPECT_EQ(page.events[2].message, "") << "an event without a message has empty text";
    EXPECT_NE(page.events[0].id, page.events[1].id);
    // The two tokens differ only in their first letter, f or b, so these lines catch them being
    // swapped.
    EXPECT_EQ(page.nextForwardToken, "f/38123456789012345678901234567890123456789012345678901234/s");
    EXPECT_EQ(page.nextBackwardToken, "b/38123456789012345678901234567890123456789012345678901234/s");
}

// An empty page is not an error and still has a way on: the token sent was "f/previous/s" and a
// different forward token comes back. Dropping the tokens because there are no events would leave
// the caller stuck.
TEST_F(CloudWatchLogsServiceTest, AnEmptyEventPageStillReturnsItsTokens) {
    respondWith("GetLogEvents-empty.json");
    const auto page = configured().getLogEvents("g", "s", 100, "f/previous/s");
    expectCall(transport_->lastRequest(), "GetLogEvents",
               json{{"logGroupName", "g"},
                    {"logStreamName", "s"},
                    {"limit", 100},
                    {"startFromHead", true},
                    {"nextToken", "f/previous/s"}});
    EXPECT_THAT(page.events, IsEmpty());
    EXPECT_EQ(page.nextForwardToken, "f/38123456789012345678901234567890123456789012345678901234/s");
    EXPECT_EQ(page.nextBackwardToken, "b/38123456789012345678901234567890123456789012345678901234/s");
}

// The answer to a delete has no body, so the call must succeed without trying to read a result
// from it.
TEST_F(CloudWatchLogsServiceTest, DeleteLogGroupSendsTheName) {
    respondEmpty();
    configured().deleteLogGroup("/aws/lambda/orders-api");
    expectCall(transport_->lastRequest(), "DeleteLogGroup", json{{"logGroupName", "/aws/lambda/orders-api"}});
}

TEST_F(CloudWatchLogsServiceTest, RetentionWithDaysPutsAPolicyAndWithoutDeletesIt) {
    respondEmpty();
    respondEmpty();
    configured().setRetentionPolicy("app/audit", 7);
    // Passing no value must not become a put with zero or null days. It selects the delete
    // operation, whose body holds only the group name.
    bound_->setRetentionPolicy("app/audit", std::nullopt);

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u) << "each change is exactly one call";
    expectCall(requests[0], "PutRetentionPolicy", json{{"logGroupName", "app/audit"}, {"retentionInDays", 7}});
    expectCall(requests[1], "DeleteRetentionPolicy", json{{"logGroupName", "app/audit"}});
}

// The caller gets the code and message of the service's own answer, not a general failure text,
// and can tell a missing group from other errors by its code.
TEST_F(CloudWatchLogsServiceTest, ServiceErrorsReachTheCallerUnchanged) {
    respondWith("error-ResourceNotFound.json", 400);
    try {
        configured().deleteLogGroup("gone");
        FAIL() << "expected ResourceNotFoundException";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "ResourceNotFoundException");
        EXPECT_EQ(e.message(), "The specified log group does not exist.");
    }
}

}  // namespace
}  // namespace pelko

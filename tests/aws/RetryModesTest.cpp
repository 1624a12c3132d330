// What each retry mode does for each service, as botocore does it: the legacy mode's settings of a
// service of its own (DynamoDB: 10 attempts, waits of 50 ms x 2^n) unless max_attempts /
// AWS_MAX_ATTEMPTS sets the count, the error codes each service's legacy mode retries (with their
// statuses), and the errors the service models mark retryable in the standard mode. Every case
// goes through the fake transport; the sleep hook records the waits instead of sleeping.

#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/JsonDocument.h"
#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/RetryPolicy.h"
#include "Pelko/aws/SharedConfig.h"

#include "support/FakeTransport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace pelko::aws;
using pelko::test::FakeTransport;
using namespace std::chrono_literals;

namespace {

struct Recorder {
    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    std::vector<std::chrono::milliseconds> sleeps;

    // A client config as a profile with `profileLines` and the environment `environment` give it.
    ClientConfig config(const std::string& profileLines = {}, std::map<std::string, std::string> environment = {}) {
        ClientConfig c;
        c.region = "us-east-1";
        c.credentials = std::make_shared<StaticCredentialsProvider>(
            AwsCredentials{"AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", "", std::nullopt});
        c.transport = transport;
        auto env = [environment](const std::string& name) -> std::optional<std::string> {
            const auto found = environment.find(name);
            return found == environment.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
        c.env = env;
        applyNetworkSettings(c, SharedConfig::parse("[profile p]\n" + profileLines, ""), "p", env);
        c.retry.sleep = [this](std::chrono::milliseconds d) { sleeps.push_back(d); };
        return c;
    }
};

// One call of the service's protocol (a read: it may always be repeated).
void callOnce(AwsClient& client, const ServiceInfo& service) {
    switch (service.protocol) {
    case Protocol::json: client.callJson("Describe"); return;
    case Protocol::query:
    case Protocol::ec2: client.callQuery("Describe", {}); return;
    case Protocol::restJson:
    case Protocol::restXml: {
        RestRequest request;
        request.operation = "Get";
        request.method = "GET";
        request.path = "/";
        client.callRest(request);
        return;
    }
    }
}

HttpResponse errorAnswer(int status, const std::string& code) {
    HttpHeaders headers;
    if (!code.empty()) headers.emplace_back("x-amzn-ErrorType", code);
    return HttpResponse{status, headers, "{}"};
}

std::string show(const std::vector<std::chrono::milliseconds>& waits) {
    std::string out;
    for (const auto& w : waits) out += std::to_string(w.count()) + "ms ";
    return out;
}

}  // namespace

// service x mode x setting -> the attempts made and the waits drawn, against an endpoint that
// answers 503 every time. `waits` are exact where the mode's base is fixed, else the ceilings of
// full jitter.
TEST(RetryModesTest, EachServiceAndModeMakesItsAttemptsWithItsWaits) {
    struct Case {
        const char* name;
        const ServiceInfo& service;
        std::string profileLines;
        std::map<std::string, std::string> environment;
        std::size_t attempts;
        std::vector<std::chrono::milliseconds> waits;
        bool exact;
    };
    const std::vector<std::chrono::milliseconds> ddbLegacy{50ms,  100ms,  200ms,  400ms,  800ms,
                                                           1600ms, 3200ms, 6400ms, 12800ms};
    const Case cases[] = {
        {"DynamoDB legacy: 10 attempts, 50 ms doubling", services::dynamodb(), "retry_mode = legacy\n", {}, 10,
         ddbLegacy, true},
        {"DynamoDB legacy by the environment", services::dynamodb(), "", {{"AWS_RETRY_MODE", "legacy"}}, 10, ddbLegacy,
         true},
        {"DynamoDB legacy, max_attempts wins", services::dynamodb(), "retry_mode = legacy\nmax_attempts = 3\n", {}, 3,
         {50ms, 100ms}, true},
        {"DynamoDB legacy, AWS_MAX_ATTEMPTS wins", services::dynamodb(), "retry_mode = legacy\nmax_attempts = 7\n",
         {{"AWS_MAX_ATTEMPTS", "4"}}, 4, {50ms, 100ms, 200ms}, true},
        {"DynamoDB legacy, max_attempts above its own count", services::dynamodb(), "max_attempts = 12\n",
         {{"AWS_RETRY_MODE", "legacy"}}, 12, [&] {
             auto w = ddbLegacy;
             w.insert(w.end(), {25600ms, 51200ms});
             return w;
         }(), true},
        {"DynamoDB standard: the common 3", services::dynamodb(), "", {}, 3, {1000ms, 2000ms}, false},
        {"DynamoDB adaptive: the common 3", services::dynamodb(), "retry_mode = adaptive\n", {}, 3, {1000ms, 2000ms},
         false},
        {"CloudWatch Logs legacy: the common 5", services::logs(), "retry_mode = legacy\n", {}, 5,
         {1000ms, 2000ms, 4000ms, 8000ms}, false},
        {"EC2 legacy: the common 5", services::ec2(), "retry_mode = legacy\n", {}, 5,
         {1000ms, 2000ms, 4000ms, 8000ms}, false},
        {"S3 legacy, max_attempts", services::s3(), "retry_mode = legacy\nmax_attempts = 2\n", {}, 2, {1000ms}, false},
        {"SQS standard, AWS_MAX_ATTEMPTS", services::sqs(), "", {{"AWS_MAX_ATTEMPTS", "5"}}, 5,
         {1000ms, 2000ms, 4000ms, 8000ms}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        ClientConfig config = r.config(c.profileLines, c.environment);
        config.deadline = std::chrono::hours(1);
        r.transport->setHandler([](const pelko::test::RecordedRequest&) { return errorAnswer(503, ""); });
        AwsClient client(c.service, config);
        EXPECT_THROW(callOnce(client, c.service), AwsServiceError);
        EXPECT_EQ(r.transport->requestCount(), c.attempts);
        ASSERT_EQ(r.sleeps.size(), c.waits.size()) << show(r.sleeps);
        if (c.exact) {
            EXPECT_EQ(r.sleeps, c.waits) << show(r.sleeps);
        } else {
            for (std::size_t i = 0; i < c.waits.size(); ++i) EXPECT_LE(r.sleeps[i], c.waits[i]) << "wait " << i;
        }
    }
}

// The legacy mode retries an error code only for the services whose retry data name it, and with
// the status it names there; the standard mode also retries what a service model marks retryable.
TEST(RetryModesTest, EachServiceRetriesTheCodesOfItsOwn) {
    struct Case {
        const char* mode;  // retry_mode
        const ServiceInfo& service;
        int status;
        const char* code;
        bool retried;
    };
    const Case cases[] = {
        // Common codes.
        {"legacy", services::logs(), 400, "ThrottlingException", true},
        {"legacy", services::iam(), 400, "Throttling", true},
        {"legacy", services::dynamodb(), 400, "ProvisionedThroughputExceededException", true},
        {"legacy", services::lambda(), 429, "TooManyRequestsException", true},
        {"legacy", services::logs(), 403, "Throttling", false},
        // A quota reached is no throttling outside Kinesis: not tried again.
        {"legacy", services::logs(), 400, "LimitExceededException", false},
        {"legacy", services::ecs(), 400, "LimitExceededException", false},
        // DynamoDB's own.
        {"legacy", services::dynamodb(), 400, "TransactionInProgressException", true},
        {"legacy", services::dynamodb(), 409, "ReplicatedWriteConflictException", true},
        {"legacy", services::logs(), 400, "TransactionInProgressException", false},
        {"legacy", services::dynamodb(), 400, "RequestTimeout", false},
        // SQS', S3's, Route 53's and STS's own.
        {"legacy", services::sqs(), 403, "RequestThrottled", true},
        {"legacy", services::sns(), 403, "RequestThrottled", false},
        {"legacy", services::s3(), 400, "RequestTimeout", true},
        {"legacy", services::s3(), 400, "BadDigest", true},
        {"legacy", services::cloudfront(), 400, "BadDigest", false},
        {"legacy", services::route53(), 400, "PriorRequestNotComplete", true},
        {"legacy", services::cloudfront(), 400, "PriorRequestNotComplete", false},
        {"legacy", services::sts(), 400, "IDPCommunicationError", true},
        {"legacy", services::iam(), 400, "IDPCommunicationError", false},
        {"legacy", services::ec2(), 503, "RequestLimitExceeded", true},
        // The standard mode: the model's retryable shape, for its service.
        {"standard", services::dynamodb(), 409, "ReplicatedWriteConflictException", true},
        {"adaptive", services::dynamodb(), 409, "ReplicatedWriteConflictException", true},
        {"standard", services::dynamodb(), 400, "ValidationException", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service.id + " " + std::to_string(c.status) + " " + c.code + " " + c.mode);
        Recorder r;
        ClientConfig config = r.config(std::string("retry_mode = ") + c.mode + "\nmax_attempts = 2\n");
        config.deadline = std::chrono::hours(1);
        r.transport->setHandler([&](const pelko::test::RecordedRequest&) { return errorAnswer(c.status, c.code); });
        AwsClient client(c.service, config);
        try {
            callOnce(client, c.service);
            ADD_FAILURE() << "an error answer was taken as success";
        } catch (const AwsServiceError& e) {
            EXPECT_EQ(e.code(), c.code) << "the answer's code as the client reads it";
        }
        EXPECT_EQ(r.transport->requestCount(), c.retried ? 2u : 1u);
    }
}

// A DynamoDB answer whose x-amz-crc32 does not match its body came damaged: in every mode it is
// sent again, and a whole answer is taken; one that stays damaged fails with a text that says so.
// The other services take the answer as it is.
TEST(RetryModesTest, DynamoDBRetriesAnAnswerWhoseChecksumDoesNotMatch) {
    const std::string body = R"({"TableNames":["a"]})";
    const std::string goodCrc = std::to_string(crc32(body));
    const std::string badCrc = std::to_string(crc32(body) ^ 1u);

    for (const std::string mode : {"legacy", "standard", "adaptive"}) {
        SCOPED_TRACE(mode);
        {
            Recorder r;
            ClientConfig config = r.config("retry_mode = " + mode + "\n");
            r.transport->respond(200, body, {{"x-amz-crc32", badCrc}}).respond(200, body, {{"X-Amz-Crc32", goodCrc}});
            AwsClient client(services::dynamodb(), config);
            EXPECT_EQ(client.callJsonText("ListTables", nlohmann::json::object()), body);
            EXPECT_EQ(r.transport->requestCount(), 2u);
            ASSERT_EQ(r.sleeps.size(), 1u);
            if (mode == "legacy") {
                EXPECT_EQ(r.sleeps[0], 50ms) << "DynamoDB's fixed first wait";
            }
        }
        {
            Recorder r;
            ClientConfig config = r.config("retry_mode = " + mode + "\nmax_attempts = 2\n");
            r.transport->setHandler([&](const pelko::test::RecordedRequest&) {
                return HttpResponse{200, {{"x-amz-crc32", badCrc}}, body};
            });
            AwsClient client(services::dynamodb(), config);
            try {
                client.callJsonText("ListTables", nlohmann::json::object());
                ADD_FAILURE() << "a damaged answer was taken";
            } catch (const AwsClientError& e) {
                EXPECT_NE(std::string(e.what()).find("CRC32 checksum does not match"), std::string::npos) << e.what();
            }
            EXPECT_EQ(r.transport->requestCount(), 2u);
        }
        {
            Recorder r;
            ClientConfig config = r.config("retry_mode = " + mode + "\n");
            r.transport->respond(200, body, {{"x-amz-crc32", badCrc}});
            AwsClient client(services::logs(), config);
            EXPECT_EQ(client.callJsonText("DescribeLogGroups", nlohmann::json::object()), body) << "not DynamoDB's";
            EXPECT_EQ(r.transport->requestCount(), 1u);
        }
    }
}

TEST(RetryModesTest, Crc32IsZlibs) {
    EXPECT_EQ(crc32(""), 0u);
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

// The writes that must not be done twice, sent by the service objects over real libcurl to a
// loopback stand-in that keeps its connections alive, as AWS's endpoints do, and breaks one after
// the server has the write: the server receives each write once, and a write whose answer was lost
// is said to be maybe carried out. A delete whose connection died after the server carried it out
// is done when libcurl's fresh send of it meets "not found".

#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/CurlTransport.h"
#include "Pelko/aws/JsonDocument.h"
#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/ProfileCredentialsProvider.h"
#include "Pelko/services/IAMService.h"
#include "Pelko/services/LambdaService.h"
#include "Pelko/services/SNSService.h"
#include "Pelko/services/SQSService.h"

#include "support/ScopedEnvironment.h"
#include "support/StubHttpServer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>

namespace pelko {
namespace {

using test::StubHttpServer;
using test::StubRequest;
using test::StubResponse;

// What the user is told, whatever a read-back after it then found (a create reads its resource
// back, and this stand-in answers no read but a listing of access keys, which finds none new).
const char* const kMayHaveBeenCarriedOut = "It may have been carried out, so it was not sent again";

struct Write {
    const char* name;
    // What tells the write from the read that opened the connection.
    std::function<bool(const StubRequest&)> is;
    StubResponse answer;
    std::function<void()> send;
};

StubResponse xml(std::string body) {
    StubResponse response = StubResponse::text(200, std::move(body));
    response.headers = {{"Content-Type", "text/xml"}};
    return response;
}

class KeptAliveWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        aws::ProfileCredentialsProvider::clearCache();
        for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            env_.unset(name);
        home_.writeAwsFile("credentials", "[work]\naws_access_key_id = AKID\naws_secret_access_key = SECRET\n");
        home_.writeAwsFile("config", "[profile work]\nregion = eu-west-1\nendpoint_url = " + server_.baseUrl() + "\n");
    }
    void TearDown() override { aws::ProfileCredentialsProvider::clearCache(); }

    // A read on the transport's kept-alive connection to the stand-in, as a screen's listing makes.
    void openConnection() {
        aws::HttpRequest read;
        read.url = server_.baseUrl() + "/";
        ASSERT_EQ(transport_->send(read, aws::HttpOptions{}).status, 200);
    }

    std::size_t received(const Write& write) const {
        std::size_t count = 0;
        for (const StubRequest& r : server_.requests()) count += write.is(r) ? 1 : 0;
        return count;
    }

    // How the stand-in treats the write: answers it, or resets its connection once it has it.
    enum class Breaks { onAReusedConnection, always };
    void script(Breaks breaks, std::function<bool(const StubRequest&)> isWrite, StubResponse answer) {
        std::lock_guard lock(scriptMutex_);
        breaks_ = breaks;
        isWrite_ = std::move(isWrite);
        writeAnswer_ = std::move(answer);
    }
    StubResponse answer(const StubRequest& r) {
        std::lock_guard lock(scriptMutex_);
        // The keys a create of an access key lists before it sends.
        if (r.body.find("Action=ListAccessKeys&") != std::string::npos) {
            return xml("<ListAccessKeysResponse><ListAccessKeysResult><AccessKeyMetadata/><IsTruncated>false"
                       "</IsTruncated></ListAccessKeysResult></ListAccessKeysResponse>");
        }
        if (r.method == "GET" || !isWrite_ || !isWrite_(r)) return StubResponse::text(200, "");
        StubResponse answer = writeAnswer_;
        answer.resetConnection = breaks_ == Breaks::always || r.onConnection > 1;
        return answer;
    }
    std::mutex scriptMutex_;
    Breaks breaks_ = Breaks::onAReusedConnection;
    std::function<bool(const StubRequest&)> isWrite_;
    StubResponse writeAnswer_;

    test::TempHome home_;
    test::ScopedEnvironment env_;
    StubHttpServer server_{[this](const StubRequest& r) { return answer(r); }, StubHttpServer::Connections::keepAlive};
    std::shared_ptr<aws::HttpTransport> transport_ = std::make_shared<aws::CurlTransport>();
    aws::ScopedProfileClientSettings settings_{aws::ProfileClientSettings{
        transport_, [](const std::string&) -> std::optional<std::string> { return std::nullopt; },
        [](std::chrono::milliseconds) {}}};
};

TEST_F(KeptAliveWritesTest, AWriteIsReceivedOnceWhenItsConnectionDiesAfterTheServerHadIt) {
    const std::string queue = server_.baseUrl() + "/123456789012/orders";
    auto target = [](std::string operation) {
        return [operation](const StubRequest& r) { return r.header("X-Amz-Target") == operation; };
    };
    auto action = [](std::string name) {
        return [name](const StubRequest& r) { return r.body.find("Action=" + name + "&") != std::string::npos; };
    };
    const Write writes[] = {
        {"SQS SendMessage", target("AmazonSQS.SendMessage"),
         StubResponse::json(200, R"({"MessageId":"m-1","MD5OfMessageBody":"x"})"),
         [&] { EXPECT_EQ(SQSService().configure("work", "eu-west-1")->sendMessage(queue, "hello", {}, {}, {}), "m-1"); }},
        {"SNS Publish", action("Publish"),
         xml("<PublishResponse><PublishResult><MessageId>p-1</MessageId></PublishResult></PublishResponse>"),
         [] {
             EXPECT_EQ(SNSService().configure("work", "eu-west-1")->publish("arn:aws:sns:eu-west-1:1:t", "hi", {}, {}, {}),
                       "p-1");
         }},
        {"IAM CreateAccessKey", action("CreateAccessKey"),
         xml("<CreateAccessKeyResponse><CreateAccessKeyResult><AccessKey><UserName>bob</UserName>"
             "<AccessKeyId>AKIANEW</AccessKeyId><Status>Active</Status><SecretAccessKey>NEWSECRET</SecretAccessKey>"
             "<CreateDate>2026-01-01T00:00:00Z</CreateDate></AccessKey></CreateAccessKeyResult>"
             "</CreateAccessKeyResponse>"),
         [] { EXPECT_EQ(IAMService().configure("work")->createAccessKey("bob").secretAccessKey, "NEWSECRET"); }},
        {"Lambda Invoke", [](const StubRequest& r) { return r.path.find("/invocations") != std::string::npos; },
         StubResponse::json(200, R"({"ok":true})"),
         [] { EXPECT_EQ(LambdaService().configure("work", "eu-west-1")->invoke("fn", "{}").statusCode, 200); }},
    };
    for (const Write& write : writes) {
        for (const Breaks breaks : {Breaks::onAReusedConnection, Breaks::always}) {
            const std::string name = std::string(write.name) +
                                     (breaks == Breaks::always ? ", its connection reset" : ", kept-alive connections reset");
            server_.clearRequests();
            script(breaks, write.is, write.answer);
            openConnection();
            if (breaks == Breaks::onAReusedConnection) {
                // Sent on a connection of its own, the write is answered.
                EXPECT_NO_THROW(write.send()) << name;
            } else {
                try {
                    write.send();
                    ADD_FAILURE() << name << ": expected a failure";
                } catch (const aws::AwsClientError& e) {
                    EXPECT_NE(std::string(e.what()).find(kMayHaveBeenCarriedOut), std::string::npos) << name << ": " << e.what();
                }
            }
            EXPECT_EQ(received(write), 1u) << name;
        }
    }
}

// libcurl's own fresh send of a delete whose kept-alive connection died after the server carried it
// out meets "not found": that was the first send's doing, and the delete is done.
TEST_F(KeptAliveWritesTest, ADeleteResentByTheTransportIsDoneWhenItMeetsNotFound) {
    std::atomic<std::size_t> deletes{0};
    // The first delete is carried out and its connection reset; the second finds no queue.
    StubHttpServer server(
        [&](const StubRequest& r) {
            if (r.header("X-Amz-Target") != "AmazonSQS.DeleteQueue") return StubResponse::text(200, "");
            if (++deletes == 1) {
                StubResponse lost;
                lost.resetConnection = true;
                return lost;
            }
            return StubResponse::json(400, R"({"__type":"com.amazonaws.sqs#QueueDoesNotExist","message":"gone"})");
        },
        StubHttpServer::Connections::keepAlive);
    aws::ClientConfig config;
    config.region = "eu-west-1";
    config.transport = transport_;
    config.endpointOverrides.profileEndpointUrl = server.baseUrl();
    config.env = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    config.retry.sleep = [](std::chrono::milliseconds) {};
    config.retry.maxAttempts = 1;  // only the transport's own send follows the first
    aws::AwsClient client(aws::services::sqs(), config);
    aws::HttpRequest read;
    read.url = server.baseUrl() + "/";
    ASSERT_EQ(transport_->send(read, aws::HttpOptions{}).status, 200);

    EXPECT_NO_THROW(client.callJson("DeleteQueue", {{"QueueUrl", server.baseUrl() + "/1/q"}}, aws::kDeletionCall));
    EXPECT_EQ(deletes.load(), 2u);
}

// SQS allows one purge of a queue a minute. A second purge whose first send was lost on its way (a
// kept-alive connection reset before SQS had it, libcurl sending it again by itself) or answered
// with a 500 meets the first purge's "in progress": that purge may not have emptied the queue of
// what was sent since, and the action is not told done.
TEST_F(KeptAliveWritesTest, ASecondPurgeWithinAMinuteIsNeverToldDone) {
    const std::string limit = "Only one PurgeQueue operation on orders is allowed every 60 seconds.";
    const std::string underWay =
        " A purge of this queue is under way: this action's, or one started within the last minute, in which case "
        "messages sent since it began may remain.";
    enum class Second { reachesSqs, resetBeforeSqsHasIt, internalError };
    struct Case {
        const char* name;
        Second second;
        std::string expected;  // the refusal's message
        std::size_t purges;    // as the stand-in received them
    };
    const Case cases[] = {
        {"without a fault", Second::reachesSqs, limit, 2},
        {"its connection reset before SQS had it", Second::resetBeforeSqsHasIt, limit + underWay, 3},
        {"answered with a 500 first", Second::internalError, limit + underWay, 3},
    };
    for (const Case& c : cases) {
        std::atomic<std::size_t> purges{0};
        StubHttpServer sqs(
            [&](const StubRequest& r) {
                if (r.header("X-Amz-Target") != "AmazonSQS.PurgeQueue") return StubResponse::text(200, "");
                const std::size_t n = ++purges;
                if (n == 1) return StubResponse::json(200, "{}");
                if (n == 2 && c.second == Second::resetBeforeSqsHasIt) {
                    StubResponse lost;
                    lost.resetConnection = true;
                    return lost;
                }
                if (n == 2 && c.second == Second::internalError) {
                    return StubResponse::json(500, R"({"__type":"com.amazonaws.sqs#InternalError","message":"We encountered an internal error."})",
                                              {{"x-amzn-query-error", "InternalError;Receiver"}});
                }
                return StubResponse::json(
                    400, R"({"__type":"com.amazonaws.sqs#PurgeQueueInProgress","message":")" + limit + R"("})",
                    {{"x-amzn-query-error", "AWS.SimpleQueueService.PurgeQueueInProgress;Sender"}});
            },
            StubHttpServer::Connections::keepAlive);
        home_.writeAwsFile("config", "[profile work]\nregion = eu-west-1\nendpoint_url = " + sqs.baseUrl() + "\n");
        const auto service = SQSService().configure("work", "eu-west-1");
        const std::string queue = sqs.baseUrl() + "/123456789012/orders";
        ASSERT_NO_THROW(service->purgeQueue(queue)) << c.name;
        try {
            service->purgeQueue(queue);
            ADD_FAILURE() << c.name << ": reported done";
        } catch (const aws::AwsServiceError& e) {
            EXPECT_EQ(e.message(), c.expected) << c.name;
        }
        EXPECT_EQ(purges.load(), c.purges) << c.name;
    }
}

}  // namespace
}  // namespace pelko

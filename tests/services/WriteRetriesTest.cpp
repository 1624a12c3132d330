// The writes of every service against lost answers, checked on the requests as sent: a write that
// is neither idempotent nor tokened goes out once when its answer is lost; every write whose model
// declares an idempotency token sends one, the same in each retry of one action and new for the
// next action; and a retried delete or tokened create that meets "not found" / "already exists"
// reports the action done.

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/ProfileCredentialsProvider.h"
#include "Pelko/services/AmplifyService.h"
#include "Pelko/services/DynamoDBService.h"
#include "Pelko/services/EC2Service.h"
#include "Pelko/services/ECRService.h"
#include "Pelko/services/ElastiCacheService.h"
#include "Pelko/services/IAMService.h"
#include "Pelko/services/LambdaService.h"
#include "Pelko/services/RDSService.h"
#include "Pelko/services/Route53Service.h"
#include "Pelko/services/S3Service.h"
#include "Pelko/services/SNSService.h"
#include "Pelko/services/SQSService.h"
#include "Pelko/services/SSMService.h"
#include "Pelko/services/SecretsManagerService.h"
#include "support/FakeTransport.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace pelko {
namespace {

using test::FakeTransport;
using test::RecordedRequest;

constexpr const char* kProfile = "work";
constexpr const char* kRegion = "eu-west-1";

template <typename Service>
std::shared_ptr<const Service> regional() {
    Service service;
    return service.configure(kProfile, kRegion);
}

template <typename Service>
std::shared_ptr<const Service> global() {
    Service service;
    return service.configure(kProfile);
}

// Every test runs its calls through a transport of its own, behind every client the services build.
class WriteRetriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        aws::ProfileCredentialsProvider::clearCache();
        home_.writeAwsFile("credentials", "[work]\naws_access_key_id = AKIDWRITE\naws_secret_access_key = s3cr3t\n");
    }
    void TearDown() override { aws::ProfileCredentialsProvider::clearCache(); }

    // Runs `call` with `transport` behind its clients.
    static void through(const std::shared_ptr<FakeTransport>& transport, const std::function<void()>& call) {
        aws::ScopedProfileClientSettings settings{aws::ProfileClientSettings{
            transport, [](const std::string&) -> std::optional<std::string> { return std::nullopt; },
            [](std::chrono::milliseconds) {}}};
        call();
    }

    test::TempHome home_;
};

struct Write {
    std::string name;
    std::function<void()> call;
};

// Writes that would be carried out twice if repeated, and carry no token.
std::vector<Write> notIdempotentWrites() {
    RDSService::CreateDBInstanceParams db;
    db.dbInstanceIdentifier = "db1";
    db.engine = "postgres";
    db.dbInstanceClass = "db.t3.micro";
    db.allocatedStorage = 20;
    db.masterUsername = "admin";
    db.masterUserPassword = "password1";
    DynamoDBCreateTableParams table;
    table.tableName = "t";
    table.partitionKeyName = "pk";
    return {
        {"Lambda Invoke", [] { regional<LambdaService>()->invoke("f", R"({"a":1})"); }},
        {"SQS SendMessage",
         [] { regional<SQSService>()->sendMessage("https://sqs/q", "hello", std::nullopt, std::nullopt, std::nullopt); }},
        {"SQS ReceiveMessage", [] { regional<SQSService>()->receiveMessage("https://sqs/q", 10, 30); }},
        {"SQS CreateQueue", [] { regional<SQSService>()->createQueue("q", false, {}); }},
        {"SNS Publish",
         [] { regional<SNSService>()->publish("arn:aws:sns:eu-west-1:1:t", "m", std::nullopt, std::nullopt, std::nullopt); }},
        {"SNS CreateTopic", [] { regional<SNSService>()->createTopic("t", false, std::nullopt, false); }},
        {"SNS Subscribe", [] { regional<SNSService>()->subscribe("arn:aws:sns:eu-west-1:1:t", "email", "a@b.c"); }},
        {"IAM CreateAccessKey", [] { global<IAMService>()->createAccessKey("alice"); }},
        {"IAM CreateUser", [] { global<IAMService>()->createUser("alice"); }},
        {"IAM CreateGroup", [] { global<IAMService>()->createGroup("devs"); }},
        {"IAM CreateRole", [] { global<IAMService>()->createRole("r", "{}", std::nullopt); }},
        {"IAM CreatePolicy", [] { global<IAMService>()->createPolicy("p", "{}", std::nullopt); }},
        {"SSM PutParameter (create)",
         [] { regional<SSMService>()->createParameter("/p", "v", SSMParameter::ParameterType::string, ""); }},
        {"SSM PutParameter (overwrite)",
         [] { regional<SSMService>()->putParameter("/p", "v", SSMParameter::ParameterType::string, std::nullopt); }},
        {"DynamoDB CreateTable", [table] { regional<DynamoDBService>()->createTable(table); }},
        {"DynamoDB CreateBackup", [] { regional<DynamoDBService>()->createBackup("t", "b"); }},
        {"DynamoDB RestoreTableFromBackup", [] { regional<DynamoDBService>()->restoreTableFromBackup("arn:b", "t2"); }},
        {"EC2 RebootInstances", [] { regional<EC2Service>()->rebootInstances({"i-1"}); }},
        {"EC2 CreateImage", [] { regional<EC2Service>()->createImage("i-1", "img", std::nullopt, true); }},
        {"EC2 CreateSnapshot", [] { regional<EC2Service>()->createSnapshot("vol-1", std::nullopt); }},
        {"EC2 CreateKeyPair", [] { regional<EC2Service>()->createKeyPair("k", "rsa"); }},
        {"EC2 ImportKeyPair", [] { regional<EC2Service>()->importKeyPair("k", "ssh-ed25519 AAAA"); }},
        {"EC2 AllocateAddress", [] { regional<EC2Service>()->allocateAddress(); }},
        {"EC2 CreateSecurityGroup", [] { regional<EC2Service>()->createSecurityGroup("sg", "d", std::nullopt); }},
        {"EC2 AuthorizeSecurityGroupIngress",
         [] { regional<EC2Service>()->authorizeSecurityGroupIngress("sg-1", "tcp", 22, 22, "10.0.0.0/8"); }},
        {"RDS CreateDBInstance", [db] { regional<RDSService>()->createDBInstance(db); }},
        {"RDS CreateDBSnapshot", [] { regional<RDSService>()->createDBSnapshot("s", "db1"); }},
        {"RDS RebootDBInstance", [] { regional<RDSService>()->rebootDBInstance("db1"); }},
        {"RDS RestoreDBInstanceFromDBSnapshot",
         [] { regional<RDSService>()->restoreDBInstanceFromDBSnapshot("s", "db2", "db.t3.micro", false, false); }},
        {"ECR CreateRepository",
         [] { regional<ECRService>()->createRepository("r", ECRImageTagMutability::mutable_, false); }},
        {"ElastiCache CreateSnapshot", [] { regional<ElastiCacheService>()->createSnapshot("redis1", "s"); }},
        {"S3 CreateBucket", [] { regional<S3Service>()->createBucket("b", kRegion); }},
        {"Amplify StartJob", [] { regional<AmplifyService>()->startJob("app", "main"); }},
    };
}

TEST_F(WriteRetriesTest, AWriteThatIsNeitherIdempotentNorTokenedIsSentOnceWhenItsAnswerIsLost) {
    for (const Write& write : notIdempotentWrites()) {
        auto transport = std::make_shared<FakeTransport>();
        // A retry would find this answer waiting: the write must not be sent for it.
        transport->failAfterSending().respond(200, "{}");
        through(transport, [&] {
            try {
                write.call();
                ADD_FAILURE() << write.name << ": the lost answer must be reported, not replaced by a second send";
            } catch (const aws::AwsClientError& e) {
                EXPECT_EQ(e.kind(), aws::AwsClientError::Kind::transport) << write.name << ": " << e.what();
            }
        });
        EXPECT_EQ(transport->requestCount(), 1u) << write.name << " was sent again after the connection reset";
        // Nor may the transport send it again by itself when a kept-alive connection dies under it.
        EXPECT_TRUE(transport->lastRequest().sendOnce) << write.name;
    }
}

TEST_F(WriteRetriesTest, AWriteThatIsNeitherIdempotentNorTokenedIsSentAgainAfterAFailedConnect) {
    for (const Write& write : notIdempotentWrites()) {
        auto transport = std::make_shared<FakeTransport>();
        transport->fail(aws::TransportError::Kind::connect, "Connection refused");
        // Whatever the answer's shape, the write went out a second time, and the same.
        transport->setHandler([](const RecordedRequest&) { return aws::HttpResponse{500, {}, ""}; });
        through(transport, [&] { EXPECT_ANY_THROW(write.call()) << write.name; });
        const auto requests = transport->requests();
        ASSERT_GE(requests.size(), 2u) << write.name << " was not sent again after a failed connect";
        EXPECT_EQ(requests.size(), 2u) << write.name << ": the 500 that followed ends it";
        EXPECT_EQ(requests[0].body, requests[1].body) << write.name;
        EXPECT_EQ(requests[0].url, requests[1].url) << write.name;
    }
}

// Every operation the app sends whose botocore model marks an input member `idempotencyToken`, with
// the member as it goes on the wire and an answer the call accepts. Route 53's CallerReference is
// not marked, but is one by its definition (a repeat with the same reference makes no second zone).
struct TokenedWrite {
    std::string name;
    std::function<void()> call;
    std::function<std::string(const RecordedRequest&)> token;
    std::string answer;
};

std::string jsonMember(const RecordedRequest& r, const char* member) {
    const auto body = r.json();
    return body.contains(member) && body[member].is_string() ? body[member].get<std::string>() : std::string();
}

std::string xmlElement(const RecordedRequest& r, const char* element) {
    const std::regex pattern(std::string("<") + element + ">([^<]*)</" + element + ">");
    std::smatch match;
    return std::regex_search(r.body, match, pattern) ? match[1].str() : std::string();
}

std::vector<TokenedWrite> tokenedWrites() {
    RunInstancesParams launch;
    launch.imageId = "ami-1";
    launch.instanceType = "t3.micro";
    return {
        {"Secrets Manager CreateSecret", [] { regional<SecretsManagerService>()->createSecret("s", "v", ""); },
         [](const RecordedRequest& r) { return jsonMember(r, "ClientRequestToken"); }, R"({"ARN":"arn:s","Name":"s"})"},
        {"Secrets Manager PutSecretValue", [] { regional<SecretsManagerService>()->putSecretValue("s", "v2"); },
         [](const RecordedRequest& r) { return jsonMember(r, "ClientRequestToken"); }, R"({"ARN":"arn:s"})"},
        {"DynamoDB ExportTableToPointInTime",
         [] { regional<DynamoDBService>()->exportTableToPointInTime("arn:t", "bucket", std::nullopt, "DYNAMODB_JSON"); },
         [](const RecordedRequest& r) { return jsonMember(r, "ClientToken"); }, R"({"ExportDescription":{}})"},
        {"EC2 RunInstances", [launch] { regional<EC2Service>()->runInstances(launch); },
         [](const RecordedRequest& r) { return r.form("ClientToken"); },
         "<RunInstancesResponse><instancesSet><item><instanceId>i-1</instanceId></item></instancesSet>"
         "</RunInstancesResponse>"},
        {"EC2 CreateVolume",
         [] { regional<EC2Service>()->createVolume("eu-west-1a", 8, "gp3", std::nullopt, std::nullopt, false, std::nullopt); },
         [](const RecordedRequest& r) { return r.form("ClientToken"); },
         "<CreateVolumeResponse><volumeId>vol-1</volumeId></CreateVolumeResponse>"},
        {"Route 53 CreateHostedZone", [] { global<Route53Service>()->createHostedZone("example.com", false, std::nullopt); },
         [](const RecordedRequest& r) { return xmlElement(r, "CallerReference"); },
         "<CreateHostedZoneResponse><HostedZone><Id>/hostedzone/Z1</Id></HostedZone></CreateHostedZoneResponse>"},
    };
}

TEST_F(WriteRetriesTest, EveryTokenedWriteSendsItsTokenTheSameInEachRetryAndNewForTheNextAction) {
    for (const TokenedWrite& write : tokenedWrites()) {
        auto transport = std::make_shared<FakeTransport>();
        transport->failAfterSending().failAfterSending(aws::TransportError::Kind::timeout, "timeout");
        transport->respond(200, write.answer);
        transport->respond(200, write.answer);
        through(transport, [&] {
            EXPECT_NO_THROW(write.call()) << write.name << ": retried to the answer";
            EXPECT_NO_THROW(write.call()) << write.name << ": the next action";
        });
        const auto requests = transport->requests();
        ASSERT_EQ(requests.size(), 4u) << write.name;
        const std::string token = write.token(requests[0]);
        EXPECT_FALSE(token.empty()) << write.name << " carries no token: " << requests[0].body;
        EXPECT_EQ(write.token(requests[1]), token) << write.name << ": the first retry";
        EXPECT_EQ(write.token(requests[2]), token) << write.name << ": the second retry";
        EXPECT_NE(write.token(requests[3]), token) << write.name << ": a new action takes a new token";
        EXPECT_FALSE(write.token(requests[3]).empty()) << write.name;
    }
}

// A lost answer of a delete or a tokened create, then the retry's "not found" / "already exists":
// the first attempt did the work, and the action is done.
TEST_F(WriteRetriesTest, ARetryThatFindsTheWorkDoneReportsTheActionDone) {
    struct Case {
        std::string name;
        std::function<void()> call;
        int status;
        std::string body;
        aws::HttpHeaders headers;
    };
    const std::vector<Case> cases = {
        {"SQS DeleteQueue", [] { regional<SQSService>()->deleteQueue("https://sqs/q"); }, 400,
         test::fixture("sqs/error-QueueDoesNotExist.json"),
         {{"x-amzn-query-error", "AWS.SimpleQueueService.NonExistentQueue;Sender"}}},
        {"IAM DeleteAccessKey", [] { global<IAMService>()->deleteAccessKey("alice", "AKIA1"); }, 404,
         test::fixture("iam/error-NoSuchEntity.xml"), {}},
        {"DynamoDB DeleteTable", [] { regional<DynamoDBService>()->deleteTable("Music"); }, 400,
         test::fixture("dynamodb/error-ResourceNotFound.json"), {}},
        {"Secrets Manager CreateSecret", [] { regional<SecretsManagerService>()->createSecret("prod/db", "v", ""); }, 400,
         test::fixture("secretsmanager/error-ResourceExists.json"), {}},
        {"Route 53 CreateHostedZone",
         [] { global<Route53Service>()->createHostedZone("example.com", false, std::nullopt); }, 400,
         test::fixture("route53/error-HostedZoneAlreadyExists.xml"), {}},
    };
    for (const Case& c : cases) {
        auto retried = std::make_shared<FakeTransport>();
        retried->failAfterSending().respond(c.status, c.body, c.headers);
        through(retried, [&] { EXPECT_NO_THROW(c.call()) << c.name << ": the lost first attempt did it"; });
        EXPECT_EQ(retried->requestCount(), 2u) << c.name;

        // Met by the first attempt, the same answer is the refusal it is.
        auto first = std::make_shared<FakeTransport>();
        first->respond(c.status, c.body, c.headers);
        through(first, [&] { EXPECT_THROW(c.call(), aws::AwsServiceError) << c.name; });
        EXPECT_EQ(first->requestCount(), 1u) << c.name;
    }
}

}  // namespace
}  // namespace pelko

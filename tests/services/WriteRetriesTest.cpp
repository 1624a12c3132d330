// The writes of every service against lost answers, checked on the requests as sent: a write that
// is neither idempotent nor tokened goes out once when its answer is lost; every write whose model
// declares an idempotency token sends one, the same in each retry of one action and new for the
// next action; a retried delete or tokened create that meets "not found" / "already exists"
// reports the action done; and where such an answer, or a lost one, proves nothing, the write reads
// its resource back and reports what the read shows.

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/ProfileCredentialsProvider.h"
#include "Pelko/services/AmplifyService.h"
#include "Pelko/services/CancellationToken.h"
#include "Pelko/services/CloudFrontService.h"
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
#include "Pelko/aws/Url.h"
#include "support/FakeTransport.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Builds a service for the test profile and region and hands back the configured instance, which
// the returned pointer keeps alive until the call made on it has ended. It has to run inside
// `through`, since the transport and clocks set there hold only for that scope; that is why the
// tables below wrap each use in a lambda instead of holding ready services.
template <typename Service>
std::shared_ptr<const Service> regional() {
    Service service;
    return service.configure(kProfile, kRegion);
}

// The counterpart of `regional` for the services configured with a profile alone, here IAM, Route
// 53 and CloudFront. The same rule holds: call it inside `through`.
template <typename Service>
std::shared_ptr<const Service> global() {
    Service service;
    return service.configure(kProfile);
}

// Every test runs its calls through a transport of its own, behind every client the services build.
class WriteRetriesTest : public ::testing::Test {
protected:
    // The credentials cache is reached through a static call and so outlives a test. Clearing it
    // here and in `TearDown` keeps one test's keys from serving the next, which matters because
    // the MFA test gives the same profile name a quite different setup.
    void SetUp() override {
        aws::ProfileCredentialsProvider::clearCache();
        // The section name has to match `kProfile`, as the services look their keys up under that
        // name.
        home_.writeAwsFile("credentials", "[work]\naws_access_key_id = AKIDWRITE\naws_secret_access_key = s3cr3t\n");
    }
    void TearDown() override { aws::ProfileCredentialsProvider::clearCache(); }

    // Runs `call` with `transport` behind its clients, and `clock` as their clock, steady and wall
    // alike (null: the system's).
    static void through(const std::shared_ptr<aws::HttpTransport>& transport, const std::function<void()>& call,
                        std::function<aws::TimePoint()> clock = nullptr) {
        // Stays empty when no clock is given, so both settings are then empty together and neither
        // clock is scripted while the other is real.
        std::function<aws::SteadyTime()> steady;
        // Copies `clock` before it is moved into the settings below; swapping the two steps would
        // leave the steady clock with an empty function. Both clocks then read the same source, so
        // a scripted step of 2 s passes on both alike.
        if (clock) steady = [clock] { return aws::SteadyTime(clock().time_since_epoch()); };
        // In force until this function returns, so `call` must both build its service and finish
        // its work before that. The lookup passed here answers nothing for any name, and the
        // function taking milliseconds returns at once, so a pause handed to it costs a test no
        // time.
        aws::ScopedProfileClientSettings settings{aws::ProfileClientSettings{
            transport, [](const std::string&) -> std::optional<std::string> { return std::nullopt; },
            [](std::chrono::milliseconds) {}, std::move(clock), std::move(steady)}};
        call();
    }

    test::TempHome home_;
};

// One row of a table of writes. The length of `readsFirst` serves twice: the tests queue that many
// answers ahead of the write's own, and `fromTheWrite` skips that many requests. A row whose list
// is too short or too long would make the checks look at the wrong request.
struct Write {
    std::string name;
    // Builds its service when it runs, not when the table is made, so that the client is created
    // under the settings of `through`.
    std::function<void()> call;
    // The answers of the reads the action makes before the write goes out.
    std::vector<std::string> readsFirst = {};
};

// An IAM list's answer, its members being `members`.
std::string iamList(const std::string& action, const std::string& list, const std::string& members) {
    // Saying "not truncated" keeps the reader from asking for a second page, which would take an
    // answer meant for the write. With empty `members` the list element is still there, so the
    // answer reads as a valid list of nothing.
    return "<" + action + "Response><" + action + "Result><IsTruncated>false</IsTruncated><" + list + ">" + members +
           "</" + list + "></" + action + "Result></" + action + "Response>";
}

// Writes that would be carried out twice if repeated, and carry no token.
std::vector<Write> notIdempotentWrites() {
    // The parameter objects are filled here and captured by value, because the lambdas run after
    // this function has returned and its locals are gone.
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
    // The IAM creates and the SSM create read the name first, hence the extra answers. For a user,
    // a group, a role and the parameter, that read finds the name taken; for a policy and an
    // access key it finds an empty list. The create must go out in both situations, since the
    // tests using this table look for it after the read. The SSM overwrite has no such read and so
    // no extra answer.
    return {
        {"Lambda Invoke", [] { regional<LambdaService>()->invoke("f", R"({"a":1})"); }},
        {"SQS SendMessage",
         [] { regional<SQSService>()->sendMessage("https://sqs/q", "hello", std::nullopt, std::nullopt, std::nullopt); }},
        {"SQS ReceiveMessage", [] { regional<SQSService>()->receiveMessage("https://sqs/q", 10, 30); }},
        {"SNS Publish",
         [] { regional<SNSService>()->publish("arn:aws:sns:eu-west-1:1:t", "m", std::nullopt, std::nullopt, std::nullopt); }},
        {"SNS Subscribe", [] { regional<SNSService>()->subscribe("arn:aws:sns:eu-west-1:1:t", "email", "a@b.c"); }},
        {"IAM CreateAccessKey", [] { global<IAMService>()->createAccessKey("alice"); },
         {iamList("ListAccessKeys", "AccessKeyMetadata", "")}},
        {"IAM CreateUser", [] { global<IAMService>()->createUser("alice"); },
         {"<GetUserResponse><GetUserResult><User><UserName>alice</UserName></User></GetUserResult></GetUserResponse>"}},
        {"IAM CreateGroup", [] { global<IAMService>()->createGroup("devs"); },
         {"<GetGroupResponse><GetGroupResult><Group><GroupName>devs</GroupName></Group></GetGroupResult>"
          "</GetGroupResponse>"}},
        {"IAM CreateRole", [] { global<IAMService>()->createRole("r", "{}", std::nullopt); },
         {"<GetRoleResponse><GetRoleResult><Role><RoleName>r</RoleName></Role></GetRoleResult></GetRoleResponse>"}},
        {"IAM CreatePolicy", [] { global<IAMService>()->createPolicy("p", "{}", std::nullopt); },
         {iamList("ListPolicies", "Policies", "")}},
        {"SSM PutParameter (create)",
         [] { regional<SSMService>()->createParameter("/p", "v", SSMParameter::ParameterType::string, ""); },
         {R"({"Parameter":{"Name":"/p","Type":"String","Value":"v","Version":1}})"}},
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

// The call a request makes: its Action (query, ec2), its X-Amz-Target operation (json), else its
// method and path (rest).
std::string callOf(const RecordedRequest& r) {
    // The order of the tests gives each protocol its own name for a call: an IAM request becomes
    // "GetUser", a Secrets Manager one "DescribeSecret", and a Route 53 one "GET
    // /2013-04-01/hostedzone/Z1/rrset". The last form shows no query string, so tables that
    // compare calls check what was asked for separately, through `readKey`.
    if (const auto action = r.formParam("Action")) return *action;
    if (r.hasHeader("X-Amz-Target")) return r.operation();
    return r.method + " " + r.path();
}

// The requests from the write's own on, leaving out the reads before it.
std::vector<RecordedRequest> fromTheWrite(const std::vector<RecordedRequest>& requests, const Write& write) {
    // The smaller of the two counts keeps the start within the vector when the action broke off
    // during its reads. With two reads expected and one request sent, the offset is 1, the range
    // is empty, and the caller's assertion reports it by the write's name.
    return {requests.begin() + static_cast<std::ptrdiff_t>(std::min(write.readsFirst.size(), requests.size())),
            requests.end()};
}

// The requests of the write itself (the first request's call), leaving out what reading it back asked.
size_t writesOf(const std::vector<RecordedRequest>& requests) {
    // Guards the call to `front` below; no request means no write.
    if (requests.empty()) return 0;
    // Takes the first request as the write, so the list must have gone through `fromTheWrite`
    // before. Requests CreateUser, GetUser then count as 1, and CreateUser, CreateUser, GetUser as
    // 2: a read-back does not look like a second send.
    const std::string write = callOf(requests.front());
    return static_cast<size_t>(
        std::count_if(requests.begin(), requests.end(), [&](const RecordedRequest& r) { return callOf(r) == write; }));
}

// Runs each row with one lost answer and checks two things: the caller hears of the loss, and the
// service sees the write once. A second send here could deliver a message twice or create a second
// resource, so the failure has to reach the user instead.
TEST_F(WriteRetriesTest, AWriteThatIsNeitherIdempotentNorTokenedIsSentOnceWhenItsAnswerIsLost) {
    for (const Write& write : notIdempotentWrites()) {
        // A new transport per row, so that an answer left unused by one write cannot be taken by
        // the next.
        auto transport = std::make_shared<FakeTransport>();
        // Queued first because answers are used up in the order they were added, and these reads
        // go out before the write.
        for (const std::string& answer : write.readsFirst) transport->respond(200, answer);
        // A retry would find this answer waiting: the write must not be sent for it.
        transport->failAfterSending().respond(200, "{}");
        through(transport, [&] {
            try {
                write.call();
                ADD_FAILURE() << write.name << ": the lost answer must be reported, not replaced by a second send";
            } catch (const aws::AwsClientError& e) {
                // The kind must still be that of the lost answer even where a read-back follows
                // and meets something of its own. An exception of another type is not caught here
                // and fails the test.
                EXPECT_EQ(e.kind(), aws::AwsClientError::Kind::transport) << write.name << ": " << e.what();
            }
        });
        const auto requests = fromTheWrite(transport->requests(), write);
        // Protects the use of `front` below. As an ASSERT it ends the whole test, so the remaining
        // rows are not run after it fails.
        ASSERT_FALSE(requests.empty()) << write.name;
        EXPECT_EQ(writesOf(requests), 1u) << write.name << " was sent again after the connection reset";
        // Nor may the transport send it again by itself when a kept-alive connection dies under it
        // (a read-back may follow it).
        EXPECT_TRUE(requests.front().sendOnce) << write.name;
    }
}

// The opposite of the test above: when the connection was refused, the request cannot have reached
// the service, so sending it again cannot do the work twice, token or not. The two tests together
// keep a change to the retry rules from treating each transport error alike.
TEST_F(WriteRetriesTest, AWriteThatIsNeitherIdempotentNorTokenedIsSentAgainAfterAFailedConnect) {
    for (const Write& write : notIdempotentWrites()) {
        auto transport = std::make_shared<FakeTransport>();
        for (const std::string& answer : write.readsFirst) transport->respond(200, answer);
        transport->fail(aws::TransportError::Kind::connect, "Connection refused");
        // Whatever the answer's shape, the write went out a second time, and the same.
        transport->setHandler([](const RecordedRequest&) { return aws::HttpResponse{500, {}, ""}; });
        // Any exception will do, as an empty 500 may surface differently by service, and some
        // creates go on to read the resource back and report what that shows.
        through(transport, [&] { EXPECT_ANY_THROW(write.call()) << write.name; });
        const auto requests = fromTheWrite(transport->requests(), write);
        // At least two and not exactly two, because read-backs may follow the write. It is an
        // ASSERT since the lines below index the second request.
        ASSERT_GE(requests.size(), 2u) << write.name << " was not sent again after a failed connect";
        // Counts the writes alone. The refused connect allows one more send, but the 500 may come
        // after the work was done, so it allows none: one plus one makes two.
        EXPECT_EQ(writesOf(requests), 2u) << write.name << ": the 500 that followed ends it";
        // Body and URL are compared and headers are not, so the check is on what the write asks
        // for, whichever protocol carries it.
        EXPECT_EQ(requests[0].body, requests[1].body) << write.name;
        EXPECT_EQ(requests[0].url, requests[1].url) << write.name;
    }
}

// Every operation the app sends whose botocore model marks an input member `idempotencyToken`, with
// the member as it goes on the wire and an answer the call accepts. Route 53's CallerReference is
// not marked, but is one by its definition (a repeat with the same reference makes no second zone).
struct TokenedWrite {
    // `token` pulls the token out of a recorded request, because each protocol carries it
    // elsewhere: a JSON member, a form parameter or an XML element. It gives an empty string when
    // there is none, which the test treats as a failure.
    std::string name;
    std::function<void()> call;
    std::function<std::string(const RecordedRequest&)> token;
    std::string answer;
};

// Returns an empty string when the member is absent or is not a string. The presence check has to
// come first: the parsed body is const, and indexing a const JSON object by a missing key is
// undefined.
std::string jsonMember(const RecordedRequest& r, const char* member) {
    const auto body = r.json();
    return body.contains(member) && body[member].is_string() ? body[member].get<std::string>() : std::string();
}

// Captures the text between the first opening tag of that name and its closing tag, and returns an
// empty string when there is none. The element's name goes into the pattern as it is, so it must
// hold no characters special to a regular expression, and an opening tag with attributes would not
// match.
std::string xmlElement(const RecordedRequest& r, const char* element) {
    const std::regex pattern(std::string("<") + element + ">([^<]*)</" + element + ">");
    std::smatch match;
    return std::regex_search(r.body, match, pattern) ? match[1].str() : std::string();
}

// Gives each action an answer it can accept, since the test expects the calls to succeed. An
// answer lacking what a call needs would end it with an error and hide whether the token was
// right.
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

// Runs each action twice through one script. The first run loses two answers and is answered on
// its third attempt; the second is answered at once. Tokens are then compared across the four
// requests: equal within the first action, so that the service can recognise a repeat, and
// different for the second, so that a deliberate new action is not swallowed as one.
TEST_F(WriteRetriesTest, EveryTokenedWriteSendsItsTokenTheSameInEachRetryAndNewForTheNextAction) {
    for (const TokenedWrite& write : tokenedWrites()) {
        auto transport = std::make_shared<FakeTransport>();
        // Loses the answers in two ways, a reset and a timeout, because both leave open whether
        // the work was done and both must reuse the token.
        transport->failAfterSending().failAfterSending(aws::TransportError::Kind::timeout, "timeout");
        transport->respond(200, write.answer);
        transport->respond(200, write.answer);
        through(transport, [&] {
            EXPECT_NO_THROW(write.call()) << write.name << ": retried to the answer";
            EXPECT_NO_THROW(write.call()) << write.name << ": the next action";
        });
        const auto requests = transport->requests();
        // Three requests for the first action and one for the second. The lines below index up to
        // the fourth, so a wrong count has to end the test here.
        ASSERT_EQ(requests.size(), 4u) << write.name;
        const std::string token = write.token(requests[0]);
        EXPECT_FALSE(token.empty()) << write.name << " carries no token: " << requests[0].body;
        EXPECT_EQ(write.token(requests[1]), token) << write.name << ": the first retry";
        EXPECT_EQ(write.token(requests[2]), token) << write.name << ": the second retry";
        EXPECT_NE(write.token(requests[3]), token) << write.name << ": a new action takes a new token";
        // An empty string would also differ from the first token, so the comparison above could
        // not tell a new token from a missing one.
        EXPECT_FALSE(write.token(requests[3]).empty()) << write.name;
    }
}

// A lost answer of a delete or a tokened create, then the retry's "not found" / "already exists":
// the first attempt did the work, and the action is done.
TEST_F(WriteRetriesTest, ARetryThatFindsTheWorkDoneReportsTheActionDone) {
    // One refusal, described by its status, body and headers, that is played back twice: once
    // after a lost answer and once to a first attempt.
    struct Case {
        std::string name;
        std::function<void()> call;
        int status;
        std::string body;
        aws::HttpHeaders headers;
    };
    // The error travels differently by service, which is why a row has headers: the SQS row
    // carries its legacy code in a header beside the JSON body, while the others have theirs in
    // the body alone.
    const std::vector<Case> cases = {
        {"SQS DeleteQueue", [] { regional<SQSService>()->deleteQueue("https://sqs/q"); }, 400,
         test::fixture("sqs/error-QueueDoesNotExist.json"),
         {{"x-amzn-query-error", "AWS.SimpleQueueService.NonExistentQueue;Sender"}}},
        {"IAM DeleteAccessKey", [] { global<IAMService>()->deleteAccessKey("alice", "AKIA1"); }, 404,
         test::fixture("iam/error-NoSuchEntity.xml"), {}},
        {"DynamoDB DeleteTable", [] { regional<DynamoDBService>()->deleteTable("Music"); }, 400,
         test::fixture("dynamodb/error-ResourceNotFound.json"), {}},
        {"Route 53 CreateHostedZone",
         [] { global<Route53Service>()->createHostedZone("example.com", false, std::nullopt); }, 400,
         test::fixture("route53/error-HostedZoneAlreadyExists.xml"), {}},
    };
    for (const Case& c : cases) {
        auto retried = std::make_shared<FakeTransport>();
        // The first send loses its answer and the second meets the refusal. For a delete, "not
        // found" is then the state that was wanted; for the tokened zone create, "already exists"
        // means the earlier attempt made it.
        retried->failAfterSending().respond(c.status, c.body, c.headers);
        through(retried, [&] { EXPECT_NO_THROW(c.call()) << c.name << ": the lost first attempt did it"; });
        EXPECT_EQ(retried->requestCount(), 2u) << c.name;

        // Met by the first attempt, the same answer is the refusal it is.
        auto first = std::make_shared<FakeTransport>();
        // The same refusal with nothing lost before it. No attempt of this action can have done
        // the work, so it must reach the caller as a service error, after one request. Without
        // this half, code that swallowed each "not found" would pass.
        first->respond(c.status, c.body, c.headers);
        through(first, [&] { EXPECT_THROW(c.call(), aws::AwsServiceError) << c.name; });
        EXPECT_EQ(first->requestCount(), 1u) << c.name;
    }
}


// SQS CreateQueue and SNS CreateTopic make no second queue or topic for a repeat with the same name
// and attributes: a lost answer is asked again, the same, and its answer is the action's.
TEST_F(WriteRetriesTest, CreatesThatAreIdempotentForTheSameAttributesAreRetried) {
    // `call` returns what the create made, so that the test can also check that the retry's answer
    // reaches the caller.
    struct Case {
        std::string name;
        std::function<std::string()> call;
        std::string answer;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"SQS CreateQueue", [] { return regional<SQSService>()->createQueue("q", false, {{"DelaySeconds", "5"}}); },
         R"({"QueueUrl":"https://sqs.eu-west-1.amazonaws.com/1/q"})", "https://sqs.eu-west-1.amazonaws.com/1/q"},
        {"SNS CreateTopic", [] { return regional<SNSService>()->createTopic("t", false, std::string("T"), false); },
         "<CreateTopicResponse><CreateTopicResult><TopicArn>arn:aws:sns:eu-west-1:1:t</TopicArn></CreateTopicResult>"
         "</CreateTopicResponse>",
         "arn:aws:sns:eu-west-1:1:t"},
    };
    for (const Case& c : cases) {
        auto transport = std::make_shared<FakeTransport>();
        transport->failAfterSending().respond(200, c.answer);
        // Stays empty if the call throws, so the comparison below then fails too and shows the
        // identifier that was missing.
        std::string made;
        through(transport, [&] { EXPECT_NO_THROW(made = c.call()) << c.name; });
        EXPECT_EQ(made, c.expected) << c.name;
        const auto requests = transport->requests();
        ASSERT_EQ(requests.size(), 2u) << c.name;
        // Repeating these creates is harmless only while name and attributes are unchanged, so the
        // retry has to carry exactly the same body.
        EXPECT_EQ(requests[0].body, requests[1].body) << c.name << ": the same name and attributes";
    }
}

// One step of a scripted exchange: a reset after the request went out, or an answer; and how long
// after the request it came.
struct Step {
    // When set, the transport breaks off and the status, body and headers of the step go unused;
    // `takes` still counts, as time passes before a loss too. The steps are written as positional
    // lists, so the order of these fields is part of how the tables read.
    bool reset = false;
    int status = 200;
    std::string body;
    aws::HttpHeaders headers = {};
    // Moves the scripted clock before the answer is handed over, so the answer's Date and the
    // caller's next look at the time both include it.
    std::chrono::milliseconds takes{0};
    // Whether the answer carries the Date the service's clock shows (some answers come without one).
    bool dated = true;
};
// Works on a copy and returns it, so a shared step such as `kNoSuchEntity` keeps its Date in the
// other rows. `withDate` does the same.
Step undated(Step step) {
    step.dated = false;
    return step;
}
// A loss that takes no time: the clock still shows the action's start when the next request goes
// out.
const Step kReset{true, 0, "", {}};
// `step` answered `takes` after its request, with the Date `date` in place of the service clock's.
Step withDate(Step step, std::string date, std::chrono::milliseconds takes = std::chrono::milliseconds(0)) {
    // ClockedTransport adds a Date only to an answer that has none, so the one put here stands.
    // The duration of the step is replaced as well, by zero unless it is given.
    step.headers.emplace_back("Date", std::move(date));
    step.takes = takes;
    return step;
}

// The delay decides how much the clocks can tell afterwards. After 2 s the read-back is dated
// 10:00:02, clearly later than the start; after 200 ms it is dated 10:00:00, the same second in
// which the action began.
Step resetAfter(std::chrono::milliseconds takes) { return Step{true, 0, "", {}, takes}; }

using namespace std::chrono_literals;

// The action begins at 10:00:00.400 by our clock, which the service's shares.
const aws::TimePoint kBegan = std::chrono::sys_days{std::chrono::year{2026} / 12 / 1} + 10h + 400ms;
// Far enough before the start that no doubt about the service's clock could make it part of the
// action.
constexpr const char* kLastYear = "2025-01-01T00:00:00Z";

// "Tue, 01 Dec 2026 10:00:00 GMT": a Date header, cut to the second as AWS's are.
std::string httpDate(aws::TimePoint t) {
    // Fixed English names, as the header's format asks for, whatever locale the test runs under.
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Splits the time into a whole day, which gives weekday and date, and the rest, which gives
    // the time of day.
    const auto day = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::year_month_day date{day};
    // Rounds down and so drops the 400 ms of `kBegan`, which is printed as 10:00:00. The loss is
    // intended: a reader of the header knows the service's time only to within a second, and the
    // tables below turn on that.
    const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(t - day)};
    // The text is 29 characters long with a four-digit year, so it fits with its closing NUL.
    char text[40];
    // The weekday's encoding counts from 0 for Sunday and indexes the table directly, while months
    // count from 1 and need the subtraction.
    std::snprintf(text, sizeof text, "%s, %02u %s %d %02ld:%02ld:%02ld GMT",
                  days[std::chrono::weekday{day}.c_encoding()], static_cast<unsigned>(date.day()),
                  months[static_cast<unsigned>(date.month()) - 1], static_cast<int>(date.year()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()));
    return text;
}

// A scripted exchange on a clock that stands still but for the time each step takes; every answer
// carries the Date the service's clock shows when it comes.
class ClockedTransport : public aws::HttpTransport {
public:
    // `takes` holds one duration per request, in the order of the script's steps; the two lists
    // must be built side by side or the clock moves at the wrong request.
    ClockedTransport(std::shared_ptr<FakeTransport> script, std::vector<std::chrono::milliseconds> takes)
        : script_(std::move(script)), takes_(std::move(takes)) {}

    // Also handed to the services as their clock, so the time they see and the Dates in the
    // answers come from one value and never drift apart.
    aws::TimePoint now() const {
        std::lock_guard lock(mutex_);
        return now_;
    }
    aws::HttpResponse send(const aws::HttpRequest& request, const aws::HttpOptions& options) override {
        // Requests beyond the list count as dated and take no time.
        bool dated = true;
        {
            // Held for this block alone. `now` takes the same mutex further down, and locking it
            // twice on one thread would never return.
            std::lock_guard lock(mutex_);
            // Moved before the request is passed on, so the answer is dated when it arrives and
            // not when it was asked for. From 10:00:00.400, a step of 2 s gives the Date 10:00:02.
            if (next_ < takes_.size()) now_ += takes_[next_];
            if (next_ < dated_.size()) dated = dated_[next_];
            // Counted even when the send below throws, which keeps the list in step with the
            // script after a reset.
            ++next_;
        }
        // A scripted reset throws here: no Date is added, but the time it took has already passed
        // on the clock.
        aws::HttpResponse response = script_->send(request, options);
        // Leaves a Date the step brought itself, which lets a row give the service a clock that
        // differs from ours.
        if (dated && !aws::hasHeader(response.headers, "Date")) response.headers.emplace_back("Date", httpDate(now()));
        return response;
    }
    // The answers with no Date, by their place in the exchange.
    void leaveUndated(std::vector<bool> dated) { dated_ = std::move(dated); }

private:
    std::shared_ptr<FakeTransport> script_;
    std::vector<std::chrono::milliseconds> takes_;
    // True at a place means that the answer there gets a Date, in spite of the name of the setter.
    // It has to be set before the first request goes out.
    std::vector<bool> dated_;
    mutable std::mutex mutex_;
    // Time starts here for each case, because each case gets a transport of its own.
    aws::TimePoint now_ = kBegan;
    size_t next_ = 0;
};

// A whole exchange with its outcome: the steps are what the service does, `calls` is what the
// action must send in that order, and `failure` or its absence is what the user is told. A row
// needs a step for each request it expects, reads included.
struct ReadBackCase {
    std::string name;
    std::function<void()> call;
    std::vector<Step> steps;
    // The calls as sent, the read-back's among them.
    std::vector<std::string> calls;
    // "" when the action is done, else the end of the failure's text.
    std::string failure;
    // What the last request, the read-back's, names (the resource's name or id); "" for none.
    std::string readKey = "";
};

using Through = std::function<void(const std::shared_ptr<aws::HttpTransport>&, const std::function<void()>&,
                                   std::function<aws::TimePoint()>)>;

// Plays each case on a new script and clock, then checks the outcome, the exact sequence of calls,
// and what the last read asked for. Comparing the full sequence catches a create sent twice, a
// read-back left out and a read-back that was not needed. `through` comes in as an argument
// because it is a protected member of the fixture, out of reach of a free function.
void runReadBackCases(const std::vector<ReadBackCase>& cases, const Through& through) {
    for (const ReadBackCase& c : cases) {
        auto transport = std::make_shared<FakeTransport>();
        // Filled in the same loop as the script, one entry per step, so that the clock and the
        // answers stay aligned.
        std::vector<std::chrono::milliseconds> takes;
        std::vector<bool> dated;
        for (const Step& step : c.steps) {
            if (step.reset) transport->failAfterSending();
            else transport->respond(step.status, step.body, step.headers);
            takes.push_back(step.takes);
            dated.push_back(step.dated);
        }
        auto clocked = std::make_shared<ClockedTransport>(transport, takes);
        clocked->leaveUndated(dated);
        // The third argument gives the services the script's clock; on the system's clock, the
        // times written in the tables would mean nothing.
        through(
            clocked,
            [&] {
                // Which branch runs depends on whether the action threw, and each one checks that
                // the row expected that. A row with a failure text that returns quietly fails in
                // the first, and a row without one that throws fails in the second.
                try {
                    c.call();
                    EXPECT_EQ(c.failure, "") << c.name << ": reported done";
                } catch (const std::exception& e) {
                    // Needed beside the next line, because any text ends with an empty string: an
                    // unexpected failure would otherwise pass.
                    EXPECT_NE(c.failure, "") << c.name << ": " << e.what();
                    // Compares the end alone, so that the wording before it, such as the
                    // operation's name, is free to change while the verdict on what happened is
                    // fixed.
                    EXPECT_TRUE(std::string(e.what()).ends_with(c.failure)) << c.name << ": " << e.what();
                }
            },
            [clocked] { return clocked->now(); });
        std::vector<std::string> calls;
        for (const RecordedRequest& r : transport->requests()) calls.push_back(callOf(r));
        EXPECT_EQ(calls, c.calls) << c.name;
        // Skipped when nothing was sent, as there is then no last request to look at.
        if (!c.readKey.empty() && transport->requestCount() > 0) {
            const RecordedRequest read = transport->lastRequest();
            // Gathers the places where a protocol may put a name: the decoded URL, the raw body,
            // and the form's decoded values. An ARN is percent-encoded in a form body and is found
            // in the decoded value alone, while a key such as "RoleName=r" is found only in the
            // raw body.
            std::string named = aws::uriDecode(read.url) + "\n" + read.body;
            for (const auto& [key, value] : test::decodeForm(read.body)) named += "\n" + value;
            EXPECT_NE(named.find(c.readKey), std::string::npos) << c.name << ": the read names " << c.readKey << ": " << named;
        }
    }
}

// The single-entity counterpart of `iamList`: action "GetUser" and entity "User" give a
// GetUserResponse around a GetUserResult around a User. The names must match the call the service
// makes, or the entity is not found in the answer.
std::string iamEntity(const std::string& action, const std::string& entity, const std::string& members) {
    return "<" + action + "Response><" + action + "Result><" + entity + ">" + members + "</" + entity + "></" + action +
           "Result></" + action + "Response>";
}

// IAM's creation times have whole seconds, so a user made at 10:00:00 may have come before or
// after a start at 10:00:00.400. The rows below depend on that gap.
std::string created(const char* when) { return std::string("<CreateDate>") + when + "</CreateDate>"; }

// `modified` goes in without quotes, as a number of seconds since the epoch: the value ending in
// 200.5 stands for 10:00:00.5 on the day of the tests. `value` is not escaped, so it must hold no
// quotes or backslashes.
std::string parameterAnswer(const std::string& value, const char* modified, int version = 1,
                            const char* type = "String") {
    return R"({"Parameter":{"Name":"/p","Type":")" + std::string(type) + R"(","Value":")" + value +
           R"(","Version":)" + std::to_string(version) + R"(,"LastModifiedDate":)" + modified + "}}";
}

// An empty list gives an answer with no members, which is how a row says that the listing before
// the create showed nothing.
std::string accessKeys(const std::vector<std::pair<const char*, const char*>>& keys) {
    std::string members;
    for (const auto& [id, when] : keys) {
        members += std::string("<member><AccessKeyId>") + id + "</AccessKeyId><Status>Active</Status>" + created(when) +
                   "</member>";
    }
    return iamList("ListAccessKeys", "AccessKeyMetadata", members);
}

// A create by name reads the name before its first attempt and, after one whose answer was lost,
// again: done when the name was free before and is taken now by a resource that holds what was sent,
// whatever the clocks cannot tell. A name taken before, a resource that holds something else, or
// one the service's clock shows surely made before the action (a read before that did not see it
// yet) is not done; and the create is never sent again. When the read before fails, the clocks
// alone judge: done only for a resource surely created since the action began, by the service's
// clock that the Date headers tell to the second. The action begins at 10:00:00.400: a first
// attempt lost 2 s on leaves the service's 10:00:01 surely after the start, one lost 200 ms on
// leaves it unknown whether 09:59:59 and 10:00:00 were before it.
const Step kNoSuchEntity{false, 404, test::fixture("iam/error-NoSuchEntity.xml")};
// A refused read leaves open whether the name was taken before. The create still goes out after
// it, and the verdict then rests on the clocks alone.
const Step kIAMAccessDenied{false, 403,
                            "<ErrorResponse><Error><Type>Sender</Type><Code>AccessDenied</Code><Message>User: "
                            "arn:aws:iam::123456789012:user/app is not authorized to perform: iam:GetUser</Message>"
                            "</Error></ErrorResponse>"};
// Begins the messages in which the outcome stays open. Where the read settles that the action did
// not do it, the message begins with "It was not sent again." instead, so the two openings tell
// the user whether there is anything left to check.
const std::string kMayHaveBeen = "It may have been carried out, so it was not sent again. ";
const std::string kSomeoneElse = ", about when this action began: it may have been made by someone else.";

// The rows vary four things: what the read before found, how long the lost attempt took, when the
// resource was made, and whether the answers carry usable Dates. In no row is the create sent
// twice. A new rule for telling one's own resource from another's should be tried against the rows
// where one of the four is missing, as those are where a wrong "done" would slip in.
TEST_F(WriteRetriesTest, AnIAMUserGroupOrRoleWhoseCreateLostItsAnswerIsReadBackByName) {
    const auto user = [] { global<IAMService>()->createUser("alice"); };
    const auto group = [] { global<IAMService>()->createGroup("devs"); };
    const auto role = [] { global<IAMService>()->createRole("r", R"({"Version":"2012-10-17"})", std::nullopt); };
    // The role with a description exists so that a difference in the description alone can decide
    // a case.
    const auto describedRole = [] {
        global<IAMService>()->createRole("r", R"({"Version":"2012-10-17"})", std::string("for builds"));
    };
    // Two times matter here. Created at 10:00:00 after a loss of 200 ms, the user cannot be placed
    // before or after the start by time, so an earlier "not found" has to settle it. Created at
    // 10:00:01 after a loss of 2 s, it is surely later than the start, and the time alone would
    // do.
    const auto userCreated = [](const char* when) {
        return Step{false, 200, iamEntity("GetUser", "User", "<UserName>alice</UserName>" + created(when))};
    };
    const auto groupCreated = [](const char* when) {
        return Step{false, 200, iamEntity("GetGroup", "Group", "<GroupName>devs</GroupName>" + created(when))};
    };
    // Decodes to the document that was sent, but with a space after the colon. A comparison of the
    // texts would call the role someone else's; the row expects it to be recognised, so the
    // documents must be compared by content.
    const std::string trust = "%7B%22Version%22%3A%20%222012-10-17%22%7D";  // IAM's spacing differs
    // A null description leaves the element out, which differs from an empty one and is what IAM
    // gives for a role without it. The rows check both directions: a description sent and another
    // found, and none sent but one found.
    const auto roleCreated = [](const std::string& document, const char* when, const char* description = nullptr) {
        std::string members = "<RoleName>r</RoleName><AssumeRolePolicyDocument>" + document +
                              "</AssumeRolePolicyDocument>" + created(when);
        if (description) members += std::string("<Description>") + description + "</Description>";
        return Step{false, 200, iamEntity("GetRole", "Role", members)};
    };
    // Read, create, read: the shape of each row that needs a verdict. The last row stops after two
    // calls, because a plain refusal leaves nothing to find out.
    const std::vector<std::string> userCalls{"GetUser", "CreateUser", "GetUser"};
    const std::vector<std::string> groupCalls{"GetGroup", "CreateGroup", "GetGroup"};
    // Two rows turn on bounds drawn from the Dates. The first read, dated 10:00:00 at our
    // 10:00:00.400, puts the service's clock between 0.4 s behind and 0.6 s ahead. A read-back
    // asked at 10:00:02.400, answered 10 s later and dated 10:00:03, allows 9.4 s behind to 1.6 s
    // ahead, so the first bound is what proves 09:59:58 earlier. A read-back answered at
    // 10:00:02.400 but dated 10:00:05 needs at least 2.6 s ahead, which contradicts the first, and
    // nothing can be concluded.
    const std::vector<ReadBackCase> cases = {
        {"IAM CreateUser made by this action, the clocks unable to tell", user,
         {kNoSuchEntity, resetAfter(200ms), userCreated("2026-12-01T10:00:00Z")}, userCalls, "", "alice"},
        {"IAM CreateUser made by this action", user, {kNoSuchEntity, resetAfter(2s), userCreated("2026-12-01T10:00:01Z")},
         userCalls, "", "alice"},
        {"IAM CreateUser of a user made just before, which the read before saw", user,
         {userCreated("2026-12-01T10:00:00Z"), resetAfter(200ms), userCreated("2026-12-01T10:00:00Z")}, userCalls,
         "It was not sent again. The user 'alice' was there before this action.", "alice"},
        {"IAM CreateUser of a user made before, which the read before did not see yet", user,
         {kNoSuchEntity, resetAfter(200ms), userCreated("2026-12-01T09:59:58Z")}, userCalls,
         "It was not sent again. The user 'alice' exists, created on 2026-12-01T09:59:58Z, before this action.", "alice"},
        {"IAM CreateUser of a user there before", user, {userCreated(kLastYear), kReset, userCreated(kLastYear)},
         userCalls, "It was not sent again. The user 'alice' exists, created on 2025-01-01T00:00:00Z, before this action.",
         "alice"},
        {"IAM CreateUser that did not show", user, {kNoSuchEntity, kReset, kNoSuchEntity}, userCalls,
         kMayHaveBeen + "Reading it back finds no user 'alice' yet; a new one may take a few seconds to show.", "alice"},
        {"IAM CreateUser answered with a 500 after doing it", user,
         {kNoSuchEntity,
          {false, 500, "<ErrorResponse><Error><Code>ServiceFailure</Code><Message>x</Message></Error></ErrorResponse>", {}, 2s},
          userCreated("2026-12-01T10:00:01Z")},
         userCalls, "", "alice"},
        // The read before refused: the clocks alone judge.
        {"IAM CreateUser made by this action, the read before refused", user,
         {kIAMAccessDenied, resetAfter(2s), userCreated("2026-12-01T10:00:01Z")}, userCalls, "", "alice"},
        {"IAM CreateUser made by someone else just before, the read before refused", user,
         {kIAMAccessDenied, resetAfter(200ms), userCreated("2026-12-01T10:00:00Z")}, userCalls,
         kMayHaveBeen + "The user 'alice' exists, created at 2026-12-01T10:00:00Z" + kSomeoneElse, "alice"},
        {"IAM CreateUser of a user without a creation time, the read before refused", user,
         {kIAMAccessDenied, resetAfter(2s),
          {false, 200, iamEntity("GetUser", "User", "<UserName>alice</UserName>")}},
         userCalls, kMayHaveBeen + "The user 'alice' exists; its creation time is not known.", "alice"},
        // No answer tells the service's clock, which may be seconds ahead of ours: a user created at
        // what our clock calls 2 s after the start may be another's of a moment before.
        {"IAM CreateUser, the read before refused and no answer dated", user,
         {undated(kIAMAccessDenied), resetAfter(2s), undated(userCreated("2026-12-01T10:00:02Z"))}, userCalls,
         kMayHaveBeen + "The user 'alice' exists, created at 2026-12-01T10:00:02Z; no answer told the service's time, "
                        "so it may have been made by someone else.",
         "alice"},
        // No answer tells the service's clock: a user the read before did not see and the read after
        // does may be another's, made a moment before and not shown yet to the read before.
        {"IAM CreateUser, the read before finding none and no answer dated", user,
         {undated(kNoSuchEntity), resetAfter(200ms), undated(userCreated("2026-12-01T10:00:00Z"))}, userCalls,
         kMayHaveBeen + "The user 'alice' exists, created at 2026-12-01T10:00:00Z; no answer told the service's time, "
                        "so it may have been made by someone else.",
         "alice"},
        {"IAM CreateUser without a creation time, the read before finding none and no answer dated", user,
         {undated(kNoSuchEntity), resetAfter(200ms), undated({false, 200, iamEntity("GetUser", "User", "<UserName>alice</UserName>")})},
         userCalls,
         kMayHaveBeen + "The user 'alice' exists; no answer told the service's time, so it may have been made by someone "
                        "else.",
         "alice"},
        // The read-back's answer came 10 s after its request: the read before's Date bounds the
        // service's clock more tightly, and shows the user made surely before the action.
        {"IAM CreateUser of a user made before, the read-back's answer slow", user,
         {kNoSuchEntity, resetAfter(2s), withDate(userCreated("2026-12-01T09:59:58Z"), "Tue, 01 Dec 2026 10:00:03 GMT", 10s)},
         userCalls,
         "It was not sent again. The user 'alice' exists, created on 2026-12-01T09:59:58Z, before this action.", "alice"},
        // Dates that cannot all hold (the service's clock set anew between them) tell nothing.
        {"IAM CreateUser, the answers' Dates disagree", user,
         {kNoSuchEntity, resetAfter(2s), withDate(userCreated("2026-12-01T10:00:04Z"), "Tue, 01 Dec 2026 10:00:05 GMT")},
         userCalls,
         kMayHaveBeen + "The user 'alice' exists, created at 2026-12-01T10:00:04Z; the answers disagree on the "
                        "service's time, so it may have been made by someone else.",
         "alice"},
        {"IAM CreateGroup made by this action", group,
         {kNoSuchEntity, resetAfter(2s), groupCreated("2026-12-01T10:00:02Z")}, groupCalls, "", "devs"},
        {"IAM CreateGroup made by someone else just before, the read before refused", group,
         {kIAMAccessDenied, resetAfter(200ms), groupCreated("2026-12-01T10:00:00Z")}, groupCalls,
         "The group 'devs' exists, created at 2026-12-01T10:00:00Z" + kSomeoneElse, "devs"},
        {"IAM CreateGroup of a group the read before saw", group,
         {groupCreated("2026-12-01T10:00:00Z"), resetAfter(200ms), groupCreated("2026-12-01T10:00:00Z")}, groupCalls,
         "It was not sent again. The group 'devs' was there before this action.", "devs"},
        {"IAM CreateRole made by this action", role,
         {kNoSuchEntity, resetAfter(200ms), roleCreated(trust, "2026-12-01T10:00:00Z")}, {"GetRole", "CreateRole", "GetRole"},
         "", "RoleName=r"},
        {"IAM CreateRole made just now with another trust policy", role,
         {kNoSuchEntity, kReset, roleCreated("%7B%7D", "2026-12-01T10:00:00Z")}, {"GetRole", "CreateRole", "GetRole"},
         "It was not sent again. The role 'r' was created just now, but with another trust policy or description.",
         "RoleName=r"},
        {"IAM CreateRole with a description, made by this action", describedRole,
         {kNoSuchEntity, resetAfter(200ms), roleCreated(trust, "2026-12-01T10:00:00Z", "for builds")},
         {"GetRole", "CreateRole", "GetRole"}, "", "RoleName=r"},
        {"IAM CreateRole with a description, made just now with another description", describedRole,
         {kNoSuchEntity, kReset, roleCreated(trust, "2026-12-01T10:00:00Z", "for tests")},
         {"GetRole", "CreateRole", "GetRole"},
         "It was not sent again. The role 'r' was created just now, but with another trust policy or description.",
         "RoleName=r"},
        {"IAM CreateRole without a description, made just now with one", role,
         {kNoSuchEntity, kReset, roleCreated(trust, "2026-12-01T10:00:00Z", "for tests")},
         {"GetRole", "CreateRole", "GetRole"},
         "It was not sent again. The role 'r' was created just now, but with another trust policy or description.",
         "RoleName=r"},
        {"a refusal proves nothing was done: no read", user,
         {kNoSuchEntity,
          {false, 409, "<ErrorResponse><Error><Code>EntityAlreadyExists</Code><Message>taken</Message></Error></ErrorResponse>"}},
         {"GetUser", "CreateUser"}, "taken"},
    };
    // Passes the fixture's own `through`, so the keys written in `SetUp` and the script's clock
    // both apply.
    runReadBackCases(cases, through);
}

// A policy whose name was free before is this action's only with the document sent as its default
// version, which is read only when it decides; an access key is never done (its secret was lost),
// but a key neither listed before the create nor surely made before the action is named.
TEST_F(WriteRetriesTest, AnIAMPolicyOrAccessKeyWhoseCreateLostItsAnswerIsReadBack) {
    // Allows one action on one bucket, so that a policy found under the same name can be plainly
    // wider. Taking that one for the user's own would be the costly mistake.
    const std::string narrow =
        R"({"Version":"2012-10-17","Statement":[{"Effect":"Allow","Action":"s3:GetObject","Resource":"arn:aws:s3:::b/*"}]})";
    // Captures the document by value, as does each lambda here that is run later from the table.
    const auto policy = [narrow] { global<IAMService>()->createPolicy("p", narrow, std::nullopt); };
    const auto accessKey = [] { global<IAMService>()->createAccessKey("alice"); };
    // With the account known, the policy is read by its ARN, in the partition of the account's ARNs.
    const auto policyOfAccount = [narrow] {
        // The account changes how the name is read: an ARN can be formed from it, and one
        // GetPolicy replaces the listing of all policies.
        global<IAMService>()->createPolicy("p", narrow, std::nullopt, IAMAccount{"123456789012"});
    };
    const auto policyOfChinaAccount = [narrow] {
        // Differs from the lambda above in the partition alone. The row using it expects "aws-cn"
        // in the ARN that is read; with a fixed "aws" the read would ask for another policy and
        // find none, whatever exists.
        global<IAMService>()->createPolicy("p", narrow, std::nullopt, IAMAccount{"123456789012", "aws-cn"});
    };
    // Names v2 as the default version, not v1, so that the rows can check that the document read
    // afterwards is that of the version named here and not simply the first.
    const auto policyRead = [](const char* when) {
        return Step{false, 200,
                    iamEntity("GetPolicy", "Policy",
                              "<PolicyName>p</PolicyName><PolicyId>ANPAEXAMPLE</PolicyId><Arn>arn:aws:iam::123456789012:"
                              "policy/p</Arn><Path>/</Path><DefaultVersionId>v2</DefaultVersionId>" +
                                  created(when))};
    };
    const std::string policyArn = "arn:aws:iam::123456789012:policy/p";
    // Ends with the policy itself, for rows decided before the document matters: the policy is
    // absent, or was there before the action.
    const std::vector<std::string> readCalls{"GetPolicy", "CreatePolicy", "GetPolicy"};
    // The fourth call fetches the document, which the policy's own answer does not contain.
    const std::vector<std::string> readAndDocumentCalls{"GetPolicy", "CreatePolicy", "GetPolicy", "GetPolicyVersion"};
    // The account's policies, "p" among them unless `when` is none, and the document of its default
    // version as IAM gives it: URL-encoded, with a spacing of its own.
    const auto policies = [](const char* when) {
        // A second policy always stands first in the list, so a reader that took the first member
        // instead of matching the name would report the wrong one. It also makes "no policy p"
        // differ from an empty account.
        std::string members = "<member><PolicyName>other</PolicyName>" + created(kLastYear) + "</member>";
        if (when) {
            members += "<member><PolicyName>p</PolicyName><Arn>arn:aws:iam::123456789012:policy/p</Arn>"
                       "<DefaultVersionId>v2</DefaultVersionId>" +
                       created(when) + "</member>";
        }
        // The listing gives each policy's default version and creation time but no document, so a
        // match of name and time still needs the read of the version.
        return Step{false, 200, iamList("ListPolicies", "Policies", members)};
    };
    // Encodes the document as IAM does, which means that the service must undo the encoding before
    // it can compare.
    const auto policyDocument = [](const std::string& document) {
        return Step{false, 200,
                    iamEntity("GetPolicyVersion", "PolicyVersion",
                              "<Document>" + aws::uriEncode(document) + "</Document><VersionId>v2</VersionId>"
                              "<IsDefaultVersion>true</IsDefaultVersion>")};
    };
    // The same statement as `narrow` with other white space. Once decoded and parsed the two are
    // equal, so a policy holding this text counts as the one that was sent.
    const std::string narrowSpaced =
        "{\n  \"Version\": \"2012-10-17\",\n  \"Statement\": [\n    {\"Effect\": \"Allow\", \"Action\": \"s3:GetObject\", "
        "\"Resource\": \"arn:aws:s3:::b/*\"}\n  ]\n}";
    // Well formed and made just now, but with another content: time and name both fit, and the
    // document alone shows that it is not the action's.
    const std::string everything = R"({"Version":"2012-10-17","Statement":[{"Effect":"Allow","Action":"*","Resource":"*"}]})";
    // The path without a known account: list, create, list, then the document. Rows in which the
    // listing already settles the matter spell out three calls instead, which pins down that the
    // document is not fetched without need.
    const std::vector<std::string> policyCalls{"ListPolicies", "CreatePolicy", "ListPolicies", "GetPolicyVersion"};
    // Keys are told apart by listing them before and after. No document or further read could
    // help, since a key's secret is given in the answer to its creation and nowhere else.
    const std::vector<std::string> keyCalls{"ListAccessKeys", "CreateAccessKey", "ListAccessKeys"};
    // The key rows work on the difference of two listings. Old key before, old and new after,
    // names the new one and tells the user to replace it. One key in both listings, or one made at
    // 09:59:58, leaves nothing new to name. Two new keys are both named, with no advice to delete
    // either, because nothing shows which one this action made.
    const std::vector<ReadBackCase> cases = {
        {"IAM CreatePolicy made by this action", policy,
         {policies(nullptr), resetAfter(200ms), policies("2026-12-01T10:00:00Z"), policyDocument(narrowSpaced)},
         policyCalls, "", "arn:aws:iam::123456789012:policy/p"},
        {"IAM CreatePolicy of someone else's policy that allows everything", policy,
         {policies(nullptr), resetAfter(2s), policies("2026-12-01T10:00:01Z"), policyDocument(everything)}, policyCalls,
         "It was not sent again. The policy 'p' was created just now, but with another document.", "VersionId=v2"},
        {"IAM CreatePolicy with the document sent, of a policy the read before saw", policy,
         {policies("2026-12-01T10:00:00Z"), resetAfter(200ms), policies("2026-12-01T10:00:00Z")},
         {"ListPolicies", "CreatePolicy", "ListPolicies"}, "It was not sent again. The policy 'p' was there before this action."},
        {"IAM CreatePolicy with the document sent, made just before, the read before refused", policy,
         {kIAMAccessDenied, resetAfter(200ms), policies("2026-12-01T10:00:00Z"), policyDocument(narrow)}, policyCalls,
         kMayHaveBeen + "The policy 'p' exists, created at 2026-12-01T10:00:00Z" + kSomeoneElse},
        {"IAM CreatePolicy of a policy there before", policy, {policies(kLastYear), kReset, policies(kLastYear)},
         {"ListPolicies", "CreatePolicy", "ListPolicies"},
         "It was not sent again. The policy 'p' exists, created on 2025-01-01T00:00:00Z, before this action."},
        {"IAM CreatePolicy that did not show", policy, {policies(nullptr), kReset, policies(nullptr)},
         {"ListPolicies", "CreatePolicy", "ListPolicies"},
         kMayHaveBeen + "Reading it back finds no policy 'p' yet; a new one may take a few seconds to show."},
        {"IAM CreatePolicy of a known account, made by this action", policyOfAccount,
         {kNoSuchEntity, resetAfter(200ms), policyRead("2026-12-01T10:00:00Z"), policyDocument(narrowSpaced)},
         readAndDocumentCalls, "", "arn:aws:iam::123456789012:policy/p"},
        {"IAM CreatePolicy of a known account, someone else's policy that allows everything", policyOfAccount,
         {kNoSuchEntity, resetAfter(2s), policyRead("2026-12-01T10:00:01Z"), policyDocument(everything)},
         readAndDocumentCalls, "It was not sent again. The policy 'p' was created just now, but with another document.",
         "VersionId=v2"},
        {"IAM CreatePolicy of a known account, of a policy there before", policyOfAccount,
         {policyRead(kLastYear), kReset, policyRead(kLastYear)}, readCalls,
         "It was not sent again. The policy 'p' exists, created on 2025-01-01T00:00:00Z, before this action.",
         policyArn},
        {"IAM CreatePolicy of a known account that did not show", policyOfAccount,
         {kNoSuchEntity, kReset, kNoSuchEntity}, readCalls,
         kMayHaveBeen + "Reading it back finds no policy 'p' yet; a new one may take a few seconds to show.", policyArn},
        {"IAM CreatePolicy of an account in another partition that did not show", policyOfChinaAccount,
         {kNoSuchEntity, kReset, kNoSuchEntity}, readCalls,
         kMayHaveBeen + "Reading it back finds no policy 'p' yet; a new one may take a few seconds to show.",
         "arn:aws-cn:iam::123456789012:policy/p"},
        // The name under another path: the read by ARN finds it free, and IAM refuses the create.
        {"IAM CreatePolicy of a known account, of a name another path holds", policyOfAccount,
         {kNoSuchEntity,
          {false, 409,
           "<ErrorResponse xmlns=\"https://iam.amazonaws.com/doc/2010-05-08/\"><Error><Type>Sender</Type><Code>"
           "EntityAlreadyExists</Code><Message>A policy called p already exists. Duplicate names are not allowed."
           "</Message></Error><RequestId>4d8d1e3a-example</RequestId></ErrorResponse>"}},
         {"GetPolicy", "CreatePolicy"}, "A policy called p already exists. Duplicate names are not allowed."},
        {"IAM CreateAccessKey that made a key whose secret was lost", accessKey,
         {{false, 200, accessKeys({{"AKIAOLD", kLastYear}})},
          kReset,
          {false, 200, accessKeys({{"AKIAOLD", kLastYear}, {"AKIANEW", "2026-12-01T10:00:00Z"}})}},
         keyCalls,
         "It was not sent again. The access key AKIANEW of 'alice' is new since this action listed the keys, but its "
         "secret was lost with the answer and cannot be read again: unless someone else made it, delete that key and "
         "create another.",
         "alice"},
        {"IAM CreateAccessKey after someone else's new key", accessKey,
         {{false, 200, accessKeys({{"AKIAOTHER", "2026-12-01T10:00:00Z"}})},
          kReset,
          {false, 200, accessKeys({{"AKIAOTHER", "2026-12-01T10:00:00Z"}})}},
         keyCalls,
         kMayHaveBeen + "Reading it back finds no new access key of 'alice' yet; a new one may take a few seconds to show.",
         "alice"},
        // IAM may list a key a moment after it was made: one surely made before the action is not
        // this action's, though the listing before did not show it.
        {"IAM CreateAccessKey after someone else's key that the listing before did not show yet", accessKey,
         {{false, 200, accessKeys({})}, kReset, {false, 200, accessKeys({{"AKIAOTHER", "2026-12-01T09:59:58Z"}})}},
         keyCalls,
         kMayHaveBeen + "Reading it back finds no new access key of 'alice' yet; a new one may take a few seconds to show.",
         "alice"},
        {"IAM CreateAccessKey that finds two new keys", accessKey,
         {{false, 200, accessKeys({})},
          kReset,
          {false, 200, accessKeys({{"AKIAOTHER", "2026-12-01T10:00:00Z"}, {"AKIANEW", "2026-12-01T10:00:00Z"}})}},
         keyCalls,
         "The access keys AKIAOTHER and AKIANEW of 'alice' are new since this action listed the keys: if one of them "
         "is this action's, its secret was lost with the answer and cannot be read again.",
         "alice"},
        // The listing before refused: the clocks alone tell the keys there before.
        {"IAM CreateAccessKey whose listing before was refused", accessKey,
         {kIAMAccessDenied, kReset, {false, 200, accessKeys({{"AKIAOLD", kLastYear}, {"AKIANEW", "2026-12-01T10:00:01Z"}})}},
         keyCalls,
         "It was not sent again. The access key AKIANEW of 'alice' is new since this action began, but its secret was "
         "lost with the answer and cannot be read again: unless someone else made it, delete that key and create another.",
         "alice"},
    };
    runReadBackCases(cases, through);
}

// A parameter create makes version 1, of the type sent and holding the value sent: done when the
// name was free before and the parameter is so now. Another tool's put of the name during the
// action, with its own value or written again since, is not done.
TEST_F(WriteRetriesTest, AParameterWhoseCreateLostItsAnswerIsReadBackByName) {
    // The empty last argument is the same in both lambdas; they differ in the type, and with it in
    // how the value can be compared afterwards.
    const auto parameter = [] {
        regional<SSMService>()->createParameter("/p", "v", SSMParameter::ParameterType::string, "");
    };
    const auto secureParameter = [] {
        regional<SSMService>()->createParameter("/p", "v", SSMParameter::ParameterType::secureString, "");
    };
    // The name is free, the usual state before a create. The same step also serves as the
    // read-back of a create that does not show.
    const Step notFound{false, 400, R"({"__type":"ParameterNotFound","message":"none"})"};
    // Fails with status 400 like "not found" does, so the error's type has to be looked at. Taking
    // it for a free name would claim knowledge that the read did not give.
    const Step refused{false, 400,
                       R"({"__type":"AccessDeniedException","message":"User: arn:aws:iam::123456789012:user/app is not )"
                       R"(authorized to perform: ssm:GetParameter"})"};
    // The defaults, version 1 and type String, describe exactly what the plain create makes, so a
    // row names only what differs from that.
    const auto found = [](const std::string& value, const char* modified, int version = 1, const char* type = "String") {
        return Step{false, 200, parameterAnswer(value, modified, version, type)};
    };
    const std::vector<std::string> calls{"GetParameter", "PutParameter", "GetParameter"};
    // The rows change one property at a time: the value is "w", the version is 2, the type is
    // StringList. Each alone is enough to deny that the parameter found is the one sent. The
    // secure row needs a fourth call: its first read-back brings the encrypted text, which cannot
    // equal "v", and a second brings the decrypted value. Times with fractions are reported cut to
    // the second.
    const std::vector<ReadBackCase> cases = {
        {"SSM PutParameter (create) made by this action, the clocks unable to tell", parameter,
         {notFound, resetAfter(200ms), found("v", "1796119200.5")}, calls, "", "/p"},
        {"SSM PutParameter (create) made by this action", parameter, {notFound, resetAfter(2s), found("v", "1796119201.2")},
         calls, "", "/p"},
        {"SSM PutParameter (create) made by another tool during the action", parameter,
         {notFound, resetAfter(2s), found("w", "1796119201.2")}, calls,
         "It was not sent again. The parameter '/p' was created just now, but with another value.", "/p"},
        {"SSM PutParameter (create) made and written again during the action", parameter,
         {notFound, resetAfter(2s), found("v", "1796119201.2", 2)}, calls,
         "It was not sent again. The parameter '/p' was created just now, but at version 2, written again since it was "
         "made.",
         "/p"},
        {"SSM PutParameter (create) made during the action as another type", parameter,
         {notFound, resetAfter(2s), found("v", "1796119201.2", 1, "StringList")}, calls,
         "It was not sent again. The parameter '/p' was created just now, but as a StringList.", "/p"},
        {"SSM PutParameter (create) of a parameter the read before saw", parameter,
         {found("v", "1796119200.2"), resetAfter(200ms), found("v", "1796119200.2")}, calls,
         "It was not sent again. The parameter '/p' was there before this action.", "/p"},
        {"SSM PutParameter (create) of a parameter there before with the same value", parameter,
         {found("v", "1735689600"), kReset, found("v", "1735689600")}, calls,
         "It was not sent again. The parameter '/p' exists, created on 2025-01-01T00:00:00Z, before this action.", "/p"},
        {"SSM PutParameter (create) that did not show", parameter, {notFound, kReset, notFound}, calls,
         kMayHaveBeen + "Reading it back finds no parameter '/p' yet; a new one may take a few seconds to show.", "/p"},
        // A SecureString's value is compared decrypted, read only once the rest shows it this action's.
        {"SSM PutParameter (create) of a SecureString made by this action", secureParameter,
         {notFound, kReset, found("AQICAHh4ciphertext", "1796119200.5", 1, "SecureString"),
          found("v", "1796119200.5", 1, "SecureString")},
         {"GetParameter", "PutParameter", "GetParameter", "GetParameter"}, "", "/p"},
        {"SSM PutParameter (create), the read before finding none and no answer dated", parameter,
         {undated(notFound), resetAfter(200ms), undated(found("v", "1796119200.5"))}, calls,
         kMayHaveBeen + "The parameter '/p' exists, created at 2026-12-01T10:00:00Z; no answer told the service's time, "
                        "so it may have been made by someone else.",
         "/p"},
        {"SSM PutParameter (create) made by this action, the read before refused", parameter,
         {refused, resetAfter(2s), found("v", "1796119201.2")}, calls, "", "/p"},
        {"SSM PutParameter (create) made by someone else just before, the read before refused", parameter,
         {refused, resetAfter(200ms), found("v", "1796119200.2")}, calls,
         kMayHaveBeen + "The parameter '/p' exists, created at 2026-12-01T10:00:00Z" + kSomeoneElse, "/p"},
    };
    runReadBackCases(cases, through);
}

// Secrets Manager makes a save's ClientRequestToken the new version's VersionId: after a lost
// answer, "already exists" is the save's own doing only when the secret has a version of that id;
// and after answers that were all lost, the save is done when the secret has that version, and may
// still be on its way when it has not.
TEST_F(WriteRetriesTest, ASecretIsCreatedOnlyWhenItHoldsTheVersionOfTheTokenSent) {
    // Two switches give four cases: how the attempts ended, and whether the secret found holds the
    // version made by this save.
    struct Case {
        std::string name;
        bool everyAnswerLost;
        bool holdsTheToken;
        // "" when created, else the end of the failure's text.
        std::string failure;
    };
    // The two failures differ on purpose. After "already exists" a missing version settles that
    // the value was not stored. After nothing but lost answers the last attempt may still be at
    // work, so the text says "yet" and leaves the outcome open.
    const std::vector<Case> cases = {
        {"already exists, with the version of the token sent", false, true, ""},
        {"already exists, with another version only", false, false,
         "exists without the version this save makes: the value was not stored."},
        {"every answer lost, with the version of the token sent", true, true, ""},
        {"every answer lost, with another version only", true, false,
         "broke off. It may have been carried out. The secret 'prod/db' exists without the version this save makes yet."},
    };
    for (const Case& c : cases) {
        auto transport = std::make_shared<FakeTransport>();
        // One lost answer is common to the four cases: without it, "already exists" would simply
        // be a refusal. Two more use up the attempts; otherwise the second attempt meets the
        // refusal.
        transport->failAfterSending();
        if (c.everyAnswerLost) {
            transport->failAfterSending().failAfterSending();
        } else {
            transport->respond(400, test::fixture("secretsmanager/error-ResourceExists.json"));
        }
        // Serves the read-back, which comes after the scripted answers are used up. It checks the
        // operation first, so a further create arriving here would be noticed.
        transport->setHandler([&](const RecordedRequest& r) {
            EXPECT_EQ(r.operation(), "DescribeSecret") << c.name;
            EXPECT_EQ(r.json().value("SecretId", ""), "prod/db") << c.name;
            // The token is made during the call and cannot be written into the case beforehand, so
            // it is taken from the first request that was recorded.
            const std::string token = transport->requests().front().json().value("ClientRequestToken", "");
            // The other version has the shape of a real identifier, so the case differs in the id
            // and not in its form.
            const std::string version = c.holdsTheToken ? token : "a1b2c3d4-0000-4000-8000-000000000000";
            return aws::HttpResponse{
                200, {}, R"({"Name":"prod/db","VersionIdsToStages":{")" + version + R"(":["AWSCURRENT"]}})"};
        });
        through(transport, [&] {
            try {
                regional<SecretsManagerService>()->createSecret("prod/db", "typed value", "");
                EXPECT_EQ(c.failure, "") << c.name << ": reported created";
            } catch (const aws::AwsError& e) {
                // The second half of the condition is needed because any text ends with an empty
                // string; without it a case expected to succeed could fail unnoticed.
                EXPECT_TRUE(std::string(e.what()).ends_with(c.failure) && !c.failure.empty()) << c.name << ": " << e.what();
                // Applies where a service answer ended the attempts. The error then keeps its own
                // code, so a caller that looks at the code still sees "already exists", while the
                // text adds what the read found. After lost answers the error is of another type
                // and this is passed over.
                if (const auto* refusal = dynamic_cast<const aws::AwsServiceError*>(&e)) {
                    EXPECT_EQ(refusal->code(), "ResourceExistsException") << c.name << ": the refusal stands";
                }
            }
        });
        // Three lost attempts and one read make 4; one lost, one refused and one read make 3.
        EXPECT_EQ(transport->requestCount(), c.everyAnswerLost ? 4u : 3u) << c.name;
    }
}

// A delete or a tokened write whose every attempt lost its answer, or whose later attempts failed
// after one that did, may have been carried out by any of them: it reads its resource back where it
// has a read-back, else says it may have been carried out; a resource not changed yet may still be
// changed by the last attempt. A purge's read-back tells only of a purge SQS says is under way,
// which no lost answer says.
TEST_F(WriteRetriesTest, AWriteWhoseEveryAnswerWasLostIsReadBackOrSaidToMaybeBeDone) {
    // Each action here may be repeated, as it is a delete, a purge or a create that recognises its
    // repeat, so the rows expect three attempts before the failure is looked into.
    const auto deleteSecret = [] { regional<SecretsManagerService>()->deleteSecret("prod/db"); };
    const auto deleteQueue = [] { regional<SQSService>()->deleteQueue("https://sqs.eu-west-1.amazonaws.com/1/q"); };
    const auto purge = [] { regional<SQSService>()->purgeQueue("https://sqs.eu-west-1.amazonaws.com/1/q"); };
    const auto createSecret = [] { regional<SecretsManagerService>()->createSecret("prod/db", "typed value", ""); };
    // Gives the TTL and value along with the name, because Route 53 deletes a record set only when
    // the request matches it in full.
    const auto deleteRecord = [] {
        global<Route53Service>()->deleteRecordSet("Z1", "www.example.com.", "A", 300, {"192.0.2.1"});
    };
    // The old and the new set share name and type and differ in TTL, so the read-back cannot go by
    // whether the set exists: it has to see whether the TTL is still 300.
    const auto editTtl = [] {
        global<Route53Service>()->replaceRecordSet("Z1", DNSRecord{"www.example.com.", "A", 300, {"192.0.2.1"}},
                                                   DNSRecord{"www.example.com.", "A", 60, {"192.0.2.1"}});
    };
    // Here the name changes, so the old set still standing under its name is the sign that the
    // edit has not shown.
    const auto rename = [] {
        global<Route53Service>()->replaceRecordSet("Z1", DNSRecord{"www.example.com.", "A", 300, {"192.0.2.1"}},
                                                   DNSRecord{"web.example.com.", "A", 300, {"192.0.2.1"}});
    };
    const auto deleteDatabase = [] { regional<RDSService>()->deleteDBInstance("db1", true, std::nullopt); };
    const auto deleteDistribution = [] { global<CloudFrontService>()->deleteDistribution("E1"); };
    // The comparison sits inside the action because `ReadBackCase` has no place for a result. Rows
    // that end in a failure pass an empty ARN: the call throws before anything is compared.
    const auto createTopic = [](std::string expectedArn) {
        return [expectedArn] {
            EXPECT_EQ(regional<SNSService>()->createTopic("orders", false, std::string("Orders"), false), expectedArn)
                << "the topic's ARN, as the read found it";
        };
    };
    // A failure by the service itself, used after a lost answer. It must not wipe out the doubt
    // left by the earlier attempt, whose work may have been done.
    const Step secretsFailure{false, 500, R"({"__type":"InternalServiceError","message":"Please try again"})"};
    const Step sqsFailure{false, 500,
                          R"({"__type":"com.amazonaws.sqs#InternalError","message":"We encountered an internal error."})",
                          {{"x-amzn-query-error", "InternalError;Receiver"}}};
    // For a delete this is the wanted end: the lookup of the queue's address fails because there
    // is no queue.
    const Step queueGone{false, 400,
                         R"({"__type":"com.amazonaws.sqs#QueueDoesNotExist","message":"The specified queue does not exist."})",
                         {{"x-amzn-query-error", "AWS.SimpleQueueService.NonExistentQueue;Sender"}}};
    // The lookup succeeding is what shows that the queue exists; its content is not needed beyond
    // that.
    const Step queueThere{false, 200, R"({"QueueUrl":"https://sqs.eu-west-1.amazonaws.com/1/q"})"};
    const Step dbAvailable{false, 200,
                           "<DescribeDBInstancesResponse><DescribeDBInstancesResult><DBInstances><DBInstance>"
                           "<DBInstanceIdentifier>db1</DBInstanceIdentifier><DBInstanceStatus>available"
                           "</DBInstanceStatus></DBInstance></DBInstances></DescribeDBInstancesResult>"
                           "</DescribeDBInstancesResponse>"};
    // CloudFront deletes a distribution by the version named in its ETag, so the configuration is
    // read first. That read is the first step in the CloudFront row and comes before the three
    // attempts.
    const Step distributionConfig{false, 200, test::fixture("cloudfront/GetDistributionConfig.xml"), {{"ETag", "E2QWRUHEXAMPLE"}}};
    const std::string ordersArn = "arn:aws:sns:eu-west-1:123456789012:orders";
    // Builds the listing the topic is looked for in. Rows put "orders-old" into it, alone or ahead
    // of the real one, so a search by the start of the name would find the wrong topic.
    const auto topics = [](const std::vector<std::string>& arns) {
        std::string members;
        for (const std::string& arn : arns) members += "<member><TopicArn>" + arn + "</TopicArn></member>";
        return Step{false, 200,
                    "<ListTopicsResponse><ListTopicsResult><Topics>" + members +
                        "</Topics></ListTopicsResult></ListTopicsResponse>"};
    };
    // The listing gives ARNs alone, so whether a topic is the one that was asked for shows in its
    // attributes, here the display name.
    const auto topicAttributes = [](const std::string& displayName) {
        return Step{false, 200,
                    "<GetTopicAttributesResponse><GetTopicAttributesResult><Attributes><entry><key>DisplayName</key>"
                    "<value>" + displayName + "</value></entry></Attributes></GetTopicAttributesResult>"
                    "</GetTopicAttributesResponse>"};
    };
    // Five calls when the name is found. A listing without the topic ends the exchange at four, as
    // there is nothing whose attributes could be read.
    const std::vector<std::string> topicCalls{"CreateTopic", "CreateTopic", "CreateTopic", "ListTopics",
                                              "GetTopicAttributes"};
    // The change request's path ends in a slash and the listing's does not, so the two are told
    // apart by more than their method.
    const std::string zonePath = "POST /2013-04-01/hostedzone/Z1/rrset/";
    // Serves three situations: the set a delete should have removed, the set whose TTL should have
    // changed from 300 to 60, and the old name a rename should have cleared. In each one it shows
    // that nothing has happened yet.
    const Step recordSet{false, 200,
                         "<ListResourceRecordSetsResponse><ResourceRecordSets><ResourceRecordSet><Name>www.example.com."
                         "</Name><Type>A</Type><TTL>300</TTL><ResourceRecords><ResourceRecord><Value>192.0.2.1</Value>"
                         "</ResourceRecord></ResourceRecords></ResourceRecordSet></ResourceRecordSets><IsTruncated>false"
                         "</IsTruncated></ListResourceRecordSetsResponse>"};
    // A text with "yet" goes with a resource that is unchanged so far, since the last attempt may
    // still take effect. The topic with other attributes gets neither that word nor "may have been
    // carried out". The read-back is retried like any read: the row with six resets shows three
    // deletes and three lookups, and reports both failures. The purge row has three steps and no
    // read, as the queue's state would not tell whether it was emptied.
    const std::vector<ReadBackCase> cases = {
        {"Secrets Manager DeleteSecret marked for deletion", deleteSecret,
         {kReset, kReset, kReset, {false, 200, R"({"Name":"prod/db","DeletedDate":1796119200})"}},
         {"DeleteSecret", "DeleteSecret", "DeleteSecret", "DescribeSecret"}, "", "prod/db"},
        {"Secrets Manager DeleteSecret not marked yet", deleteSecret,
         {kReset, kReset, kReset, {false, 200, R"({"Name":"prod/db"})"}},
         {"DeleteSecret", "DeleteSecret", "DeleteSecret", "DescribeSecret"},
         "broke off. It may have been carried out. The secret 'prod/db' is not marked for deletion yet.", "prod/db"},
        // A failure of the service after an attempt whose answer was lost: that attempt may have
        // done the work, whatever came after it.
        {"Secrets Manager DeleteSecret lost, then failing, marked for deletion", deleteSecret,
         {kReset, secretsFailure, secretsFailure, {false, 200, R"({"Name":"prod/db","DeletedDate":1796119200})"}},
         {"DeleteSecret", "DeleteSecret", "DeleteSecret", "DescribeSecret"}, "", "prod/db"},
        {"Secrets Manager DeleteSecret lost, then failing, not marked yet", deleteSecret,
         {kReset, secretsFailure, secretsFailure, {false, 200, R"({"Name":"prod/db"})"}},
         {"DeleteSecret", "DeleteSecret", "DeleteSecret", "DescribeSecret"},
         "Please try again. It may have been carried out. The secret 'prod/db' is not marked for deletion yet.",
         "prod/db"},
        {"SQS DeleteQueue lost, then failing, the queue gone", deleteQueue, {kReset, sqsFailure, sqsFailure, queueGone},
         {"DeleteQueue", "DeleteQueue", "DeleteQueue", "GetQueueUrl"}, "", R"("QueueName":"q")"},
        {"SQS DeleteQueue lost, then failing, the queue still there", deleteQueue,
         {kReset, sqsFailure, sqsFailure, queueThere}, {"DeleteQueue", "DeleteQueue", "DeleteQueue", "GetQueueUrl"},
         "We encountered an internal error. It may have been carried out. The queue 'q' is not deleted yet."},
        {"Route 53 DELETE of a set still there after every answer was lost", deleteRecord,
         {kReset, kReset, kReset, recordSet},
         {zonePath, zonePath, zonePath, "GET /2013-04-01/hostedzone/Z1/rrset"},
         "broke off. It may have been carried out. The record set www.example.com. A is not deleted yet.",
         "www.example.com."},
        {"Route 53 DELETE of a set gone after every answer was lost", deleteRecord,
         {kReset, kReset, kReset, {false, 200, "<ListResourceRecordSetsResponse><ResourceRecordSets/>"
                                               "<IsTruncated>false</IsTruncated></ListResourceRecordSetsResponse>"}},
         {zonePath, zonePath, zonePath, "GET /2013-04-01/hostedzone/Z1/rrset"}, "", "www.example.com."},
        {"Secrets Manager CreateSecret of a secret that does not show", createSecret,
         {kReset, kReset, kReset,
          {false, 400,
           R"({"__type":"ResourceNotFoundException","message":"Secrets Manager can't find the specified secret."})"}},
         {"CreateSecret", "CreateSecret", "CreateSecret", "DescribeSecret"},
         "broke off. It may have been carried out. Reading it back finds no secret 'prod/db' yet; a new one may take a "
         "few seconds to show.",
         "prod/db"},
        {"SQS DeleteQueue of a queue gone", deleteQueue, {kReset, kReset, kReset, queueGone},
         {"DeleteQueue", "DeleteQueue", "DeleteQueue", "GetQueueUrl"}, "", R"("QueueName":"q")"},
        {"SQS DeleteQueue of a queue still there", deleteQueue, {kReset, kReset, kReset, queueThere},
         {"DeleteQueue", "DeleteQueue", "DeleteQueue", "GetQueueUrl"},
         "the connection to sqs.eu-west-1.amazonaws.com broke off. It may have been carried out. The queue 'q' is not "
         "deleted yet."},
        {"SQS DeleteQueue whose read-back broke off too", deleteQueue, {kReset, kReset, kReset, kReset, kReset, kReset},
         {"DeleteQueue", "DeleteQueue", "DeleteQueue", "GetQueueUrl", "GetQueueUrl", "GetQueueUrl"},
         "It may have been carried out; reading it back failed: SQS GetQueueUrl failed: the connection to "
         "sqs.eu-west-1.amazonaws.com broke off."},
        {"Route 53 TTL edit not seen after every answer was lost", editTtl, {kReset, kReset, kReset, recordSet},
         {zonePath, zonePath, zonePath, "GET /2013-04-01/hostedzone/Z1/rrset"},
         "broke off. It may have been carried out. The record set www.example.com. A does not show this edit yet.",
         "www.example.com."},
        {"Route 53 rename not seen after every answer was lost", rename, {kReset, kReset, kReset, recordSet},
         {zonePath, zonePath, zonePath, "GET /2013-04-01/hostedzone/Z1/rrset"},
         "broke off. It may have been carried out. The record set www.example.com. A does not show this edit yet.",
         "www.example.com."},
        {"RDS DeleteDBInstance not deleting after every answer was lost", deleteDatabase,
         {kReset, kReset, kReset, dbAvailable}, {"DeleteDBInstance", "DeleteDBInstance", "DeleteDBInstance", "DescribeDBInstances"},
         "broke off. It may have been carried out. The database instance 'db1' is available, not being deleted yet.",
         "db1"},
        {"CloudFront DeleteDistribution still there after every answer was lost", deleteDistribution,
         {distributionConfig, kReset, kReset, kReset, {false, 200, "<Distribution/>", {{"ETag", "E3"}}}},
         {"GET /2020-05-31/distribution/E1/config", "DELETE /2020-05-31/distribution/E1",
          "DELETE /2020-05-31/distribution/E1", "DELETE /2020-05-31/distribution/E1", "GET /2020-05-31/distribution/E1"},
         "broke off. It may have been carried out. The distribution E1 is not deleted yet.", "/distribution/E1"},
        {"SNS CreateTopic made", createTopic(ordersArn),
         {kReset, kReset, kReset, topics({"arn:aws:sns:eu-west-1:123456789012:orders-old", ordersArn}),
          topicAttributes("Orders")},
         topicCalls, "", ordersArn},
        {"SNS CreateTopic of a topic with other attributes", createTopic(""),
         {kReset, kReset, kReset, topics({ordersArn}), topicAttributes("Someone else's")}, topicCalls,
         "broke off. The topic 'orders' exists with other attributes than this action sent."},
        {"SNS CreateTopic that does not show", createTopic(""),
         {kReset, kReset, kReset, topics({"arn:aws:sns:eu-west-1:123456789012:orders-old"})},
         {"CreateTopic", "CreateTopic", "CreateTopic", "ListTopics"},
         "broke off. It may have been carried out. Reading it back finds no topic 'orders' yet; a new one may take a "
         "few seconds to show."},
        {"SQS PurgeQueue", purge, {kReset, kReset, kReset}, {"PurgeQueue", "PurgeQueue", "PurgeQueue"},
         "the connection to sqs.eu-west-1.amazonaws.com broke off. It may have been carried out."},
    };
    runReadBackCases(cases, through);
}

// A message, a notification or an invocation answered with a 5xx may have been carried out before
// the service failed: the failure says so, beside the service's "try again", and it is not sent
// again by itself.
TEST_F(WriteRetriesTest, AWriteWithoutAReadBackAnsweredWithA5xxMayHaveBeenCarriedOut) {
    // One step and one call per row: a 500 ends these at once. None of them leaves something that
    // could be looked up by name afterwards, so the text has to carry the doubt. It follows the
    // service's own "try again", which on its own would invite the user to send a message twice.
    const std::vector<ReadBackCase> cases = {
        {"SQS SendMessage", [] { regional<SQSService>()->sendMessage("https://sqs/q", "hello", {}, {}, {}); },
         {{false, 500, R"({"__type":"com.amazonaws.sqs#InternalError","message":"We encountered an internal error. Please try again."})"}},
         {"SendMessage"},
         "We encountered an internal error. Please try again. It may have been carried out, so it was not sent again."},
        {"SNS Publish", [] { regional<SNSService>()->publish("arn:aws:sns:eu-west-1:1:t", "m", {}, {}, {}); },
         {{false, 500,
           "<ErrorResponse><Error><Type>Receiver</Type><Code>InternalError</Code><Message>Please try again</Message>"
           "</Error></ErrorResponse>"}},
         {"Publish"}, "Please try again. It may have been carried out, so it was not sent again."},
        {"Lambda Invoke", [] { regional<LambdaService>()->invoke("f", R"({"a":1})"); },
         {{false, 500, R"({"Type":"Service","message":"Please try again"})", {{"x-amzn-ErrorType", "ServiceException"}}}},
         {"POST /2015-03-31/functions/f/invocations"},
         "Please try again. It may have been carried out, so it was not sent again."},
    };
    runReadBackCases(cases, through);
}

// Deletes whose retry meets a state rather than "not found": the resource tells whether the delete
// is under way or done. A purge under way may be an earlier one, which SQS tells by nothing else: it
// is never told done. Met by the first attempt, the same answer is the refusal it is, unread.
TEST_F(WriteRetriesTest, ADeleteWhoseRetryMeetsAStateReadsTheStateBack) {
    // The actions are the same as in the test of lost answers, but here an answer does arrive in
    // the end, and it describes a state. A row that begins with a loss reads the resource; a row
    // without one stops at the refusal, with no read.
    const auto deleteSecret = [] { regional<SecretsManagerService>()->deleteSecret("prod/db"); };
    const auto deleteDatabase = [] { regional<RDSService>()->deleteDBInstance("db1", true, std::nullopt); };
    const auto deleteRecord = [] {
        global<Route53Service>()->deleteRecordSet("Z1", "www.example.com.", "A", 300, {"192.0.2.1"});
    };
    const auto editTtl = [] {
        global<Route53Service>()->replaceRecordSet("Z1", DNSRecord{"www.example.com.", "A", 300, {"192.0.2.1"}},
                                                   DNSRecord{"www.example.com.", "A", 60, {"192.0.2.1"}});
    };
    const auto purge = [] { regional<SQSService>()->purgeQueue("https://sqs.eu-west-1.amazonaws.com/1/q"); };
    const auto deleteDistribution = [] { global<CloudFrontService>()->deleteDistribution("E1"); };
    // The error's code covers several kinds of refusal, so it proves nothing by itself. The read
    // that follows decides: with a deletion date the action is done, without one the refusal
    // stands.
    const Step markedForDeletion{false, 400,
                                 R"({"__type":"InvalidRequestException","message":"You can't perform this operation )"
                                 R"(on the secret because it was marked for deletion."})"};
    // The message says that the instance is being deleted, yet the same code is also used for
    // other states. The row with "backing-up" gives this same answer and still expects a failure,
    // so the status that was read counts and not the message.
    const Step dbDeleting{false, 400,
                          "<ErrorResponse><Error><Type>Sender</Type><Code>InvalidDBInstanceState</Code>"
                          "<Message>Instance db1 is already being deleted.</Message></Error></ErrorResponse>"};
    // With "deleting" the action is done; with any other status used here the failure names it, so
    // that the user sees what the instance is doing.
    const auto dbInStatus = [](const char* status) {
        return Step{false, 200,
                    std::string("<DescribeDBInstancesResponse><DescribeDBInstancesResult><DBInstances><DBInstance>"
                                "<DBInstanceIdentifier>db1</DBInstanceIdentifier><DBInstanceStatus>") +
                        status + "</DBInstanceStatus></DBInstance></DBInstances></DescribeDBInstancesResult>"
                                 "</DescribeDBInstancesResponse>"};
    };
    // Route 53 refuses the whole change when the set to delete is not found. After a lost attempt
    // that may mean success, but for an edit it may also mean that the set has changed, so the
    // listing has to tell.
    const Step setGone{false, 400,
                       "<InvalidChangeBatch><Messages><Message>Tried to delete resource record set "
                       "[name='www.example.com.', type='A'] but it was not found</Message></Messages></InvalidChangeBatch>"};
    const auto recordSets = [](const char* name, const char* type) {
        return Step{false, 200,
                    std::string("<ListResourceRecordSetsResponse><ResourceRecordSets><ResourceRecordSet><Name>") + name +
                        "</Name><Type>" + type +
                        "</Type><TTL>300</TTL><ResourceRecords><ResourceRecord><Value>192.0.2.1</Value></ResourceRecord>"
                        "</ResourceRecords></ResourceRecordSet></ResourceRecordSets><IsTruncated>false</IsTruncated>"
                        "</ListResourceRecordSetsResponse>"};
    };
    // Says that some purge is running but not whose. Neither a lost answer nor a 500 before it
    // changes that, so the rows expect a failure that names both possibilities, and never "done".
    const Step purgeInProgress{false, 400,
                               R"({"__type":"com.amazonaws.sqs#PurgeQueueInProgress","message":"Only one PurgeQueue )"
                               R"(operation on q is allowed every 60 seconds."})",
                               {{"x-amzn-query-error", "AWS.SimpleQueueService.PurgeQueueInProgress;Sender"}}};
    const Step internalError{false, 500, R"({"__type":"com.amazonaws.sqs#InternalError","message":"We encountered an internal error."})",
                             {{"x-amzn-query-error", "InternalError;Receiver"}}};
    const Step distributionConfig{false, 200, test::fixture("cloudfront/GetDistributionConfig.xml"), {{"ETag", "E2QWRUHEXAMPLE"}}};
    // Met after a lost delete, this has two explanations: the distribution is gone, or it was
    // changed and has a new version. Asking for the distribution itself separates them.
    const Step preconditionFailed{false, 412,
                                  "<ErrorResponse><Error><Type>Sender</Type><Code>PreconditionFailed</Code>"
                                  "<Message>The If-Match version is missing or not valid.</Message></Error></ErrorResponse>"};
    // Turns the failed precondition into success: with the distribution gone, the lost attempt
    // must have deleted it.
    const Step noSuchDistribution{false, 404,
                                  "<ErrorResponse><Error><Type>Sender</Type><Code>NoSuchDistribution</Code>"
                                  "<Message>gone</Message></Error></ErrorResponse>"};
    // The edit uses this path as well, since Route 53 takes deletes and edits as one kind of
    // change request.
    const std::string zonePath = "POST /2013-04-01/hostedzone/Z1/rrset/";
    const std::string listSets = "GET /2013-04-01/hostedzone/Z1/rrset";
    // Most of the actions appear in three forms: done by the lost attempt, not done, and refused
    // at once. The third guards the rule that a state met by the first attempt is an ordinary
    // refusal. The CloudFront rows begin with the read of the configuration, so there the lost
    // delete is the second step.
    const std::vector<ReadBackCase> cases = {
        {"Secrets Manager DeleteSecret marked for deletion by it", deleteSecret,
         {kReset, markedForDeletion, {false, 200, R"({"Name":"prod/db","DeletedDate":1796119200})"}},
         {"DeleteSecret", "DeleteSecret", "DescribeSecret"}, "", "prod/db"},
        {"Secrets Manager DeleteSecret refused for another reason", deleteSecret,
         {kReset, markedForDeletion, {false, 200, R"({"Name":"prod/db"})"}}, {"DeleteSecret", "DeleteSecret", "DescribeSecret"},
         "The secret 'prod/db' is not marked for deletion.", "prod/db"},
        {"Secrets Manager DeleteSecret refused at once", deleteSecret, {markedForDeletion}, {"DeleteSecret"},
         "marked for deletion."},
        {"RDS DeleteDBInstance under way", deleteDatabase, {kReset, dbDeleting, dbInStatus("deleting")},
         {"DeleteDBInstance", "DeleteDBInstance", "DescribeDBInstances"}, "", "db1"},
        {"RDS DeleteDBInstance of an instance in another state", deleteDatabase, {kReset, dbDeleting, dbInStatus("backing-up")},
         {"DeleteDBInstance", "DeleteDBInstance", "DescribeDBInstances"}, "The database instance 'db1' is backing-up, not being deleted.", "db1"},
        {"RDS DeleteDBInstance refused at once", deleteDatabase, {dbDeleting}, {"DeleteDBInstance"}, "already being deleted."},
        {"Route 53 DELETE of a set now gone", deleteRecord, {kReset, setGone, recordSets("zzz.example.com.", "A")},
         {zonePath, zonePath, listSets}, "", "www.example.com."},
        {"Route 53 DELETE of a set still there", deleteRecord, {kReset, setGone, recordSets("WWW.example.com.", "A")},
         {zonePath, zonePath, listSets}, "The record set www.example.com. A is still there.", "www.example.com."},
        {"Route 53 DELETE refused at once", deleteRecord, {setGone}, {zonePath}, "but it was not found"},
        {"Route 53 TTL edit refused after a lost answer, the set as it was", editTtl,
         {kReset, setGone, recordSets("www.example.com.", "A")}, {zonePath, zonePath, listSets},
         "The record set www.example.com. A is still as it was before this edit.", "www.example.com."},
        {"SQS PurgeQueue in progress after a lost answer", purge, {kReset, purgeInProgress}, {"PurgeQueue", "PurgeQueue"},
         "allowed every 60 seconds. A purge of this queue is under way: this action's, or one started within the last "
         "minute, in which case messages sent since it began may remain."},
        {"SQS PurgeQueue in progress after a 500", purge, {internalError, purgeInProgress}, {"PurgeQueue", "PurgeQueue"},
         "A purge of this queue is under way: this action's, or one started within the last minute, in which case "
         "messages sent since it began may remain."},
        {"SQS PurgeQueue in progress at once", purge, {purgeInProgress}, {"PurgeQueue"}, "allowed every 60 seconds."},
        {"CloudFront DeleteDistribution done by the lost attempt", deleteDistribution,
         {distributionConfig, kReset, preconditionFailed, noSuchDistribution},
         {"GET /2020-05-31/distribution/E1/config", "DELETE /2020-05-31/distribution/E1",
          "DELETE /2020-05-31/distribution/E1", "GET /2020-05-31/distribution/E1"},
         "", "/distribution/E1"},
        {"CloudFront DeleteDistribution of one changed meanwhile", deleteDistribution,
         {distributionConfig, kReset, preconditionFailed, {false, 200, "<Distribution/>", {{"ETag", "E3"}}}},
         {"GET /2020-05-31/distribution/E1/config", "DELETE /2020-05-31/distribution/E1",
          "DELETE /2020-05-31/distribution/E1", "GET /2020-05-31/distribution/E1"},
         "The distribution E1 still exists, and was changed since it was read for the delete.", "/distribution/E1"},
    };
    runReadBackCases(cases, through);
}

// A profile whose role needs an MFA code: the user who declines the code ends a create at once,
// asked once, with nothing sent, whichever step of the create (the read before it, the create
// itself) would need the code first.
TEST_F(WriteRetriesTest, DecliningTheMfaCodeEndsACreateAfterOneAsk) {
    // Replaces the plain keys of `SetUp` for this test. The profile keeps its name, so the helpers
    // above work unchanged, but its keys now come from a role that asks for a code.
    home_.writeAwsFile("config", "[profile work]\nrole_arn = arn:aws:iam::123456789012:role/admin\n"
                                 "source_profile = base\nmfa_serial = arn:aws:iam::123456789012:mfa/me\n");
    home_.writeAwsFile("credentials", "[base]\naws_access_key_id = AKIDBASE\naws_secret_access_key = s3cr3t\n");
    int asks = 0;
    // The prompt is held by the provider beyond this function, while the lambda refers to a local
    // counter, so it must be removed before that counter goes out of scope.
    aws::ProfileCredentialsProvider::setMfaCodePrompt([&asks](const aws::MfaCodeRequest&) -> std::optional<std::string> {
        ++asks;
        return std::nullopt;
    });
    // Declared after the counter and so destroyed before it. A destructor does this even when an
    // ASSERT or an exception leaves the test early.
    struct PromptReset {
        ~PromptReset() { aws::ProfileCredentialsProvider::setMfaCodePrompt(nullptr); }
    } promptReset;
    // The creates that read before they write. There the code could be asked for twice: a read
    // that fails for lack of permission does not stop a create, so a declined code has to be told
    // apart from such a failure and end the action.
    const std::vector<Write> creates = {
        {"IAM CreateUser", [] { global<IAMService>()->createUser("alice"); }},
        {"IAM CreateGroup", [] { global<IAMService>()->createGroup("devs"); }},
        {"IAM CreateRole", [] { global<IAMService>()->createRole("r", R"({"Version":"2012-10-17"})", std::nullopt); }},
        {"IAM CreatePolicy", [] { global<IAMService>()->createPolicy("p", R"({"Version":"2012-10-17"})", std::nullopt); }},
        {"IAM CreateAccessKey", [] { global<IAMService>()->createAccessKey("alice"); }},
        {"SSM PutParameter (create)",
         [] { regional<SSMService>()->createParameter("/p", "v", SSMParameter::ParameterType::string, ""); }},
    };
    for (const Write& create : creates) {
        asks = 0;
        // Has no answers queued, as a request would already be a failure.
        auto transport = std::make_shared<FakeTransport>();
        through(transport, [&] {
            try {
                create.call();
                ADD_FAILURE() << create.name << ": done";
            } catch (const aws::AwsClientError& e) {
                // The kind tells a caller that the keys were the trouble. Reported as a transport
                // or service failure, the user's own decision would look like an outage.
                EXPECT_EQ(e.kind(), aws::AwsClientError::Kind::credentials) << create.name << ": " << e.what();
                EXPECT_TRUE(std::string(e.what()).ends_with("the MFA code was not entered.")) << create.name << ": " << e.what();
            }
        });
        // Two would mean that the read's failure was passed over and the create asked again.
        EXPECT_EQ(asks, 1) << create.name;
        // The text with the last request is put together only when the count is wrong, so it is
        // not needed in the normal case where none was sent.
        EXPECT_EQ(transport->requestCount(), 0u) << create.name << ": sent " << callOf(transport->lastRequest());
    }
}

// The action's cancellation while the read before a create pages ends the action: the create is
// not sent.
TEST_F(WriteRetriesTest, ACancelDuringTheReadBeforeACreateSendsNoCreate) {
    // Claims that more follows and gives a marker, so a reader that was not cancelled would ask
    // for a second page. The page itself is empty, and thus cannot settle whether the name is
    // taken.
    const auto firstPage = [](const std::string& action, const std::string& list) {
        return "<" + action + "Response><" + action + "Result><IsTruncated>true</IsTruncated><Marker>m2</Marker><" +
               list + "/></" + action + "Result></" + action + "Response>";
    };
    const std::vector<Write> creates = {
        {"IAM CreatePolicy", [] { global<IAMService>()->createPolicy("p", R"({"Version":"2012-10-17"})", std::nullopt); },
         {firstPage("ListPolicies", "Policies")}},
        {"IAM CreateAccessKey", [] { global<IAMService>()->createAccessKey("alice"); },
         {firstPage("ListAccessKeys", "AccessKeyMetadata")}},
    };
    for (const Write& create : creates) {
        // A new token for each create, because the one before has already been cancelled.
        CancellationToken cancellation;
        auto transport = std::make_shared<FakeTransport>();
        // Answers any request with the first page. Should the cancellation be overlooked, the next
        // page or the create would come here as well and be counted below.
        transport->setHandler([&](const RecordedRequest&) {
            // The user leaves the screen while the first page is on its way.
            cancellation.cancel();
            return aws::HttpResponse{200, {}, create.readsFirst.front()};
        });
        through(transport, [&] {
            // The creates take no token as an argument; this scope is what puts the token in force
            // for the calls made within the block.
            CancellationScope scope(cancellation);
            // The action must end as cancelled and not as a failed read. A failed read before a
            // create is otherwise passed over, and the create would go out after the user had
            // left.
            EXPECT_THROW(create.call(), OperationCancelled) << create.name;
        });
        std::vector<std::string> calls;
        for (const RecordedRequest& r : transport->requests()) calls.push_back(callOf(r));
        // The one request is the first page. A count of two would mean either a further page or
        // the create itself, and the message lists the calls to show which.
        EXPECT_EQ(calls.size(), 1u) << create.name << ": " << ::testing::PrintToString(calls);
    }
}

}  // namespace
}  // namespace pelko

// The json protocol (1.0 and 1.1, X-Amz-Target) over real HTTP against moto: DynamoDB, CloudWatch
// Logs and SQS, which speaks JSON but still reports its old query-protocol error codes.

#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ServiceInfo.h"
#include "support/JsonAnswer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelko::test {
namespace {

using aws::AwsServiceError;
using nlohmann::json;
using ::testing::Contains;
using ::testing::EndsWith;
using ::testing::HasSubstr;

// With no member each element must itself be a string; with one, that key is read from each
// element. A missing key or a value of another type makes nlohmann throw, so a badly shaped answer
// fails the calling test instead of yielding a blank entry.
std::vector<std::string> strings(const json& array, const char* member = nullptr) {
    std::vector<std::string> out;
    for (const json& e : array) out.push_back(member ? e.at(member).get<std::string>() : e.get<std::string>());
    return out;
}

using DynamoDbIntegration = MotoTest;
using LogsIntegration = MotoTest;
using SqsIntegration = MotoTest;

TEST_F(DynamoDbIntegration, CreateTableThenListTablesShowsIt) {
    auto dynamo = client(aws::services::dynamodb());
    // DynamoDB refuses to create a table whose name is taken, so each run needs a name of its own.
    const std::string table = uniqueName("pelko-table");

    // Every attribute named in KeySchema must also be declared in AttributeDefinitions, or the
    // call is refused. PAY_PER_REQUEST spares the request a ProvisionedThroughput. json::array
    // spells out the lists because nlohmann turns a braced list into an object when each element
    // is a pair starting with a string.
    const json created = test::asJson(dynamo.callJson("CreateTable", {
        {"TableName", table},
        {"AttributeDefinitions", json::array({{{"AttributeName", "pk"}, {"AttributeType", "S"}}})},
        {"KeySchema", json::array({{{"AttributeName", "pk"}, {"KeyType", "HASH"}}})},
        {"BillingMode", "PAY_PER_REQUEST"},
    }));
    EXPECT_EQ(created.at("TableDescription").at("TableName"), table);
    EXPECT_EQ(created.at("TableDescription").at("KeySchema").at(0).at("AttributeName"), "pk");

    const json listed = test::asJson(dynamo.callJson("ListTables"));
    // Contains, not equality: the server may also hold tables of other tests.
    EXPECT_THAT(strings(listed.at("TableNames")), Contains(table));
}

TEST_F(DynamoDbIntegration, DescribeTableOfAMissingTableIsResourceNotFound) {
    auto dynamo = client(aws::services::dynamodb());
    const std::string table = uniqueName("pelko-missing");
    try {
        dynamo.callJson("DescribeTable", {{"TableName", table}});
        // Reached only if the call returns. An exception of another type passes the catch below,
        // and GoogleTest reports it as a failure too.
        FAIL() << "DescribeTable of a missing table should fail";
    } catch (const AwsServiceError& e) {
        // __type arrives as "com.amazonaws.dynamodb.v20120810#ResourceNotFoundException".
        EXPECT_EQ(e.code(), "ResourceNotFoundException");
        // The generated name in the text ties the error to this very request.
        EXPECT_EQ(e.message(), "Requested resource not found: Table: " + table + " not found");
        EXPECT_EQ(e.httpStatus(), 400);
    }
}

TEST_F(LogsIntegration, CreateLogGroupThenDescribeLogGroupsShowsIt) {
    auto logs = client(aws::services::logs());
    const std::string group = "/pelko/" + uniqueName("group");

    logs.callJson("CreateLogGroup", {{"logGroupName", group}});
    // The whole group name serves as the prefix. As it is unique, exactly one group can match.
    const json described = test::asJson(logs.callJson("DescribeLogGroups", {{"logGroupNamePrefix", group}}));
    // Must stop the test: at(0) on an empty array would throw, and the dumped answer would not be
    // shown.
    ASSERT_EQ(described.at("logGroups").size(), 1u) << described.dump();
    EXPECT_EQ(described.at("logGroups").at(0).at("logGroupName"), group);
    // The ARN wraps the name in more text, hence a substring match, which needs a std::string and
    // not a json value.
    EXPECT_THAT(described.at("logGroups").at(0).at("arn").get<std::string>(), HasSubstr(group));
}

TEST_F(LogsIntegration, DescribeLogStreamsOfAMissingGroupIsResourceNotFound) {
    auto logs = client(aws::services::logs());
    try {
        // The group is never created, and unlike DynamoDB's message the one expected below does
        // not repeat the name.
        logs.callJson("DescribeLogStreams", {{"logGroupName", "/pelko/" + uniqueName("missing")}});
        FAIL() << "DescribeLogStreams of a missing log group should fail";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "ResourceNotFoundException");
        EXPECT_EQ(e.message(), "The specified log group does not exist.");
        EXPECT_EQ(e.httpStatus(), 400);
    }
}

TEST_F(SqsIntegration, CreateQueueThenGetQueueUrlFindsIt) {
    auto sqs = client(aws::services::sqs());
    const std::string queue = uniqueName("pelko-queue");

    const json created = test::asJson(sqs.callJson("CreateQueue", {{"QueueName", queue}}));
    const std::string queueUrl = created.at("QueueUrl").get<std::string>();
    // The URL's path is the account id, then the queue name. The part before them depends on where
    // the server listens, so it is not compared.
    EXPECT_THAT(queueUrl, EndsWith("/123456789012/" + queue));

    const json found = test::asJson(sqs.callJson("GetQueueUrl", {{"QueueName", queue}}));
    // Both operations must give the same URL in full, host included.
    EXPECT_EQ(found.at("QueueUrl"), queueUrl);
}

// SQS answers with __type "com.amazonaws.sqs#QueueDoesNotExist" and, because the request asks for
// query compatibility, x-amzn-query-error "AWS.SimpleQueueService.NonExistentQueue;Sender". The header
// wins, as in botocore, so codes match what SQS reported before it spoke JSON.
TEST_F(SqsIntegration, GetQueueUrlOfAMissingQueueReportsTheQueryErrorCode) {
    auto sqs = client(aws::services::sqs());
    try {
        sqs.callJson("GetQueueUrl", {{"QueueName", uniqueName("pelko-missing")}});
        FAIL() << "GetQueueUrl of a missing queue should fail";
    } catch (const AwsServiceError& e) {
        // Only the header's part before ";" is the code. "QueueDoesNotExist" from the body, or the
        // header with ";Sender" still attached, would fail here.
        EXPECT_EQ(e.code(), "AWS.SimpleQueueService.NonExistentQueue");
        EXPECT_EQ(e.message(), "The specified queue does not exist.");
        EXPECT_EQ(e.httpStatus(), 400);
    }
}

}  // namespace
}  // namespace pelko::test

// DynamoDBService against recorded json 1.0 answers: the requests it sends, paging, the CreateTable
// input it builds, the export fan-out and the models it returns.

#include "Pelko/services/DynamoDBService.h"

#include "Pelko/aws/AwsError.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

namespace pelko {
namespace {

using aws::AwsServiceError;
using nlohmann::json;
using test::RecordedRequest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using V = aws::AttributeValue;
using Params = DynamoDBCreateTableParams;

// Tests queue json answers, call the service through configured() and compare the recorded
// requests whole. The type aliases above keep the attribute values short: V::S, V::N and V::B make
// a string, a number and bytes.
class DynamoDBServiceTest : public test::ProfileServiceTest<DynamoDBService> {
protected:
    void SetUp() override {
        ProfileServiceTest::SetUp();
        writeProfile("work", "AKIDDYNAMO");
    }

    void respond(const json& body, int status = 200) {
        transport_->respond(status, body.dump(), {{"Content-Type", "application/x-amz-json-1.0"}});
    }
    // DynamoDB puts a namespace and a # before the error type. The tests expect the bare type as
    // the exception's code(), so the service side has to strip the prefix.
    void respondError(const std::string& type, const std::string& message, int status = 400) {
        respond(json{{"__type", "com.amazonaws.dynamodb.v20120810#" + type}, {"message", message}}, status);
    }

    // bound_ holds the result so that the returned reference stays usable. Each call configures
    // again, which the tests rely on to make several calls in a row.
    const DynamoDBService& configured() {
        bound_ = service_.configure("work", "eu-west-1");
        return *bound_;
    }

    // Checks the parts that make a json 1.0 call: the operation is named in the X-Amz-Target
    // header, not in the path or body. The body is compared whole, so an optional member sent when
    // it should be left out also fails.
    static void expectCall(const RecordedRequest& request, const std::string& operation, const json& body) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.host(), "dynamodb.eu-west-1.amazonaws.com");
        EXPECT_EQ(request.header("X-Amz-Target"), "DynamoDB_20120810." + operation);
        EXPECT_EQ(request.header("Content-Type"), "application/x-amz-json-1.0");
        EXPECT_EQ(request.json(), body) << "body of " << operation;
    }
    json onlyBody() {
        EXPECT_EQ(transport_->requestCount(), 1u);
        return transport_->lastRequest().json();
    }
};

TEST_F(DynamoDBServiceTest, EveryOperationNeedsAClient) {
    // Some arguments are empty on purpose: createTable({}) must report the missing client and not
    // complain about its input, so the client is checked first.
    const std::vector<std::function<void(const DynamoDBService&)>> calls = {
        [](const DynamoDBService& s) { s.listTables(); },
        [](const DynamoDBService& s) { s.describeTable("t"); },
        [](const DynamoDBService& s) { s.createTable({}); },
        [](const DynamoDBService& s) { s.deleteTable("t"); },
        [](const DynamoDBService& s) { s.scan("t", 50); },
        [](const DynamoDBService& s) { s.query("t", "pk", V::S("v"), std::nullopt, 50); },
        [](const DynamoDBService& s) { s.putItem("t", {}); },
        [](const DynamoDBService& s) { s.deleteItem("t", {}); },
        [](const DynamoDBService& s) { s.describeTimeToLive("t"); },
        [](const DynamoDBService& s) { s.updateTimeToLive("t", "ttl", true); },
        [](const DynamoDBService& s) { s.listTagsOfResource("arn"); },
        [](const DynamoDBService& s) { s.tagResource("arn", {{"k", "v"}}); },
        [](const DynamoDBService& s) { s.untagResource("arn", {"k"}); },
        [](const DynamoDBService& s) { s.listBackups(); },
        [](const DynamoDBService& s) { s.createBackup("t", "b"); },
        [](const DynamoDBService& s) { s.deleteBackup("arn"); },
        [](const DynamoDBService& s) { s.restoreTableFromBackup("arn", "t"); },
        [](const DynamoDBService& s) { s.exportTableToPointInTime("arn", "b", std::nullopt, "ION"); },
        [](const DynamoDBService& s) { s.listExports("arn"); },
        [](const DynamoDBService& s) { s.describeExport("arn"); },
    };
    for (const auto& call : calls) {
        expectNotConfigured(call, DynamoDBServiceError::notConfigured(),
                            "DynamoDB service is not configured. Please select a profile and region.");
    }
}

TEST_F(DynamoDBServiceTest, ListTablesReadsEveryPageAndSortsCaseSensitively) {
    // The names come unsorted across pages, and the last name of a page is also where the next
    // request starts.
    respond({{"TableNames", {"orders", "Zeta"}}, {"LastEvaluatedTableName", "Zeta"}});
    respond({{"LastEvaluatedTableName", "Zeta2"}});  // a page without names still leads on
    respond({{"TableNames", {"alpha", "Beta"}}});
    // Upper case sorts before lower case, by character code: "Zeta" comes before "alpha". A sort
    // that ignored case would put "alpha" first.
    EXPECT_THAT(configured().listTables(), ElementsAre("Beta", "Zeta", "alpha", "orders"));
    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 3u);
    // The first request has no start name at all, not an empty one.
    expectCall(requests[0], "ListTables", {{"Limit", 100}});
    expectCall(requests[1], "ListTables", {{"Limit", 100}, {"ExclusiveStartTableName", "Zeta"}});
    // The start name comes from the page that had no names. A loop that stopped at an empty page
    // would lose "alpha" and "Beta".
    expectCall(requests[2], "ListTables", {{"Limit", 100}, {"ExclusiveStartTableName", "Zeta2"}});
}

TEST_F(DynamoDBServiceTest, AFailingLastPageFailsTheWholeList) {
    respond({{"TableNames", {"a"}}, {"LastEvaluatedTableName", "a"}});
    respondError("AccessDeniedException", "no", 400);
    // The table "a" from the good first page is not returned: a list is whole or it is an error.
    EXPECT_THROW(configured().listTables(), AwsServiceError);

    // Backups page by ARN instead of by name but follow the same rule.
    respond({{"BackupSummaries", json::array({{{"BackupArn", "arn:1"}}})}, {"LastEvaluatedBackupArn", "arn:1"}});
    respondError("InternalServerError", "boom", 400);
    EXPECT_THROW(configured().listBackups(), AwsServiceError);
}

TEST_F(DynamoDBServiceTest, DescribeTableMapsTheTableOrSaysItIsNotFound) {
    respond({{"Table", {{"TableName", "Orders"}, {"TableStatus", "ACTIVE"}}}});
    EXPECT_EQ(configured().describeTable("Orders").tableName, "Orders");
    expectCall(transport_->lastRequest(), "DescribeTable", {{"TableName", "Orders"}});

    // A successful answer without a Table is turned into a not-found error that names the table,
    // so callers do not get a model with blank fields.
    respond(json::object());
    try {
        configured().describeTable("Gone");
        ADD_FAILURE() << "expected DynamoDBTableNotFound";
    } catch (const DynamoDBTableNotFound& e) {
        EXPECT_STREQ(e.what(), "Table 'Gone' not found.");
    }
}

TEST_F(DynamoDBServiceTest, CreateTableInputs) {
    // partitionKeyType and writeCapacity are left unset here. The expected input shows what they
    // come to: "S" and 5.
    Params provisioned;
    provisioned.tableName = "Orders";
    provisioned.partitionKeyName = "pk";
    provisioned.sortKeyName = "sk";
    provisioned.sortKeyType = "N";
    provisioned.billingMode = "PROVISIONED";
    provisioned.readCapacity = 12;
    // The fields of an index are its name, partition key and type, sort key and type, and
    // projection.
    provisioned.globalSecondaryIndexes = {
        {"bySk", "sk", "N", std::nullopt, std::nullopt, "INCLUDE"},  // the table's sort key: no second definition
        {"byStatus", "status", "S", "when", "N", "KEYS_ONLY"},
    };
    const json throughput = {{"ReadCapacityUnits", 12}, {"WriteCapacityUnits", 5}};
    // Arrays are compared in order: the definitions list the table's own keys first, then the new
    // ones the indexes bring, each name once. "sk" is used by both the table and bySk but is
    // defined one time, since DynamoDB refuses repeated definitions.
    EXPECT_EQ(DynamoDBService::createTableInput(provisioned),
              json::parse(R"({
        "TableName": "Orders", "BillingMode": "PROVISIONED",
        "AttributeDefinitions": [{"AttributeName": "pk", "AttributeType": "S"}, {"AttributeName": "sk", "AttributeType": "N"},
                                 {"AttributeName": "status", "AttributeType": "S"}, {"AttributeName": "when", "AttributeType": "N"}],
        "KeySchema": [{"AttributeName": "pk", "KeyType": "HASH"}, {"AttributeName": "sk", "KeyType": "RANGE"}],
        "ProvisionedThroughput": {"ReadCapacityUnits": 12, "WriteCapacityUnits": 5},
        "GlobalSecondaryIndexes": [
          {"IndexName": "bySk", "KeySchema": [{"AttributeName": "sk", "KeyType": "HASH"}],
           "Projection": {"ProjectionType": "INCLUDE"}, "ProvisionedThroughput": {"ReadCapacityUnits": 12, "WriteCapacityUnits": 5}},
          {"IndexName": "byStatus", "KeySchema": [{"AttributeName": "status", "KeyType": "HASH"}, {"AttributeName": "when", "KeyType": "RANGE"}],
           "Projection": {"ProjectionType": "KEYS_ONLY"}, "ProvisionedThroughput": {"ReadCapacityUnits": 12, "WriteCapacityUnits": 5}}]
    })"));
    (void)throughput;

    // On demand: no throughput anywhere, whatever the capacities hold; a sort key name without a type
    // makes no sort key; no index list at all when there are none.
    Params onDemand;
    // The billing mode is not set, so this also fixes the default, PAY_PER_REQUEST.
    onDemand.tableName = "T";
    onDemand.partitionKeyName = "id";
    onDemand.partitionKeyType = "B";
    // With no sortKeyType beside it this name is ignored, both in the definitions and in the key
    // schema.
    onDemand.sortKeyName = "sk";
    onDemand.readCapacity = 10;
    onDemand.writeCapacity = 20;
    EXPECT_EQ(DynamoDBService::createTableInput(onDemand), json::parse(R"({
        "TableName": "T", "BillingMode": "PAY_PER_REQUEST",
        "AttributeDefinitions": [{"AttributeName": "id", "AttributeType": "B"}],
        "KeySchema": [{"AttributeName": "id", "KeyType": "HASH"}]})"));
    // Added after the check above, which needed a table without indexes to show that the list is
    // then left out.
    onDemand.globalSecondaryIndexes = {{"g", "x", "S", std::nullopt, std::nullopt, "ALL"}};
    const json withIndex = DynamoDBService::createTableInput(onDemand);
    // DynamoDB takes no throughput for an on-demand table, and that goes for its indexes as well.
    EXPECT_FALSE(withIndex["GlobalSecondaryIndexes"][0].contains("ProvisionedThroughput"));

    // Copied with its index, so that the next checks cover the throughput of both the table and
    // the index.
    Params noCapacities = onDemand;
    noCapacities.billingMode = "PROVISIONED";
    // The copied 10 and 20 must be cleared, or the fallback of 5 units would not be reached.
    noCapacities.readCapacity.reset();
    noCapacities.writeCapacity.reset();
    const json fives = DynamoDBService::createTableInput(noCapacities);
    EXPECT_EQ(fives["ProvisionedThroughput"], json({{"ReadCapacityUnits", 5}, {"WriteCapacityUnits", 5}}));
    // An index has no capacities of its own in the parameters and takes the table's.
    EXPECT_EQ(fives["GlobalSecondaryIndexes"][0]["ProvisionedThroughput"], fives["ProvisionedThroughput"]);

    respond(json::object());
    configured().createTable(provisioned);
    // What goes out is exactly what the static builder returns, so the checks on createTableInput
    // above hold for the real request too.
    expectCall(transport_->lastRequest(), "CreateTable", DynamoDBService::createTableInput(provisioned));
}

// One attribute has one type across the table and its indexes. The builder finds a clash itself,
// so the mistake is reported by name before a request is made.
TEST_F(DynamoDBServiceTest, CreateTableRefusesANameOfTwoTypesAndSendsNothing) {
    Params params;
    params.tableName = "T";
    params.partitionKeyName = "pk";
    params.sortKeyName = "sk";
    params.sortKeyType = "N";
    struct Case {
        Params::GSIParams index;
        const char* refusal;  // nullptr: accepted
    };
    // The table has "pk" as a String, by default, and "sk" as a Number. The first index clashes
    // through its partition key and the second through its sort key. The third swaps the two roles
    // but keeps both types, which is allowed.
    const Case cases[] = {
        {{"g", "pk", "B", std::nullopt, std::nullopt, "ALL"},
         "\"pk\" is both a String and a Binary key: an attribute has one type in a table and all its indexes."},
        {{"g", "x", "S", "sk", "S", "ALL"},
         "\"sk\" is both a Number and a String key: an attribute has one type in a table and all its indexes."},
        {{"g", "sk", "N", "pk", "S", "ALL"}, nullptr},
    };
    for (const Case& c : cases) {
        // Names the failing case in the output by the partition key of its index.
        SCOPED_TRACE(c.index.partitionKeyName);
        Params withIndex = params;
        withIndex.globalSecondaryIndexes = {c.index};
        // The accepted case ends here. The steps below are for refusals.
        if (!c.refusal) {
            EXPECT_NO_THROW(DynamoDBService::createTableInput(withIndex));
            continue;
        }
        try {
            DynamoDBService::createTableInput(withIndex);
            ADD_FAILURE() << "expected a refusal";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.refusal);
        }
        // Taken before the call and compared after it, so the check does not depend on what
        // earlier cases sent. No answer is queued either, since none should be needed.
        const size_t sent = transport_->requestCount();
        EXPECT_THROW(configured().createTable(withIndex), std::invalid_argument);
        EXPECT_EQ(transport_->requestCount(), sent) << "nothing sent";
    }
}

TEST_F(DynamoDBServiceTest, SimpleActionsSendTheirMembers) {
    struct Case {
        std::function<void(const DynamoDBService&)> call;
        const char* operation;
        json body;
    };
    // Each case pairs a call with the one operation and the exact body it must send. The two
    // exports also show that a missing prefix leaves S3Prefix out, and that the format is matched
    // by exact case: "ION" is sent as it is, while "ion" becomes DYNAMODB_JSON.
    const Case cases[] = {
        {[](const DynamoDBService& s) { s.deleteTable("T"); }, "DeleteTable", {{"TableName", "T"}}},
        {[](const DynamoDBService& s) { s.putItem("T", {{"id", V::S("1")}, {"n", V::N("2")}}); }, "PutItem",
         {{"TableName", "T"}, {"Item", {{"id", {{"S", "1"}}}, {"n", {{"N", "2"}}}}}}},
        {[](const DynamoDBService& s) { s.deleteItem("T", {{"id", V::S("1")}}); }, "DeleteItem",
         {{"TableName", "T"}, {"Key", {{"id", {{"S", "1"}}}}}}},
        {[](const DynamoDBService& s) { s.updateTimeToLive("T", "exp", false); }, "UpdateTimeToLive",
         {{"TableName", "T"}, {"TimeToLiveSpecification", {{"AttributeName", "exp"}, {"Enabled", false}}}}},
        {[](const DynamoDBService& s) { s.tagResource("arn:t", {{"env", "prod"}}); }, "TagResource",
         {{"ResourceArn", "arn:t"}, {"Tags", json::array({{{"Key", "env"}, {"Value", "prod"}}})}}},
        {[](const DynamoDBService& s) { s.untagResource("arn:t", {"env"}); }, "UntagResource",
         {{"ResourceArn", "arn:t"}, {"TagKeys", {"env"}}}},
        {[](const DynamoDBService& s) { s.createBackup("T", "nightly"); }, "CreateBackup",
         {{"TableName", "T"}, {"BackupName", "nightly"}}},
        {[](const DynamoDBService& s) { s.deleteBackup("arn:b"); }, "DeleteBackup", {{"BackupArn", "arn:b"}}},
        {[](const DynamoDBService& s) { s.restoreTableFromBackup("arn:b", "T2"); }, "RestoreTableFromBackup",
         {{"BackupArn", "arn:b"}, {"TargetTableName", "T2"}}},
        {[](const DynamoDBService& s) { s.exportTableToPointInTime("arn:t", "bk", std::nullopt, "ion"); },
         "ExportTableToPointInTime", {{"TableArn", "arn:t"}, {"S3Bucket", "bk"}, {"ExportFormat", "DYNAMODB_JSON"}}},
        {[](const DynamoDBService& s) { s.exportTableToPointInTime("arn:t", "bk", "p/", "ION"); },
         "ExportTableToPointInTime",
         {{"TableArn", "arn:t"}, {"S3Bucket", "bk"}, {"S3Prefix", "p/"}, {"ExportFormat", "ION"}}},
    };
    for (const Case& c : cases) {
        // Clears the requests of the case before, so that the count of 1 below belongs to this
        // case alone.
        transport_->clearRequests();
        // An empty object is answer enough: none of these calls needs a member of it to succeed.
        respond(json::object());
        c.call(configured());
        ASSERT_EQ(transport_->requestCount(), 1u) << c.operation;
        const test::RecordedRequest sent = transport_->lastRequest();
        // An export also carries a ClientToken whose value the case cannot state. It is taken out
        // before the exact comparison, and the other operations are compared untouched.
        expectCall(std::string(c.operation) == "ExportTableToPointInTime" ? test::withoutToken(sent, "ClientToken") : sent,
                   c.operation, c.body);
    }
}

TEST_F(DynamoDBServiceTest, ACreateNeverReplacesAnItemOfItsKey) {
    respond(json::object());
    // The last argument names the key attributes. Each gets a placeholder by position, #k0 for
    // "pk" and #k1 for "sk", and the condition asks that none of them exists. Without it PutItem
    // would silently replace the item. The binary "x" goes out as base64, "eA==".
    configured().createItem("T", {{"pk", V::S("a")}, {"sk", V::N("1")}, {"v", V::B("x")}}, {"pk", "sk"});
    expectCall(transport_->lastRequest(), "PutItem",
               {{"TableName", "T"},
                {"Item", {{"pk", {{"S", "a"}}}, {"sk", {{"N", "1"}}}, {"v", {{"B", "eA=="}}}}},
                {"ConditionExpression", "attribute_not_exists(#k0) AND attribute_not_exists(#k1)"},
                {"ExpressionAttributeNames", {{"#k0", "pk"}, {"#k1", "sk"}}}});

    // Refused: another item holds the key.
    transport_->clearRequests();
    // Two answers are queued, because a refused condition makes createItem read the item that is
    // in the way.
    respondError("ConditionalCheckFailedException", "The conditional request failed");
    respond({{"Item", {{"pk", {{"S", "a"}}}, {"v", {{"S", "theirs"}}}}}});
    // The stored "v" is the string "theirs" and the new one a set, so the item belongs to someone
    // else and the create fails.
    EXPECT_THROW(configured().createItem("T", {{"pk", V::S("a")}, {"v", V::SS({"x", "y"})}}, {"pk"}), DynamoDBItemExists);
    ASSERT_EQ(transport_->requestCount(), 2u);
    // The read must be consistent. An eventually consistent one could miss an item written a
    // moment ago, and the comparison would then be made with stale data.
    expectCall(transport_->requests()[1], "GetItem",
               {{"TableName", "T"}, {"Key", {{"pk", {{"S", "a"}}}}}, {"ConsistentRead", true}});
    EXPECT_STREQ(DynamoDBItemExists().what(), "An item with this key already exists.");

    // Refused, and the table holds exactly this item: a try whose answer was lost made it.
    respondError("ConditionalCheckFailedException", "The conditional request failed");
    // The set comes back as y, x and was sent as x, y. Sets have no order, so the two items must
    // still count as equal, or a create that had succeeded would be reported as a clash.
    respond({{"Item", {{"pk", {{"S", "a"}}}, {"v", {{"SS", {"y", "x"}}}}}}});
    EXPECT_NO_THROW(configured().createItem("T", {{"pk", V::S("a")}, {"v", V::SS({"x", "y"})}}, {"pk"}));

    transport_->clearRequests();
    // Another kind of error says nothing about the key, so it goes to the caller as it is and no
    // GetItem follows, as the count of 1 shows.
    respondError("ValidationException", "too large");
    EXPECT_THROW(configured().createItem("T", {{"pk", V::S("a")}}, {"pk"}), AwsServiceError);
    EXPECT_EQ(transport_->requestCount(), 1u);
}

TEST_F(DynamoDBServiceTest, AnUpdateSendsTheChangedAndRemovedAttributesOfAnItemThatExists) {
    respond(json::object());
    const aws::AttributeMap key{{"pk", V::S("a")}, {"sk", V::N("1")}};
    // Set attributes are numbered in name order, so "#odd name" takes #a0 and "tags" #a1, since #
    // sorts before letters. Removed ones follow on in the order given: "gone" is #a2 and "also"
    // #a3. The numbering must run on, because both groups share one name table. A name with a # or
    // a space could not stand in the expression itself.
    configured().updateItem("T", key, {{"tags", V::SS({"x", "y"})}, {"#odd name", V::N("2")}}, {"gone", "also"});
    // The attribute_exists condition keeps the update from creating an item: UpdateItem would
    // otherwise write a new one when the key is not there.
    expectCall(transport_->lastRequest(), "UpdateItem",
               {{"TableName", "T"},
                {"Key", {{"pk", {{"S", "a"}}}, {"sk", {{"N", "1"}}}}},
                {"UpdateExpression", "SET #a0 = :v0, #a1 = :v1 REMOVE #a2, #a3"},
                {"ConditionExpression", "attribute_exists(#k0) AND attribute_exists(#k1)"},
                {"ExpressionAttributeNames",
                 {{"#a0", "#odd name"}, {"#a1", "tags"}, {"#a2", "gone"}, {"#a3", "also"}, {"#k0", "pk"}, {"#k1", "sk"}}},
                {"ExpressionAttributeValues", {{":v0", {{"N", "2"}}}, {":v1", {{"SS", {"x", "y"}}}}}}});

    respond(json::object());
    // With nothing to set, both the SET clause and the values map are left out. DynamoDB refuses
    // an empty ExpressionAttributeValues.
    configured().updateItem("T", {{"pk", V::S("a")}}, {}, {"gone"});
    EXPECT_EQ(transport_->lastRequest().json()["UpdateExpression"], "REMOVE #a0");
    EXPECT_FALSE(transport_->lastRequest().json().contains("ExpressionAttributeValues"));

    respondError("ConditionalCheckFailedException", "The conditional request failed");
    // For an update the refused condition means the opposite of what it means for a create: the
    // item is no longer there, so the error is another one.
    EXPECT_THROW(configured().updateItem("T", {{"pk", V::S("a")}}, {{"v", V::S("1")}}, {}), DynamoDBItemGone);
}

TEST_F(DynamoDBServiceTest, ScanReturnsOnePageAndWhereTheNextStarts) {
    respond({{"Items", json::array({{{"id", {{"S", "a"}}}}, {{"id", {{"S", "b"}}}}})},
             {"Count", 2},
             {"LastEvaluatedKey", {{"id", {{"S", "b"}}}}}});
    // The third argument is the key where the page before ended. It is passed on as
    // ExclusiveStartKey and starts the scan after that item.
    const auto page = configured().scan("T", 50, {{"id", V::S("0")}});
    expectCall(transport_->lastRequest(), "Scan",
               {{"TableName", "T"}, {"Limit", 50}, {"ExclusiveStartKey", {{"id", {{"S", "0"}}}}}});
    ASSERT_EQ(page.items.size(), 2u);
    EXPECT_EQ(page.items[1].id(), "id=b");
    // The key is handed back for the caller to pass to the next call. scan does not follow it
    // itself.
    EXPECT_EQ(page.lastEvaluatedKey, (aws::AttributeMap{{"id", V::S("b")}}));

    // Neither Items nor LastEvaluatedKey: this reads as no items and an empty key, and the empty
    // key is how a caller knows that the scan is done.
    respond({{"Count", 0}});
    const auto last = configured().scan("T", 50);
    // Without a start key the member is left out altogether.
    EXPECT_EQ(transport_->lastRequest().json(), json({{"TableName", "T"}, {"Limit", 50}}));
    EXPECT_THAT(last.items, IsEmpty());
    EXPECT_TRUE(last.lastEvaluatedKey.empty());
}

TEST_F(DynamoDBServiceTest, QuerySendsTheKeyConditionAndReadsOnePage) {
    respond({{"Items", json::array({{{"pk", {{"S", "u"}}}, {"sk", {{"S", "2"}}}}})},
             {"Count", 1},
             {"LastEvaluatedKey", {{"pk", {{"S", "u"}}}, {"sk", {{"S", "2"}}}}}});
    // A sort key condition holds the name, the operator, the value and a second value that is used
    // for a range such as "between".
    const auto page = configured().query("T", "pk", V::S("u"), DynamoDBService::SortKeyCondition{"sk", ">", V::S("1"), std::nullopt}, 50,
                                         {{"pk", V::S("u")}, {"sk", V::S("1")}});
    // The key names go through #pk and #sk and the values through :pkval and :skval, so a key
    // whose name is a reserved word works as well.
    expectCall(transport_->lastRequest(), "Query",
               {{"TableName", "T"},
                {"KeyConditionExpression", "#pk = :pkval AND #sk > :skval"},
                {"ExpressionAttributeNames", {{"#pk", "pk"}, {"#sk", "sk"}}},
                {"ExpressionAttributeValues", {{":pkval", {{"S", "u"}}}, {":skval", {{"S", "1"}}}}},
                {"Limit", 50},
                {"ExclusiveStartKey", {{"pk", {{"S", "u"}}}, {"sk", {{"S", "1"}}}}}});
    ASSERT_EQ(page.items.size(), 1u);
    EXPECT_EQ(page.lastEvaluatedKey, (aws::AttributeMap{{"pk", V::S("u")}, {"sk", V::S("2")}}));

    // Without a sort key condition the query is on the partition key alone, and an answer without
    // Items gives an empty page.
    respond({{"Count", 0}});
    EXPECT_THAT(configured().query("T", "pk", V::S("u"), std::nullopt, 50).items, IsEmpty());
}

// Each key value goes with its own type: a Number sort key compares with a number, a binary key
// with bytes.
TEST_F(DynamoDBServiceTest, QueryValuesKeepTheirKeyTypes) {
    respond({{"Count", 0}});
    // The length is given so that the string is exactly the two bytes 1 and 2, which are "AQI=" in
    // base64. The number "1e3" must arrive as written, not as 1000, since numbers travel as text.
    // A "between" sends its upper bound as :skval2.
    configured().query("T", "pk", V::B(std::string("\x01\x02", 2)),
                       DynamoDBService::SortKeyCondition{"sk", "between", V::N("42"), V::N("1e3")}, 50);
    EXPECT_EQ(transport_->lastRequest().json()["ExpressionAttributeValues"],
              json({{":pkval", {{"B", "AQI="}}}, {":skval", {{"N", "42"}}}, {":skval2", {{"N", "1e3"}}}}));
}

// AWS refuses a string value for a key of another type (moto answers it with no items instead):
// the refusal reaches the caller as it came.
TEST_F(DynamoDBServiceTest, QueryOfANumberKeyWithAStringIsRefused) {
    respondError("ValidationException",
                 "One or more parameter values were invalid: Condition parameter type does not match schema type");
    try {
        // The value is a String although it looks like a number. The service does not guess at a
        // type for it.
        configured().query("Numbers", "id", V::S("42"), std::nullopt, 50);
        ADD_FAILURE() << "the refusal was swallowed";
    } catch (const AwsServiceError& e) {
        // The bare type, without the namespace that respondError puts before it.
        EXPECT_EQ(e.code(), "ValidationException");
        EXPECT_EQ(e.message(),
                  "One or more parameter values were invalid: Condition parameter type does not match schema type");
    }
}

TEST_F(DynamoDBServiceTest, DescribeTimeToLiveReadsStatusAndAttribute) {
    struct Case {
        json answer;
        DynamoDBService::TimeToLive expected;
    };
    // The flag tells where the setting is heading: ENABLING already counts as on and DISABLING as
    // off. The attribute name is kept whenever it came, even while disabling. An answer without a
    // description reads as off.
    const Case cases[] = {
        {{{"TimeToLiveDescription", {{"TimeToLiveStatus", "ENABLED"}, {"AttributeName", "exp"}}}}, {true, "exp"}},
        {{{"TimeToLiveDescription", {{"TimeToLiveStatus", "ENABLING"}, {"AttributeName", "exp"}}}}, {true, "exp"}},
        {{{"TimeToLiveDescription", {{"TimeToLiveStatus", "DISABLING"}, {"AttributeName", "exp"}}}}, {false, "exp"}},
        {{{"TimeToLiveDescription", {{"TimeToLiveStatus", "DISABLED"}}}}, {false, std::nullopt}},
        {json::object(), {false, std::nullopt}},
    };
    for (const Case& c : cases) {
        respond(c.answer);
        EXPECT_EQ(configured().describeTimeToLive("T"), c.expected) << c.answer.dump();
    }
    // The request is the same in each case, so checking the last one is enough.
    expectCall(transport_->lastRequest(), "DescribeTimeToLive", {{"TableName", "T"}});
}

TEST_F(DynamoDBServiceTest, ListTagsReadsEveryPage) {
    // An entry without a Key is skipped and one without a Value gets an empty text, as "a" does.
    respond({{"Tags", json::array({{{"Key", "b"}, {"Value", "1"}}, {{"Value", "no key"}}, {{"Key", "a"}}})},
             {"NextToken", "t2"}});
    respond({{"Tags", json::array({{{"Key", "b"}, {"Value", "2"}}})}});
    // "b" is on both pages, with 1 and then 2, and the later page wins.
    EXPECT_EQ(configured().listTagsOfResource("arn:t"), (TagMap{{"a", ""}, {"b", "2"}}));
    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    expectCall(requests[0], "ListTagsOfResource", {{"ResourceArn", "arn:t"}});
    expectCall(requests[1], "ListTagsOfResource", {{"ResourceArn", "arn:t"}, {"NextToken", "t2"}});
}

TEST_F(DynamoDBServiceTest, ListBackupsReadsEveryPageNewestFirstUndatedLast) {
    // Creation times are plain numbers of seconds, so 300 is newer than 100.
    respond({{"BackupSummaries", json::array({{{"BackupArn", "old"}, {"BackupCreationDateTime", 100}},
                                              {{"BackupArn", "undated"}}})},
             {"LastEvaluatedBackupArn", "undated"}});
    respond({{"BackupSummaries", json::array({{{"BackupArn", "new"}, {"BackupCreationDateTime", 300}},
                                              {{"BackupArn", "old2"}, {"BackupCreationDateTime", 100}}})}});
    std::vector<std::string> arns;
    for (const auto& b : configured().listBackups()) arns.push_back(b.backupArn);
    // "old" and "old2" have the same time and keep the order in which they arrived, so the sort
    // has to be stable. A missing time sorts last and not as the newest.
    EXPECT_THAT(arns, ElementsAre("new", "old", "old2", "undated"));
    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    expectCall(requests[0], "ListBackups", {{"Limit", 100}});
    // The next page starts after the last backup of the one before, here the undated one. Sorting
    // waits until all pages are in, so it cannot disturb the paging.
    expectCall(requests[1], "ListBackups", {{"Limit", 100}, {"ExclusiveStartBackupArn", "undated"}});
}

// Exports need a handler in place of queued answers: the descriptions are requested at the same
// time, so answers given out in turn could reach the wrong request. The ARNs steer the handler:
// "e-100" is an export of time 100, "undated" has no time and "empty" gets an answer without a
// description.
class DynamoDBExportsTest : public DynamoDBServiceTest {
protected:
    // Answers the list pages in order, and each DescribeExport by its ARN (they arrive in any order).
    void serve(std::vector<json> listPages, std::set<std::string> failing = {}) {
        // The page counter is behind a shared pointer, so copies of the handler go on counting
        // together. A new serve() starts again at the first page.
        transport_->setHandler([pages = std::move(listPages), failing, next = std::make_shared<size_t>(0)](
                                   const RecordedRequest& request) mutable {
            const std::string target = request.header("X-Amz-Target");
            aws::HttpResponse response;
            response.status = 200;
            response.headers = {{"Content-Type", "application/x-amz-json-1.0"}};
            if (target.ends_with("ListExports")) {
                // at() throws when more list pages are asked for than the test gave, so a loop
                // that does not end is noticed.
                response.body = pages.at((*next)++).dump();
                return response;
            }
            const std::string arn = request.json()["ExportArn"];
            if (failing.count(arn)) {
                response.status = 400;
                response.body = json{{"__type", "ExportNotFoundException"}, {"message", "no " + arn}}.dump();
                return response;
            }
            if (arn == "empty") {
                response.body = "{}";
                return response;
            }
            json description = {{"ExportArn", arn}, {"ExportStatus", "COMPLETED"}};
            // Reads the number after the dash, so "e-300" gives 300. Any other ARN than "undated"
            // or "empty" must end in a dash and a number, because stoi throws otherwise.
            if (arn != "undated") description["ExportTime"] = std::stoi(arn.substr(arn.find('-') + 1));
            response.body = json{{"ExportDescription", description}}.dump();
            return response;
        });
    }
};

TEST_F(DynamoDBExportsTest, DescribesEveryExportOfEveryPageNewestFirst) {
    // The second summary has no ARN and cannot be described, so it is skipped. The four others are
    // described.
    serve({{{"ExportSummaries", json::array({{{"ExportArn", "e-100"}}, {{"ExportStatus", "COMPLETED"}}})},
            {"NextToken", "n2"}},
           {{"ExportSummaries", json::array({{{"ExportArn", "undated"}}, {{"ExportArn", "e-300"}}, {{"ExportArn", "empty"}}})}}});
    std::vector<std::string> arns;
    for (const auto& e : configured().listExports("arn:t")) arns.push_back(e.exportArn);
    // Sorted by time across both pages, with the undated one last. The export whose answer had no
    // description is dropped from the result.
    EXPECT_THAT(arns, ElementsAre("e-300", "e-100", "undated"));
    const auto requests = transport_->requests();
    // Two list pages and four descriptions: e-100, undated, e-300 and empty.
    ASSERT_EQ(requests.size(), 6u);
    // Only the first two requests are compared by position. The pages are read one after the other
    // before the descriptions start, and those have no fixed order.
    expectCall(requests[0], "ListExports", {{"TableArn", "arn:t"}, {"MaxResults", 25}});
    expectCall(requests[1], "ListExports", {{"TableArn", "arn:t"}, {"MaxResults", 25}, {"NextToken", "n2"}});
}

// Hundreds of exports are described a few at a time, each once, in the same order as one at a
// time would give.
TEST_F(DynamoDBExportsTest, DescribesManyExportsAFewAtATime) {
    constexpr int kExports = 60;
    constexpr size_t kLimit = DynamoDBService::kExportDescriptionsAtOnce;
    json summaries = json::array();
    // The numbers run from 1000 to 1059. All have four digits, so comparing the ARNs as text gives
    // the order of the list.
    for (int i = 0; i < kExports; ++i) summaries.push_back({{"ExportArn", "e-" + std::to_string(1000 + i)}});
    // Shared by the handler calls that run at once, so the three numbers are read and changed
    // there under the mutex. "most" keeps the highest number seen under way together.
    struct Counts {
        std::mutex mutex;
        std::condition_variable changed;
        size_t running = 0;
        size_t started = 0;
        size_t most = 0;
    };
    // Shared ownership, because the handler keeps its own hold on the counts while the test reads
    // them after the call.
    auto counts = std::make_shared<Counts>();
    transport_->setHandler([summaries, counts](const RecordedRequest& request) {
        aws::HttpResponse response{200, {{"Content-Type", "application/x-amz-json-1.0"}}, ""};
        if (request.header("X-Amz-Target").ends_with("ListExports")) {
            response.body = json{{"ExportSummaries", summaries}}.dump();
            return response;
        }
        {
            // Each description waits until as many as the pool allows are under way (or no more
            // will come), so that a pool without bound shows as more at once.
            std::unique_lock<std::mutex> lock(counts->mutex);
            ++counts->running;
            ++counts->started;
            counts->most = std::max(counts->most, counts->running);
            counts->changed.notify_all();
            // Waiting lets go of the mutex, so other descriptions can enter and be counted. One
            // that wakes after another has finished sees fewer than kLimit running and waits on
            // until the pool has started a replacement. The second condition frees the last few,
            // when all 60 have started and the pool can no longer fill up. The ten seconds make a
            // pool that is too small fail the check below instead of hanging the test.
            counts->changed.wait_for(lock, std::chrono::seconds(10), [&] {
                return counts->running >= kLimit || counts->started == static_cast<size_t>(kExports);
            });
        }
        const std::string arn = request.json()["ExportArn"];
        // The remainder by 7 gives 60 exports just seven different times, so there are many ties:
        // e-1000 and e-1007 both get 6. The ties are what tests the order among equals.
        response.body = json{{"ExportDescription",
                              {{"ExportArn", arn}, {"ExportStatus", "COMPLETED"},
                               {"ExportTime", std::stoi(arn.substr(2)) % 7}}}}.dump();
        // The first lock ended with its block, so the answer was built without holding the mutex.
        // It is taken again to count this description out and wake the waiting ones.
        std::lock_guard<std::mutex> lock(counts->mutex);
        --counts->running;
        counts->changed.notify_all();
        return response;
    });
    const std::vector<DynamoDBExport> exports = configured().listExports("arn:t");
    // Equality checks both sides: a higher number means the pool is not bounded, a lower one that
    // it does not use all its places.
    EXPECT_EQ(counts->most, kLimit) << "descriptions under way at once";
    ASSERT_EQ(exports.size(), static_cast<size_t>(kExports));
    // One list page and one description for each export, 61 requests, so none is described twice.
    EXPECT_EQ(transport_->requestCount(), static_cast<size_t>(kExports) + 1);
    // Newest first; equal times keep the order of the list.
    for (size_t i = 1; i < exports.size(); ++i) {
        // Each neighbouring pair must have a falling time or, at the same time, a rising ARN. That
        // holds for the whole list if it holds for all pairs, whichever description finished
        // first.
        const auto& a = exports[i - 1];
        const auto& b = exports[i];
        EXPECT_TRUE(*a.startTime > *b.startTime || (*a.startTime == *b.startTime && a.exportArn < b.exportArn))
            << a.exportArn << " before " << b.exportArn;
    }
    // Keeps the constant itself small: raising it to 9 or more fails here even if the pool still
    // respects it.
    EXPECT_LT(kLimit, 9u) << "a small pool";
}

TEST_F(DynamoDBExportsTest, NoExportsSendsNoDescribeAndOneFailingDescribeFailsAll) {
    // An empty list must end the call without starting any description.
    serve({{{"ExportSummaries", json::array()}}});
    EXPECT_THAT(configured().listExports("arn:t"), IsEmpty());
    EXPECT_EQ(transport_->requestCount(), 1u);

    transport_->clearRequests();
    // A new handler whose second export answers with an error. The descriptions that succeed do
    // not rescue the list, and the caller gets that error's code.
    serve({{{"ExportSummaries", json::array({{{"ExportArn", "e-1"}}, {{"ExportArn", "e-2"}}, {{"ExportArn", "e-3"}}})}}},
          {"e-2"});
    try {
        configured().listExports("arn:t");
        ADD_FAILURE() << "expected the failing describe to fail the list";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "ExportNotFoundException");
    }
    // The list, e-1 and e-2; e-3 only when it started before e-2 failed.
    EXPECT_GE(transport_->requestCount(), 3u);
    EXPECT_LE(transport_->requestCount(), 4u);
}

}  // namespace
}  // namespace pelko

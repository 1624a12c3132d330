// DynamoDBTableViewModel against a fake DynamoDB: names and search, the describe cache, the reads
// that follow a selection, the actions and their follow-ups without reload, late answers.

#include "Pelko/viewmodels/dynamodb/DynamoDBTableViewModel.h"

#include "viewmodels/dynamodb/DynamoDBTestSupport.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using nlohmann::json;
using test::FakeDynamoDB;
using test::Gate;
using test::tableArnOf;
using test::loadAndWait;
using test::runAction;
using test::waitUntil;
using Names = std::vector<std::string>;

// Selects `name` and waits until its time to live was read, the last of the selection's reads.
void selectAndWait(FakeDynamoDB& aws, DynamoDBTableViewModel& vm, const QString& name) {
    // The fake keeps the requests of earlier selections, so the count is taken before the new one
    // is made. A second call in the same test starts with one read on record, and the wait below
    // ends only once there are two.
    const size_t before = aws.requestsOf("DescribeTimeToLive").size();
    vm.setSelectedId(name);
    // Both halves are needed. The flag can be down before the chain of reads has reached the time
    // to live, and a recorded request alone does not mean that its answer has landed. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeTimeToLive").size() > before && !vm.isLoadingTTL(); }));
}

// `aws` is declared before `vm`, so it is destroyed after it and the view model never outlives the
// service it talks to. The answers given here are defaults: a test that sets the same operation
// again replaces them from then on.
struct DynamoDBTableViewModelTest : ::testing::Test {
    void SetUp() override {
        aws.answer("ListTables", 200, test::tableNamesJson({"Orders", "order_items", "users"}));
        test::serveDescribeTable(aws);
        test::serveEmptyTableData(aws);
    }
    FakeDynamoDB aws;
    DynamoDBTableViewModel vm;
};

TEST_F(DynamoDBTableViewModelTest, LoadsNamesSortedAndSearchesThemIgnoringCase) {
    loadAndWait(vm);
    // Upper case sorts before lower case here, so Orders comes first. Ignoring case would put
    // order_items ahead, since '_' precedes 's'.
    EXPECT_EQ(vm.tableNames(), (Names{"Orders", "order_items", "users"}));
    vm.setSearchText("ORD");
    EXPECT_EQ(vm.filteredTableNames(), (Names{"Orders", "order_items"}));
    // A blank is a search text of its own and is not trimmed to an empty one. No name contains a
    // blank, so nothing is left, while the empty text below brings all three names back.
    vm.setSearchText(" ");
    EXPECT_TRUE(vm.filteredTableNames().empty());
    vm.setSearchText("");
    EXPECT_EQ(vm.filteredTableNames().size(), 3u);
    EXPECT_TRUE(aws.requestsOf("DescribeTable").empty()) << "a load reads names only";
}

TEST_F(DynamoDBTableViewModelTest, SelectingDescribesOncePerLoadThenReadsTagsExportsAndTtlInOrder) {
    loadAndWait(vm);
    selectAndWait(aws, vm, "users");
    ASSERT_NE(vm.table("users"), nullptr);
    EXPECT_EQ(vm.table("users")->itemCount, 3);
    // The transport records the requests of all operations, so comparing the whole list checks the
    // order and also that nothing else was sent.
    Names order;
    for (const auto& request : aws.transport().requests()) order.push_back(request.operation());
    EXPECT_EQ(order, (Names{"ListTables", "DescribeTable", "ListTagsOfResource", "ListExports", "DescribeTimeToLive"}));
    // Tags are asked for by ARN, which the list of names does not carry. That is why the
    // description has to come before them.
    EXPECT_EQ(aws.requestsOf("ListTagsOfResource")[0].json()["ResourceArn"], tableArnOf("users"));

    // Going to Orders and back makes users a new selection. Two descriptions in total, one for
    // each table, show that the return to users sent none, although its time to live was read
    // again.
    selectAndWait(aws, vm, "Orders");
    selectAndWait(aws, vm, "users");
    EXPECT_EQ(aws.requestsOf("DescribeTable").size(), 2u) << "users came from the cache";

    loadAndWait(vm);
    EXPECT_EQ(vm.table("users"), nullptr) << "a load empties the cache";
    // Clearing the selection first makes the next choice of users a change of id and not a repeat
    // of the current one. The third description is then the one that the emptied cache calls for.
    vm.setSelectedId("");
    selectAndWait(aws, vm, "users");
    EXPECT_EQ(aws.requestsOf("DescribeTable").size(), 3u);
}

TEST_F(DynamoDBTableViewModelTest, AFailedDescriptionReadsOnlyTheTimeToLive) {
    // This replaces the fixture's working answer. The tags need the ARN from the description, so a
    // failure here cuts them off, and the exports with them. That the time to live is still read
    // is checked by selectAndWait, which would otherwise time out.
    aws.answer("DescribeTable", 400, test::dynamoError("ResourceNotFoundException", "Requested resource not found"));
    loadAndWait(vm);
    selectAndWait(aws, vm, "users");
    EXPECT_EQ(vm.errorMessage(), QString("Requested resource not found"));
    EXPECT_TRUE(aws.requestsOf("ListTagsOfResource").empty());
    EXPECT_TRUE(aws.requestsOf("ListExports").empty());
}

TEST_F(DynamoDBTableViewModelTest, AccessDeniedAndOtherLoadFailures) {
    // The first load succeeds so that there are names to lose; the empty list after the denial is
    // then an effect of the failure.
    loadAndWait(vm);
    aws.answer("ListTables", 400, test::dynamoError("AccessDeniedException", "denied"));
    loadAndWait(vm);
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_FALSE(vm.errorMessage());
    EXPECT_TRUE(vm.tableNames().empty());
    aws.answer("ListTables", 400, test::dynamoError("ValidationException", "bad"));
    // A failure of another kind must also take back the denial of the load before it: the flag
    // goes down and the message appears. The two are alternatives, never shown together here.
    loadAndWait(vm);
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage(), QString("bad"));
}

TEST_F(DynamoDBTableViewModelTest, CreateAndDeleteChangeTheNamesWithoutAReload) {
    // With only beta and gamma listed, the new names belong at the front. Appending them would be
    // noticed.
    aws.answer("ListTables", 200, test::tableNamesJson({"beta", "gamma"}));
    aws.answer("CreateTable", 200, "{}");
    aws.answer("DeleteTable", 200, "{}");
    loadAndWait(vm);
    DynamoDBCreateTableParams params;
    params.tableName = "alpha";
    params.partitionKeyName = "id";
    EXPECT_FALSE(runAction([&](auto done) { vm.createTable(params, done); }));
    params.tableName = "Zeta";
    EXPECT_FALSE(runAction([&](auto done) { vm.createTable(params, done); }));
    // Zeta was created last but stands first, because 'Z' sorts before 'a'. Adding at the end
    // would have given beta, gamma, alpha, Zeta.
    EXPECT_EQ(vm.tableNames(), (Names{"Zeta", "alpha", "beta", "gamma"}));
    // Creating adds the name only. No description is cached for it, so table() has nothing until
    // the table is selected.
    EXPECT_EQ(vm.table("alpha"), nullptr);
    EXPECT_EQ(aws.requestsOf("ListTables").size(), 1u);

    // Selecting beta also caches its description, which gives the later check that table("beta")
    // is null something to prove.
    selectAndWait(aws, vm, "beta");
    EXPECT_FALSE(runAction([&](auto done) { vm.deleteTable("gamma", done); }));
    EXPECT_EQ(vm.selectedId(), QString("beta")) << "deleting another table keeps the selection";
    EXPECT_FALSE(runAction([&](auto done) { vm.deleteTable("beta", done); }));
    EXPECT_EQ(vm.selectedId(), QString());
    EXPECT_EQ(vm.table("beta"), nullptr);
    EXPECT_EQ(vm.tableNames(), (Names{"Zeta", "alpha"}));
    // Index 1 is the second deletion; gamma's request is at index 0.
    EXPECT_EQ(aws.requestsOf("DeleteTable")[1].json(), json({{"TableName", "beta"}}));
    EXPECT_EQ(aws.requestsOf("ListTables").size(), 1u);

    aws.answer("DeleteTable", 400, test::dynamoError("ResourceInUseException", "in use"));
    // The failure reaches the caller through `done` and the banner through errorMessage(), with
    // the same text. The name is taken out only after a success, so alpha stays.
    EXPECT_EQ(runAction([&](auto done) { vm.deleteTable("alpha", done); }), QString("in use"));
    EXPECT_EQ(vm.errorMessage(), QString("in use"));
    EXPECT_EQ(vm.tableNames(), (Names{"Zeta", "alpha"}));
}

TEST_F(DynamoDBTableViewModelTest, TagsAndTimeToLiveChangeInPlace) {
    aws.answer("ListTagsOfResource", 200, R"({"Tags": [{"Key": "env", "Value": "dev"}]})");
    aws.answer("DescribeTimeToLive", 200,
               R"({"TimeToLiveDescription": {"TimeToLiveStatus": "ENABLED", "AttributeName": "exp"}})");
    aws.answer("TagResource", 200, "{}");
    aws.answer("UntagResource", 200, "{}");
    aws.answer("UpdateTimeToLive", 200, "{}");
    loadAndWait(vm);
    selectAndWait(aws, vm, "users");
    EXPECT_EQ(vm.tableTags(), (TagMap{{"env", "dev"}}));
    EXPECT_TRUE(vm.timeToLive().enabled);
    EXPECT_EQ(vm.timeToLive().attributeName, "exp");

    const QString arn = QString::fromStdString(tableArnOf("users"));
    // The key env already exists, so this call has to replace dev by prod and not add a second
    // entry. Team is new and is added beside it.
    EXPECT_FALSE(runAction([&](auto done) { vm.addTag(arn, "env", "prod", done); }));
    EXPECT_FALSE(runAction([&](auto done) { vm.addTag(arn, "Team", "data", done); }));
    EXPECT_EQ(vm.tableTags(), (TagMap{{"Team", "data"}, {"env", "prod"}}));
    EXPECT_FALSE(runAction([&](auto done) { vm.removeTag(arn, "env", done); }));
    EXPECT_EQ(vm.tableTags(), (TagMap{{"Team", "data"}}));
    // The inner {"env"} becomes a JSON array with one string. nlohmann::json builds an object only
    // when each element of a list is itself a pair that starts with a string.
    EXPECT_EQ(aws.requestsOf("UntagResource")[0].json(), json({{"ResourceArn", arn.toStdString()}, {"TagKeys", {"env"}}}));
    EXPECT_EQ(aws.requestsOf("ListTagsOfResource").size(), 1u);

    EXPECT_FALSE(runAction([&](auto done) { vm.updateTimeToLive("users", "exp", false, done); }));
    // Switching off clears the shown attribute name as well, although the request still has to
    // name it, as the next check shows.
    EXPECT_FALSE(vm.timeToLive().enabled);
    EXPECT_FALSE(vm.timeToLive().attributeName);
    EXPECT_EQ(aws.requestsOf("UpdateTimeToLive")[0].json()["TimeToLiveSpecification"],
              json({{"AttributeName", "exp"}, {"Enabled", false}}));
    // The attribute differs from the "exp" that the fake would give to a new read, so the value
    // shown can only come from the arguments of this call.
    EXPECT_FALSE(runAction([&](auto done) { vm.updateTimeToLive("users", "expiresAt", true, done); }));
    EXPECT_EQ(vm.timeToLive(), (DynamoDBTableViewModel::TimeToLive{true, "expiresAt"}));

    aws.answer("TagResource", 400, test::dynamoError("LimitExceededException", "too many"));
    EXPECT_EQ(runAction([&](auto done) { vm.addTag(arn, "x", "y", done); }), QString("too many"));
    EXPECT_EQ(vm.tableTags(), (TagMap{{"Team", "data"}}));
}

TEST_F(DynamoDBTableViewModelTest, AnExportReadsTheExportsAgainBeforeItEnds) {
    aws.answer("ExportTableToPointInTime", 200, "{}");
    loadAndWait(vm);
    selectAndWait(aws, vm, "users");
    // Set after the selection, whose own read found no exports. An export that shows up later must
    // therefore come from a second read.
    aws.answer("ListExports", 200, R"({"ExportSummaries": [{"ExportArn": "arn:e/1"}]})");
    // The list answer holds only the ARN; the status and the bucket come from this description of
    // the export.
    aws.answer("DescribeExport", 200,
               R"({"ExportDescription": {"ExportArn": "arn:e/1", "ExportStatus": "IN_PROGRESS", "S3Bucket": "bk"}})");
    const QString arn = QString::fromStdString(tableArnOf("users"));
    EXPECT_FALSE(runAction([&](auto done) { vm.exportTable(arn, "bk", std::nullopt, "ION", done); }));
    // runAction returns once `done` has been called and nothing waits after that. If the exports
    // were read only after the end of the action, the list could still be empty here.
    ASSERT_EQ(vm.exports().size(), 1u) << "read again before the action ended";
    EXPECT_EQ(vm.exports()[0].statusLabel(), "In Progress");
    EXPECT_FALSE(vm.isPerformingAction());
    // An absent prefix leaves its key out of the request altogether. The whole body is compared,
    // so a null or empty prefix would fail the check.
    EXPECT_EQ(aws.requestsOf("ExportTableToPointInTime")[0].json(),
              json({{"TableArn", arn.toStdString()}, {"S3Bucket", "bk"}, {"ExportFormat", "ION"}}));

    // Accepted, but the exports cannot be read: the export still succeeded; the banner says why.
    aws.answer("ListExports", 400, test::dynamoError("ThrottlingException", "slow down"));
    EXPECT_FALSE(runAction([&](auto done) { vm.exportTable(arn, "bk", QString("p/"), "DYNAMODB_JSON", done); }));
    EXPECT_EQ(vm.errorMessage(), QString("slow down"));
    // A failed read leaves the exports shown before in place, unlike a failed load of the names,
    // which empties its list.
    EXPECT_EQ(vm.exports().size(), 1u);
}

TEST_F(DynamoDBTableViewModelTest, ALateTagAnswerOfThePreviousTableIsDropped) {
    Gate gate;
    auto opened = gate.future();
    // The answer depends on the ARN asked for, so the owner tag tells which table's answer is on
    // show. Waiting inside the handler holds back only the answer for Orders; the one for users
    // passes at once.
    aws.route("ListTagsOfResource", [opened](const test::RecordedRequest& request) {
        if (request.json()["ResourceArn"] == tableArnOf("Orders")) {
            opened.wait();
            return aws::HttpResponse{200, {}, R"({"Tags": [{"Key": "owner", "Value": "orders-team"}]})"};
        }
        return aws::HttpResponse{200, {}, R"({"Tags": [{"Key": "owner", "Value": "users-team"}]})"};
    });
    loadAndWait(vm);
    // selectAndWait would time out here: the time to live is read after the tags, and those are
    // held back by the gate.
    vm.setSelectedId("Orders");
    // The request for Orders must have arrived before the selection moves on, or there would be no
    // late answer to drop.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListTagsOfResource").size() == 1; }));
    selectAndWait(aws, vm, "users");
    EXPECT_EQ(vm.tableTags(), (TagMap{{"owner", "users-team"}}));
    gate.open();
    // Lets the released answer be delivered. Without this the next check could pass merely because
    // the answer had not come in yet.
    test::drainAsync();
    EXPECT_EQ(vm.tableTags(), (TagMap{{"owner", "users-team"}}));
    EXPECT_EQ(aws.requestsOf("ListExports").size(), 1u) << "nothing more is read for Orders";
}

// A tag added while the selected table's tags are still being read: the change lands on top of
// the answer, and the reads that follow the tags (exports, then time to live) still run.
TEST_F(DynamoDBTableViewModelTest, ATagAddedWhileTheTagsLoadKeepsTheReadsThatFollow) {
    Gate gate;
    aws.answerAfter("ListTagsOfResource", gate, 200, R"({"Tags": [{"Key": "env", "Value": "dev"}]})");
    aws.answer("DescribeTimeToLive", 200,
               R"({"TimeToLiveDescription": {"TimeToLiveStatus": "ENABLED", "AttributeName": "exp"}})");
    aws.answer("TagResource", 200, "{}");
    loadAndWait(vm);
    vm.setSelectedId("users");
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListTagsOfResource").size() == 1; }));
    const QString arn = QString::fromStdString(tableArnOf("users"));
    EXPECT_FALSE(runAction([&](auto done) { vm.addTag(arn, "Team", "data", done); }));
    // Only the new tag shows so far, because env is known to the answer that is still held back.
    EXPECT_EQ(vm.tableTags(), (TagMap{{"Team", "data"}}));
    EXPECT_TRUE(vm.isLoadingTags()) << "the read goes on";

    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !aws.requestsOf("DescribeTimeToLive").empty() && !vm.isLoadingTTL(); }))
        << "the reads after the tags stopped";
    // The answer itself knows only env. Taking it as it is would lose Team, and dropping it as
    // outdated would lose env, so the added tag is applied again over what was read.
    EXPECT_EQ(vm.tableTags(), (TagMap{{"Team", "data"}, {"env", "dev"}}));
    EXPECT_EQ(aws.requestsOf("ListExports").size(), 1u);
    EXPECT_EQ(vm.timeToLive(), (DynamoDBTableViewModel::TimeToLive{true, "exp"}));
    EXPECT_EQ(aws.requestsOf("TagResource")[0].json(),
              json({{"ResourceArn", arn.toStdString()}, {"Tags", json::array({{{"Key", "Team"}, {"Value", "data"}}})}}));

    // A tag of a table not shown changes nothing shown.
    EXPECT_FALSE(runAction([&](auto done) { vm.addTag(QString::fromStdString(tableArnOf("Orders")), "x", "y", done); }));
    EXPECT_EQ(vm.tableTags(), (TagMap{{"Team", "data"}, {"env", "dev"}}));
}

// The time to live switched while its read is under way: the read lands, with the switch on top.
TEST_F(DynamoDBTableViewModelTest, ATimeToLiveSwitchedWhileItIsReadIsWhatShows) {
    Gate gate;
    // The held answer says the opposite of what the switch sets and has no attribute name, so the
    // final value shows which of the two won.
    aws.answerAfter("DescribeTimeToLive", gate, 200, R"({"TimeToLiveDescription": {"TimeToLiveStatus": "DISABLED"}})");
    aws.answer("UpdateTimeToLive", 200, "{}");
    loadAndWait(vm);
    vm.setSelectedId("users");
    // Tags and exports are answered at once by the fixture, so the chain gets this far by itself.
    // The switch has to start while this read is open.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeTimeToLive").size() == 1; }));
    EXPECT_FALSE(runAction([&](auto done) { vm.updateTimeToLive("users", "exp", true, done); }));
    // Opened only after the update has ended, so the older state arrives last. Applied plainly, it
    // would show the time to live as disabled again.
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingTTL(); }));
    EXPECT_EQ(vm.timeToLive(), (DynamoDBTableViewModel::TimeToLive{true, "exp"}));
}

TEST_F(DynamoDBTableViewModelTest, ActionsBeforeAnyLoadSendNothing) {
    EXPECT_EQ(vm.notConfiguredText(), QString("DynamoDB service is not configured. Please select a profile and region."));
    EXPECT_EQ(runAction([&](auto done) { vm.addTag("arn:t", "k", "v", done); }),
              QString("DynamoDB service is not configured. Please select a profile and region."));
    EXPECT_EQ(runAction([&](auto done) { vm.deleteTable("t", done); }),
              QString("DynamoDB service is not configured. Please select a profile and region."));
    EXPECT_EQ(vm.errorMessage(), QString("DynamoDB service is not configured. Please select a profile and region."));
    // Counts the requests of all operations: without a load there is no profile or region to send
    // anything with.
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

TEST_F(DynamoDBTableViewModelTest, AChangeOfProfileDropsNamesCacheAndSelection) {
    loadAndWait(vm);
    selectAndWait(aws, vm, "users");
    // loadAndWait is avoided on purpose: the next three checks run as soon as load() returns, so
    // the old data must be dropped within the call and not when the new names arrive. The region
    // is the same, so a new profile alone is enough.
    vm.load("other", "eu-west-1");
    EXPECT_EQ(vm.selectedId(), QString());
    EXPECT_EQ(vm.table("users"), nullptr);
    EXPECT_TRUE(vm.tableTags().empty());
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    EXPECT_EQ(vm.tableNames().size(), 3u);
}

}  // namespace
}  // namespace pelko

// DynamoDBItemViewModel against a fake DynamoDB: the names, scan paging by stored start keys, the
// key-condition query and its paging, put and delete with their follow-ups, rows told apart by
// their keys, context changes and late answers, and the editor's checks.

#include "Pelko/viewmodels/dynamodb/DynamoDBItemViewModel.h"

#include "Pelko/aws/Crypto.h"
#include "viewmodels/dynamodb/DynamoDBItemFakeTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace pelko {
namespace {

using nlohmann::json;
using test::FakeDynamoDB;
using test::FakeItemTable;
using test::Gate;
using test::runAction;
using test::waitUntil;

// The same text is expected from each kind of write made before a load.
const char* kNotConfigured = "DynamoDB service is not configured. Please select a profile and region.";

// Loads the table names for "work" in eu-west-1 and waits for them.
void loadAndWait(DynamoDBItemViewModel& vm, const QString& region = "eu-west-1") {
    // Brings the names and no more; a test still has to choose a table before there are rows or a
    // description.
    vm.load("work", region);
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingTables(); })) << "the names did not load";
}

struct DynamoDBItemViewModelTest : ::testing::Test {
    // Chooses `table` and waits for page 1.
    void chooseAndWait(const QString& table) {
        // Setting the name chooses the table and loadItems() asks for its first page. As in the
        // other helpers, a failed wait ends this function but not the test.
        vm.setSelectedTableName(table);
        vm.loadItems();
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingItems(); }));
    }
    // Returns at once when nothing is loading, which lets it follow an action that was refused and
    // sent no request.
    void waitForPage() { ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingItems(); })); }
    // Gives the partition key of each row in display order; at() throws for a row without "pk".
    std::vector<std::string> firstKeys() const {
        std::vector<std::string> keys;
        for (const DynamoDBItem& item : vm.items()) keys.push_back(item.attributes.at("pk").text());
        return keys;
    }

    // Declared before the view model, so it is set up first and destroyed last, and the view model
    // never outlives the fake it talks to.
    FakeDynamoDB aws;
    DynamoDBItemViewModel vm;
};

TEST_F(DynamoDBItemViewModelTest, ScansFiftyAtATimeAndStepsBackFromStoredKeys) {
    test::serveItemTables(aws, {FakeItemTable("big", test::numberedItems(120))});
    loadAndWait(vm);
    EXPECT_EQ(vm.tableNames(), QStringList{"big"});
    chooseAndWait("big");

    // What is expected after the action; `keys` is the number of stored start keys, one for each
    // page whose start is known.
    struct Step {
        const char* action;
        int page;
        size_t rows;
        bool hasNext;
        size_t keys;
        const char* firstItem;
    };
    // 120 items make pages of 50, 50 and 20. Page 1 brings the start key of page 2, making two
    // keys, and page 2 that of page 3, making three. Page 3 has no further key, and stepping back
    // forgets none, so the count stays at 3.
    const Step steps[] = {
        {"first", 1, 50, true, 2, "item-000"}, {"next", 2, 50, true, 3, "item-050"},
        {"next", 3, 20, false, 3, "item-100"}, {"next", 3, 20, false, 3, "item-100"},  // no further page
        {"previous", 2, 50, true, 3, "item-050"}, {"previous", 1, 50, true, 3, "item-000"},
        {"next", 2, 50, true, 3, "item-050"},
    };
    // "first" does nothing here: it checks the page that chooseAndWait has already loaded.
    for (const Step& step : steps) {
        if (std::string(step.action) == "next") vm.nextPage();
        if (std::string(step.action) == "previous") vm.previousPage();
        waitForPage();
        SCOPED_TRACE(step.action + std::string(" to page ") + std::to_string(step.page));
        EXPECT_EQ(vm.currentPage(), step.page);
        EXPECT_EQ(vm.items().size(), step.rows);
        EXPECT_EQ(vm.hasNextPage(), step.hasNext);
        EXPECT_EQ(vm.pageKeys().size(), step.keys);
        EXPECT_EQ(firstKeys().front(), step.firstItem);
    }
    const auto scans = aws.requestsOf("Scan");
    // The pages asked for were 1, 2, 3, 2, 1, 2.
    ASSERT_EQ(scans.size(), 6u) << "the refused next page asks for nothing";
    for (const auto& scan : scans) EXPECT_EQ(scan.json()["Limit"], 50);
    EXPECT_FALSE(scans[0].json().contains("ExclusiveStartKey"));
    // A start key names the last item of the page before, so page 2 starts after item-049.
    EXPECT_EQ(scans[1].json()["ExclusiveStartKey"], (json{{"pk", {{"S", "item-049"}}}}));
    EXPECT_EQ(scans[3].json()["ExclusiveStartKey"], (json{{"pk", {{"S", "item-049"}}}})) << "back re-reads page 2";
    // Page 1 has no page before it, so stepping back to it sends a scan without a start key.
    EXPECT_FALSE(scans[4].json().contains("ExclusiveStartKey"));
    EXPECT_EQ(aws.requestsOf("DescribeTable").size(), 1u) << "one description per chosen table";
}

TEST_F(DynamoDBItemViewModelTest, FailedNamesLoadSetsAccessDeniedOrTheMessage) {
    aws.answer("ListTables", 400, test::dynamoError("AccessDeniedException", "not allowed"));
    loadAndWait(vm);
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_FALSE(vm.errorMessage());
    // Follows the denial on the same view model, to show that a later failure of another kind
    // takes the denied flag away again.
    aws.answer("ListTables", 400, test::dynamoError("InternalServerError", "boom"));
    vm.load("work", "eu-west-1");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingTables(); }));
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage(), QString("boom"));
    EXPECT_TRUE(vm.tableNames().isEmpty());
}

TEST_F(DynamoDBItemViewModelTest, ARefusalWithoutAMessageSaysWhichLoadFailed) {
    // A service that lacks an operation answers with its code alone.
    struct Case {
        const char* failing;  // the operation refused
        const char* expected;
    };
    const Case cases[] = {
        {"DescribeTable", "DynamoDB DescribeTable failed: UnknownOperationException."},
        {"Scan", "DynamoDB Scan failed: UnknownOperationException."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        // A fake and a model of their own for each case, so that the refusal set for one operation
        // does not stay in force for the next.
        FakeDynamoDB fake;
        DynamoDBItemViewModel model;
        test::serveItemTables(fake, {FakeItemTable("t", test::numberedItems(2))});
        // The body has a type and no message. The text shown is then built from the operation and
        // the part of the type after "#".
        fake.answer(c.failing, 400, json{{"__type", "com.amazonaws.dynamodb.v20120810#UnknownOperationException"}}.dump());
        loadAndWait(model);
        model.setSelectedTableName("t");
        model.loadItems();
        ASSERT_TRUE(waitUntil([&] { return !model.isLoadingItems(); }));
        EXPECT_EQ(model.errorMessage(), QString(c.expected));
    }
}

TEST_F(DynamoDBItemViewModelTest, BeginsWithIsOfferedForStringAndBinarySortKeysOnly) {
    FakeItemTable text("text", {}, "sk");
    FakeItemTable numbers("numbers", {}, "sk");
    numbers.sortKeyType = "N";
    FakeItemTable blobs("blobs", {}, "sk");
    blobs.sortKeyType = "B";
    test::serveItemTables(aws, {text, numbers, blobs});
    loadAndWait(vm);
    const QStringList all{"=", "<", "<=", ">", ">=", "begins_with", "between"};
    const QStringList noPrefix{"=", "<", "<=", ">", ">=", "between"};
    // With no description the type of the sort key is unknown, so nothing is held back.
    EXPECT_EQ(vm.offeredSortKeyConditions(), all) << "before any description";
    struct Case {
        QString table;
        QStringList offered;
    };
    for (const Case& c : {Case{"text", all}, Case{"numbers", noPrefix}, Case{"blobs", all}}) {
        SCOPED_TRACE(c.table.toStdString());
        chooseAndWait(c.table);
        EXPECT_EQ(vm.offeredSortKeyConditions(), c.offered);
    }

    // begins_with chosen on a string key does not carry over to a number key, which refuses it.
    chooseAndWait("text");
    // Allowed for this string key, and then made invalid by the change of table. DynamoDB refuses
    // begins_with on a number, so the condition has to fall back to "=" before a query can be
    // built.
    vm.setQuerySortKeyCondition("begins_with");
    chooseAndWait("numbers");
    EXPECT_EQ(vm.querySortKeyCondition(), QString("="));
    vm.setQueryPartitionKeyValue("u");
    vm.setQuerySortKeyValue("5");
    vm.runQuery();
    waitForPage();
    ASSERT_FALSE(aws.requestsOf("Query").empty());
    // Checks the request too, not just the field: the query is sent with the fallback condition.
    EXPECT_EQ(aws.requestsOf("Query").back().json()["KeyConditionExpression"], "#pk = :pkval AND #sk = :skval");
    // Any other condition stays from table to table.
    vm.setQuerySortKeyCondition("between");
    chooseAndWait("blobs");
    EXPECT_EQ(vm.querySortKeyCondition(), QString("between"));
}

TEST_F(DynamoDBItemViewModelTest, ANewItemTypedInTheEditorIsStoredWithItsKeyTypes) {
    FakeItemTable table("blobs", {}, "n");
    table.partitionKeyType = "B";
    table.sortKeyType = "N";
    test::serveItemTables(aws, {table});
    loadAndWait(vm);
    chooseAndWait("blobs");
    json text = json::parse(DynamoDBItemViewModel::editorText(*vm.describedTable(), nullptr).toStdString());
    // The binary key starts as an empty string, since it is typed as Base64 text.
    EXPECT_EQ(text, (json{{"pk", ""}, {"n", 0}})) << "a number key starts as a number";
    text["pk"] = "AAH/";
    // Typed as a JSON string on purpose: the table's definition makes it the number 42. "note" is
    // no key, so its JSON type decides and it stays a string.
    text["n"] = "42";
    text["note"] = "x";
    const auto draft = DynamoDBItemViewModel::itemFromEditorText(QString::fromStdString(text.dump()), *vm.describedTable(), nullptr);
    ASSERT_EQ(draft.error, std::nullopt);
    EXPECT_EQ(runAction([&](auto done) { vm.createItem(draft.item, done); }), std::nullopt);
    ASSERT_EQ(aws.requestsOf("PutItem").size(), 1u);
    EXPECT_EQ(aws.requestsOf("PutItem")[0].json()["Item"],
              (json{{"pk", {{"B", "AAH/"}}}, {"n", {{"N", "42"}}}, {"note", {{"S", "x"}}}}));
}

TEST_F(DynamoDBItemViewModelTest, QueryRequestsByCondition) {
    // The table is empty because this test looks at what is sent and not at what comes back.
    test::serveItemTables(aws, {FakeItemTable("events", {}, "sk")});
    loadAndWait(vm);
    chooseAndWait("events");

    struct Case {
        const char* condition;
        const char* value;
        const char* value2;
        const char* expression;
        json values;
    };
    const json pk = {{"S", "user-1"}};
    // Blanks around a value are trimmed, so " a\n" is sent as "a". "between" without an upper
    // bound, like any blank sort value, drops the sort condition and queries the partition alone.
    // The unknown condition "~" is sent as "=".
    const Case cases[] = {
        {"=", "a", "", "#pk = :pkval AND #sk = :skval", {{":pkval", pk}, {":skval", {{"S", "a"}}}}},
        {"<", "a", "", "#pk = :pkval AND #sk < :skval", {{":pkval", pk}, {":skval", {{"S", "a"}}}}},
        {"<=", "a", "", "#pk = :pkval AND #sk <= :skval", {{":pkval", pk}, {":skval", {{"S", "a"}}}}},
        {">", "a", "", "#pk = :pkval AND #sk > :skval", {{":pkval", pk}, {":skval", {{"S", "a"}}}}},
        {">=", " a\n", "", "#pk = :pkval AND #sk >= :skval", {{":pkval", pk}, {":skval", {{"S", "a"}}}}},
        {"begins_with", "2024-", "", "#pk = :pkval AND begins_with(#sk, :skval)", {{":pkval", pk}, {":skval", {{"S", "2024-"}}}}},
        {"between", "a", " z ", "#pk = :pkval AND #sk BETWEEN :skval AND :skval2",
         {{":pkval", pk}, {":skval", {{"S", "a"}}}, {":skval2", {{"S", "z"}}}}},
        {"between", "a", "  ", "#pk = :pkval", {{":pkval", pk}}},  // no upper bound: partition only
        {"=", "   ", "", "#pk = :pkval", {{":pkval", pk}}},        // blank sort value
        {"~", "a", "", "#pk = :pkval AND #sk = :skval", {{":pkval", pk}, {":skval", {{"S", "a"}}}}},
    };
    // Raised by one inside each size check, so a case that sent nothing, or sent twice, is caught
    // in its own trace.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.condition) + " '" + c.value + "'");
        vm.setQueryPartitionKeyValue("  user-1\n");
        vm.setQuerySortKeyCondition(c.condition);
        vm.setQuerySortKeyValue(c.value);
        // Set for each case, including with an empty text, so that no upper bound is left over
        // from an earlier one.
        vm.setQuerySortKeyValue2(c.value2);
        vm.runQuery();
        waitForPage();
        const auto queries = aws.requestsOf("Query");
        ASSERT_EQ(queries.size(), ++sent);
        const json body = queries.back().json();
        EXPECT_EQ(body["TableName"], "events");
        EXPECT_EQ(body["KeyConditionExpression"], c.expression);
        EXPECT_EQ(body["ExpressionAttributeValues"], c.values);
        json names = {{"#pk", "pk"}};
        // DynamoDB refuses a request that defines a name its expression does not use, so "#sk" may
        // appear only along with a sort condition.
        if (c.values.contains(":skval")) names["#sk"] = "sk";
        EXPECT_EQ(body["ExpressionAttributeNames"], names);
        EXPECT_EQ(body["Limit"], 50);
        EXPECT_FALSE(body.contains("ExclusiveStartKey"));
    }

    vm.setQueryPartitionKeyValue(" \n ");
    EXPECT_FALSE(vm.canRunQuery());
    vm.runQuery();
    // Checked straight after runQuery(): a refused query must not leave the view waiting for an
    // answer that will not come.
    EXPECT_FALSE(vm.isLoadingItems());
    EXPECT_EQ(aws.requestsOf("Query").size(), sent) << "a blank partition value sends nothing";
}

TEST_F(DynamoDBItemViewModelTest, PagesOfAQueryContinueTheQuery) {
    FakeItemTable table("orders", test::numberedItems(60));
    // One shared partition value makes all 60 items match the query, which gives pages of 50 and
    // 10.
    for (auto& item : table.items) item["pk"] = {{"S", "same"}};
    // Distinct keys need a sort key when the partition repeats.
    table.sortKey = "n";
    test::serveItemTables(aws, {table});
    loadAndWait(vm);
    chooseAndWait("orders");
    vm.setQueryPartitionKeyValue("same");
    vm.runQuery();
    waitForPage();
    EXPECT_EQ(vm.items().size(), 50u);
    ASSERT_TRUE(vm.hasNextPage());
    vm.nextPage();
    waitForPage();
    EXPECT_EQ(vm.currentPage(), 2);
    EXPECT_EQ(vm.items().size(), 10u);
    const auto queries = aws.requestsOf("Query");
    ASSERT_EQ(queries.size(), 2u);
    // Page 1 held n = 0 to 49, so page 2 starts after 49. The key needs both attributes, since
    // "pk" is the same in all the items.
    EXPECT_EQ(queries[1].json()["ExclusiveStartKey"], (json{{"pk", {{"S", "same"}}}, {"n", {{"N", "49"}}}}));
    // The second page must repeat the key condition; a scan with the same start key would return
    // rows of the table and not of the query.
    EXPECT_EQ(queries[1].json()["KeyConditionExpression"], "#pk = :pkval");
    EXPECT_EQ(aws.requestsOf("Scan").size(), 1u) << "only the first scan of the chosen table";
}

TEST_F(DynamoDBItemViewModelTest, ACreateWritesANewItemOnlyThenShowsPageOneAgain) {
    test::serveItemTables(aws, {FakeItemTable("big", test::numberedItems(120), "n")});
    loadAndWait(vm);
    chooseAndWait("big");
    // Moves to page 2 and selects a row there, so that the return to page 1 and the cleared
    // selection can be seen.
    vm.nextPage();
    waitForPage();
    vm.setSelectedId(vm.rowIdOf(vm.items()[0]));

    // 38 digits, more than a double can hold, so a number that passed through floating point on
    // its way would come out changed.
    const aws::AttributeMap item{{"pk", aws::AttributeValue::S("new")}, {"n", aws::AttributeValue::N("12345678901234567890123456789012345678")}};
    EXPECT_EQ(runAction([&](auto done) { vm.createItem(item, done); }), std::nullopt);
    const auto puts = aws.requestsOf("PutItem");
    ASSERT_EQ(puts.size(), 1u);
    // Both key attributes are in the condition, which makes the put fail when an item with this
    // key exists instead of replacing it.
    EXPECT_EQ(puts[0].json(), (json{{"TableName", "big"},
                                    {"Item", {{"pk", {{"S", "new"}}}, {"n", {{"N", "12345678901234567890123456789012345678"}}}}},
                                    {"ConditionExpression", "attribute_not_exists(#k0) AND attribute_not_exists(#k1)"},
                                    {"ExpressionAttributeNames", {{"#k0", "pk"}, {"#k1", "n"}}}}));
    EXPECT_EQ(vm.currentPage(), 1);
    // Paging starts afresh: the start of page 1 and of page 2, without the third key that page 2
    // had brought.
    EXPECT_EQ(vm.pageKeys().size(), 2u);
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_FALSE(aws.requestsOf("Scan").back().json().contains("ExclusiveStartKey"));
    EXPECT_FALSE(vm.isPerformingAction());

    // The create's own outcome: a failed reload after it shows in the banner, the create still succeeded.
    aws.answer("Scan", 500, test::dynamoError("InternalServerError", "scan broke"));
    // The item was written, so the caller is told of success; reporting the reload's failure here
    // would invite a second create, which the condition would refuse.
    EXPECT_EQ(runAction([&](auto done) { vm.createItem(item, done); }), std::nullopt);
    EXPECT_EQ(vm.errorMessage(), QString("scan broke"));

    // An item of that key exists: refused in words the user reads, nothing replaced.
    aws.answer("PutItem", 400, test::dynamoError("ConditionalCheckFailedException", "The conditional request failed"));
    EXPECT_EQ(runAction([&](auto done) { vm.createItem(item, done); }), QString("An item with this key already exists."));
    // Other refusals keep the service's own message, which goes to the caller and to the banner;
    // only the failed condition gets a text of its own.
    aws.answer("PutItem", 400, test::dynamoError("ValidationException", "One or more parameter values were invalid"));
    EXPECT_EQ(runAction([&](auto done) { vm.createItem(item, done); }), QString("One or more parameter values were invalid"));
    EXPECT_EQ(vm.errorMessage(), QString("One or more parameter values were invalid"));
}

TEST_F(DynamoDBItemViewModelTest, ASavedEditSendsOnlyWhatChanged) {
    FakeItemTable table("docs");
    // One attribute for each outcome: "doc" has a nested value edited, "labels" grows, "dropped"
    // is removed and "other" stays. The binary and the set inside "doc" look like plain JSON in
    // the editor, so their types must come from this stored item.
    table.items = {{{"pk", {{"S", "a"}}},
                    {"doc", {{"M", {{"blob", {{"B", "AP8Q"}}}, {"tags", {{"SS", {"x", "y"}}}}, {"n", {{"N", "1"}}}}}}},
                    {"labels", {{"SS", {"p"}}}},
                    {"other", {{"S", "untouched"}}},
                    {"dropped", {{"S", "gone soon"}}}}};
    test::serveItemTables(aws, {table});
    loadAndWait(vm);
    chooseAndWait("docs");
    ASSERT_EQ(vm.items().size(), 1u);
    const DynamoDBItem item = vm.items()[0];
    // Takes the path of a user's edit: item to text, change to the text, text to draft, and save
    // against the item as read. The fake's writes change nothing, so each call starts from the
    // same item.
    auto save = [&](const std::function<void(json&)>& edit) {
        json text = json::parse(DynamoDBItemViewModel::editorText(*vm.describedTable(), &item).toStdString());
        edit(text);
        const auto draft = DynamoDBItemViewModel::itemFromEditorText(QString::fromStdString(text.dump()),
                                                                     *vm.describedTable(), &item);
        EXPECT_EQ(draft.error, std::nullopt);
        return runAction([&](auto done) { vm.saveItem(item, draft.item, done); });
    };

    EXPECT_EQ(save([](json& j) {
                  j["doc"]["n"] = 2;
                  j["labels"].push_back("q");
                  j.erase("dropped");
              }),
              std::nullopt);
    ASSERT_EQ(aws.requestsOf("UpdateItem").size(), 1u);
    // Attributes are compared at the top level: one changed number inside "doc" sends the whole of
    // "doc", with the blob still binary and the tags still a set. "other" is not mentioned at all.
    // The condition on the key stops the update from creating an item that has gone.
    EXPECT_EQ(aws.requestsOf("UpdateItem")[0].json(),
              (json{{"TableName", "docs"},
                    {"Key", {{"pk", {{"S", "a"}}}}},
                    {"UpdateExpression", "SET #a0 = :v0, #a1 = :v1 REMOVE #a2"},
                    {"ConditionExpression", "attribute_exists(#k0)"},
                    {"ExpressionAttributeNames", {{"#a0", "doc"}, {"#a1", "labels"}, {"#a2", "dropped"}, {"#k0", "pk"}}},
                    {"ExpressionAttributeValues",
                     {{":v0", {{"M", {{"blob", {{"B", "AP8Q"}}}, {"tags", {{"SS", {"x", "y"}}}}, {"n", {{"N", "2"}}}}}}},
                      {":v1", {{"SS", {"p", "q"}}}}}}}));
    EXPECT_TRUE(aws.requestsOf("PutItem").empty()) << "an edit never puts the whole item";

    // Nothing changed: nothing sent, and page 1 shows again.
    const size_t scans = aws.requestsOf("Scan").size();
    EXPECT_EQ(save([](json&) {}), std::nullopt);
    EXPECT_EQ(aws.requestsOf("UpdateItem").size(), 1u);
    // One scan more even though no write was sent: the save still ends by showing page 1.
    EXPECT_EQ(aws.requestsOf("Scan").size(), scans + 1);

    // Another key is another item: created, never over one of that key.
    EXPECT_EQ(save([](json& j) { j["pk"] = "b"; }), std::nullopt);
    ASSERT_EQ(aws.requestsOf("PutItem").size(), 1u);
    // The put has to carry the whole item, not just the changes, since nothing is stored under the
    // new key; the blob must keep its type here too.
    const json put = aws.requestsOf("PutItem")[0].json();
    EXPECT_EQ(put["Item"]["pk"], (json{{"S", "b"}}));
    EXPECT_EQ(put["Item"]["doc"]["M"]["blob"], (json{{"B", "AP8Q"}}));
    EXPECT_EQ(put["ConditionExpression"], "attribute_not_exists(#k0)");

    // The item went meanwhile: the edit does not make it anew.
    aws.answer("UpdateItem", 400, test::dynamoError("ConditionalCheckFailedException", "The conditional request failed"));
    EXPECT_EQ(save([](json& j) { j["other"] = "edited"; }), QString("This item no longer exists in the table."));
}

// Elements moved, added or removed in a list: the UpdateItem sets the list with every element the
// user did not change as it was stored, sets as sets, binaries as binaries and strings as strings.
TEST_F(DynamoDBItemViewModelTest, AnEditedListSendsTheElementsTheUserDidNotChangeAsStored) {
    // In the editor a set is an array and a binary is a string, so a changed list no longer says
    // what its elements were. These lists mix elements that look alike as JSON but differ in
    // stored type.
    FakeItemTable table("lists");
    table.items = {{{"pk", {{"S", "a"}}},
                    {"lst", {{"L", {{{"SS", {"p", "q"}}}, {{"NS", {"5"}}}, {{"BS", {"AAM="}}}}}}},
                    {"mixed", {{"L", {{{"NS", {"7", "8"}}}, {{"S", "plain"}}, {{"SS", {"m"}}}}}}},
                    {"bl", {{"L", {{{"B", "AAE="}}, {{"S", "x"}}}}}},
                    {"mix", {{"L", {{{"S", "AAE="}}, {{"B", "AAI="}}}}}},
                    {"doc", {{"M", {{"l", {{"L", {{{"SS", {"a"}}}, {{"B", "AAE="}}}}}}}}}},
                    {"maps", {{"L", {{{"M", {{"b", {{"B", "AAE="}}}, {"n", {{"N", "1"}}}}}}, {{"M", {{"b", {{"B", "AQI="}}}}}}}}}}}};
    test::serveItemTables(aws, {table});
    loadAndWait(vm);
    chooseAndWait("lists");
    ASSERT_EQ(vm.items().size(), 1u);
    const DynamoDBItem item = vm.items()[0];
    struct Case {
        const char* what;
        const char* name;  // the one attribute the edit changes
        std::function<void(json&)> edit;
        // The attribute value expected in the update: the complete list or map, since a list is
        // sent as a whole even when one element moved.
        json sent;
    };
    // Take the first case: [["p","q"],["5"],["AAM="]] becomes [["5"],["AAM="]]. By position ["5"]
    // would be read against the strings set; by content it is still the numbers set. In "mix" the
    // two strings differ by content alone, and that decides which one is the binary after the
    // swap.
    const Case cases[] = {
        {"the first element removed", "lst", [](json& j) { j["lst"].erase(0); },
         {{"L", {{{"NS", {"5"}}}, {{"BS", {"AAM="}}}}}}},
        {"the middle element removed", "lst", [](json& j) { j["lst"].erase(1); },
         {{"L", {{{"SS", {"p", "q"}}}, {{"BS", {"AAM="}}}}}}},
        {"a string added at the end", "lst", [](json& j) { j["lst"].push_back("z"); },
         {{"L", {{{"SS", {"p", "q"}}}, {{"NS", {"5"}}}, {{"BS", {"AAM="}}}, {{"S", "z"}}}}}},
        {"a string put in front", "mixed", [](json& j) { j["mixed"].insert(j["mixed"].begin(), "new"); },
         {{"L", {{{"S", "new"}}, {{"NS", {"7", "8"}}}, {{"S", "plain"}}, {{"SS", {"m"}}}}}}},
        {"Base64 text put in front of a binary", "bl", [](json& j) { j["bl"].insert(j["bl"].begin(), "AAI="); },
         {{"L", {{{"S", "AAI="}}, {{"B", "AAE="}}, {{"S", "x"}}}}}},
        {"a string and a binary reversed", "mix", [](json& j) { std::reverse(j["mix"].begin(), j["mix"].end()); },
         {{"L", {{{"B", "AAI="}}, {{"S", "AAE="}}}}}},
        {"the elements reversed", "lst", [](json& j) { std::reverse(j["lst"].begin(), j["lst"].end()); },
         {{"L", {{{"BS", {"AAM="}}}, {{"NS", {"5"}}}, {{"SS", {"p", "q"}}}}}}},
        {"a list in a map reversed", "doc", [](json& j) { std::reverse(j["doc"]["l"].begin(), j["doc"]["l"].end()); },
         {{"M", {{"l", {{"L", {{{"B", "AAE="}}, {{"SS", {"a"}}}}}}}}}}},
        {"maps in a list reversed, one given a member", "maps",
         [](json& j) {
             // The two maps change places, and the one now in front also gets a new member. It no
             // longer equals any stored element, yet its "b" must still be sent as a binary rather
             // than as the text "AQI=".
             std::reverse(j["maps"].begin(), j["maps"].end());
             j["maps"][0]["n"] = 2;
         },
         {{"L", {{{"M", {{"b", {{"B", "AQI="}}}, {"n", {{"N", "2"}}}}}}, {{"M", {{"b", {{"B", "AAE="}}}, {"n", {{"N", "1"}}}}}}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json text = json::parse(DynamoDBItemViewModel::editorText(*vm.describedTable(), &item).toStdString());
        c.edit(text);
        const auto draft =
            DynamoDBItemViewModel::itemFromEditorText(QString::fromStdString(text.dump()), *vm.describedTable(), &item);
        ASSERT_EQ(draft.error, std::nullopt);
        // The fake keeps the requests of all cases, so the count before the save shows whether
        // this case added exactly one.
        const size_t updates = aws.requestsOf("UpdateItem").size();
        EXPECT_EQ(runAction([&](auto done) { vm.saveItem(item, draft.item, done); }), std::nullopt);
        const auto sent = aws.requestsOf("UpdateItem");
        ASSERT_EQ(sent.size(), updates + 1);
        // A single SET and no REMOVE: the attributes that were not edited compare as equal, even
        // with their sets and binaries shown as plain JSON.
        EXPECT_EQ(sent.back().json()["UpdateExpression"], "SET #a0 = :v0");
        EXPECT_EQ(sent.back().json()["ExpressionAttributeNames"]["#a0"], c.name);
        EXPECT_EQ(sent.back().json()["ExpressionAttributeValues"][":v0"], c.sent);
    }
    EXPECT_TRUE(aws.requestsOf("PutItem").empty());
}

// A table whose indexes key a binary "gb", a number "gn", a string "ls" (a local index) and a binary
// "legacy".
FakeItemTable indexedTable(std::vector<json> items) {
    // The partition key is "pk" with no sort key, so the four names below are keys of indexes
    // alone. The local index pairs "pk" with "ls"; the global ones are keyed by their attribute by
    // itself.
    FakeItemTable table("indexed", std::move(items));
    table.indexKeys = {{"by-bin", "gb", "B"}, {"by-num", "gn", "N"}, {"by-label", "ls", "S", true},
                       {"by-legacy", "legacy", "B"}};
    return table;
}

TEST_F(DynamoDBItemViewModelTest, IndexKeysAreSentAsTheTypesTheTableDefines) {
    // "legacy" was written before its index was made, as a string that index cannot take.
    test::serveItemTables(aws, {indexedTable({{{"pk", {{"S", "a"}}},
                                               {"gb", {{"B", "AAE="}}},
                                               {"gn", {{"N", "7"}}},
                                               {"legacy", {{"S", "not binary"}}},
                                               {"note", {{"S", "old"}}}}})});
    loadAndWait(vm);
    chooseAndWait("indexed");
    ASSERT_EQ(vm.items().size(), 1u);
    const DynamoDBItem item = vm.items()[0];
    // `editing` is the item being changed, or null for a new one. It decides how strictly index
    // keys are checked: an unchanged one in an edit passes as stored, while in a new item each
    // must fit its type.
    auto draftOf = [&](const json& text, const DynamoDBItem* editing) {
        return DynamoDBItemViewModel::itemFromEditorText(QString::fromStdString(text.dump()), *vm.describedTable(), editing);
    };

    // A new item: what an index keys takes the index's type, the rest stays as its JSON reads.
    const auto created = draftOf({{"pk", "b"}, {"gb", "AAE="}, {"gn", "7"}, {"ls", "x"}, {"plain", "AAE="}, {"count", "7"}},
                                 nullptr);
    ASSERT_EQ(created.error, std::nullopt);
    EXPECT_EQ(runAction([&](auto done) { vm.createItem(created.item, done); }), std::nullopt);
    ASSERT_EQ(aws.requestsOf("PutItem").size(), 1u);
    // The same text gives two types: "AAE=" is a binary under "gb", which an index keys, and a
    // string under "plain", which none does. "gn" and "count" show the same for "7".
    EXPECT_EQ(aws.requestsOf("PutItem")[0].json()["Item"],
              (json{{"pk", {{"S", "b"}}}, {"gb", {{"B", "AAE="}}}, {"gn", {{"N", "7"}}}, {"ls", {{"S", "x"}}},
                    {"plain", {{"S", "AAE="}}}, {"count", {{"S", "7"}}}}));

    // An edit of one attribute: the UpdateItem sets that attribute alone, as the index types it.
    struct Case {
        const char* name;
        json value;
        std::optional<json> sent;  // none: nothing sent
        const char* error = nullptr;
    };
    // Index keys follow the rules of the table's keys: Base64 needs its padding, so "AAE" is
    // refused, blanks around a number are trimmed, and a string key does not take the number 5.
    // Typing "7" for the stored number 7 converts to an equal value, which leaves nothing to send.
    const Case cases[] = {
        {"note", "new", json{{"S", "new"}}},  // the index keys stay as stored, "legacy" too
        {"gn", "8", json{{"N", "8"}}},
        {"gn", " 8 ", json{{"N", "8"}}},
        {"gn", "7", std::nullopt},  // the stored number: nothing changed
        {"gb", "AAI=", json{{"B", "AAI="}}},
        {"legacy", "AAI=", json{{"B", "AAI="}}},
        {"ls", "y", json{{"S", "y"}}},
        {"gb", "AAE", std::nullopt, "The value of the binary key \"gb\" must be Base64 text."},
        {"gn", "seven", std::nullopt, "The value of the number key \"gn\" must be a number."},
        {"legacy", "still not", std::nullopt, "The value of the binary key \"legacy\" must be Base64 text."},
        {"ls", 5, std::nullopt, "The value of the string key \"ls\" must be a string."},
        {"gb", "", std::nullopt, "Index key \"gb\" cannot be empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.value.dump());
        json text = json::parse(DynamoDBItemViewModel::editorText(*vm.describedTable(), &item).toStdString());
        text[c.name] = c.value;
        const auto draft = draftOf(text, &item);
        const size_t updates = aws.requestsOf("UpdateItem").size();
        // A refused draft has no item worth saving, so the case ends with its error text.
        if (c.error) {
            EXPECT_EQ(draft.error, QString(c.error));
            continue;
        }
        ASSERT_EQ(draft.error, std::nullopt);
        EXPECT_EQ(runAction([&](auto done) { vm.saveItem(item, draft.item, done); }), std::nullopt);
        const auto sent = aws.requestsOf("UpdateItem");
        if (!c.sent) {
            EXPECT_EQ(sent.size(), updates);
            continue;
        }
        ASSERT_EQ(sent.size(), updates + 1);
        // Compared as a whole, so any other attribute slipping into the update fails the case.
        // "#k0" is there for the condition that the item still exists.
        EXPECT_EQ(sent.back().json()["ExpressionAttributeNames"], (json{{"#a0", c.name}, {"#k0", "pk"}}));
        EXPECT_EQ(sent.back().json()["ExpressionAttributeValues"], (json{{":v0", *c.sent}}));
    }

    // Another key is a new item, which every index holds to its type: the old "legacy" no longer passes.
    json moved = json::parse(DynamoDBItemViewModel::editorText(*vm.describedTable(), &item).toStdString());
    // The edit leaves "legacy" alone, but a new partition value makes this a put of a new item, in
    // which an unchanged attribute gets no exemption.
    moved["pk"] = "c";
    EXPECT_EQ(draftOf(moved, &item).error, QString("The value of the binary key \"legacy\" must be Base64 text."));
    moved["legacy"] = "AAI=";
    const auto copy = draftOf(moved, &item);
    ASSERT_EQ(copy.error, std::nullopt);
    EXPECT_EQ(runAction([&](auto done) { vm.saveItem(item, copy.item, done); }), std::nullopt);
    // The second put; the first was the create at the start of the test.
    ASSERT_EQ(aws.requestsOf("PutItem").size(), 2u);
    EXPECT_EQ(aws.requestsOf("PutItem")[1].json()["Item"],
              (json{{"pk", {{"S", "c"}}}, {"gb", {{"B", "AAE="}}}, {"gn", {{"N", "7"}}}, {"legacy", {{"B", "AAI="}}},
                    {"note", {{"S", "old"}}}}));
}

TEST_F(DynamoDBItemViewModelTest, QueryValuesTakeTheirKeyTypes) {
    FakeItemTable table("numbers", {}, "sk");
    table.sortKeyType = "N";
    FakeItemTable blobs("blobs", {}, "sk");
    blobs.partitionKeyType = "B";
    test::serveItemTables(aws, {table, blobs});
    loadAndWait(vm);
    chooseAndWait("numbers");
    vm.setQueryPartitionKeyValue("u");
    vm.setQuerySortKeyCondition("between");
    vm.setQuerySortKeyValue(" 42 ");
    // Sent as typed: a number key is checked and trimmed but not rewritten, so "1e3" does not
    // become 1000.
    vm.setQuerySortKeyValue2("1e3");
    vm.runQuery();
    waitForPage();
    ASSERT_EQ(aws.requestsOf("Query").size(), 1u);
    EXPECT_EQ(aws.requestsOf("Query")[0].json()["ExpressionAttributeValues"],
              (json{{":pkval", {{"S", "u"}}}, {":skval", {{"N", "42"}}}, {":skval2", {{"N", "1e3"}}}}));

    chooseAndWait("blobs");
    vm.setQueryPartitionKeyValue("AQI=");
    vm.runQuery();
    waitForPage();
    ASSERT_EQ(aws.requestsOf("Query").size(), 2u);
    // Only ":pkval" is there, so the sort values typed for "numbers" were not carried into the
    // query on this table.
    EXPECT_EQ(aws.requestsOf("Query")[1].json()["ExpressionAttributeValues"], (json{{":pkval", {{"B", "AQI="}}}}));
    vm.setQueryPartitionKeyValue("not base64!");
    vm.runQuery();
    // Read without a wait: the value is checked before anything is sent, so the error is there
    // when runQuery() returns.
    EXPECT_EQ(vm.errorMessage(), QString("The value of the binary key \"pk\" must be Base64 text."));
    EXPECT_FALSE(vm.isLoadingItems());
    EXPECT_EQ(aws.requestsOf("Query").size(), 2u) << "nothing sent for a value of the wrong type";

    chooseAndWait("numbers");
    vm.setQueryPartitionKeyValue("u");
    vm.setQuerySortKeyValue("forty-two");
    vm.runQuery();
    EXPECT_EQ(vm.errorMessage(), QString("The value of the number key \"sk\" must be a number."));
    EXPECT_FALSE(vm.isLoadingItems());
    EXPECT_EQ(aws.requestsOf("Query").size(), 2u) << "nothing sent for a sort value that is no number";
}

TEST_F(DynamoDBItemViewModelTest, WritesAndDeleteBeforeAnyLoadSendNothing) {
    // A chosen name alone is not enough for a write; the service comes with a load.
    vm.setSelectedTableName("big");
    const aws::AttributeMap item{{"pk", aws::AttributeValue::S("x")}};
    EXPECT_EQ(runAction([&](auto done) { vm.createItem(item, done); }), QString(kNotConfigured));
    // The second map adds "v", so there is a real change to save and the refusal cannot be
    // mistaken for an edit that had nothing to send.
    EXPECT_EQ(runAction([&](auto done) { vm.saveItem(DynamoDBItem{item}, {{"pk", aws::AttributeValue::S("x")}, {"v", aws::AttributeValue::S("1")}}, done); }),
              QString(kNotConfigured));
    EXPECT_EQ(runAction([&](auto done) { vm.deleteItem(DynamoDBItem{item}, done); }), QString(kNotConfigured));
    EXPECT_TRUE(aws.transport().requests().empty());
}

TEST_F(DynamoDBItemViewModelTest, DeleteSendsTheKeySchemaAttributesAndKeepsThePage) {
    FakeItemTable table("big", test::numberedItems(120), "n");
    test::serveItemTables(aws, {table});
    loadAndWait(vm);
    chooseAndWait("big");
    vm.nextPage();
    waitForPage();
    // Row 3 of page 2 is item 50 + 3, hence "item-053" and 53 in the key below.
    const DynamoDBItem doomed = vm.items()[3];
    vm.setSelectedId(vm.rowIdOf(doomed));
    EXPECT_EQ(runAction([&](auto done) { vm.deleteItem(doomed, done); }), std::nullopt);
    const auto deletes = aws.requestsOf("DeleteItem");
    ASSERT_EQ(deletes.size(), 1u);
    // The key is built from the table's key schema; DynamoDB refuses a delete whose key lacks the
    // sort attribute or has an extra one.
    EXPECT_EQ(deletes[0].json(), (json{{"TableName", "big"}, {"Key", {{"pk", {{"S", "item-053"}}}, {"n", {{"N", "53"}}}}}}));
    EXPECT_EQ(vm.currentPage(), 2);
    // The page is left one row short rather than filled up from the next one, which would take
    // another scan.
    EXPECT_EQ(vm.items().size(), 49u);
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_EQ(aws.requestsOf("Scan").size(), 2u) << "a delete reloads nothing";
}

TEST_F(DynamoDBItemViewModelTest, EqualLengthBinaryKeysAreTwoRowsAndDeleteTheOneClicked) {
    const std::string first = "\x01\x02\x03";
    const std::string second = "\x09\x08\x07";
    FakeItemTable table("blobs");
    // Both binaries are three bytes long and "v" is the same, so the rows differ in nothing but
    // the bytes of their keys.
    table.items = {{{"pk", {{"B", aws::base64Encode(first)}}}, {"v", {{"S", "one"}}}},
                   {{"pk", {{"B", aws::base64Encode(second)}}}, {"v", {{"S", "one"}}}}};
    test::serveItemTables(aws, {table});
    loadAndWait(vm);
    chooseAndWait("blobs");
    ASSERT_EQ(vm.items().size(), 2u);
    EXPECT_EQ(vm.items()[0].id(), vm.items()[1].id()) << "the summary id cannot tell them apart";
    // Selection has to use rowIdOf(), which tells the keys apart by content. With id() a click on
    // the second row could select, and then delete, the first.
    const QString secondId = vm.rowIdOf(vm.items()[1]);
    EXPECT_NE(vm.rowIdOf(vm.items()[0]), secondId);

    vm.setSelectedId(secondId);
    ASSERT_NE(vm.selectedItem(), nullptr);
    EXPECT_EQ(vm.selectedItem()->attributes.at("pk").text(), second);
    EXPECT_EQ(runAction([&](auto done) { vm.deleteItem(*vm.selectedItem(), done); }), std::nullopt);
    EXPECT_EQ(aws.requestsOf("DeleteItem")[0].json()["Key"], (json{{"pk", {{"B", aws::base64Encode(second)}}}}));
    ASSERT_EQ(vm.items().size(), 1u);
    // The row left over is the other one, which shows that the local removal also went by the full
    // key.
    EXPECT_EQ(vm.items()[0].attributes.at("pk").text(), first);
}

TEST_F(DynamoDBItemViewModelTest, RegionChangeDropsTheTableItsPagesAndTheQuery) {
    test::serveItemTables(aws, {FakeItemTable("big", test::numberedItems(120))});
    loadAndWait(vm);
    chooseAndWait("big");
    vm.nextPage();
    waitForPage();
    // Each piece of state is moved off its default first, so that the checks below can tell a
    // reset from a value that was never set.
    vm.setQueryMode(true);
    vm.setQueryPartitionKeyValue("x");
    vm.setSelectedId(vm.rowIdOf(vm.items()[0]));

    vm.load("work", "us-west-2");
    // All of these are read right after load(), before any answer: rows of the old region must not
    // stay on screen, or open to edits, while the new names are on their way.
    EXPECT_TRUE(vm.selectedTableName().isEmpty());
    EXPECT_FALSE(vm.selectedTable());
    EXPECT_TRUE(vm.items().empty());
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_EQ(vm.currentPage(), 1);
    // One entry is the state before any page has come: the start of page 1.
    EXPECT_EQ(vm.pageKeys().size(), 1u);
    EXPECT_FALSE(vm.queryMode());
    EXPECT_TRUE(vm.queryPartitionKeyValue().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingTables(); }));
    EXPECT_EQ(vm.tableNames(), QStringList{"big"});
}

TEST_F(DynamoDBItemViewModelTest, APageOfATableNoLongerChosenIsDropped) {
    test::serveItemTables(aws, {FakeItemTable("fresh", test::numberedItems(2))});
    // Holds back the scan of "stale" until the other table is on screen, so the order of the two
    // answers does not depend on timing.
    Gate gate;
    auto scanFresh = [](const test::RecordedRequest&) {
        return aws::HttpResponse{200, {}, R"({"Items": [{"pk": {"S": "fresh-1"}}]})"};
    };
    auto opened = gate.future();
    // Replaces the Scan route of serveItemTables. The wait blocks the thread that answers the
    // request, and the test opens the gate later, so the fake must not answer on the test's own
    // thread.
    aws.route("Scan", [opened, scanFresh](const test::RecordedRequest& request) {
        if (request.json()["TableName"] == "stale") {
            opened.wait();
            return aws::HttpResponse{200, {}, R"({"Items": [{"pk": {"S": "stale-1"}}], "LastEvaluatedKey": {"pk": {"S": "stale-1"}}})"};
        }
        return scanFresh(request);
    });
    // Answers for any name, because "stale" is not among the tables served above and its
    // description would otherwise be refused.
    aws.route("DescribeTable", [](const test::RecordedRequest& request) {
        const std::string name = request.json()["TableName"];
        return aws::HttpResponse{200, {}, json{{"Table", test::tableRecord(name)}}.dump()};
    });
    loadAndWait(vm);
    vm.setSelectedTableName("stale");
    vm.loadItems();
    // The scan has to be on its way before the choice changes, or there would be no late answer to
    // drop.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("Scan").size() == 1; }));
    chooseAndWait("fresh");
    gate.open();
    // Lets the late answer arrive before the rows are checked.
    test::drainAsync();
    ASSERT_EQ(vm.items().size(), 1u);
    EXPECT_EQ(vm.items()[0].attributes.at("pk").text(), "fresh-1");
    // The late page carried a LastEvaluatedKey, so a next page here would mean that its paging
    // state got in even though its rows did not.
    EXPECT_FALSE(vm.hasNextPage());
    EXPECT_EQ(vm.selectedTable()->tableName, "fresh");
}

TEST_F(DynamoDBItemViewModelTest, SearchMatchesAttributeNamesAndDisplayValues) {
    FakeItemTable table("t");
    table.items = {{{"pk", {{"S", "a"}}}, {"active", {{"BOOL", true}}}},
                   {{"pk", {{"S", "b"}}}, {"Status", {{"S", "open door"}}}},
                   {{"pk", {{"S", "c"}}}, {"flag", {{"BOOL", false}}}}};
    test::serveItemTables(aws, {table});
    loadAndWait(vm);
    chooseAndWait("t");
    // "TRUE" finds the boolean by its displayed value and "stat" finds an attribute by name. A
    // single space is searched for as it stands and matches "open door"; only the empty text shows
    // all three rows.
    const std::vector<std::pair<QString, size_t>> cases = {{"TRUE", 1}, {"stat", 1}, {" ", 1}, {"", 3}, {"zzz", 0}};
    for (const auto& [text, count] : cases) {
        vm.setSearchText(text);
        EXPECT_EQ(vm.filteredItems().size(), count) << text.toStdString();
    }
}

// --- The editor's checks

DynamoDBTable tableWithKeys(const std::string& partition, const std::string& sort) {
    // An empty name leaves that key out of the schema. No attribute definitions are given, so
    // checks that use these tables cover presence and emptiness but not types.
    DynamoDBTable table;
    table.tableName = "t";
    if (!partition.empty()) table.keySchema.push_back({partition, "HASH"});
    if (!sort.empty()) table.keySchema.push_back({sort, "RANGE"});
    return table;
}

TEST(DynamoDBItemEditorChecks, RefuseInOrderWithTheirTexts) {
    const DynamoDBTable both = tableWithKeys("pk", "sk");
    const DynamoDBTable partitionOnly = tableWithKeys("pk", "");
    struct Case {
        const char* text;
        const DynamoDBTable* table;
        const char* error;  // nullptr: accepted
    };
    // The order is partition key present, then not empty, then the same for the sort key; with
    // both empty, the partition key is named. Names are case-sensitive, so "PK" does not count as
    // "pk". Just "" is empty: a blank, 0, true and null pass here, as no type is defined for the
    // key.
    const Case cases[] = {
        {"[]", &both, "JSON must be a top-level object (not an array or primitive)"},
        {"{}", &both, "Missing required partition key \"pk\""},
        {R"({"PK": "x", "sk": "y"})", &both, "Missing required partition key \"pk\""},
        {R"({"pk": "", "sk": ""})", &both, "Partition key \"pk\" cannot be empty"},
        {R"({"pk": "x"})", &both, "Missing required sort key \"sk\""},
        {R"({"pk": "x", "sk": ""})", &both, "Sort key \"sk\" cannot be empty"},
        {R"({"pk": " "})", &partitionOnly, nullptr},
        {R"({"pk": 0})", &partitionOnly, nullptr},
        {R"({"pk": true})", &partitionOnly, nullptr},
        {R"({"pk": null})", &partitionOnly, nullptr},
        {R"({"anything": 1})", nullptr, nullptr},
    };
    const DynamoDBTable noKeys = tableWithKeys("", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto draft = DynamoDBItemViewModel::itemFromEditorText(c.text, c.table ? *c.table : noKeys, nullptr);
        if (c.error) EXPECT_EQ(draft.error, QString(c.error));
        else EXPECT_EQ(draft.error, std::nullopt);
    }
    const auto cut = DynamoDBItemViewModel::itemFromEditorText("{", both, nullptr);
    ASSERT_TRUE(cut.error);
    // The wording for malformed JSON is left open; the user must simply be given some text.
    EXPECT_FALSE(cut.error->isEmpty());
}

DynamoDBTable typedTable(const std::string& partitionType, const std::string& sortType) {
    DynamoDBTable table = tableWithKeys("pk", "sk");
    // These definitions are what turns on the type checks, in addition to those for presence and
    // emptiness.
    table.attributeDefinitions = {{"pk", partitionType}, {"sk", sortType}};
    return table;
}

TEST(DynamoDBItemEditorChecks, KeysTakeTheTypesOfTheTableDefinition) {
    using V = aws::AttributeValue;
    const DynamoDBTable binaryNumber = typedTable("B", "N");
    const DynamoDBTable stringString = typedTable("S", "S");
    struct Case {
        const char* text;
        const DynamoDBTable* table;
        // Also left empty for a refused case, which ends before the values are read.
        std::optional<V> pk;  // the values sent; none when refused
        std::optional<V> sk;
        const char* error = nullptr;
    };
    // An empty string is reported as empty before its type is looked at, even for a number key.
    // Numbers keep the digits as typed, so 38 of them survive unquoted as well. In the string
    // table "AQI=" stays text and 5 is refused rather than turned into "5".
    const Case cases[] = {
        {R"({"pk": "AAH/", "sk": 7})", &binaryNumber, V::B(std::string("\x00\x01\xff", 3)), V::N("7")},
        {R"({"pk": "AQI=", "sk": "42"})", &binaryNumber, V::B("\x01\x02"), V::N("42")},
        {R"({"pk": "AQI=", "sk": " -1.5e3 "})", &binaryNumber, V::B("\x01\x02"), V::N("-1.5e3")},
        {R"({"pk": "AQI=", "sk": 12345678901234567890123456789012345678})", &binaryNumber, V::B("\x01\x02"),
         V::N("12345678901234567890123456789012345678")},
        {R"({"pk": "AQI", "sk": 1})", &binaryNumber, std::nullopt, std::nullopt,
         "The value of the binary key \"pk\" must be Base64 text."},
        {R"({"pk": "not base64!", "sk": 1})", &binaryNumber, std::nullopt, std::nullopt,
         "The value of the binary key \"pk\" must be Base64 text."},
        {R"({"pk": 5, "sk": 1})", &binaryNumber, std::nullopt, std::nullopt,
         "The value of the binary key \"pk\" must be Base64 text."},
        {R"({"pk": "AQI=", "sk": "forty-two"})", &binaryNumber, std::nullopt, std::nullopt,
         "The value of the number key \"sk\" must be a number."},
        {R"({"pk": "AQI=", "sk": true})", &binaryNumber, std::nullopt, std::nullopt,
         "The value of the number key \"sk\" must be a number."},
        {R"({"pk": "AQI=", "sk": [1]})", &binaryNumber, std::nullopt, std::nullopt,
         "The value of the number key \"sk\" must be a number."},
        {R"({"pk": "AQI=", "sk": ""})", &binaryNumber, std::nullopt, std::nullopt, "Sort key \"sk\" cannot be empty"},
        {R"({"pk": "", "sk": 1})", &binaryNumber, std::nullopt, std::nullopt, "Partition key \"pk\" cannot be empty"},
        {R"({"pk": "AQI=", "sk": "x"})", &stringString, V::S("AQI="), V::S("x")},
        {R"({"pk": 5, "sk": "x"})", &stringString, std::nullopt, std::nullopt,
         "The value of the string key \"pk\" must be a string."},
        {R"({"pk": "a", "sk": null})", &stringString, std::nullopt, std::nullopt,
         "The value of the string key \"sk\" must be a string."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto draft = DynamoDBItemViewModel::itemFromEditorText(c.text, *c.table, nullptr);
        if (c.error) {
            EXPECT_EQ(draft.error, QString(c.error));
            continue;
        }
        ASSERT_EQ(draft.error, std::nullopt);
        EXPECT_EQ(draft.item.at("pk"), *c.pk);
        EXPECT_EQ(draft.item.at("sk"), *c.sk);
    }

    // An edit keeps a stored binary key as it was.
    const DynamoDBItem stored{{{"pk", V::B(std::string("\x00\xff", 2))}, {"sk", V::N("3")}, {"note", V::S("old")}}};
    // The binary key is shown as Base64 text here and read back against the stored item, so the
    // two bytes, one of them zero, must survive the round trip.
    QString text = DynamoDBItemViewModel::editorText(binaryNumber, &stored);
    text.replace("\"old\"", "\"new\"");
    const auto edit = DynamoDBItemViewModel::itemFromEditorText(text, binaryNumber, &stored);
    ASSERT_EQ(edit.error, std::nullopt);
    EXPECT_EQ(edit.item.at("pk"), stored.attributes.at("pk"));
    EXPECT_EQ(edit.item.at("sk"), V::N("3"));
}

TEST(DynamoDBItemEditorChecks, NewItemTemplateWritesEachKeyAsItsType) {
    struct Case {
        const char* partitionType;
        const char* sortType;
        const char* expected;
    };
    const Case cases[] = {
        {"S", "N", R"({"pk":"","sk":0})"},
        {"N", "B", R"({"pk":0,"sk":""})"},
        {"B", "S", R"({"pk":"","sk":""})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.partitionType) + c.sortType);
        const QString text = DynamoDBItemViewModel::editorText(typedTable(c.partitionType, c.sortType), nullptr);
        // Parsed and written again to compare the content without the editor's spacing.
        EXPECT_EQ(json::parse(text.toStdString()).dump(), c.expected);
    }
}

TEST(DynamoDBItemEditorChecks, NewItemStartsWithSortedKeyNamesHoldingEmptyStrings) {
    const QString text = DynamoDBItemViewModel::editorText(tableWithKeys("userId", "createdAt"), nullptr);
    // The sort key's name comes first in the alphabet, though the schema lists the partition key
    // first. Without attribute definitions both start as empty strings.
    EXPECT_LT(text.indexOf("\"createdAt\": \"\""), text.indexOf("\"userId\": \"\""));
    // indexOf gives -1 for a missing text, which would satisfy the comparison above; this rules
    // that out for "createdAt".
    EXPECT_GE(text.indexOf("\"createdAt\": \"\""), 0);
    EXPECT_EQ(DynamoDBItemViewModel::editorText(tableWithKeys("", ""), nullptr), "{}");
}

TEST(DynamoDBItemEditorChecks, AnEditKeepsTheTypesOfUnchangedAttributes) {
    using V = aws::AttributeValue;
    // One attribute of each type that JSON cannot express by itself: a binary, the three kinds of
    // set, and a number with more digits than a double holds.
    const DynamoDBItem stored{{{"pk", V::S("k")},
                               {"blob", V::B(std::string("\x00\xff\x10", 3))},
                               {"tags", V::SS({"b", "a"})},
                               {"scores", V::NS({"10", "9"})},
                               {"blobs", V::BS({"ab", "cd"})},
                               {"big", V::N("12345678901234567890123456789012345678")},
                               {"note", V::S("old")}}};
    const DynamoDBTable table = tableWithKeys("pk", "");
    QString text = DynamoDBItemViewModel::editorText(table, &stored);
    // A replace that finds nothing does so silently, so the text is checked first; otherwise the
    // draft would just equal the stored item.
    ASSERT_TRUE(text.contains("\"old\""));
    text.replace("\"old\"", "\"new\"");
    const auto draft = DynamoDBItemViewModel::itemFromEditorText(text, table, &stored);
    ASSERT_EQ(draft.error, std::nullopt);
    aws::AttributeMap expected = stored.attributes;
    expected.set("note", V::S("new"));
    // Compares types as well as values, so a set that came back as a list, or a binary as a
    // string, fails here.
    EXPECT_EQ(draft.item, expected);

    // A changed set whose array still fits it stays a set.
    text.replace("\"a\",", "\"z\",");
    // The replace looks for "a" with a comma behind it, so it depends on the editor listing "a"
    // before "b" although the set was given as b, a. The changed array still holds nothing but
    // strings, which is why it can remain a set of strings.
    const auto changed = DynamoDBItemViewModel::itemFromEditorText(text, table, &stored);
    ASSERT_EQ(changed.error, std::nullopt);
    EXPECT_EQ(changed.item.at("tags"), V::SS({"z", "b"}));
}

}  // namespace
}  // namespace pelko

// The item browser's view model against moto: a Number sort key queried as a number, a new item
// whose binary and number keys were typed in the editor's JSON, a create with
// the key of an existing item refused with the item left as it was, and an edit of one nested value
// that leaves every other value (and a change made meanwhile by another tool) as it is on the
// server. The region is one no other DynamoDB test of the run uses.

#include "Pelko/services/DynamoDBService.h"
#include "Pelko/viewmodels/dynamodb/DynamoDBItemViewModel.h"
#include "support/MotoServer.h"
#include "viewmodels/dynamodb/DynamoDBTestSupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace pelko {
namespace {

using test::runAction;
using test::waitUntil;
using V = aws::AttributeValue;

// The value with the members of every set in byte order: a set's order is the server's own.
V sortedSets(V value) {
    // Works on its own copy and goes down through maps and lists, so a set nested at any depth is
    // sorted too. List elements keep their places, because the order of a list is part of its
    // value; scalars come back unchanged.
    switch (value.type()) {
    case V::Type::SS:
    case V::Type::NS:
    case V::Type::BS: std::sort(value.strings().begin(), value.strings().end()); break;
    case V::Type::M:
        for (auto& entry : value.map()) entry.second = sortedSets(std::move(entry.second));
        break;
    case V::Type::L:
        for (V& element : value.list()) element = sortedSets(std::move(element));
        break;
    default: break;
    }
    return value;
}

// Wraps the item as one map value to reuse the recursion above, then takes the map out again.
aws::AttributeMap sortedSets(aws::AttributeMap map) { return sortedSets(V::M(std::move(map))).map(); }

class DynamoDBItemBrowserMoto : public test::MotoTest {
protected:
    static constexpr const char* kRegion = "eu-south-2";

    void SetUp() override {
        MotoTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is checked
        // here before a client is made for a server that may not be up.
        if (HasFatalFailure()) return;
        dynamo = DynamoDBService().configure(kProfile, kRegion);
    }

    // Without a sort key type the table is keyed by "pk" alone. The unique name keeps tests that
    // share the server and region out of each other's tables.
    std::string newTable(const std::optional<std::string>& sortKeyType, const std::string& partitionKeyType = "S") {
        DynamoDBCreateTableParams params;
        params.tableName = test::uniqueName("pelko-browser");
        params.partitionKeyName = "pk";
        params.partitionKeyType = partitionKeyType;
        if (sortKeyType) {
            params.sortKeyName = "sk";
            params.sortKeyType = *sortKeyType;
        }
        params.billingMode = "PAY_PER_REQUEST";
        dynamo->createTable(params);
        return params.tableName;
    }

    // Chooses `table` in the view model and waits for its first page and description.
    void open(const std::string& table) {
        vm.load(kProfile, kRegion);
        // The name itself is awaited as well as the end of loading, since choosing a table needs
        // it in the list.
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingTables() && vm.tableNames().contains(QString::fromStdString(table)); }));
        vm.setSelectedTableName(QString::fromStdString(table));
        vm.loadItems();
        // The description is awaited along with the rows, because the tests dereference
        // describedTable() to build and read the editor's text.
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingItems() && vm.describedTable(); }));
    }

    // Reads through the service rather than the view model, so it sees what the server holds. The
    // key is compared as a string, so this does not suit a table with a binary partition key. Sets
    // come back in byte order, and expected items must list their members that way. A missing item
    // fails the test and yields an empty map.
    aws::AttributeMap stored(const std::string& table, const std::string& pk) {
        for (const DynamoDBItem& item : dynamo->scan(table, 100).items) {
            if (item.attributes.at("pk") == V::S(pk)) return sortedSets(item.attributes);
        }
        ADD_FAILURE() << "no item " << pk;
        return {};
    }

    std::shared_ptr<const DynamoDBService> dynamo;
    DynamoDBItemViewModel vm;
};

TEST_F(DynamoDBItemBrowserMoto, ANumberSortKeyIsComparedAsANumber) {
    const std::string table = newTable("N");
    for (const char* sk : {"7", "42", "100"}) dynamo->putItem(table, {{"pk", V::S("u")}, {"sk", V::N(sk)}});
    open(table);
    ASSERT_EQ(vm.items().size(), 3u);

    struct Case {
        const char* condition;
        const char* value;
        std::vector<std::string> found;  // as numbers sort, not as texts
    };
    // Compared as texts, "> 9" would find nothing, since "42" and "100" both sort before "9", and
    // "< 42" would find "100" instead of "7".
    const Case cases[] = {{"=", "42", {"42"}}, {">", "9", {"42", "100"}}, {"<", "42", {"7"}}};
    vm.setQueryMode(true);
    vm.setQueryPartitionKeyValue("u");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("sk ") + c.condition + " " + c.value);
        vm.setQuerySortKeyCondition(c.condition);
        vm.setQuerySortKeyValue(c.value);
        vm.runQuery();
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingItems(); }));
        EXPECT_EQ(vm.errorMessage(), std::nullopt);
        std::vector<std::string> found;
        for (const DynamoDBItem& item : vm.items()) found.push_back(item.attributes.at("sk").text());
        EXPECT_EQ(found, c.found);
    }
}

TEST_F(DynamoDBItemBrowserMoto, ACreateWithTheKeyOfAnItemIsRefusedAndTheItemStays) {
    const std::string table = newTable(std::nullopt);
    const aws::AttributeMap existing{{"pk", V::S("a")}, {"name", V::S("kept")}, {"blob", V::B(std::string("\x00\x01", 2))},
                                     {"price", V::N("9.5")}};
    dynamo->putItem(table, existing);
    open(table);

    const auto draft = DynamoDBItemViewModel::itemFromEditorText(R"({"pk": "a", "name": "new"})", *vm.describedTable(), nullptr);
    ASSERT_EQ(draft.error, std::nullopt);
    EXPECT_EQ(runAction([&](auto done) { vm.createItem(draft.item, done); }), QString("An item with this key already exists."));
    // A plain put replaces the whole item, which would have lost the blob and the price as well as
    // the name; all four attributes must still be there.
    EXPECT_EQ(stored(table, "a"), existing);

    EXPECT_EQ(runAction([&](auto done) { vm.createItem({{"pk", V::S("b")}, {"name", V::S("new")}}, done); }), std::nullopt);
    EXPECT_EQ(stored(table, "b"), (aws::AttributeMap{{"pk", V::S("b")}, {"name", V::S("new")}}));
}

TEST_F(DynamoDBItemBrowserMoto, ANewItemWithABinaryAndANumberKeyIsStoredFromTheEditor) {
    const std::string table = newTable("N", "B");
    open(table);
    // Starts from the template the editor shows for a new item, then fills in both keys as text:
    // the table's definition, not the JSON type, has to make "42" a number and the Base64 text
    // three bytes.
    nlohmann::json text = nlohmann::json::parse(DynamoDBItemViewModel::editorText(*vm.describedTable(), nullptr).toStdString());
    text["pk"] = "AAH/";
    text["sk"] = "42";
    text["note"] = "typed";
    const auto draft =
        DynamoDBItemViewModel::itemFromEditorText(QString::fromStdString(text.dump()), *vm.describedTable(), nullptr);
    ASSERT_EQ(draft.error, std::nullopt);
    EXPECT_EQ(runAction([&](auto done) { vm.createItem(draft.item, done); }), std::nullopt);
    // Scanned directly because stored() looks for a string key and this one is binary.
    const std::vector<DynamoDBItem> items = dynamo->scan(table, 100).items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].attributes, (aws::AttributeMap{{"pk", V::B(std::string("\x00\x01\xff", 3))},
                                                      {"sk", V::N("42")},
                                                      {"note", V::S("typed")}}));
}

TEST_F(DynamoDBItemBrowserMoto, AnEditOfOneNestedValueChangesThatValueAlone) {
    const std::string table = newTable(std::nullopt);
    // The length is given because the first byte is zero, which would otherwise end the string at
    // once.
    const std::string bytes("\x00\xff\x10", 3);
    dynamo->putItem(table, {{"pk", V::S("a")},
                            {"doc", V::M({{"blob", V::B(bytes)}, {"tags", V::SS({"x", "y"})}, {"n", V::N("1")}})},
                            {"labels", V::SS({"p"})},
                            {"other", V::S("as read")},
                            {"dropped", V::S("soon gone")}});
    open(table);
    ASSERT_EQ(vm.items().size(), 1u);
    const DynamoDBItem item = vm.items()[0];

    nlohmann::json text = nlohmann::json::parse(DynamoDBItemViewModel::editorText(*vm.describedTable(), &item).toStdString());
    text["doc"]["n"] = 2;
    text["labels"].push_back("q");
    text.erase("dropped");
    const auto draft = DynamoDBItemViewModel::itemFromEditorText(QString::fromStdString(text.dump()), *vm.describedTable(), &item);
    ASSERT_EQ(draft.error, std::nullopt);
    // Another tool changes an attribute the user did not touch before the save.
    dynamo->putItem(table, [&] {
        // A put writes the whole item, so "dropped" is still on the server when the save arrives
        // and has to be removed by the save itself.
        aws::AttributeMap meanwhile = item.attributes;
        meanwhile.set("other", V::S("changed elsewhere"));
        return meanwhile;
    }());
    // The save is worked out from the item as it was read and the draft. "other" is equal in both,
    // so it is not sent, and the value written meanwhile survives.
    EXPECT_EQ(runAction([&](auto done) { vm.saveItem(item, draft.item, done); }), std::nullopt);

    EXPECT_EQ(stored(table, "a"),
              (aws::AttributeMap{{"pk", V::S("a")},
                                 {"doc", V::M({{"blob", V::B(bytes)}, {"tags", V::SS({"x", "y"})}, {"n", V::N("2")}})},
                                 {"labels", V::SS({"p", "q"})},
                                 {"other", V::S("changed elsewhere")}}));

    // An edit of an item deleted meanwhile does not make it anew.
    dynamo->deleteItem(table, {{"pk", V::S("a")}});
    EXPECT_EQ(runAction([&](auto done) { vm.saveItem(item, draft.item, done); }),
              QString("This item no longer exists in the table."));
    // DynamoDB's UpdateItem creates a missing item unless a condition forbids it, so an empty
    // table shows that the condition was sent and held.
    EXPECT_TRUE(dynamo->scan(table, 10).items.empty());
}

TEST_F(DynamoDBItemBrowserMoto, ListElementsMovedByAnEditAreStoredWithTheirTypes) {
    const std::string table = newTable(std::nullopt);
    const std::string b1("\x00\x01", 2), b3("\x00\x03", 2);  // "AAE=", "AAM="
    dynamo->putItem(table, {{"pk", V::S("a")},
                            {"lst", V::L({V::SS({"p", "q"}), V::NS({"5"}), V::BS({b3})})},
                            {"bl", V::L({V::B(b1), V::S("x")})}});
    open(table);
    ASSERT_EQ(vm.items().size(), 1u);
    const DynamoDBItem item = vm.items()[0];

    nlohmann::json text = nlohmann::json::parse(DynamoDBItemViewModel::editorText(*vm.describedTable(), &item).toStdString());
    // The numbers set moves from index 1 to 0, where a strings set was. Matched by position, ["5"]
    // would come back as a set of strings.
    text["lst"].erase(0);
    // The new text is valid Base64 and lands where a binary was, but the user typed it as a
    // string, so it must be stored as one while "AAE=" behind it stays binary.
    text["bl"].insert(text["bl"].begin(), "AAI=");
    const auto draft = DynamoDBItemViewModel::itemFromEditorText(QString::fromStdString(text.dump()), *vm.describedTable(), &item);
    ASSERT_EQ(draft.error, std::nullopt);
    EXPECT_EQ(runAction([&](auto done) { vm.saveItem(item, draft.item, done); }), std::nullopt);

    EXPECT_EQ(stored(table, "a"), (aws::AttributeMap{{"pk", V::S("a")},
                                                     {"lst", V::L({V::NS({"5"}), V::BS({b3})})},
                                                     {"bl", V::L({V::S("AAI="), V::B(b1), V::S("x")})}}));
}

}  // namespace
}  // namespace pelko

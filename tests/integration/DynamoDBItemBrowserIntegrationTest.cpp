// The item browser's reads and writes over real HTTP against moto: Scan pages of 50 over stored
// start keys, key-condition queries for each comparison and their pages, and put, edit and delete,
// binary keys included.

#include "support/MotoServer.h"

#include "Pelko/services/DynamoDBService.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <set>

namespace pelko::test {
namespace {

using V = aws::AttributeValue;
using SortKey = DynamoDBService::SortKeyCondition;

// A region no other DynamoDB moto test uses.
constexpr const char* kRegion = "ap-southeast-2";

// Binds one DynamoDBService to a region of its own and gives each test a fresh table, so item
// counts can be checked exactly. The tests write items with putItem and read them back through
// scan or query, passing the lastEvaluatedKey of one page as the start key of the next; an empty
// key marks the last page. SetUp must have bound the service before newTable is called, and the
// key attributes of an item must match the names and types that newTable declared.
class DynamoDBItemBrowserIntegration : public MotoTest {
protected:
    void SetUp() override {
        MotoTest::SetUp();
        if (HasFatalFailure()) return;
        dynamo = DynamoDBService().configure(kProfile, kRegion);
    }

    // An empty sortKeyName leaves the sort key out, so pk alone identifies an item. A sort key,
    // where there is one, is a string here. The unique name keeps tables of different tests apart
    // on a shared server.
    std::string newTable(const std::string& sortKeyName, const std::string& partitionType = "S") {
        const std::string name = uniqueName("pelko-items");
        DynamoDBCreateTableParams params;
        params.tableName = name;
        params.partitionKeyName = "pk";
        params.partitionKeyType = partitionType;
        if (!sortKeyName.empty()) {
            params.sortKeyName = sortKeyName;
            params.sortKeyType = "S";
        }
        dynamo->createTable(params);
        return name;
    }

    std::shared_ptr<const DynamoDBService> dynamo;
};

TEST_F(DynamoDBItemBrowserIntegration, ScansOneHundredTwentyItemsInPagesOfFifty) {
    const std::string table = newTable("");
    for (int i = 0; i < 120; ++i) dynamo->putItem(table, {{"pk", V::S("item-" + std::to_string(i))}, {"n", V::N(std::to_string(i))}});

    std::vector<size_t> sizes;
    // startKeys[i] is the key that page i was read with. The first entry is empty and reads from
    // the beginning; after three pages the list holds the empty key and the keys that ended pages
    // 0 and 1.
    std::vector<aws::AttributeMap> startKeys{{}};
    std::vector<std::vector<DynamoDBItem>> pages;
    std::set<std::string> seen;
    for (;;) {
        const auto page = dynamo->scan(table, 50, startKeys.back());
        sizes.push_back(page.items.size());
        pages.push_back(page.items);
        for (const auto& item : page.items) seen.insert(item.attributes.at("pk").text());
        // Leaving before the push keeps startKeys as long as pages, so the same index fits both.
        if (page.lastEvaluatedKey.empty()) break;
        startKeys.push_back(page.lastEvaluatedKey);
        // Three pages are expected; the limit stops the loop if a start key is ignored and the
        // first page keeps coming back.
        ASSERT_LT(sizes.size(), 5u) << "paging does not end";
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{50, 50, 20}));
    // The sizes add up to 120, and 120 different keys show that no item was repeated or skipped at
    // a page border.
    EXPECT_EQ(seen.size(), 120u);
    // Going back re-reads a page from its stored key: the same items again.
    EXPECT_EQ(dynamo->scan(table, 50, startKeys[1]).items, pages[1]);
}

TEST_F(DynamoDBItemBrowserIntegration, QueriesStringKeysWithEachCondition) {
    const std::string table = newTable("sk");
    for (const char* sk : {"2024-01", "2024-02", "2024-03", "2025-01"})
        dynamo->putItem(table, {{"pk", V::S("user-1")}, {"sk", V::S(sk)}});
    // Shares a sort key with user-1, so a query that ignored the partition key would count one
    // item too many.
    dynamo->putItem(table, {{"pk", V::S("user-2")}, {"sk", V::S("2024-01")}});

    struct Case {
        std::optional<SortKey> sortKey;
        size_t count;
    };
    // The counts follow from comparing text: up to 2024-02 there are two items, from 2024-02 on
    // three, and between 2024-02 and 2024-12 only 2024-02 and 2024-03. The last case has no upper
    // bound and expects all 4 items: the incomplete condition is dropped, not read as ">=", which
    // would give 3.
    const Case cases[] = {
        {std::nullopt, 4},
        {SortKey{"sk", "=", V::S("2024-02"), std::nullopt}, 1},
        {SortKey{"sk", "<", V::S("2024-02"), std::nullopt}, 1},
        {SortKey{"sk", "<=", V::S("2024-02"), std::nullopt}, 2},
        {SortKey{"sk", ">", V::S("2024-02"), std::nullopt}, 2},
        {SortKey{"sk", ">=", V::S("2024-02"), std::nullopt}, 3},
        {SortKey{"sk", "begins_with", V::S("2024"), std::nullopt}, 3},
        {SortKey{"sk", "between", V::S("2024-02"), V::S("2024-12")}, 2},
        {SortKey{"sk", "between", V::S("2024-02"), std::nullopt}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sortKey ? c.sortKey->condition : "partition only");
        const auto page = dynamo->query(table, "pk", V::S("user-1"), c.sortKey, 50);
        EXPECT_EQ(page.items.size(), c.count);
        for (const auto& item : page.items) EXPECT_EQ(item.attributes.at("pk"), V::S("user-1"));
    }
}

TEST_F(DynamoDBItemBrowserIntegration, QueryPagesContinueFromTheirStartKeys) {
    const std::string table = newTable("sk");
    for (int i = 0; i < 60; ++i) {
        char sk[8];
        // String sort keys are ordered as text, so the numbers are padded: without zeros "10"
        // would come before "2" and the second page would not start at 50.
        std::snprintf(sk, sizeof sk, "%03d", i);
        dynamo->putItem(table, {{"pk", V::S("same")}, {"sk", V::S(sk)}});
    }
    const auto first = dynamo->query(table, "pk", V::S("same"), std::nullopt, 50);
    ASSERT_EQ(first.items.size(), 50u);
    ASSERT_FALSE(first.lastEvaluatedKey.empty());
    // The key condition and the limit are repeated; only the start key moves the query on.
    const auto second = dynamo->query(table, "pk", V::S("same"), std::nullopt, 50, first.lastEvaluatedKey);
    EXPECT_EQ(second.items.size(), 10u);
    EXPECT_TRUE(second.lastEvaluatedKey.empty());
    // The start key itself is excluded. Page one holds 000 to 049, so page two begins at 050.
    EXPECT_EQ(second.items.front().attributes.at("sk"), V::S("050"));
}

TEST_F(DynamoDBItemBrowserIntegration, PutsEditsAndDeletesItemsWithBinaryKeys) {
    const std::string table = newTable("", "B");
    const std::string a("\x01\x02\x03", 3);
    const std::string b("\x09\x08\x07", 3);
    dynamo->putItem(table, {{"pk", V::B(a)}, {"v", V::S("one")}, {"tags", V::SS({"x", "y"})}});
    dynamo->putItem(table, {{"pk", V::B(b)}, {"v", V::S("two")}});
    // The edit replaces the whole item of the same key.
    dynamo->putItem(table, {{"pk", V::B(a)}, {"v", V::S("edited")}, {"tags", V::SS({"x", "y"})}});
    auto page = dynamo->scan(table, 50);
    // Three puts leave two items, because the third one hit the key of the first.
    ASSERT_EQ(page.items.size(), 2u);
    // A scan promises no order between partition keys, so the edited item is found by its key and
    // not by position.
    for (const auto& item : page.items) {
        if (item.attributes.at("pk") == V::B(a)) {
            EXPECT_EQ(item.attributes.at("v"), V::S("edited"));
            EXPECT_EQ(item.attributes.at("tags").type(), V::Type::SS);
        }
    }
    dynamo->deleteItem(table, {{"pk", V::B(b)}});
    page = dynamo->scan(table, 50);
    ASSERT_EQ(page.items.size(), 1u);
    EXPECT_EQ(page.items[0].attributes.at("pk"), V::B(a));
}

}  // namespace
}  // namespace pelko::test

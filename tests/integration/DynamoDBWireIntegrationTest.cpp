// DynamoDB item pages over real HTTP against moto: items of every kind written with toWire, read
// back page by page with callJsonText and readItemPage, following LastEvaluatedKey.

#include "Pelko/aws/JsonDocument.h"
#include "support/MotoServer.h"

#include "Pelko/aws/DynamoDBWire.h"
#include "Pelko/aws/ServiceInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace pelko::test {
namespace {

using aws::AttributeMap;
using aws::ItemPage;
using nlohmann::json;
using V = aws::AttributeValue;

// Sets carry no order, and the server may return them in another one.
void sortSets(AttributeMap& map);
// Brings the sets inside an item into one fixed order, so that items can be compared with plain
// equality. The two overloads call each other: the map version visits each attribute value, and
// the value version sorts a set or goes down into a map or list. The test writes five items
// through toWire, reads them back in two pages with readItemPage, and applies sortSets to both
// sides before comparing. Both sides must be sorted, since the sets are not written in sorted
// order either.
void sortSets(V& value) {
    switch (value.type()) {
    case V::Type::SS:
    case V::Type::NS:
    case V::Type::BS: std::sort(value.strings().begin(), value.strings().end()); break;
    case V::Type::M: sortSets(value.map()); break;
    // A list has a meaningful order, so its elements stay in place and only sets nested inside
    // them are sorted.
    case V::Type::L:
        for (V& element : value.list()) sortSets(element);
        break;
    default: break;
    }
}
void sortSets(AttributeMap& map) {
    for (auto& [name, value] : map) sortSets(value);
}

using DynamoDbWireIntegration = MotoTest;

TEST_F(DynamoDbWireIntegration, ScanPagesOfItemsOfEveryKindFollowingLastEvaluatedKey) {
    auto dynamo = client(aws::services::dynamodb());
    const std::string table = uniqueName("pelko-items");
    // Only the key attribute is declared; DynamoDB takes the other attributes of an item without a
    // schema.
    dynamo.callJson("CreateTable", {
        {"TableName", table},
        {"AttributeDefinitions", json::array({{{"AttributeName", "pk"}, {"AttributeType", "S"}}})},
        {"KeySchema", json::array({{{"AttributeName", "pk"}, {"KeyType", "HASH"}}})},
        {"BillingMode", "PAY_PER_REQUEST"},
    });

    std::map<std::string, AttributeMap> written;
    for (int i = 0; i < 5; ++i) {
        const std::string pk = "item-" + std::to_string(i);
        // The explicit length in bytes keeps the leading zero byte, at which a plain C string
        // would end. Together with 0xfe, which is not valid UTF-8, it shows that binary values are
        // not handled as text.
        AttributeMap item{
            {"pk", V::S(pk)},
            {"n", V::N(std::to_string(i) + ".25")},
            {"empty", V::S("")},
            {"bytes", V::B(std::string("\0\x01\xfe", 3) + pk)},
            {"tags", V::SS({"b", "a", pk})},
            {"scores", V::NS({"1", "-2.5", std::to_string(100 + i)})},
            {"blobs", V::BS({std::string(1, '\0'), "\xff\xfe"})},
            {"address", V::M({{"city", V::S("Oslo")}, {"geo", V::M({{"lat", V::N("59.91")}})}})},
            {"lines", V::L({V::S("x"), V::N("3"), V::L({V::Bool(true)}), V::M({{"k", V::Null()}})})},
            {"nothing", V::Null()},
            {"flag", V::Bool(i % 2 == 0)},
        };
        // Has to come before the next line, which moves the item away.
        dynamo.callJson("PutItem", {{"TableName", table}, {"Item", aws::toWire(item)}});
        written.emplace(pk, std::move(item));
    }

    std::vector<ItemPage> pages;
    json request = {{"TableName", table}, {"Limit", 3}};
    // After the last page the start key is set from an empty key, but the loop ends before that
    // request is sent. The limit of five pages stops a scan that never ends; five items at three a
    // page need two.
    do {
        pages.push_back(aws::readItemPage(dynamo.callJsonText("Scan", request)));
        request["ExclusiveStartKey"] = aws::toWire(pages.back().lastEvaluatedKey);
    } while (pages.back().hasMore() && pages.size() < 5);

    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].items.size(), 3u);
    EXPECT_EQ(pages[0].count, 3);
    EXPECT_EQ(pages[0].scannedCount, 3);
    EXPECT_EQ(pages[0].lastEvaluatedKey.size(), 1u);
    // The scan stopped at its limit, so the key to go on from is that of the last item returned.
    EXPECT_EQ(pages[0].lastEvaluatedKey.at("pk"), pages[0].items.back().at("pk"));
    EXPECT_EQ(pages[1].items.size(), 2u);
    EXPECT_EQ(pages[1].count, 2);
    EXPECT_FALSE(pages[1].hasMore());

    std::map<std::string, AttributeMap> read;
    for (ItemPage& page : pages) {
        for (AttributeMap& item : page.items) {
            sortSets(item);
            // std::move only casts here. The map entry builds its key first and takes over the
            // attributes after that, so the text is read while the item is still whole.
            read.emplace(item.at("pk").text(), std::move(item));
        }
    }
    // Numbers in a set are sorted as text too: 1, -2.5, 100 becomes -2.5, 1, 100. That is no
    // numeric order, but it is the same on both sides.
    for (auto& [pk, item] : written) sortSets(item);
    // Equal sizes, together with the lookup of each written key below, rule out both missing and
    // extra items.
    ASSERT_EQ(read.size(), written.size());
    for (const auto& [pk, item] : written) {
        SCOPED_TRACE(pk);
        ASSERT_TRUE(read.count(pk));
        EXPECT_EQ(read.at(pk), item) << aws::toWire(read.at(pk)).dump() << "\nvs\n" << aws::toWire(item).dump();
    }
}

}  // namespace
}  // namespace pelko::test

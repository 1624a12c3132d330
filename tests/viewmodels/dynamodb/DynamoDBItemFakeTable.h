#pragma once
// A DynamoDB table held in memory behind the routed fake AWS, for the item browser's tests: Scan
// and Query page it by Limit and ExclusiveStartKey as DynamoDB does (LastEvaluatedKey is the key of
// the last item returned while more follow); DescribeTable gives its key schema and the keys of its
// secondary indexes.

#include "viewmodels/dynamodb/DynamoDBTestSupport.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

#include <string>
#include <vector>

namespace pelko::test {

// The key of a secondary index: a global index keyed by `attribute` alone, or a local one keyed by
// the table's partition key and `attribute`.
struct FakeIndexKey {
    std::string indexName;
    std::string attribute;
    std::string type;  // as AttributeDefinitions give it
    bool local = false;
};

struct FakeItemTable {
    explicit FakeItemTable(std::string name, std::vector<nlohmann::json> items = {}, std::string sortKey = {})
        : name(std::move(name)), sortKey(std::move(sortKey)), items(std::move(items)) {}

    std::string name;
    std::string partitionKey = "pk";
    std::string sortKey;  // none when empty
    std::string partitionKeyType = "S";  // the types AttributeDefinitions give the keys
    std::string sortKeyType = "S";
    std::vector<FakeIndexKey> indexKeys;
    std::vector<nlohmann::json> items;  // wire items, in scan order

    nlohmann::json keyOf(const nlohmann::json& item) const {
        nlohmann::json key = {{partitionKey, item.at(partitionKey)}};
        if (!sortKey.empty()) key[sortKey] = item.at(sortKey);
        return key;
    }

    nlohmann::json description() const {
        nlohmann::json record = tableRecord(name);
        nlohmann::json schema = nlohmann::json::array({{{"AttributeName", partitionKey}, {"KeyType", "HASH"}}});
        nlohmann::json definitions = nlohmann::json::array({{{"AttributeName", partitionKey}, {"AttributeType", partitionKeyType}}});
        if (!sortKey.empty()) {
            schema.push_back({{"AttributeName", sortKey}, {"KeyType", "RANGE"}});
            definitions.push_back({{"AttributeName", sortKey}, {"AttributeType", sortKeyType}});
        }
        for (const FakeIndexKey& key : indexKeys) {
            definitions.push_back({{"AttributeName", key.attribute}, {"AttributeType", key.type}});
            nlohmann::json index = {{"IndexName", key.indexName}, {"Projection", {{"ProjectionType", "ALL"}}}};
            if (key.local) {
                index["KeySchema"] = nlohmann::json::array({{{"AttributeName", partitionKey}, {"KeyType", "HASH"}},
                                                            {{"AttributeName", key.attribute}, {"KeyType", "RANGE"}}});
                record["LocalSecondaryIndexes"].push_back(index);
            } else {
                index["KeySchema"] = nlohmann::json::array({{{"AttributeName", key.attribute}, {"KeyType", "HASH"}}});
                index["IndexStatus"] = "ACTIVE";
                record["GlobalSecondaryIndexes"].push_back(index);
            }
        }
        record["KeySchema"] = schema;
        record["AttributeDefinitions"] = definitions;
        return record;
    }

    // One page of `candidates` after the request's ExclusiveStartKey, at most Limit items.
    std::string page(const nlohmann::json& request, const std::vector<nlohmann::json>& candidates) const {
        size_t start = 0;
        if (request.contains("ExclusiveStartKey")) {
            for (size_t i = 0; i < candidates.size(); ++i) {
                if (keyOf(candidates[i]) == request["ExclusiveStartKey"]) start = i + 1;
            }
        }
        const size_t limit = request.value("Limit", 1000);
        nlohmann::json out = {{"Items", nlohmann::json::array()}};
        size_t i = start;
        for (; i < candidates.size() && i < start + limit; ++i) out["Items"].push_back(candidates[i]);
        out["Count"] = out["Items"].size();
        out["ScannedCount"] = out["Items"].size();
        if (i < candidates.size()) out["LastEvaluatedKey"] = keyOf(candidates[i - 1]);
        return out.dump();
    }
};

// Serves ListTables, DescribeTable, Scan, Query (Query returns every item whose partition key
// value as a string equals :pkval, with no sort condition applied) and GetItem for `tables`; the
// writes are accepted and change nothing.
inline void serveItemTables(RoutedFakeAws& aws, std::vector<FakeItemTable> tables) {
    std::vector<std::string> names;
    for (const FakeItemTable& table : tables) names.push_back(table.name);
    aws.answer("ListTables", 200, tableNamesJson(names));
    auto find = [tables](const RecordedRequest& request) -> const FakeItemTable* {
        const std::string name = request.json()["TableName"];
        for (const FakeItemTable& table : tables) {
            if (table.name == name) return new FakeItemTable(table);
        }
        return nullptr;
    };
    auto notFound = [] { return aws::HttpResponse{400, {}, dynamoError("ResourceNotFoundException", "Requested resource not found")}; };
    aws.route("DescribeTable", [find, notFound](const RecordedRequest& request) {
        std::unique_ptr<const FakeItemTable> table(find(request));
        if (!table) return notFound();
        return aws::HttpResponse{200, {}, nlohmann::json{{"Table", table->description()}}.dump()};
    });
    aws.route("Scan", [find, notFound](const RecordedRequest& request) {
        std::unique_ptr<const FakeItemTable> table(find(request));
        if (!table) return notFound();
        return aws::HttpResponse{200, {}, table->page(request.json(), table->items)};
    });
    aws.route("Query", [find, notFound](const RecordedRequest& request) {
        std::unique_ptr<const FakeItemTable> table(find(request));
        if (!table) return notFound();
        const nlohmann::json body = request.json();
        const nlohmann::json value = body["ExpressionAttributeValues"][":pkval"];
        std::vector<nlohmann::json> matching;
        for (const nlohmann::json& item : table->items) {
            const nlohmann::json& pk = item.at(table->partitionKey);
            if (pk.begin().value() == value["S"]) matching.push_back(item);
        }
        return aws::HttpResponse{200, {}, table->page(body, matching)};
    });
    aws.route("GetItem", [find, notFound](const RecordedRequest& request) {
        std::unique_ptr<const FakeItemTable> table(find(request));
        if (!table) return notFound();
        nlohmann::json out = nlohmann::json::object();
        for (const nlohmann::json& item : table->items) {
            if (table->keyOf(item) == request.json()["Key"]) out["Item"] = item;
        }
        return aws::HttpResponse{200, {}, out.dump()};
    });
    aws.answer("PutItem", 200, "{}");
    aws.answer("UpdateItem", 200, "{}");
    aws.answer("DeleteItem", 200, "{}");
}

// `count` items "item-000", "item-001", ... with a number attribute n.
inline std::vector<nlohmann::json> numberedItems(int count, const std::string& partitionKey = "pk") {
    std::vector<nlohmann::json> items;
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "item-%03d", i);
        items.push_back({{partitionKey, {{"S", name}}}, {"n", {{"N", std::to_string(i)}}}});
    }
    return items;
}

}  // namespace pelko::test

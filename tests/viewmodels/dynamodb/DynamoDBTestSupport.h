#pragma once
// Shared set-up of the DynamoDB view-model and screen tests: the routed fake AWS and builders of
// DynamoDB (json 1.0) answers.

#include "Pelko/viewmodels/shared/ListViewModelBase.h"
#include "support/ui/RoutedFakeAws.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelko::test {

using FakeDynamoDB = RoutedFakeAws;

// Loads `vm` for the profile "work" in eu-west-1 and waits for the load to end.
inline void loadAndWait(ListViewModelBase& vm, const QString& profile = "work") {
    vm.load(profile, "eu-west-1");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); })) << "load did not finish";
}

// Starts an action and waits for its outcome: none for success, else the failure's text.
inline std::optional<QString> runAction(const std::function<void(ListViewModelBase::ActionDone<void>)>& start) {
    std::optional<std::optional<QString>> outcome;
    start([&](AsyncResult<void> r) {
        outcome = r.ok() ? std::nullopt : std::optional<QString>(userFacingMessage(r.error()));
    });
    EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); })) << "action did not finish";
    return outcome.value_or(QString("no outcome"));
}

inline std::string tableArnOf(const std::string& name) { return "arn:aws:dynamodb:eu-west-1:1:table/" + name; }

inline std::string tableNamesJson(const std::vector<std::string>& names) {
    return nlohmann::json{{"TableNames", names}}.dump();
}

inline nlohmann::json tableRecord(const std::string& name, const std::string& status = "ACTIVE") {
    return {{"TableName", name},
            {"TableArn", tableArnOf(name)},
            {"TableStatus", status},
            {"ItemCount", 3},
            {"TableSizeBytes", 2048},
            {"CreationDateTime", 1700000000},
            {"BillingModeSummary", {{"BillingMode", "PAY_PER_REQUEST"}}},
            {"KeySchema", nlohmann::json::array({{{"AttributeName", "pk"}, {"KeyType", "HASH"}}})}};
}

// DescribeTable answers with the record of the table it names.
inline void serveDescribeTable(FakeDynamoDB& aws) {
    aws.route("DescribeTable", [](const RecordedRequest& request) {
        const std::string name = request.json()["TableName"];
        return aws::HttpResponse{200, {}, nlohmann::json{{"Table", tableRecord(name)}}.dump()};
    });
}

inline std::string dynamoError(const std::string& type, const std::string& message) {
    return nlohmann::json{{"__type", "com.amazonaws.dynamodb.v20120810#" + type}, {"message", message}}.dump();
}

struct BackupSpec {
    std::string name;
    std::string table;
    std::string status = "AVAILABLE";
    long long created = 1700000000;
};

inline std::string backupsJson(const std::vector<BackupSpec>& backups) {
    nlohmann::json list = nlohmann::json::array();
    for (const BackupSpec& b : backups) {
        list.push_back({{"BackupArn", tableArnOf(b.table) + "/backup/" + b.name},
                        {"BackupName", b.name},
                        {"TableName", b.table},
                        {"TableArn", tableArnOf(b.table)},
                        {"BackupStatus", b.status},
                        {"BackupType", "USER"},
                        {"BackupSizeBytes", 1024},
                        {"BackupCreationDateTime", b.created}});
    }
    return nlohmann::json{{"BackupSummaries", list}}.dump();
}

// Answers for the side reads of a selected table: no tags, no exports, TTL disabled.
inline void serveEmptyTableData(FakeDynamoDB& aws) {
    aws.answer("ListTagsOfResource", 200, R"({"Tags": []})");
    aws.answer("ListExports", 200, R"({"ExportSummaries": []})");
    aws.answer("DescribeTimeToLive", 200, R"({"TimeToLiveDescription": {"TimeToLiveStatus": "DISABLED"}})");
}

}  // namespace pelko::test

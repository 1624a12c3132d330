// DynamoDBService over real HTTP against moto through a profile whose endpoint_url points at the
// emulator: tables, time to live, tags, backups and restore, and an export into a moto bucket.

#include "Pelko/aws/JsonDocument.h"
#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/services/DynamoDBService.h"
#include "Pelko/services/S3Service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace pelko::test {
namespace {

using aws::AwsServiceError;
using nlohmann::json;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using V = aws::AttributeValue;

// Runs DynamoDBService through the life of a table and the features attached to it. Each test
// makes its own table with newTable, then changes something through the service and reads it back
// with the matching describe or list call. Time to live, backups and items are addressed by table
// name, tags and exports by the table's ARN, which is why some tests describe the table first.
// Backups are listed without a table, so results there are searched for the test's own entry
// instead of being counted.
class DynamoDBServiceIntegration : public MotoTest {
protected:
    void SetUp() override {
        MotoTest::SetUp();
        if (HasFatalFailure()) return;
        dynamo = DynamoDBService().configure(kProfile, "us-east-1");
    }

    // Makes a table with a string partition key, a numeric sort key and one index, so that a
    // describe has something to show for each part. Only the read capacity is set; the write
    // capacity keeps the default of the params.
    std::string newTable() {
        const std::string name = uniqueName("pelko-ddb");
        DynamoDBCreateTableParams params;
        params.tableName = name;
        params.partitionKeyName = "pk";
        params.sortKeyName = "sk";
        params.sortKeyType = "N";
        params.billingMode = "PROVISIONED";
        params.readCapacity = 3;
        // The index is keyed by status and then by sk. DynamoDB leaves items without a status out
        // of such an index, so the attribute is optional for the table itself.
        params.globalSecondaryIndexes = {{"byStatus", "status", "S", "sk", "N", "KEYS_ONLY"}};
        dynamo->createTable(params);
        return name;
    }

    std::shared_ptr<const DynamoDBService> dynamo;
};

TEST_F(DynamoDBServiceIntegration, CreatesDescribesAndDeletesATable) {
    const std::string name = newTable();
    EXPECT_THAT(dynamo->listTables(), Contains(name));
    const DynamoDBTable table = dynamo->describeTable(name);
    EXPECT_EQ(table.tableName, name);
    // Read once and without waiting: the test relies on the table being active by the time
    // createTable has returned and it is described.
    EXPECT_EQ(table.status, DynamoDBTableStatus::active);
    EXPECT_EQ(table.billingMode, "PROVISIONED");
    EXPECT_EQ(table.partitionKeyName(), "pk");
    EXPECT_EQ(table.sortKeyName(), "sk");
    ASSERT_EQ(table.globalSecondaryIndexes.size(), 1u);
    EXPECT_EQ(table.globalSecondaryIndexes[0].indexName, "byStatus");
    EXPECT_EQ(table.globalSecondaryIndexes[0].projection, "KEYS_ONLY");
    EXPECT_TRUE(table.creationDateTime);

    // The number has 21 significant digits, more than a double can hold. It comes back equal only
    // if it stays text on the whole way through writing and reading.
    dynamo->putItem(name, {{"pk", V::S("a")}, {"sk", V::N("12345678901234567890.5")}, {"status", V::S("new")}});
    const auto page = dynamo->scan(name, 50);
    ASSERT_EQ(page.items.size(), 1u);
    EXPECT_EQ(page.items[0].attributes.at("sk"), V::N("12345678901234567890.5"));
    // The table has a sort key, so the delete must name both key attributes; status is no part of
    // the key.
    dynamo->deleteItem(name, {{"pk", V::S("a")}, {"sk", V::N("12345678901234567890.5")}});
    EXPECT_THAT(dynamo->scan(name, 50).items, IsEmpty());

    dynamo->deleteTable(name);
    EXPECT_THAT(dynamo->listTables(), Not(Contains(name)));
    // The catch block is needed to check the error code; ADD_FAILURE covers a call that returns
    // normally.
    try {
        dynamo->describeTable(name);
        ADD_FAILURE() << "a deleted table is not described";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "ResourceNotFoundException");
    }
}

TEST_F(DynamoDBServiceIntegration, TimeToLiveAndTags) {
    const std::string name = newTable();
    EXPECT_EQ(dynamo->describeTimeToLive(name).enabled, false);
    dynamo->updateTimeToLive(name, "expiresAt", true);
    const auto ttl = dynamo->describeTimeToLive(name);
    EXPECT_TRUE(ttl.enabled);
    EXPECT_EQ(ttl.attributeName, "expiresAt");

    const std::string arn = dynamo->describeTable(name).tableArn;
    EXPECT_THAT(dynamo->listTagsOfResource(arn), IsEmpty());
    dynamo->tagResource(arn, {{"env", "prod"}});
    // The second call must add to the tags and not replace them, which is why both are expected
    // afterwards.
    dynamo->tagResource(arn, {{"Team", "data"}});
    EXPECT_EQ(dynamo->listTagsOfResource(arn), (TagMap{{"Team", "data"}, {"env", "prod"}}));
    // Removing needs the tag keys alone, without values.
    dynamo->untagResource(arn, {"env"});
    EXPECT_EQ(dynamo->listTagsOfResource(arn), (TagMap{{"Team", "data"}}));
}

TEST_F(DynamoDBServiceIntegration, BackupsAndRestore) {
    const std::string name = newTable();
    const std::string backupName = uniqueName("nightly");
    dynamo->createBackup(name, backupName);
    const auto backups = dynamo->listBackups();
    // Found by its unique name, since the list may hold backups of other tables. The iterator
    // points into backups, which therefore has to stay unchanged until the end of the test.
    const auto found = std::find_if(backups.begin(), backups.end(),
                                    [&](const DynamoDBBackup& b) { return b.backupName == backupName; });
    ASSERT_NE(found, backups.end());
    EXPECT_EQ(found->tableName, name);
    EXPECT_EQ(found->backupType, "USER");
    EXPECT_TRUE(found->backupCreationDateTime);

    const std::string restored = uniqueName("pelko-restored");
    // The restore needs the backup's ARN and makes a new table under another name, so it comes
    // before the backup is deleted.
    dynamo->restoreTableFromBackup(found->backupArn, restored);
    EXPECT_THAT(dynamo->listTables(), Contains(restored));

    dynamo->deleteBackup(found->backupArn);
    const auto after = dynamo->listBackups();
    EXPECT_TRUE(std::none_of(after.begin(), after.end(),
                             [&](const DynamoDBBackup& b) { return b.backupArn == found->backupArn; }));
}

TEST_F(DynamoDBServiceIntegration, ExportsIntoABucket) {
    const std::string name = newTable();
    const std::string arn = dynamo->describeTable(name).tableArn;
    const std::string bucket = uniqueName("pelko-exports");
    // The bucket has to exist before the export that writes to it. The unbound S3Service is a
    // temporary and lives until the end of this statement.
    S3Service().configure(kProfile, "us-east-1")->createBucket(bucket, "us-east-1");
    // An empty list first means that the single entry found later is the export started here.
    EXPECT_THAT(dynamo->listExports(arn), IsEmpty());

    // Like AWS, moto exports only a table with point-in-time recovery on.
    client(aws::services::dynamodb())
        .callJson("UpdateContinuousBackups",
                  {{"TableName", name}, {"PointInTimeRecoverySpecification", {{"PointInTimeRecoveryEnabled", true}}}});
    dynamo->exportTableToPointInTime(arn, bucket, "exports/", "ION");
    const auto exports = dynamo->listExports(arn);
    ASSERT_EQ(exports.size(), 1u);
    EXPECT_EQ(exports[0].s3Bucket, bucket);
    EXPECT_EQ(exports[0].exportType, "Full");
    EXPECT_FALSE(exports[0].exportId().empty());
}

}  // namespace
}  // namespace pelko::test

// The DynamoDB table, backup and export records built from recorded answer records: defaults,
// statuses, labels and colours, sizes and export ids.

#include "Pelko/models/dynamodb/DynamoDBBackup.h"
#include "Pelko/models/dynamodb/DynamoDBTable.h"

#include "support/JsonAnswer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>

namespace pelko {
namespace {

using nlohmann::json;
using test::jsonAnswer;

// The key schema lists RANGE before HASH and one index holds nothing but a name, so key names have
// to be found by KeyType rather than by position, and sparse indexes have to be kept.
TEST(DynamoDBTableModel, ReadsADescribedTableWithItsKeysAndIndexes) {
    // The answer document stays in a named local here; other tests pass a temporary, which lives
    // until the end of the full expression and is gone when the model is inspected. A model must
    // therefore own whatever it keeps from root().
    const aws::JsonDocument record = jsonAnswer(json::parse(R"({
        "TableName": "Orders", "TableArn": "arn:aws:dynamodb:us-east-1:123456789012:table/Orders",
        "TableStatus": "ACTIVE", "ItemCount": 42, "TableSizeBytes": 2048, "CreationDateTime": 1700000000.5,
        "BillingModeSummary": {"BillingMode": "PAY_PER_REQUEST"},
        "KeySchema": [{"AttributeName": "sk", "KeyType": "RANGE"}, {"AttributeName": "pk", "KeyType": "HASH"}],
        "GlobalSecondaryIndexes": [
            {"IndexName": "byStatus", "IndexStatus": "CREATING", "ItemCount": 7,
             "KeySchema": [{"AttributeName": "status", "KeyType": "HASH"}],
             "Projection": {"ProjectionType": "INCLUDE", "NonKeyAttributes": ["a"]}},
            {"IndexName": "bare"}],
        "LocalSecondaryIndexes": [{"IndexName": "byDate", "KeySchema": [{"AttributeName": "pk", "KeyType": "HASH"},
            {"AttributeName": "date", "KeyType": "RANGE"}], "Projection": {"ProjectionType": "KEYS_ONLY"}}]
    })"));
    const DynamoDBTable table = DynamoDBTable::fromTableDescription(record.root());
    EXPECT_EQ(table.tableName, "Orders");
    EXPECT_EQ(table.status, DynamoDBTableStatus::active);
    EXPECT_EQ(table.itemCount, 42);
    // 2048 / 1024 is 2, and sizes from 1024 bytes up carry one decimal.
    EXPECT_EQ(table.formattedSize(), "2.0 KB");
    // ASSERT stops the test here, because the next check dereferences the optional.
    ASSERT_TRUE(table.creationDateTime);
    // The wire value counts seconds with a fraction: 1700000000.5 s has to become 1700000000500
    // ms, so cutting it to whole seconds would fail this check.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(table.creationDateTime->time_since_epoch()).count(),
              1700000000500);
    EXPECT_EQ(table.billingMode, "PAY_PER_REQUEST");
    // RANGE listed first: the HASH element still names the partition key.
    EXPECT_EQ(table.partitionKeyName(), "pk");
    // The sort key is the element marked RANGE, although it stands at index 0.
    EXPECT_EQ(table.sortKeyName(), "sk");
    // The count includes the index that has just a name. The assertion also guards the subscripts
    // below.
    ASSERT_EQ(table.globalSecondaryIndexes.size(), 2u);
    EXPECT_EQ(table.globalSecondaryIndexes[0].projection, "INCLUDE");
    EXPECT_EQ(table.globalSecondaryIndexes[0].indexStatus, "CREATING");
    EXPECT_EQ(table.globalSecondaryIndexes[0].itemCount, 7);
    // An index without a projection or status stays in the list with "-" in both places.
    EXPECT_EQ(table.globalSecondaryIndexes[1].projection, "-");
    EXPECT_EQ(table.globalSecondaryIndexes[1].indexStatus, "-");
    ASSERT_EQ(table.localSecondaryIndexes.size(), 1u);
    // Index key elements keep the received order, so the RANGE attribute is found at position 1.
    EXPECT_EQ(table.localSecondaryIndexes[0].keySchema[1].attributeName, "date");
}

// Fallbacks differ by kind: texts become "-", the status becomes unknown, and the date and key
// names stay empty optionals that a caller has to test.
TEST(DynamoDBTableModel, MissingMembersTakeTheirDefaults) {
    const DynamoDBTable table = DynamoDBTable::fromTableDescription(jsonAnswer(json::object()).root());
    EXPECT_EQ(table.tableName, "-");
    EXPECT_EQ(table.tableArn, "-");
    EXPECT_EQ(table.status, DynamoDBTableStatus::unknown);
    // With no billing summary the mode reads PROVISIONED; the hashOnly table below shows that a
    // summary without a mode gives the same result.
    EXPECT_EQ(table.billingMode, "PROVISIONED");
    EXPECT_FALSE(table.creationDateTime);
    EXPECT_FALSE(table.partitionKeyName());
    EXPECT_FALSE(table.sortKeyName());
    // A table keyed by a partition key alone has a legal schema, so the missing sort key must stay
    // empty and not repeat the HASH attribute.
    const DynamoDBTable hashOnly = DynamoDBTable::fromTableDescription(
        jsonAnswer(json::parse(R"({"KeySchema": [{"AttributeName": "id", "KeyType": "HASH"}], "BillingModeSummary": {}})")).root());
    EXPECT_EQ(hashOnly.partitionKeyName(), "id");
    EXPECT_FALSE(hashOnly.sortKeyName());
    EXPECT_EQ(hashOnly.billingMode, "PROVISIONED");
}

// One row takes a status text through parsing, then takes the resulting enum through its label and
// colour, so a new status needs agreement in three functions.
TEST(DynamoDBTableModel, StatusesLabelsAndColours) {
    struct Case {
        const char* text;
        DynamoDBTableStatus status;
        const char* label;
        NamedColor color;
    };
    // The last two rows fix the limits of the match: a name outside the enum and a lower-case
    // "active" both become unknown, so the comparison is exact and case-sensitive. The long
    // encryption status has a shortened label, "Inaccessible".
    const Case cases[] = {
        {"ACTIVE", DynamoDBTableStatus::active, "Active", NamedColor::green},
        {"CREATING", DynamoDBTableStatus::creating, "Creating", NamedColor::orange},
        {"UPDATING", DynamoDBTableStatus::updating, "Updating", NamedColor::orange},
        {"DELETING", DynamoDBTableStatus::deleting, "Deleting", NamedColor::red},
        {"ARCHIVING", DynamoDBTableStatus::archiving, "Archiving", NamedColor::orange},
        {"ARCHIVED", DynamoDBTableStatus::archived, "Archived", NamedColor::gray},
        {"INACCESSIBLE_ENCRYPTION_CREDENTIALS", DynamoDBTableStatus::inaccessibleEncryptionCredentials, "Inaccessible",
         NamedColor::gray},
        {"REPLICATION_NOT_AUTHORIZED", DynamoDBTableStatus::unknown, "Unknown", NamedColor::gray},
        {"active", DynamoDBTableStatus::unknown, "Unknown", NamedColor::gray},
    };
    for (const Case& c : cases) {
        const auto status = dynamoDBTableStatus(std::string(c.text));
        // The rows share these lines, so the streamed text is what tells which one failed.
        EXPECT_EQ(status, c.status) << c.text;
        EXPECT_EQ(dynamoDBTableStatusLabel(status), c.label) << c.text;
        EXPECT_EQ(dynamoDBTableStatusColor(status), c.color) << c.text;
    }
    // An absent status is treated like an unrecognised one.
    EXPECT_EQ(dynamoDBTableStatus(std::nullopt), DynamoDBTableStatus::unknown);
}

// The unit is picked from the whole byte count before any rounding. 1048575 bytes is still below
// 1024 * 1024, so it stays in KB, and 1023.999 then rounds to "1024.0 KB"; one byte more gives
// "1.0 MB".
TEST(DynamoDBSizeText, UnitsOf1024ChosenByTheExactCount) {
    // The rows sit on both sides of each unit boundary. Below 1024 the count is printed whole,
    // without a decimal.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0 B"},         {1023, "1023 B"},        {1024, "1.0 KB"},         {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"}, {1073741823, "1024.0 MB"}, {1073741824, "1.0 GB"},
    };
    for (const auto& [bytes, text] : cases) {
        // Table and backup are default-built with just the size set, and both must give the same
        // text for the same count.
        DynamoDBTable table;
        table.tableSizeBytes = bytes;
        EXPECT_EQ(table.formattedSize(), text) << bytes;
        DynamoDBBackup backup;
        backup.backupSizeBytes = bytes;
        EXPECT_EQ(backup.formattedSize(), text) << bytes;
    }
}

// Backup statuses form a smaller set than table statuses: ARCHIVED has a label on a table but
// reads "Unknown" on a backup, as does a missing status.
TEST(DynamoDBBackupModel, ReadsASummaryAndMapsEveryOtherStatusToUnknown) {
    const DynamoDBBackup backup = DynamoDBBackup::fromBackupSummary(jsonAnswer(json::parse(R"({
        "BackupArn": "arn:b/1", "BackupName": "nightly", "TableName": "Orders", "TableArn": "arn:t",
        "BackupStatus": "AVAILABLE", "BackupType": "USER", "BackupSizeBytes": 10, "BackupCreationDateTime": 1700000000})")).root());
    EXPECT_EQ(backup.backupArn, "arn:b/1");
    EXPECT_EQ(backup.statusLabel(), "Available");
    EXPECT_EQ(backup.statusColor(), NamedColor::green);
    EXPECT_EQ(backup.backupType, "USER");
    EXPECT_TRUE(backup.backupCreationDateTime);

    const std::pair<const char*, const char*> statuses[] = {
        {R"({"BackupStatus": "CREATING"})", "Creating"},
        {R"({"BackupStatus": "DELETED"})", "Deleted"},
        {R"({"BackupStatus": "ARCHIVED"})", "Unknown"},
        {R"({})", "Unknown"},
    };
    for (const auto& [text, label] : statuses) {
        EXPECT_EQ(DynamoDBBackup::fromBackupSummary(jsonAnswer(json::parse(text)).root()).statusLabel(), label) << text;
    }
    // The two ARNs default to empty text while name and type default to "-". The table model
    // differs, since its tableArn reads "-", so a test for a missing ARN depends on the model.
    const DynamoDBBackup empty = DynamoDBBackup::fromBackupSummary(jsonAnswer(json::object()).root());
    EXPECT_EQ(empty.backupArn, "");
    EXPECT_EQ(empty.tableArn, "");
    EXPECT_EQ(empty.backupName, "-");
    EXPECT_EQ(empty.backupType, "-");
    EXPECT_EQ(empty.statusColor(), NamedColor::gray);
}

// Unlike backups, exports pass unrecognised status and type texts through to the display.
TEST(DynamoDBExportModel, StatusTypeBucketAndId) {
    const DynamoDBExport full = DynamoDBExport::fromExportDescription(jsonAnswer(json::parse(R"({
        "ExportArn": "arn:aws:dynamodb:us-east-1:1:table/T/export/01700000000000-abc", "ExportStatus": "COMPLETED",
        "ExportType": "INCREMENTAL_EXPORT", "S3Bucket": "bucket", "ExportTime": 1700000000, "StartTime": 1})")).root());
    EXPECT_EQ(full.exportId(), "01700000000000-abc");
    EXPECT_EQ(full.statusLabel(), "Completed");
    EXPECT_EQ(full.statusColor(), NamedColor::green);
    EXPECT_EQ(full.exportType, "Incremental");
    EXPECT_EQ(full.s3Bucket, "bucket");
    // ExportTime and StartTime are both present with different values, so the check below proves
    // that startTime is filled from ExportTime: StartTime would give 1.
    ASSERT_TRUE(full.startTime);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(full.startTime->time_since_epoch()).count(), 1700000000);

    const DynamoDBExport bare = DynamoDBExport::fromExportDescription(jsonAnswer(json::object()).root());
    // A missing type reads "Full", while INCREMENTAL_EXPORT above is shortened to "Incremental".
    EXPECT_EQ(bare.exportType, "Full");
    EXPECT_EQ(bare.exportStatus, DynamoDBExportStatus::unknown);
    EXPECT_EQ(bare.statusLabel(), "Unknown");
    EXPECT_EQ(bare.statusColor(), NamedColor::gray);
    EXPECT_FALSE(bare.s3Bucket);
    EXPECT_FALSE(bare.startTime);

    const DynamoDBExport odd =
        DynamoDBExport::fromExportDescription(jsonAnswer(json::parse(R"({"ExportStatus": "PAUSED", "ExportType": "OTHER"})")).root());
    // The label shows the received text "PAUSED"; "Unknown" appears when no status came at all.
    EXPECT_EQ(odd.statusLabel(), "PAUSED");
    EXPECT_EQ(odd.exportType, "OTHER");

    // The id is the last non-empty part between slashes, so a trailing slash does no harm:
    // "arn:x/export/abc/" still gives "abc". When no such part exists, as in "///", the whole ARN
    // is returned.
    const std::pair<const char*, const char*> ids[] = {
        {"arn:x/export/abc", "abc"}, {"arn:x/export/abc/", "abc"}, {"", ""}, {"///", "///"}, {"plain", "plain"}};
    for (const auto& [arn, id] : ids) {
        // Setting the ARN by hand is enough, because exportId() works it out on each call and not
        // during parsing.
        DynamoDBExport e;
        e.exportArn = arn;
        EXPECT_EQ(e.exportId(), id) << arn;
    }
}

}  // namespace
}  // namespace pelko

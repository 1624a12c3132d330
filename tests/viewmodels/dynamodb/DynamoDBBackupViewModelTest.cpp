// DynamoDBBackupViewModel against a fake DynamoDB: the newest-first list and its search, create
// (the list reloads), delete (the row and the selection go) and restore (nothing reloads).

#include "Pelko/viewmodels/dynamodb/DynamoDBBackupViewModel.h"

#include "viewmodels/dynamodb/DynamoDBTestSupport.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using nlohmann::json;
using test::BackupSpec;
using test::backupsJson;
using test::FakeDynamoDB;
using test::loadAndWait;
using test::runAction;
using test::waitUntil;
using Names = std::vector<std::string>;

// Keeps the order of the list, so one comparison checks both which backups are there and how they
// are sorted.
Names names(const std::vector<DynamoDBBackup>& backups) {
    Names out;
    for (const auto& b : backups) out.push_back(b.backupName);
    return out;
}

TEST(DynamoDBBackupViewModel, ListsNewestFirstAndSearchesNameTableAndStatusLabel) {
    FakeDynamoDB aws;
    aws.answer("ListBackups", 200,
               backupsJson({{"manual", "people", "CREATING", 100}, {"nightly", "Orders", "AVAILABLE", 200},
                            {"odd", "misc", "ARCHIVED", 50}}));
    DynamoDBBackupViewModel vm;
    loadAndWait(vm);
    // The last number of each spec decides the order: 200, 100, 50.
    EXPECT_EQ(names(vm.backups()), (Names{"nightly", "manual", "odd"}));
    // Upper and lower case are alike to the search. "unk" is in neither the name, the table nor
    // the raw status ARCHIVED of "odd", so that row can be found through its status label alone.
    const std::pair<const char*, Names> searches[] = {
        {"AVAIL", {"nightly"}}, {"ORD", {"nightly"}}, {"creat", {"manual"}}, {"unk", {"odd"}},
        {"USER", {}},  // the type is not searched
        {"", {"nightly", "manual", "odd"}},
    };
    for (const auto& [text, expected] : searches) {
        vm.setSearchText(text);
        EXPECT_EQ(names(vm.filteredBackups()), expected) << text;
    }
}

TEST(DynamoDBBackupViewModel, CreateReloadsDeleteRemovesRestoreReloadsNothing) {
    FakeDynamoDB aws;
    aws.answer("ListBackups", 200, backupsJson({{"nightly", "Orders"}}));
    aws.answer("CreateBackup", 200, "{}");
    aws.answer("DeleteBackup", 200, "{}");
    aws.answer("RestoreTableFromBackup", 200, "{}");
    DynamoDBBackupViewModel vm;
    loadAndWait(vm);

    // Changed before the create, so that the new row can come from nowhere but a second
    // ListBackups. runAction gives back the action's error text, and an empty result means
    // success.
    aws.answer("ListBackups", 200, backupsJson({{"nightly", "Orders", "AVAILABLE", 100}, {"manual", "Orders", "CREATING", 300}}));
    EXPECT_FALSE(runAction([&](auto done) { vm.createBackup("Orders", "manual", done); }));
    EXPECT_EQ(aws.requestsOf("CreateBackup")[0].json(), json({{"TableName", "Orders"}, {"BackupName", "manual"}}));
    EXPECT_EQ(names(vm.backups()), (Names{"manual", "nightly"}));

    // Index 1 because the reload put "manual" (300) ahead of "nightly" (100).
    const QString nightly = QString::fromStdString(vm.backups()[1].backupArn);
    EXPECT_FALSE(runAction([&](auto done) { vm.restoreBackup(nightly, "Orders-restored", done); }));
    EXPECT_EQ(aws.requestsOf("RestoreTableFromBackup")[0].json(),
              json({{"BackupArn", nightly.toStdString()}, {"TargetTableName", "Orders-restored"}}));
    // Two so far: the first load and the reload after the create. The restore added none, and the
    // same count after the delete shows that its row was taken out locally.
    EXPECT_EQ(aws.requestsOf("ListBackups").size(), 2u);

    vm.setSelectedId(nightly);
    EXPECT_FALSE(runAction([&](auto done) { vm.deleteBackup(nightly, done); }));
    EXPECT_EQ(names(vm.backups()), (Names{"manual"}));
    EXPECT_EQ(vm.selectedBackup(), nullptr);
    EXPECT_EQ(aws.requestsOf("ListBackups").size(), 2u);

    // A refused delete must leave the row in place, since the backup still exists; the service's
    // message goes to the caller as it is.
    aws.answer("DeleteBackup", 400, test::dynamoError("BackupInUseException", "in use"));
    const QString manual = QString::fromStdString(vm.backups()[0].backupArn);
    EXPECT_EQ(runAction([&](auto done) { vm.deleteBackup(manual, done); }), QString("in use"));
    EXPECT_EQ(names(vm.backups()), (Names{"manual"}));
}

TEST(DynamoDBBackupViewModel, ActionsBeforeAnyLoadAndAccessDenial) {
    FakeDynamoDB aws;
    DynamoDBBackupViewModel vm;
    EXPECT_EQ(vm.notConfiguredText(), QString("DynamoDB service is not configured. Please select a profile and region."));
    // Before a load there is no service to call, yet the action still has to finish through its
    // callback, here with the same text the screen shows.
    EXPECT_EQ(runAction([&](auto done) { vm.restoreBackup("arn:b", "t", done); }),
              QString("DynamoDB service is not configured. Please select a profile and region."));
    EXPECT_EQ(aws.transport().requestCount(), 0u);
    aws.answer("ListBackups", 400, test::dynamoError("AccessDeniedException", "denied"));
    loadAndWait(vm);
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_TRUE(vm.backups().empty());
}

}  // namespace
}  // namespace pelko

// The DynamoDB Backups screen offscreen against a fake DynamoDB: columns and search, the inspector's
// restore rule and delete confirmation, and the create-backup and restore sheets.

#include "Pelko/viewmodels/dynamodb/DynamoDBBackupViewModel.h"
#include "Pelko/views/dynamodb/DynamoDBBackupDetailView.h"
#include "Pelko/views/dynamodb/DynamoDBBackupListView.h"
#include "Pelko/views/dynamodb/DynamoDBBackupSheets.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/dynamodb/DynamoDBTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace pelko {
namespace {

using nlohmann::json;
using test::columnTexts;
using test::FakeDynamoDB;
using test::TestApp;
using test::waitUntil;

// Each test drives the real Backups screen, made by the screen switch, and checks both what it
// shows and the JSON it sends. This fixture scripts the backup list in its constructor, and a test
// adds answers for the actions it will trigger before it clicks. show() builds the screen and
// waits for the first load, so table(), vm() and detail() may only be used after it. Actions run
// asynchronously: tests wait on the sheet, the view model or the recorded requests before they
// check a result.
struct BackupScreen {
    explicit BackupScreen(FakeDynamoDB& aws) : app(aws) {
        aws.answer("ListBackups", 200,
                   test::backupsJson({{"manual", "people", "CREATING", 100},
                                      {"night \"1\"", "Orders", "AVAILABLE", 200},
                                      {"odd", "misc", "ARCHIVED", 0}}));
    }
    void show() {
        view.reset(dynamic_cast<DynamoDBBackupListView*>(makeScreen(NavigationItem::dynamoDBBackups, *app.app)));
        ASSERT_NE(view, nullptr);
        view->resize(1200, 700);
        view->show();
        ASSERT_TRUE(waitUntil([&] { return !vm()->isLoading(); }));
    }
    QTableView* table() const { return view->frame()->tableView(); }
    DynamoDBBackupViewModel* vm() const { return view->viewModel(); }
    DynamoDBBackupDetailView* detail() const { return view->detailView(); }
    // Indexes the view model's list, which is newest first like the table: row 0 is the backup
    // from 200, row 1 the one from 100. The row must exist, as there is no range check.
    QString arnOf(int row) const { return QString::fromStdString(vm()->backups()[static_cast<size_t>(row)].backupArn); }

    TestApp app;
    // Declared after app, so the screen is destroyed while the app it was built on still exists.
    std::unique_ptr<DynamoDBBackupListView> view;
};

TEST(DynamoDBBackupListView, ShowsBackupsNewestFirstAndSearchesThem) {
    FakeDynamoDB aws;
    BackupScreen s(aws);
    s.show();
    EXPECT_EQ(s.view->windowTitle(), "Backups");
    EXPECT_EQ(s.view->frame()->searchField()->placeholderText(), "Search backups...");
    QStringList headers;
    for (int c = 0; c < s.table()->model()->columnCount(); ++c)
        headers << s.table()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Backup Name", "Table", "Status", "Size", "Type", "Created"}));
    // The fake lists "manual" (100) before "night" (200), so this order comes from sorting by
    // creation time.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"night \"1\"", "manual", "odd"}));
    // A status the screen does not know, here ARCHIVED, is shown as "Unknown" instead of its raw
    // text.
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"Available", "Creating", "Unknown"}));
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"1.0 KB", "1.0 KB", "1.0 KB"}));
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"USER", "USER", "USER"}));
    for (int c = 0; c < s.table()->model()->columnCount(); ++c)
        EXPECT_FALSE(s.view->frame()->model()->isColumnSortable(c)) << "column " << c;

    s.view->frame()->searchField()->setText("avail");
    // QLineEdit::setText() does not emit textEdited, which stands for typing by the user, so the
    // signal is sent by hand. The term matches the status "Available" without regard to case;
    // neither the name nor the table of that backup contains it.
    emit s.view->frame()->searchField()->textEdited("avail");
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"night \"1\""}));
}

TEST(DynamoDBBackupDetailView, RestoresOnlyAvailableBackupsAndAsksBeforeDeleting) {
    FakeDynamoDB aws;
    BackupScreen s(aws);
    aws.answer("DeleteBackup", 200, "{}");
    aws.answer("RestoreTableFromBackup", 200, "{}");
    s.show();
    s.vm()->setSelectedId(s.arnOf(1));  // creating
    // A backup still being created cannot be restored, though it can be deleted.
    EXPECT_FALSE(s.detail()->restoreButton()->isEnabled());
    EXPECT_TRUE(s.detail()->deleteButton()->isEnabled());
    s.vm()->setSelectedId(s.arnOf(0));  // available
    ASSERT_TRUE(s.detail()->restoreButton()->isEnabled());
    EXPECT_EQ(s.detail()->statusBadge()->text(), "Available");
    EXPECT_EQ(s.detail()->typeBadge()->text(), "USER");
    EXPECT_EQ(test::found(s.detail()->propertyRow("Backup ARN"), "the row \"Backup ARN\"")->value(), s.arnOf(0));
    EXPECT_TRUE(test::found(s.detail()->propertyRow("Created"), "the row \"Created\"")->isVisibleTo(s.detail()));

    s.detail()->restoreButton()->click();
    RestoreFromBackupSheet* restore = s.detail()->restoreSheet();
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->backupNameLabel()->text(), "night \"1\"");
    EXPECT_EQ(restore->sourceTableLabel()->text(), "Orders");
    EXPECT_FALSE(restore->defaultButton()->isEnabled());
    // Blanks alone do not count as a table name, so the button stays disabled.
    restore->targetTableNameField()->setText("   ");
    EXPECT_FALSE(restore->defaultButton()->isEnabled());
    restore->targetTableNameField()->setText(" Orders-copy\n");
    restore->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return s.detail()->restoreSheet() == nullptr; }));
    // The typed " Orders-copy\n" goes out trimmed, and the backup is identified by its ARN, not by
    // its name.
    EXPECT_EQ(aws.requestsOf("RestoreTableFromBackup")[0].json(),
              json({{"BackupArn", s.arnOf(0).toStdString()}, {"TargetTableName", "Orders-copy"}}));
    EXPECT_EQ(aws.requestsOf("ListBackups").size(), 1u) << "a restore reloads nothing";

    // Kept now because row 0 is a different backup once the deletion is done.
    const QString arn = s.arnOf(0);
    s.detail()->deleteButton()->click();
    // The click returns with the box still open, so the test can read it and press its button. No
    // DeleteBackup request is expected until then.
    QMessageBox* box = s.detail()->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete Backup?");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete backup \"night \"1\"\"? This action cannot be undone.");
    test::child<QPushButton>(box, "confirmButton")->click();
    // An idle view model alone would also be true before the deletion starts, and a recorded
    // request alone would be true before it ends.
    ASSERT_TRUE(waitUntil([&] { return !aws.requestsOf("DeleteBackup").empty() && !s.vm()->isPerformingAction(); }));
    EXPECT_EQ(aws.requestsOf("DeleteBackup")[0].json(), json({{"BackupArn", arn.toStdString()}}));
    // The fake would still list all three backups, so the row is gone because it was dropped
    // locally, not because of a reload. The inspector closes with it, as its backup no longer
    // exists.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"manual", "odd"}));
    EXPECT_FALSE(s.view->frame()->isInspectorShown());
}

TEST(CreateDynamoDBBackupSheet, SendsTrimmedNamesShowsAFailureAndClosesOnSuccess) {
    FakeDynamoDB aws;
    BackupScreen s(aws);
    aws.answer("CreateBackup", 400, test::dynamoError("TableNotFoundException", "Table not found: nope"));
    s.show();
    s.view->createButton()->click();
    CreateDynamoDBBackupSheet* sheet = s.view->createSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->tableNameField()->setText(" nope ");
    // Both names are required; the table name alone does not enable the button.
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    sheet->backupNameField()->setText("weekly\n");
    ASSERT_TRUE(sheet->defaultButton()->isEnabled());
    sheet->defaultButton()->click();
    // A failure leaves the sheet open with its message and its fields, so the same sheet is
    // submitted again below without typing anything.
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value(); }));
    EXPECT_EQ(sheet->errorText(), QString("Table not found: nope"));
    EXPECT_EQ(aws.requestsOf("CreateBackup")[0].json(), json({{"TableName", "nope"}, {"BackupName", "weekly"}}));

    // Replaces the error answer, so the second click succeeds.
    aws.answer("CreateBackup", 200, "{}");
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return s.view->createSheet() == nullptr && !s.vm()->isPerformingAction(); }));
    // One request from the first load and one after the successful backup; the failed attempt adds
    // none.
    EXPECT_EQ(aws.requestsOf("ListBackups").size(), 2u) << "the list reloads after a backup";
}

}  // namespace
}  // namespace pelko

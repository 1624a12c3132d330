// The log group screen offscreen, against a fake CloudWatch Logs: listing, search, sorting by
// stored bytes, the retention submenu, the delete confirmation; and the log group inspector.

#include "Pelko/viewmodels/cloudwatch/CloudWatchLogGroupViewModel.h"
#include "Pelko/views/cloudwatch/CloudWatchLogGroupDetailView.h"
#include "Pelko/views/cloudwatch/CloudWatchLogGroupListView.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "views/cloudwatch/CloudWatchScreenTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace pelko {
namespace {

using nlohmann::json;
using test::CloudWatchApp;
using test::columnTexts;
using test::FakeCloudWatch;
using test::GroupSpec;
using test::groupsJson;
using test::menuAction;
using test::menuTexts;
using test::waitUntil;

// The log group screen is built on a fake service whose answers are scripted beforehand, since the
// first listing runs during construction. Tests then trigger menu entries, press the buttons of
// the delete confirmation or type a search, wait until the view model is idle, and compare the
// table with the request bodies the fake recorded. A retention change is followed by a new
// listing, whereas a deletion takes the row out locally, so the number of listings is part of what
// is checked. The inspector tests need no service and fill in a group directly.
const std::vector<GroupSpec> kGroups = {
    {"/aws/lambda/orders", 14, 2048, 1},
    {"app/audit", 1, 900, 10},
    {"/ecs/billing", std::nullopt, 5 * 1024 * 1024, 2, std::nullopt},
};

// Keeps the application and the screen shown on it together; the fake passed in must outlive both.
struct GroupScreen {
    explicit GroupScreen(FakeCloudWatch& aws) : app(aws) {
        view = std::make_unique<CloudWatchLogGroupListView>(*app.app);
        view->resize(1100, 600);
        view->show();
        // Until the first listing is in, the table has no rows to read, so construction ends only
        // after it.
        EXPECT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    QTableView* table() const { return view->frame()->tableView(); }
    // Waits for the action and for the reload that may follow it. The ASSERT leaves only this
    // helper when the wait fails, and the calling test carries on with its own checks.
    void waitIdle() {
        ASSERT_TRUE(waitUntil([&] {
            return !view->viewModel()->isPerformingAction() && !view->viewModel()->isLoading();
        }));
    }

    // Declared before the view so that it is destroyed after it.
    CloudWatchApp app;
    std::unique_ptr<CloudWatchLogGroupListView> view;
};

TEST(CloudWatchLogGroupListView, ListsSearchesAndSortsSizesByBytes) {
    FakeCloudWatch aws;
    aws.answer("DescribeLogGroups", 200, groupsJson(kGroups));
    GroupScreen s(aws);
    EXPECT_EQ(s.view->windowTitle(), "Log Groups");
    ASSERT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::table);
    // A group without a retention setting keeps its events for good and is shown as Never expire.
    // One day is singular.
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"14 days", "1 day", "Never expire"}));
    // Units step by 1024: 2048 / 1024 = 2.0 KB, 900 stays in bytes, and 5 * 1024 * 1024 is 5.0 MB.
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"2.0 KB", "900 B", "5.0 MB"}));
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"1", "10", "2"}));
    // The last group is the one given an explicit null creation time. The next check looks at the
    // color of the same cell, row 2 and column 4.
    EXPECT_EQ(columnTexts(s.table(), 4).last(), "-");
    EXPECT_EQ(s.table()->model()->index(2, 4).data(Qt::ForegroundRole).value<QColor>(), secondaryTextColor())
        << "a missing creation time is dimmed";

    test::clickHeader(s.table(), 2);
    // Sorted as text the sizes would run 2.0 KB, 5.0 MB, 900 B, so this order can only come from
    // the byte counts behind the cells.
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"900 B", "2.0 KB", "5.0 MB"})) << "sizes sort by bytes";
    test::clickHeader(s.table(), 3);
    // Text order would be 1, 10, 2.
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"1", "2", "10"})) << "counts sort as numbers";
    // The rows are now ordered by filter count: orders, billing, audit. Sorting by retention would
    // move app/audit with its single day, so the comparison would notice it.
    const QStringList before = columnTexts(s.table(), 0);
    test::clickHeader(s.table(), 1);  // Retention does not sort
    test::clickHeader(s.table(), 4);  // nor Created
    EXPECT_EQ(columnTexts(s.table(), 0), before);

    // No group name contains this text. It matches the ARN, where the name follows directly after
    // log-group:, and so it picks app/audit but not the names that begin with a slash.
    s.view->frame()->searchField()->setText("log-group:app");
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"app/audit"}));
    s.view->frame()->searchField()->setText("zzz");
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::noResults);
}

// A number of days and Never expire go to two different operations: the first puts a policy, the
// second removes it.
TEST(CloudWatchLogGroupListView, RetentionSubmenuPutsOrRemovesThePolicy) {
    FakeCloudWatch aws;
    aws.answer("DescribeLogGroups", 200, groupsJson(kGroups));
    aws.answer("PutRetentionPolicy", 200, "");
    aws.answer("DeleteRetentionPolicy", 200, "");
    GroupScreen s(aws);

    EXPECT_EQ(s.view->frame()->buildContextMenu({}), nullptr);
    std::unique_ptr<QMenu> menu(s.view->frame()->buildContextMenu({"app/audit"}));
    ASSERT_NE(menu, nullptr);
    // In these texts a trailing > marks an entry with a submenu, and a lone dash is a separator.
    EXPECT_EQ(menuTexts(*menu), QStringList({"Set Retention >", "-", "Delete"}));
    QMenu* retention = test::found(menuAction(*menu, "Set Retention"), "the menu entry \"Set Retention\"")->menu();
    EXPECT_EQ(menuTexts(*retention), QStringList({"1 day", "3 days", "7 days", "14 days", "30 days", "90 days",
                                                  "1 year", "-", "Never expire"}));

    // Scripted before the entry is triggered, because the reload starts as soon as the change has
    // succeeded. The new list has only two groups, which also tells it apart from the first one.
    aws.answer("DescribeLogGroups", 200, groupsJson({{"/aws/lambda/orders", 14}, {"app/audit", 365}}));
    test::found(menuAction(*retention, "1 year"), "the menu entry \"1 year\"")->trigger();
    s.waitIdle();
    ASSERT_EQ(aws.requestsOf("PutRetentionPolicy").size(), 1u);
    // The entry named 1 year is sent as 365 days, and after the reload the column shows it as 365
    // days.
    EXPECT_EQ(aws.requestsOf("PutRetentionPolicy")[0].json(), json({{"logGroupName", "app/audit"}, {"retentionInDays", 365}}));
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"14 days", "365 days"})) << "the reload shows the new retention";

    // The menu was built before the reload and still refers to app/audit.
    test::found(menuAction(*retention, "Never expire"), "the menu entry \"Never expire\"")->trigger();
    s.waitIdle();
    ASSERT_EQ(aws.requestsOf("DeleteRetentionPolicy").size(), 1u);
    // Only the name is sent. Having no policy is how the service represents events that never
    // expire, so there is no number of days to give.
    EXPECT_EQ(aws.requestsOf("DeleteRetentionPolicy")[0].json(), json({{"logGroupName", "app/audit"}}));
    // Still the one request from the 1 year entry, so removing a policy does not put one as well.
    EXPECT_EQ(aws.requestsOf("PutRetentionPolicy").size(), 1u);
}

// Runs through the confirmation twice, first cancelled and then accepted, and checks that the
// pending group is forgotten either way.
TEST(CloudWatchLogGroupListView, DeleteAsksFirstAndCancelDeletesNothing) {
    FakeCloudWatch aws;
    aws.answer("DescribeLogGroups", 200, groupsJson(kGroups));
    aws.answer("DeleteLogGroup", 200, "");
    GroupScreen s(aws);
    // The group is selected so that the end of the test can show that deleting it also clears the
    // selection and closes the inspector.
    s.view->viewModel()->setSelectedId("app/audit");
    ASSERT_TRUE(s.view->frame()->isInspectorShown());

    std::unique_ptr<QMenu> menu(s.view->frame()->buildContextMenu({"app/audit"}));
    test::found(menuAction(*menu, "Delete"), "the menu entry \"Delete\"")->trigger();
    // Triggering the entry returns while the box is still open, so the box does not block and the
    // test can press its buttons itself.
    QMessageBox* box = s.view->deleteConfirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(s.view->logGroupToDelete(), "app/audit");
    EXPECT_EQ(box->windowTitle(), "Delete Log Group");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete log group \"app/audit\"? This action cannot be undone.");
    EXPECT_EQ(aws.requestsOf("DeleteLogGroup").size(), 0u) << "the menu item alone deletes nothing";
    test::child<QPushButton>(box, "cancelButton")->click();
    // Gives a request sent by mistake the time to show up before the count is checked.
    test::drainAsync();
    EXPECT_TRUE(s.view->logGroupToDelete().isEmpty());
    EXPECT_EQ(aws.requestsOf("DeleteLogGroup").size(), 0u);

    // Opens the same confirmation directly, without going through the menu.
    s.view->confirmDelete("app/audit");
    test::child<QPushButton>(s.view->deleteConfirmation(), "confirmButton")->click();
    s.waitIdle();
    ASSERT_EQ(aws.requestsOf("DeleteLogGroup").size(), 1u);
    EXPECT_EQ(aws.requestsOf("DeleteLogGroup")[0].json(), json({{"logGroupName", "app/audit"}}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"/aws/lambda/orders", "/ecs/billing"}));
    // The one listing is from the first load, so the row was removed from the data already held.
    EXPECT_EQ(aws.requestsOf("DescribeLogGroups").size(), 1u) << "the row goes without a reload";
    EXPECT_TRUE(s.view->viewModel()->selectedLogGroupName().isEmpty());
    EXPECT_FALSE(s.view->frame()->isInspectorShown());
    EXPECT_TRUE(s.view->logGroupToDelete().isEmpty());
}

// The confirmation belongs to the profile it was opened under. Accepting it after a switch must
// have no effect, even though the fake would accept the deletion.
TEST(CloudWatchLogGroupListView, AConfirmationLeftOpenAcrossAProfileChangeDeletesNothing) {
    FakeCloudWatch aws;
    aws.answer("DescribeLogGroups", 200, groupsJson(kGroups));
    aws.answer("DeleteLogGroup", 200, "");
    GroupScreen s(aws);
    s.view->confirmDelete("app/audit");
    // A QPointer becomes null if the box is destroyed during the switch, where a plain pointer
    // would be left dangling.
    QPointer<QMessageBox> box = s.view->deleteConfirmation();
    s.app.select("other");  // e.g. from another window
    // The button is pressed only after the new profile's list has loaded, when a group named
    // app/audit can be in the table again.
    ASSERT_TRUE(waitUntil([&] { return !s.view->viewModel()->isLoading(); }));
    test::child<QPushButton>(box, "confirmButton")->click();
    test::drainAsync();
    EXPECT_EQ(aws.requestsOf("DeleteLogGroup").size(), 0u) << "a group of the old profile must not be deleted";
}

// --- Inspector

QStringList rowTexts(const QWidget& view) {
    // Pairs each label with its value, so one comparison covers the text, the order and the
    // absence of extra rows.
    QStringList labels;
    for (PropertyRow* row : view.findChildren<PropertyRow*>()) labels << row->label() + "=" + row->value();
    return labels;
}

// The title is the last piece between slashes that is not empty: app/audit/ gives audit, since
// nothing follows its final slash. A name made only of slashes has no such piece and is shown
// whole.
TEST(CloudWatchLogGroupDetailView, ShortNamesFromTheLastPiece) {
    struct Case {
        const char* name;
        const char* title;
    };
    for (const Case& c : {Case{"/aws/lambda/orders", "orders"}, Case{"plain", "plain"}, Case{"app/audit/", "audit"},
                          Case{"///", "///"}}) {
        EXPECT_EQ(CloudWatchLogGroupDetailView::shortName(c.name), c.title) << c.name;
    }
}

TEST(CloudWatchLogGroupDetailView, ShowsTheGroupsPropertiesAndCopiesItsArn) {
    CloudWatchLogGroup group;
    group.logGroupName = "/aws/lambda/orders";
    group.logGroupArn = "arn:aws:logs:eu-west-1:1:log-group:/aws/lambda/orders:*";
    // 1536 / 1024 gives the 1.5 KB expected below. Retention and creation time stay unset, which
    // gives Never expire for the first and no row for the second.
    group.storedBytes = 1536;
    group.metricFilterCount = 2;
    CloudWatchLogGroupDetailView view;
    view.setLogGroup(group);
    EXPECT_EQ(test::child<QLabel>(&view, "inspectorTitle")->text(), "orders");
    EXPECT_EQ(test::child<QLabel>(&view, "inspectorSubtitle")->text(), "/aws/lambda/orders");
    // Read straight after setLogGroup without running the event loop, so the rows have to be in
    // place when that call returns.
    EXPECT_EQ(rowTexts(view), QStringList({"Name=/aws/lambda/orders",
                                          "ARN=arn:aws:logs:eu-west-1:1:log-group:/aws/lambda/orders:*",
                                          "Retention=Never expire", "Stored Size=1.5 KB", "Metric Filters=2"}))
        << "no Created row without a creation time";

    group.retentionInDays = 30;
    group.creationTime = aws::TimePoint(std::chrono::seconds(1706781600));
    // The second call replaces the rows: six in all, the five from before with a new retention,
    // and the creation time at the end.
    view.setLogGroup(group);
    const QStringList rows = rowTexts(view);
    EXPECT_EQ(rows[2], "Retention=30 days");
    ASSERT_EQ(rows.size(), 6);
    EXPECT_TRUE(rows[5].startsWith("Created=Feb ")) << rows[5].toStdString();

    // Overwrites the clipboard so that only a real copy can produce the ARN.
    QApplication::clipboard()->setText("before");
    view.copyArnButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "arn:aws:logs:eu-west-1:1:log-group:/aws/lambda/orders:*");
    EXPECT_EQ(view.copyArnButton()->toolTip(), "Copy ARN");
}

}  // namespace
}  // namespace pelko

// The DB instance screen offscreen, against a fake AWS: texts and columns, the selection with its
// inspector and bottom panel, the "Actions" menu by status, the confirmations, the create, delete,
// snapshot and modify sheets against the requests they send, the log files and the log sheet, and
// a change of account with a sheet open.

#include "Pelko/aws/DateTime.h"
#include "Pelko/viewmodels/rds/RDSViewModel.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/rds/RDSCreateInstanceSheet.h"
#include "Pelko/views/rds/RDSCreateSnapshotSheet.h"
#include "Pelko/views/rds/RDSDeleteInstanceSheet.h"
#include "Pelko/views/rds/RDSDetailView.h"
#include "Pelko/views/rds/RDSInstanceClassPicker.h"
#include "Pelko/views/rds/RDSListView.h"
#include "Pelko/views/rds/RDSLogContentSheet.h"
#include "Pelko/views/rds/RDSLogFilesTableView.h"
#include "Pelko/views/rds/RDSModifyInstanceSheet.h"
#include "Pelko/views/rds/RDSSheetRows.h"
#include "Pelko/views/rds/RDSStatusBadgeView.h"
#include "Pelko/models/rds/RDSInstanceClassCatalogue.h"
#include "Pelko/views/frame/MetricsPanelView.h"
#include "Pelko/views/rds/RDSMetricsPanel.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ControlTexts.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/rds/RDSTestSupport.h"
#include "support/ui/SubTableClicks.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextBlock>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <QToolButton>

namespace pelko {
namespace {

using test::columnTexts;
using test::DBSpec;
using test::RoutedFakeAws;
using test::TestApp;
using test::waitUntil;

// Time limit handed to waitUntil throughout, except for the huge log, whose text arrives in steps
// and gets 60000 instead.
constexpr int kWait = 20000;

// Three rows in three different statuses, so that the menu and the column texts can be told apart.
// Several tests rely on their order and on their gaps: "reports" has an address but no port, and
// "archive" has no endpoint at all. The trailing true is Multi-AZ, set for "orders-db" alone.
const std::vector<DBSpec> kDatabases = {
    {"orders-db", "available", "postgres", {{"env", "dev"}}, "orders.rds.amazonaws.com", 5432, true},
    {"reports", "stopped", "mysql", {}, "reports.rds.amazonaws.com"},
    {"archive", "incompatible-parameters", "mariadb"},
};

// Builds the databases screen on the given fake and returns once the first list load has ended, so
// each test starts with the three rows in place. Tests that need another reply register it after
// this constructor.
struct RDSScreen {
    explicit RDSScreen(RoutedFakeAws& aws) : app(aws) {
        test::answerInstanceActions(aws, kDatabases);
        // The number is the file's date, not its size: both files show "2 KB", while the zero
        // makes the second one show "-" in the third column.
        aws.answer("DescribeDBLogFiles", 200, test::logFilesXml({{"error/mysql.log", 5000}, {"undated.log", 0}}));
        // One reply serves the requests of all three cards. The value has two decimals so that the
        // rounding to "Latest: 12.3%" can be checked.
        aws.answer("GetMetricStatistics", 200, test::datapointsXml({{"2026-03-01T12:00:00Z", 12.34}}));
        aws.answer("DescribeDBSubnetGroups", 200,
                   "<DescribeDBSubnetGroupsResponse><DescribeDBSubnetGroupsResult><DBSubnetGroups><DBSubnetGroup>"
                   "<DBSubnetGroupName>main</DBSubnetGroupName></DBSubnetGroup></DBSubnetGroups>"
                   "</DescribeDBSubnetGroupsResult></DescribeDBSubnetGroupsResponse>");
        // The name holds an ampersand, escaped here for XML. Qt reads a bare ampersand in a button
        // text as a mnemonic mark, so this name shows whether the create sheet escapes it again
        // for display.
        aws.answer("DescribeSecurityGroups", 200,
                   "<DescribeSecurityGroupsResponse><securityGroupInfo><item><groupId>sg-1</groupId><groupName>web &amp; db</groupName>"
                   "</item></securityGroupInfo></DescribeSecurityGroupsResponse>");
        // A single version, so the create sheet's version picker holds two entries: "(Default)" at
        // index 0 and 8.0.35 at index 1.
        aws.answer("DescribeDBEngineVersions", 200,
                   "<DescribeDBEngineVersionsResponse><DescribeDBEngineVersionsResult><DBEngineVersions><DBEngineVersion>"
                   "<EngineVersion>8.0.35</EngineVersion></DBEngineVersion></DBEngineVersions>"
                   "</DescribeDBEngineVersionsResult></DescribeDBEngineVersionsResponse>");
        // The screen comes from the factory rather than from its own constructor, so the
        // navigation entry is tested too. The cast gives null if the factory returns another kind
        // of screen; otherwise the unique_ptr owns the view.
        view.reset(dynamic_cast<RDSListView*>(makeScreen(NavigationItem::databases, *app.app)));
        EXPECT_NE(view, nullptr) << "the databases screen must be the DB instance list";
        view->resize(1300, 800);
        view->show();
        // The non-fatal EXPECT form is used because the fatal ASSERT macros return from the
        // function, which a constructor does not allow.
        EXPECT_TRUE(waitUntil([&] { return !vm()->isLoading(); }, kWait));
    }
    RDSViewModel* vm() const { return view->viewModel(); }
    QTableView* table() const { return view->frame()->tableView(); }
    RDSDetailView* detail() const { return view->detailView(); }
    // Sets the selection on the view model, not by a click on a row, then waits until both the log
    // files and the metrics have loaded. Request counts and card texts read after this call
    // therefore belong to the new selection.
    void select(const QString& id) {
        vm()->setSelectedId(id);
        EXPECT_TRUE(waitUntil([&] { return !vm()->logFiles().isLoading() && !vm()->metrics().isLoading(); }, kWait));
    }
    // Waits for a running action to end and gives false on timeout, so callers must check the
    // result.
    bool settled() const { return waitUntil([&] { return !vm()->isPerformingAction(); }, kWait); }

    // Declared before the view because members are destroyed in reverse order: the view goes
    // first, while the application it was built on still exists.
    TestApp app;
    std::unique_ptr<RDSListView> view;
};

TEST(RDSListView, ShowsItsTextsAndColumns) {
    // The fake is declared before the screen in every test, so it outlives the screen that holds
    // on to it through the application.
    RoutedFakeAws aws;
    RDSScreen s(aws);
    EXPECT_EQ(s.view->windowTitle(), "Databases");
    EXPECT_EQ(s.view->frame()->searchField()->placeholderText(), "Search databases...");
    EXPECT_EQ(s.view->frame()->refreshButton()->toolTip(), "Refresh databases");
    QStringList headers;
    for (int c = 0; c < s.table()->model()->columnCount(); ++c)
        headers << s.table()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Identifier", "Engine", "Status", "Class", "Endpoint", "Multi-AZ"}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"orders-db", "reports", "archive"}));
    // Just the first letter is raised: "incompatible-parameters" keeps its hyphen and its small p.
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"Available", "Stopped", "Incompatible-parameters"}));
    // An endpoint needs both parts. "reports" has an address without a port and shows "-", the
    // same as "archive", which has neither.
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"orders.rds.amazonaws.com:5432", "-", "-"}));
    EXPECT_EQ(columnTexts(s.table(), 5), QStringList({"Yes", "No", "No"}));

    // A search without a match has its own page, distinct from the placeholder for a region
    // without databases. The field is emptied again so that the placeholder below is judged
    // without a filter.
    s.view->frame()->searchField()->setText("nothing like it");
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::noResults);
    s.view->frame()->searchField()->setText("");

    // A later answer for the same action takes the place of the earlier one, so the refresh finds
    // an empty list.
    aws.answer("DescribeDBInstances", 200, test::dbInstancesXml({}));
    s.view->frame()->refreshAction()->trigger();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }, kWait));
    EXPECT_EQ(s.view->frame()->placeholderView()->title(), "No RDS Databases");
    EXPECT_EQ(s.view->frame()->placeholderView()->description(), "No databases found in this region.");
}

TEST(RDSListView, SelectingLoadsMetricsAndLogFilesAndFillsTheInspector) {
    RoutedFakeAws aws;
    RDSScreen s(aws);
    // With nothing selected the bottom panel stays hidden; the selection that follows opens it
    // together with the inspector.
    EXPECT_FALSE(s.view->frame()->isBottomPanelShown());
    s.select("orders-db");
    EXPECT_TRUE(s.view->frame()->isInspectorShown());
    EXPECT_TRUE(s.view->frame()->isBottomPanelShown());
    EXPECT_EQ(s.view->bottomPanel()->tabText(RDSListView::monitoringTab), "Monitoring");
    EXPECT_EQ(s.view->bottomPanel()->tabText(RDSListView::logsTab), "Logs");
    // One request for each of the three cards. The period test counts on the same number when it
    // waits for a reload.
    EXPECT_EQ(aws.requestsOf("GetMetricStatistics").size(), 3u);
    const auto& cards = s.view->metricsPanel()->panel()->cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->title(), "CPU Utilization");
    EXPECT_EQ(cards[1]->title(), "Database Connections");
    EXPECT_EQ(cards[2]->title(), "Free Storage Space");
    EXPECT_EQ(cards[0]->latestText(), "Latest: 12.3%");

    RDSLogFilesTableView* logs = s.view->logFilesTable();
    ASSERT_EQ(logs->filesModel()->rowCount(), 2);
    EXPECT_EQ(columnTexts(logs, 0), QStringList({"error/mysql.log", "undated.log"}));
    EXPECT_EQ(columnTexts(logs, 1), QStringList({"2 KB", "2 KB"})) << "decimal units, whole kilobytes";
    EXPECT_EQ(columnTexts(logs, 2)[1], "-");

    EXPECT_EQ(s.detail()->titleLabel()->text(), "orders-db");
    // The identifier under the title stands on one line beside its copy button.
    QLabel* id = s.detail()->idLabel();
    EXPECT_EQ(id->text(), "orders-db");
    // A label that wraps at its present width would need at least two line spacings. Comparing
    // with two instead of exactly one leaves room for margins.
    EXPECT_LT(id->heightForWidth(id->width()), 2 * QFontMetrics(id->font()).lineSpacing()) << id->width() << " px";
    EXPECT_EQ(s.detail()->statusBadge()->labelText(), "Available");
    EXPECT_EQ(test::found(s.detail()->propertyRow("Multi-AZ"), "the row \"Multi-AZ\"")->value(), "Yes");
    // The fixture's list sets none of these three values. A missing storage type still shows its
    // row with "-", whereas a missing creation date hides the whole row.
    EXPECT_EQ(test::found(s.detail()->propertyRow("Storage (GB)"), "the row \"Storage (GB)\"")->value(), "20");
    EXPECT_EQ(test::found(s.detail()->propertyRow("Storage Type"), "the row \"Storage Type\"")->value(), "-");
    // isVisibleTo asks whether the row is hidden within the inspector, whatever the state of the
    // windows around it.
    EXPECT_FALSE(test::found(s.detail()->propertyRow("Created"), "the row \"Created\"")->isVisibleTo(s.detail()));
    // The button copies address and port joined, the same text as in the table's endpoint column.
    s.detail()->copyEndpointButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "orders.rds.amazonaws.com:5432");

    // Clearing the selection empties the log files at once, so no wait is needed before reading
    // them.
    s.vm()->clearSelection();
    EXPECT_TRUE(s.vm()->logFiles().value().empty());
}

// Covers two ways to a new selection: through an empty one and straight from one instance to
// another. Each time the picker is first set to one day, so a return to one hour is a visible
// change in both the request and the picker.
TEST(RDSListView, ThePeriodPickerShowsTheSpanTheCardsLoadAfterANewSelection) {
    RoutedFakeAws aws;
    RDSScreen s(aws);
    // The span of the newest GetMetricStatistics request, in seconds.
    const auto lastSpan = [&]() -> long long {
        const auto sent = aws.requestsOf("GetMetricStatistics");
        // A span of -1 equals none of the expected ones, so a missing request or an unreadable
        // time fails the comparison instead of crashing.
        if (sent.empty()) return -1;
        const auto start = aws::parseAwsTimestamp(sent.back().form("StartTime"));
        const auto end = aws::parseAwsTimestamp(sent.back().form("EndTime"));
        if (!start || !end) return -1;
        return std::chrono::duration_cast<std::chrono::seconds>(*end - *start).count();
    };
    MetricsPanelView* panel = s.view->metricsPanel()->panel();
    // Picks the one-day period and checks that the cards reload with it. An ASSERT inside the
    // lambda leaves the lambda alone; the test itself goes on.
    const auto pickOneDay = [&] {
        // Requests pile up over the whole test, so the reload is recognised by growth. With 3
        // requests sent before, for example, the wait ends at 6.
        const std::size_t before = aws.requestsOf("GetMetricStatistics").size();
        panel->periodPicker()->button(3)->click();  // "1d"
        ASSERT_EQ(panel->period(), MetricsPeriod::oneDay);
        ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("GetMetricStatistics").size() == before + 3; }, kWait));
        EXPECT_EQ(lastSpan(), 86400);
    };

    // First way: one day is picked on "orders-db", the selection is cleared, and "reports" must
    // load 3600 seconds again, not 86400.
    s.select("orders-db");
    pickOneDay();
    s.vm()->clearSelection();
    s.select("reports");
    EXPECT_EQ(lastSpan(), 3600) << "the cards load the last hour";
    EXPECT_EQ(panel->period(), MetricsPeriod::oneHour) << "and the picker says so, after none was selected";

    // Second way: no clearing in between, so the reset has to come from the change of instance
    // itself.
    pickOneDay();
    s.select("orders-db");
    EXPECT_EQ(lastSpan(), 3600);
    EXPECT_EQ(panel->period(), MetricsPeriod::oneHour) << "after another instance too";
}

TEST(RDSListView, ActionsFollowTheStatusAndAskBeforeStopping) {
    RoutedFakeAws aws;
    RDSScreen s(aws);
    // The expected state of the three actions that depend on the status. Snapshot and delete are
    // checked apart, as they stay enabled in all three statuses.
    struct Case {
        QString id;
        bool start, stop, reboot;
    };
    // Available offers stop and reboot, stopped offers start, and "incompatible-parameters" offers
    // none of the three.
    for (const Case& c : {Case{"orders-db", false, true, true}, Case{"reports", true, false, false},
                          Case{"archive", false, false, false}}) {
        s.select(c.id);
        EXPECT_EQ(s.detail()->action("Start")->isEnabled(), c.start) << c.id.toStdString();
        EXPECT_EQ(s.detail()->action("Stop")->isEnabled(), c.stop) << c.id.toStdString();
        EXPECT_EQ(s.detail()->action("Reboot")->isEnabled(), c.reboot) << c.id.toStdString();
        EXPECT_TRUE(s.detail()->action("Create Snapshot")->isEnabled());
        EXPECT_TRUE(s.detail()->action("Delete")->isEnabled());
    }

    s.select("orders-db");
    // The trigger returns with the confirmation still open, which is why the test can fetch the
    // box and answer it from here.
    s.detail()->action("Stop")->trigger();
    QMessageBox* box = s.detail()->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Stop Database?");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to stop orders-db?");
    box->reject();
    EXPECT_TRUE(aws.requestsOf("StopDBInstance").empty()) << "closing the confirmation sends nothing";
    s.detail()->action("Reboot")->trigger();
    box = s.detail()->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->informativeText(), "Are you sure you want to reboot orders-db?");
    // The button is found by its label. If none said "Reboot", nothing would be clicked and the
    // wait for the request would fail.
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == "Reboot") button->click();
    }
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("RebootDBInstance").size() == 1; }, kWait));
    // The request is counted before its outcome has been handled, so the action is given time to
    // finish before the screen is torn down.
    EXPECT_TRUE(s.settled());
}

TEST(RDSListView, DeleteSheetSendsItsChoiceAndClosesWithTheInstance) {
    RoutedFakeAws aws;
    RDSScreen s(aws);
    s.select("orders-db");
    s.detail()->action("Delete")->trigger();
    auto* sheet = qobject_cast<RDSDeleteInstanceSheet*>(s.detail()->openSheet());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Delete DB Instance");
    // The suggested snapshot name is the instance's identifier with a fixed ending.
    EXPECT_EQ(sheet->finalSnapshotField()->text(), "orders-db-final-snapshot");
    // Blanks count as no name, so the sheet cannot be confirmed while a final snapshot is wanted.
    sheet->finalSnapshotField()->setText("  ");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    // Skipping the snapshot hides the field and drops the need for a name, although the field
    // still holds just blanks.
    sheet->skipFinalSnapshotSwitch()->setChecked(true);
    EXPECT_FALSE(sheet->isFinalSnapshotFieldShown());
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    // Back to taking a snapshot, so that the request carries a name. It is typed with blanks
    // around it to show that they are trimmed: " last-one " goes out as "last-one".
    sheet->skipFinalSnapshotSwitch()->setChecked(false);
    sheet->finalSnapshotField()->setText(" last-one ");
    // The sheet is deleted when it succeeds, and the guard turns null at that moment. The raw
    // pointer must not be used after the click below.
    QPointer<RDSDeleteInstanceSheet> guard(sheet);
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }, kWait)) << "a successful deletion closes the sheet";
    const auto sent = aws.requestsOf("DeleteDBInstance");
    ASSERT_EQ(sent.size(), 1u);
    // The whole form is compared, in order, so an extra, missing or moved parameter fails the test
    // as well as a wrong value.
    EXPECT_EQ(test::decodeForm(sent[0].body),
              (std::vector<std::pair<std::string, std::string>>{{"Action", "DeleteDBInstance"},
                                                                {"Version", "2014-10-31"},
                                                                {"DBInstanceIdentifier", "orders-db"},
                                                                {"SkipFinalSnapshot", "false"},
                                                                {"FinalDBSnapshotIdentifier", "last-one"},
                                                                {"DeleteAutomatedBackups", "true"}}));
    // The deleted row leaves the table, and the inspector closes because its instance is gone.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"reports", "archive"}));
    EXPECT_FALSE(s.view->frame()->isInspectorShown());
}

TEST(RDSListView, FailedSnapshotKeepsTheSheetWithItsError) {
    RoutedFakeAws aws;
    RDSScreen s(aws);
    s.select("orders-db");
    // The error must be registered before the sheet is confirmed, as the reply is looked up when
    // the request is made.
    aws.answer("CreateDBSnapshot", 400, test::errorXml("DBSnapshotAlreadyExists", "Snapshot exists"));
    s.detail()->action("Create Snapshot")->trigger();
    auto* sheet = qobject_cast<RDSCreateSnapshotSheet*>(s.detail()->openSheet());
    ASSERT_NE(sheet, nullptr);
    // The sheet opens without a name, and until one is typed it cannot be confirmed.
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    sheet->identifierField()->setText(" nightly ");
    sheet->defaultButton()->click();
    // The error text is an optional that gets its value when the request fails. The sheet stays
    // open in that case, so the raw pointer can still be used afterwards.
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value(); }, kWait));
    EXPECT_EQ(sheet->errorText(), QStringLiteral("Snapshot exists"));
    // Trimming applies to the request alone: the field keeps " nightly " as typed for another try,
    // while "nightly" was sent.
    EXPECT_EQ(sheet->identifierField()->text(), " nightly ");
    EXPECT_EQ(aws.requestsOf("CreateDBSnapshot")[0].form("DBSnapshotIdentifier"), "nightly");
    sheet->reject();
}

TEST(RDSListView, ModifySheetOpensOnTheInstanceAndSendsItsValues) {
    RoutedFakeAws aws;
    RDSScreen s(aws);
    s.select("orders-db");
    s.detail()->modifyButton()->click();
    auto* sheet = qobject_cast<RDSModifyInstanceSheet*>(s.detail()->openSheet());
    ASSERT_NE(sheet, nullptr);
    // The category is derived from the instance's class, db.t3.micro, because the instance itself
    // carries no category.
    EXPECT_EQ(sheet->classPicker()->category(), "burstable");
    EXPECT_EQ(sheet->classPicker()->instanceClass(), "db.t3.micro");
    EXPECT_EQ(sheet->storageField()->text(), "20");
    EXPECT_TRUE(sheet->multiAZSwitch()->isChecked());
    // Trimmed, this is the present size of 20, so the sheet accepts it but leaves the storage out
    // of the request. Class and Multi-AZ are sent even though they are unchanged.
    sheet->storageField()->setText(" 20 ");
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    QPointer<RDSModifyInstanceSheet> guard(sheet);
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }, kWait));
    const auto sent = aws.requestsOf("ModifyDBInstance");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].formParam("AllocatedStorage").has_value());
    EXPECT_EQ(sent[0].form("DBInstanceClass"), "db.t3.micro");
    EXPECT_EQ(sent[0].form("MultiAZ"), "true");
    EXPECT_EQ(sent[0].form("ApplyImmediately"), "false");

    // Parsing alone, without any range: "-5" is a whole number here and is refused later by the
    // sheets. The last entry has twenty digits and exceeds a 64-bit integer, whose limit is about
    // 9.2e18, so it gives no value rather than a wrapped one.
    const std::vector<std::pair<QString, std::optional<qint64>>> storage = {
        {" 100\t", 100}, {"+20", 20}, {"-5", -5}, {"1.5", std::nullopt}, {"", std::nullopt}, {"99999999999999999999", std::nullopt}};
    for (const auto& [text, expected] : storage) EXPECT_EQ(typedStorage(text), expected) << text.toStdString();
}

TEST(RDSListView, RepickingTheEntryShownChangesNothingInTheModifyAndCreateSheets) {
    RoutedFakeAws aws;
    RDSScreen s(aws);
    // Built by hand because the case needs a class that the picker's lists do not contain, which
    // none of the fixture's rows has.
    RDSInstance instance;
    instance.dbInstanceIdentifier = "big";
    instance.engine = "postgres";
    instance.dbInstanceClass = "db.m5.large";
    instance.allocatedStorage = 100;
    auto* modify = new RDSModifyInstanceSheet(instance, s.vm(), s.view.get());
    QPointer<RDSModifyInstanceSheet> guard(modify);
    modify->open();
    QComboBox* category = modify->classPicker()->categoryPicker();
    QComboBox* type = modify->classPicker()->typePicker();
    ASSERT_EQ(category->currentData().toString(), "burstable") << "a class no list holds opens under the default category";
    // What a click on the entry already shown does: activated without a change of index.
    emit category->activated(category->currentIndex());
    emit type->activated(type->currentIndex());
    // The pickers show entries that do not match the instance, so a handler that took each
    // activation for a choice would replace db.m5.large with a listed class. The sheet must
    // compare with the entry shown before it changes anything.
    EXPECT_EQ(modify->classPicker()->instanceClass(), "db.m5.large");
    modify->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }, kWait));
    ASSERT_EQ(aws.requestsOf("ModifyDBInstance").size(), 1u);
    EXPECT_EQ(aws.requestsOf("ModifyDBInstance")[0].form("DBInstanceClass"), "db.m5.large");
    EXPECT_FALSE(aws.requestsOf("ModifyDBInstance")[0].formParam("AllocatedStorage").has_value()) << "unchanged";

    // A real change by key still picks the category's default class.
    s.view->openCreateSheet();
    RDSCreateInstanceSheet* create = s.view->createSheet();
    ASSERT_NE(create, nullptr);
    // The versions arrive after the sheet opens; before that, index 1 does not exist in the
    // picker.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->engineVersions().isLoading(); }, kWait));
    create->versionPicker()->setCurrentIndex(1);
    QComboBox* engine = create->enginePicker();
    // Taken just before the activation, so the comparison below shows that choosing the same
    // engine again does not fetch its versions anew.
    const int engineLoads = static_cast<int>(aws.requestsOf("DescribeDBEngineVersions").size());
    emit engine->activated(engine->currentIndex());
    EXPECT_EQ(create->versionPicker()->currentIndex(), 1) << "the version chosen stays";
    EXPECT_EQ(static_cast<int>(aws.requestsOf("DescribeDBEngineVersions").size()), engineLoads);
    QComboBox* createCategory = create->classPicker()->categoryPicker();
    // A key press on the focused picker changes the index and emits activated as a user would
    // cause it, with no signal sent by hand.
    createCategory->setFocus();
    QTest::keyClick(createCategory, Qt::Key_Down);
    EXPECT_NE(createCategory->currentData().toString(), "burstable");
    // The expected class is looked up in the catalogue for whichever category the key reached, so
    // the test does not depend on the order of the categories.
    EXPECT_EQ(create->classPicker()->instanceClass(),
              QString::fromStdString(std::string(rds::defaultInstanceType(utf8(createCategory->currentData().toString())))));
    create->reject();
}

TEST(RDSListView, StorageOutsideAWSsRangeIsRefusedWithItsReasonInTheModifyAndCreateSheets) {
    RoutedFakeAws aws;
    RDSScreen s(aws);
    // One modify sheet per case: the instance's engine, storage type and present size, the text
    // typed, and what the sheet must make of it.
    struct Case {
        std::string engine, storageType;
        std::int64_t current;
        QString typed;
        bool accepted;
        QString problem;  // empty: none shown
    };
    // Text of the refusal, with the lower and upper bound filled in for each case.
    const QString gp = "Allocated storage must be a whole number from %1 to %2 GiB.";
    // The upper bound depends on engine and storage type: 65536 for postgres on gp2, 16384 for
    // sqlserver-se, 3072 for mysql on standard. The present size can raise the lower bound: an
    // instance of 100 refuses 50 with "from 100 to 65536", though 20 is enough for one of 20. Both
    // ends count as inside, so 65536 passes and 65537 does not.
    const std::vector<Case> cases = {
        {"postgres", "gp2", 20, "-5", false, gp.arg(20).arg(65536)},
        {"postgres", "gp2", 20, "0", false, gp.arg(20).arg(65536)},
        {"postgres", "gp3", 20, "65537", false, gp.arg(20).arg(65536)},
        {"postgres", "gp3", 20, "65536", true, ""},
        {"postgres", "gp2", 20, "abc", false, gp.arg(20).arg(65536)},
        {"postgres", "gp2", 100, "50", false, gp.arg(100).arg(65536)},  // storage never shrinks
        {"postgres", "gp2", 100, "100", true, ""},                        // unchanged
        {"sqlserver-se", "gp2", 20, "20000", false, gp.arg(20).arg(16384)},
        {"mysql", "io1", 100, "150", true, ""},
        {"mysql", "standard", 5, "4000", false, gp.arg(5).arg(3072)},
    };
    for (const Case& c : cases) {
        RDSInstance instance;
        instance.dbInstanceIdentifier = "db";
        instance.engine = c.engine;
        instance.storageType = c.storageType;
        instance.allocatedStorage = c.current;
        // An accepted sheet deletes itself after its request, so the loop needs a pointer that
        // turns null. A refused one is closed by hand at the end of its turn.
        QPointer<RDSModifyInstanceSheet> sheet = new RDSModifyInstanceSheet(instance, s.vm(), s.view.get());
        sheet->storageField()->setText(c.typed);
        const std::string what = c.engine + "/" + c.storageType + " " + c.typed.toStdString();
        EXPECT_EQ(sheet->defaultButton()->isEnabled(), c.accepted) << what;
        // The sheet is not open yet at this point, so plain visibility would be false in every
        // case; isVisibleTo gives the label's own state.
        EXPECT_EQ(sheet->storageProblemLabel()->isVisibleTo(sheet), !c.problem.isEmpty()) << what;
        if (!c.problem.isEmpty()) {
            EXPECT_EQ(sheet->storageProblemLabel()->text(), c.problem) << what;
        }
        // Return presses only an enabled "Modify".
        sheet->open();
        // The key goes to the text field, not to the button, to show that Return cannot get past a
        // refused size.
        QTest::keyClick(sheet->storageField(), Qt::Key_Return);
        if (c.accepted) {
            // Waiting for the sheet to close before the next case keeps the requests in the order
            // of the table, which the comparison after the loop relies on.
            EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }, kWait)) << what;
        } else {
            EXPECT_FALSE(sheet->isRunningOperation()) << what;
            sheet->reject();
        }
    }
    // Only the accepted sizes went out ("65536" and "150"; an unchanged one sends none).
    std::vector<std::string> sentStorage;
    for (const auto& sent : aws.requestsOf("ModifyDBInstance"))
        sentStorage.push_back(sent.formParam("AllocatedStorage").value_or("none"));
    EXPECT_EQ(sentStorage, (std::vector<std::string>{"65536", "none", "150"}));

    // The create sheet's range follows the engine and the storage type.
    s.view->openCreateSheet();
    RDSCreateInstanceSheet* create = s.view->createSheet();
    ASSERT_NE(create, nullptr);
    // The other required fields are filled with valid values first, so from here on the storage
    // alone decides whether the button is enabled.
    create->identifierField()->setText("new-db");
    create->usernameField()->setText("admin");
    create->passwordField()->setText("12345678");
    create->storageField()->setText("20");
    EXPECT_TRUE(create->defaultButton()->isEnabled());
    EXPECT_FALSE(create->storageProblemLabel()->isVisibleTo(create));
    // The typed 20 is not touched. The sheet has to check it again when the storage type changes,
    // because the lower bound moves from 20 to 100.
    create->storageTypePicker()->setCurrentIndex(create->storageTypePicker()->findData("io1"));
    EXPECT_FALSE(create->defaultButton()->isEnabled()) << "io1 starts at 100 GiB";
    EXPECT_EQ(create->storageProblemLabel()->text(), gp.arg(100).arg(65536));
    // 20000 lies between 100 and 65536, so it passes for the present engine. Switching to
    // sqlserver-ee lowers the upper bound to 16384, and the same text is refused.
    create->storageField()->setText("20000");
    EXPECT_TRUE(create->defaultButton()->isEnabled());
    create->enginePicker()->setCurrentIndex(create->enginePicker()->findData("sqlserver-ee"));
    EXPECT_FALSE(create->defaultButton()->isEnabled());
    EXPECT_EQ(create->storageProblemLabel()->text(), gp.arg(100).arg(16384));
    create->storageField()->setText("-5");
    EXPECT_FALSE(create->defaultButton()->isEnabled());
    create->reject();
    EXPECT_TRUE(aws.requestsOf("CreateDBInstance").empty());
}

TEST(RDSListView, CreateSheetValidatesAndLeavesOutEmptyMembers) {
    RoutedFakeAws aws;
    RDSScreen s(aws);
    s.view->openCreateSheet();
    RDSCreateInstanceSheet* sheet = s.view->createSheet();
    ASSERT_NE(sheet, nullptr);
    // Opening the sheet needs three lists, and the pickers and group switches checked below are
    // filled from them, so all three loads must have ended.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->securityGroups().isLoading() && !s.vm()->engineVersions().isLoading() &&
                                       !s.vm()->subnetGroups().isLoading(); }, kWait));
    EXPECT_EQ(sheet->versionPicker()->count(), 2);
    EXPECT_EQ(sheet->versionPicker()->itemText(0), "(Default)");
    EXPECT_EQ(sheet->subnetGroupPicker()->itemText(0), "None");
    // The switch is looked up by the group's id; its label joins the id and the name.
    ASSERT_NE(sheet->securityGroupSwitch("sg-1"), nullptr);
    // The group's box is drawn and heard as the group is named.
    ASSERT_TRUE(waitUntil([&] { return sheet->securityGroupSwitch("sg-1")->isVisible(); }, kWait));
    std::vector<std::string> shown;
    EXPECT_EQ(test::controlsNotAsWritten(sheet, QStringLiteral("sg-1 (web & db)"), &shown), "");
    // Requires that exactly one control was met, so the comparison above is known to have looked
    // at the group's box.
    EXPECT_EQ(shown.size(), 1u);

    struct Case {
        QString identifier, username, password, storage;
        bool valid;
    };
    // Identifier, user name and storage are judged without the blanks around them, the password as
    // typed: eight blanks pass where seven characters fail. A leading plus is accepted in the
    // storage, while zero, negative, fractional and empty values are not.
    const std::vector<Case> cases = {
        {"new-db", "admin", "12345678", "20", true},
        {"new-db", "admin", "1234567", "20", false},
        {"new-db", "admin", "        ", "20", true},   // eight blanks are eight characters
        {"   ", "admin", "12345678", "20", false},
        {"new-db", " \t", "12345678", "20", false},
        {"new-db", "admin", "12345678", " 100 ", true},
        {"new-db", "admin", "12345678", "+20", true},
        {"new-db", "admin", "12345678", "0", false},
        {"new-db", "admin", "12345678", "-5", false},
        {"new-db", "admin", "12345678", "1.5", false},
        {"new-db", "admin", "12345678", "abc", false},
        {"new-db", "admin", "12345678", "", false},
    };
    // Each turn sets all four fields, so no case depends on what the one before it left behind.
    for (const Case& c : cases) {
        sheet->identifierField()->setText(c.identifier);
        sheet->usernameField()->setText(c.username);
        sheet->passwordField()->setText(c.password);
        sheet->storageField()->setText(c.storage);
        EXPECT_EQ(sheet->defaultButton()->isEnabled(), c.valid)
            << c.identifier.toStdString() << "/" << c.username.toStdString() << "/" << c.storage.toStdString();
    }

    // Serverless hides the type picker and sends its class; the memory category picks its first.
    QComboBox* category = sheet->classPicker()->categoryPicker();
    // Setting the index from code does not emit activated in Qt, so the signal is sent by hand to
    // stand for a user's choice.
    category->setCurrentIndex(category->findData("serverless"));
    emit category->activated(category->currentIndex());
    EXPECT_FALSE(sheet->classPicker()->isTypePickerShown());
    EXPECT_EQ(sheet->classPicker()->instanceClass(), "db.serverless");
    category->setCurrentIndex(category->findData("memory"));
    emit category->activated(category->currentIndex());
    EXPECT_EQ(sheet->classPicker()->instanceClass(), "db.r5.large");

    // Moved off the default first; otherwise the reset caused by the new engine could not be seen.
    sheet->versionPicker()->setCurrentIndex(1);
    QComboBox* engine = sheet->enginePicker();
    engine->setCurrentIndex(engine->findData("postgres"));
    emit engine->activated(engine->currentIndex());
    EXPECT_EQ(sheet->versionPicker()->currentIndex(), 0) << "another engine starts at \"(Default)\"";

    // Blanks, a plus sign and an empty database name are put in on purpose: the request must carry
    // "new-db" and "20" and no database name at all.
    sheet->identifierField()->setText("  new-db ");
    sheet->usernameField()->setText("admin");
    sheet->passwordField()->setText("s3cret-pw");
    sheet->storageField()->setText("+20");
    sheet->dbNameField()->setText("   ");
    // The change of engine fetches its versions again, and that load should be over before the
    // sheet is confirmed.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->engineVersions().isLoading(); }, kWait));
    QPointer<RDSCreateInstanceSheet> guard(sheet);
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }, kWait));
    const auto sent = aws.requestsOf("CreateDBInstance");
    ASSERT_EQ(sent.size(), 1u);
    // Compared whole, so the form also proves what is left out: the version at "(Default)", the
    // blank database name, the subnet group at "None" and the security group that was not switched
    // on.
    EXPECT_EQ(test::decodeForm(sent[0].body),
              (std::vector<std::pair<std::string, std::string>>{{"Action", "CreateDBInstance"},
                                                                {"Version", "2014-10-31"},
                                                                {"DBInstanceIdentifier", "new-db"},
                                                                {"Engine", "postgres"},
                                                                {"DBInstanceClass", "db.r5.large"},
                                                                {"AllocatedStorage", "20"},
                                                                {"StorageType", "gp2"},
                                                                {"MasterUsername", "admin"},
                                                                {"MasterUserPassword", "s3cret-pw"},
                                                                {"MultiAZ", "false"},
                                                                {"PubliclyAccessible", "false"}}));
    // The one request is the fixture's first load.
    EXPECT_EQ(aws.requestsOf("DescribeDBInstances").size(), 1u) << "creating reloads nothing";
}

TEST(RDSListView, ALogFileOpensInTheLogSheet) {
    RoutedFakeAws aws;
    RDSScreen s(aws);
    aws.answer("DownloadDBLogFilePortion", 200, test::logPortionXml("first line\nsecond line", false, "m"));
    s.select("orders-db");
    // The logs tab is brought to the front so that the click below reaches a table that is
    // showing.
    s.view->bottomPanel()->setCurrentTab(RDSListView::logsTab);
    ASSERT_TRUE(s.view->logFilesTable()->hasLink(0));
    ASSERT_TRUE(test::clickCellControl(s.view->logFilesTable(), 0, 0));
    RDSLogContentSheet* sheet = s.view->logSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->page() == RDSLogContentSheet::Page::text; }, kWait));
    EXPECT_EQ(sheet->title(), "error/mysql.log");
    EXPECT_EQ(sheet->textView()->toPlainText(), "first line\nsecond line");
    EXPECT_FALSE(sheet->truncationNote()->isVisibleTo(sheet));
    sheet->copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "first line\nsecond line");
    // The button confirms the copy in its own label.
    EXPECT_EQ(sheet->copyButton()->text(), "Copied");

    // The second file is clicked while the sheet is still open. The same sheet takes it over, so
    // the pointer from above stays valid and its page changes from text to empty.
    aws.answer("DownloadDBLogFilePortion", 200, test::logPortionXml("", false, "m"));
    ASSERT_TRUE(test::clickCellControl(s.view->logFilesTable(), 1, 0));
    ASSERT_TRUE(waitUntil([&] { return sheet->page() == RDSLogContentSheet::Page::empty; }, kWait));
    // With no text there is nothing to copy, so the button is hidden rather than disabled.
    EXPECT_FALSE(sheet->copyButton()->isVisibleTo(sheet));
    QPointer<RDSLogContentSheet> guard(sheet);
    // Closing also deletes the sheet, which the guard shows by turning null.
    sheet->closeButton()->click();
    EXPECT_TRUE(waitUntil([&] { return guard.isNull(); }, kWait));
}

TEST(RDSListView, AFailedDownloadIsShownInTheLogSheet) {
    RoutedFakeAws aws;
    RDSScreen s(aws);
    aws.answer("DownloadDBLogFilePortion", 400,
               "<ErrorResponse><Error><Code>DBLogFileNotFoundFault</Code><Message>DBLog File: error/mysql.log, "
               "is not found on the DB instance</Message></Error></ErrorResponse>");
    s.select("orders-db");
    s.view->bottomPanel()->setCurrentTab(RDSListView::logsTab);
    ASSERT_TRUE(test::clickCellControl(s.view->logFilesTable(), 0, 0));
    RDSLogContentSheet* sheet = s.view->logSheet();
    ASSERT_NE(sheet, nullptr);
    // Not a blank sheet: the failure, in the sheet.
    ASSERT_TRUE(waitUntil([&] { return sheet->page() == RDSLogContentSheet::Page::failed; }, kWait));
    // Here the text must really be on screen, so isVisible is used, which also requires that the
    // sheet around it is shown.
    EXPECT_TRUE(sheet->failureText()->isVisible());
    // Looks for a part of the service's message, so any words the sheet puts around it do not
    // matter.
    EXPECT_TRUE(sheet->failureText()->text().contains("is not found on the DB instance"))
        << sheet->failureText()->text().toStdString();
    EXPECT_FALSE(sheet->copyButton()->isVisibleTo(sheet));
    sheet->closeButton()->click();
}

// A slow-query log holds lines of megabytes: the view shows them as lines of a bounded length,
// taken in bounded steps, and "Copy" gives the file as downloaded.
TEST(RDSListView, ALogWithAHugeLineIsShownInBoundedLinesAndCopiedWhole) {
    // Grows in steps of 41 characters until it reaches 1048576, so it ends slightly above one
    // megabyte, at 1048616, without a single line break.
    std::string line;
    while (line.size() < 1024 * 1024) line += "SELECT * FROM orders WHERE id IN (1,2,3);";
    // The short lines on either side show that the text before and after the huge line keeps its
    // place.
    const std::string log = "first line\n" + line + "\nlast line";
    RoutedFakeAws aws;
    RDSScreen s(aws);
    aws.answer("DownloadDBLogFilePortion", 200, test::logPortionXml(log, false, "m"));
    s.select("orders-db");
    s.view->bottomPanel()->setCurrentTab(RDSListView::logsTab);
    ASSERT_TRUE(test::clickCellControl(s.view->logFilesTable(), 0, 0));
    RDSLogContentSheet* sheet = s.view->logSheet();
    ASSERT_NE(sheet, nullptr);
    // The text page appears while pieces are still being added, so the page alone is not enough:
    // the checks below need the complete document.
    ASSERT_TRUE(waitUntil([&] { return sheet->page() == RDSLogContentSheet::Page::text && !sheet->isAppending(); }, 60000));
    const QTextDocument* document = sheet->textView()->document();
    // The log has three lines of its own, so more than 500 blocks means that the long one was
    // split, into pieces of about 2100 characters at most on average.
    EXPECT_GT(document->blockCount(), 500);
    // Fails at the first block that is too long instead of reporting each one.
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) ASSERT_LE(b.text().size(), kDisplayLineLength);
    EXPECT_EQ(document->firstBlock().text(), "first line");
    EXPECT_EQ(document->lastBlock().text(), "last line");
    // The view adds breaks that are not in the file, so breaks are removed from both sides before
    // comparing. What remains must be equal, which shows that no character was lost or doubled at
    // a seam.
    EXPECT_EQ(sheet->textView()->toPlainText().remove('\n'), QString::fromStdString(log).remove('\n'));
    sheet->copyButton()->click();
    // Compared with its breaks this time: the copy must come from the downloaded text, as the
    // view's own text holds the added ones.
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(log)) << "the file as downloaded";
}

TEST(RDSListView, AContextChangeClosesTheOpenSheetsBeforeLoading) {
    RoutedFakeAws aws;
    RDSScreen s(aws);
    s.select("orders-db");
    s.detail()->action("Delete")->trigger();
    // Guarded pointers for both sheets, because the change of account deletes them without any
    // call from the test.
    QPointer<FormSheet> sheet = s.detail()->openSheet();
    ASSERT_FALSE(sheet.isNull());
    // The create sheet belongs to the list view and the delete sheet to the inspector, so both can
    // be open at once and each owner has to close its own.
    s.view->openCreateSheet();
    QPointer<RDSCreateInstanceSheet> create = s.view->createSheet();
    ASSERT_FALSE(create.isNull());

    s.app.select("other");
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull() && create.isNull(); }, kWait));
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }, kWait));
    // The selection belongs to the former account and must not carry over to the new list.
    EXPECT_TRUE(s.vm()->selectedId().isEmpty());
    // Closing through the change of account counts as a cancel: the open delete sheet must not
    // send its request, to either account.
    EXPECT_TRUE(aws.requestsOf("DeleteDBInstance").empty());
}

}  // namespace
}  // namespace pelko

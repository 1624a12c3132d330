// The DB snapshot, parameter group and subnet group screens offscreen, against a fake AWS: texts
// and columns, the snapshot inspector with "Delete DB Snapshot?" and the restore sheet with its
// class rule, the parameters under the selected group and their filter, and the subnet group
// inspector's rows.

#include "Pelko/viewmodels/rds/RDSParameterGroupViewModel.h"
#include "Pelko/viewmodels/rds/RDSSnapshotViewModel.h"
#include "Pelko/viewmodels/rds/RDSSubnetGroupViewModel.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/rds/RDSInstanceClassPicker.h"
#include "Pelko/views/rds/RDSParameterGroupDetailView.h"
#include "Pelko/views/rds/RDSParameterGroupListView.h"
#include "Pelko/views/rds/RDSParameterGroupParametersTable.h"
#include "Pelko/views/rds/RDSRestoreSnapshotSheet.h"
#include "Pelko/views/rds/RDSSnapshotDetailView.h"
#include "Pelko/views/rds/RDSSnapshotListView.h"
#include "Pelko/views/rds/RDSSubnetGroupDetailView.h"
#include "Pelko/views/rds/RDSSubnetGroupListView.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/rds/RDSTestSupport.h"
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
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace pelko {
namespace {

using test::columnTexts;
using test::ParameterSpec;
using test::RoutedFakeAws;
using test::TestApp;
using test::waitUntil;

// Limit for every wait on the fake's answers and on sheets or message boxes closing. Reaching it
// counts as a failure, so it costs no time in a passing run.
constexpr int kWait = 20000;

// Creates the screen through the same factory call for every view type and hands ownership to the
// caller. The fake's answers have to be in place before the call, since the first load runs inside
// it.
template <typename View>
std::unique_ptr<View> openScreen(TestApp& app, NavigationItem item) {
    std::unique_ptr<View> view(dynamic_cast<View*>(makeScreen(item, *app.app)));
    EXPECT_NE(view, nullptr);
    view->resize(1300, 800);
    view->show();
    // Callers get the view with its first load finished, so they can read the table straight away.
    EXPECT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }, kWait));
    return view;
}

// ---------------------------------------------------------------- snapshots

const std::vector<test::DBSnapshotSpec> kSnapshots = {
    {"orders-nightly", "orders-db", "available", "postgres", {{"Name", "nightly"}, {"b", "2"}, {"A", "1"}, {"a", "3"}}},
    {"reports-copy", "reports", "copying", "mysql", {}, false, ""},
    {"fresh", "orders-db", "creating"},
};

// A loaded snapshot screen over kSnapshots for the tests below. The constructor registers the
// answers, then opens the screen. Nothing is selected yet, so each test picks its own snapshot
// through vm().
struct SnapshotScreen {
    explicit SnapshotScreen(RoutedFakeAws& aws) : app(aws) {
        aws.answer("DescribeDBSnapshots", 200, test::dbSnapshotsXml(kSnapshots));
        // These actions succeed unless a test registers another answer for the same action later,
        // as the restore test does to get a refusal.
        for (const char* action : {"DeleteDBSnapshot", "AddTagsToResource", "RemoveTagsFromResource",
                                   "RestoreDBInstanceFromDBSnapshot"})
            aws.answer(action, 200, test::emptyAnswer(action));
        view = openScreen<RDSSnapshotListView>(app, NavigationItem::rdsSnapshots);
    }
    RDSSnapshotViewModel* vm() const { return view->viewModel(); }
    RDSSnapshotDetailView* detail() const { return view->detailView(); }
    // True once no action is running, false on a timeout, so the result has to be checked by the
    // caller.
    bool settled() const { return waitUntil([&] { return !vm()->isPerformingAction(); }, kWait); }

    // Declared before the view because members are destroyed in reverse order: the view goes
    // first, while the app it was built on still exists.
    TestApp app;
    std::unique_ptr<RDSSnapshotListView> view;
};

TEST(RDSSnapshotListView, ShowsItsTextsColumnsAndInspector) {
    RoutedFakeAws aws;
    SnapshotScreen s(aws);
    QTableView* table = s.view->frame()->tableView();
    EXPECT_EQ(s.view->windowTitle(), "DB Snapshots");
    EXPECT_EQ(s.view->frame()->searchField()->placeholderText(), "Search DB snapshots...");
    EXPECT_EQ(s.view->frame()->refreshButton()->toolTip(), "Refresh DB snapshots");
    EXPECT_EQ(test::headerTexts(table),
              QStringList({"Snapshot ID", "DB Instance", "Engine", "Status", "Size (GB)", "Type", "Created"}));
    EXPECT_EQ(columnTexts(table, 0), QStringList({"orders-nightly", "reports-copy", "fresh"})) << "the service's order";
    EXPECT_EQ(columnTexts(table, 3), QStringList({"Available", "Copying", "Creating"}));
    EXPECT_EQ(columnTexts(table, 4), QStringList({"20", "20", "20"}));
    // A snapshot without a creation time keeps its cell in the table and shows a dash there,
    // whereas the inspector below hides the whole row.
    EXPECT_EQ(columnTexts(table, 6)[1], "-");

    // The selection is made in the view model, not by a click in the table. The inspector is
    // expected to be filled when the call returns, so no wait follows.
    s.vm()->setSelectedId("reports-copy");
    EXPECT_TRUE(s.view->frame()->isInspectorShown());
    RDSSnapshotDetailView* d = s.detail();
    EXPECT_EQ(d->titleLabel()->text(), "reports-copy");
    EXPECT_EQ(d->statusBadge()->labelText(), "Copying");
    // The dot's colour depends on the status: gray for a snapshot being copied, orange further
    // down for one being created.
    EXPECT_EQ(d->statusBadge()->dotColor(), systemColor(SystemColor::gray));
    EXPECT_EQ(test::found(d->propertyRow("Status"), "the row \"Status\"")->value(), "Copying");
    EXPECT_EQ(test::found(d->propertyRow("Availability Zone"), "the row \"Availability Zone\"")->value(), "-");
    EXPECT_EQ(test::found(d->propertyRow("Encrypted"), "the row \"Encrypted\"")->value(), "No");
    EXPECT_EQ(test::found(d->propertyRow("Storage (GB)"), "the row \"Storage (GB)\"")->value(), "20");
    // isVisibleTo asks whether the row would show if the inspector did, so the result does not
    // depend on the state of the widgets around the inspector.
    EXPECT_FALSE(test::found(d->propertyRow("Created"), "the row \"Created\"")->isVisibleTo(d))
        << "no creation time, no row";
    EXPECT_EQ(d->copyIdentifierButton()->toolTip(), "Copy Snapshot ID");
    d->copyIdentifierButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "reports-copy");

    s.vm()->setSelectedId("fresh");
    // The same inspector object is filled again for the new selection, so the pointer taken
    // earlier stays in use. The row hidden for the previous snapshot has to come back, as checked
    // below.
    EXPECT_EQ(d->statusBadge()->dotColor(), systemColor(SystemColor::orange));
    EXPECT_TRUE(d->restoreButton()->isEnabled()) << "AWS decides whether a snapshot being created can be used";
    EXPECT_TRUE(d->deleteButton()->isEnabled());
    EXPECT_TRUE(test::found(d->propertyRow("Created"), "the row \"Created\"")->isVisibleTo(d));

    // Matches the status "available" of the first snapshot; "copying" and "creating" do not
    // contain the text. This makes the status part of the search, with case ignored.
    s.view->frame()->searchField()->setText("AVAIL");
    EXPECT_EQ(columnTexts(table, 0), QStringList({"orders-nightly"}));
    s.view->frame()->searchField()->setText("nothing like it");
    // A search without hits has a page of its own. The placeholder checked at the end belongs to
    // the other case, a region that has no snapshots at all.
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::noResults);
    s.view->frame()->searchField()->setText("");
    // Replaces the earlier answer. The screen sees the empty list only after the refresh, and the
    // search was cleared first so that the filter cannot be the reason for the empty table.
    aws.answer("DescribeDBSnapshots", 200, test::dbSnapshotsXml({}));
    s.view->frame()->refreshAction()->trigger();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }, kWait));
    EXPECT_EQ(s.view->frame()->placeholderView()->title(), "No DB Snapshots");
    EXPECT_EQ(s.view->frame()->placeholderView()->description(), "No DB snapshots found in this region.");
}

TEST(RDSSnapshotListView, DeleteAsksFirstAndKeepsTheSnapshotListed) {
    RoutedFakeAws aws;
    SnapshotScreen s(aws);
    s.vm()->setSelectedId("orders-nightly");
    s.detail()->deleteButton()->click();
    QMessageBox* box = s.detail()->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Delete DB Snapshot?");
    EXPECT_EQ(box->informativeText(),
              "Are you sure you want to delete snapshot orders-nightly? This action cannot be undone.");
    // reject() closes the box as Escape would, without choosing Delete.
    box->reject();
    EXPECT_TRUE(aws.requestsOf("DeleteDBSnapshot").empty()) << "closing the confirmation sends nothing";

    s.detail()->deleteButton()->click();
    // The confirmation is fetched anew, since the box rejected above belongs to the earlier click.
    test::clickMessageBoxButton(s.detail()->confirmation(), "Delete");
    // Waits for the request to be recorded. settled() then waits for its answer to be handled, so
    // the list and the selection are read after the whole action.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DeleteDBSnapshot").size() == 1; }, kWait));
    EXPECT_TRUE(s.settled());
    EXPECT_EQ(aws.requestsOf("DeleteDBSnapshot")[0].form("DBSnapshotIdentifier"), "orders-nightly");
    EXPECT_EQ(columnTexts(s.view->frame()->tableView(), 0).size(), 3) << "listed until the next load";
    // The selection survives the deletion too, which lets the same inspector open the next
    // confirmation.
    EXPECT_EQ(s.vm()->selectedId(), "orders-nightly");

    // A confirmation answered after the account changed sends nothing.
    s.detail()->deleteButton()->click();
    // A QPointer, because the box is expected to be destroyed during the wait and a plain pointer
    // would then dangle.
    QPointer<QMessageBox> late = s.detail()->confirmation();
    s.app.select("other");
    EXPECT_TRUE(waitUntil([&] { return late.isNull(); }, kWait)) << "the change of account closes it";
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }, kWait));
    // Still the single request from the confirmed deletion above.
    EXPECT_EQ(aws.requestsOf("DeleteDBSnapshot").size(), 1u);
}

TEST(RDSSnapshotListView, RestoreSheetProposesAnIdentifierAndFollowsTheCategory) {
    RoutedFakeAws aws;
    SnapshotScreen s(aws);
    s.vm()->setSelectedId("fresh");
    s.detail()->restoreButton()->click();
    RDSRestoreSnapshotSheet* sheet = s.detail()->restoreSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Restore from Snapshot");
    EXPECT_EQ(sheet->snapshotLabel()->text(), "fresh");
    // The label joins the engine and its version with a space.
    EXPECT_EQ(sheet->engineLabel()->text(), "postgres 16.3");
    // The proposal adds "-restored" to the name of the source instance, orders-db, not to the
    // snapshot's name, fresh.
    EXPECT_EQ(sheet->identifierField()->text(), "orders-db-restored");
    EXPECT_EQ(sheet->identifierField()->toolTip(), "A unique identifier for the restored DB instance.");
    EXPECT_EQ(sheet->classPicker()->category(), "burstable");
    EXPECT_EQ(sheet->classPicker()->instanceClass(), "db.t3.micro");
    EXPECT_FALSE(sheet->multiAZSwitch()->isChecked());
    EXPECT_FALSE(sheet->publiclyAccessibleSwitch()->isChecked());

    QComboBox* category = sheet->classPicker()->categoryPicker();
    // Does both halves of a user's choice: setCurrentIndex moves the selection, but activated has
    // to be emitted by hand. The combo box belongs to the sheet now open, so pick can be used only
    // until that sheet closes.
    const auto pick = [&](const QString& id) {
        category->setCurrentIndex(category->findData(id));
        emit category->activated(category->currentIndex());
    };
    pick("memory");
    // Changing the category also replaces the class: db.t3.micro is not a memory class, so
    // db.r5.large takes its place.
    EXPECT_EQ(sheet->classPicker()->instanceClass(), "db.r5.large");
    pick("serverless");
    // Serverless leaves no size to choose, so the type picker disappears and the class is fixed to
    // db.serverless.
    EXPECT_FALSE(sheet->classPicker()->isTypePickerShown());
    EXPECT_EQ(sheet->classPicker()->instanceClass(), "db.serverless");

    // An identifier made of blanks and a tab counts as empty.
    sheet->identifierField()->setText(" \t ");
    EXPECT_FALSE(sheet->defaultButton()->isEnabled());
    // Return in the field must not get round the disabled button. The request with index 0 is
    // checked below to carry orders-copy, which also rules out one sent late from here.
    QTest::keyClick(sheet->identifierField(), Qt::Key_Return);
    EXPECT_TRUE(aws.requestsOf("RestoreDBInstanceFromDBSnapshot").empty());
    // The blanks around the name are there to be trimmed: the request below carries "orders-copy".
    sheet->identifierField()->setText("  orders-copy ");
    QPointer<RDSRestoreSnapshotSheet> guard(sheet);
    sheet->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }, kWait)) << "a successful restore closes the sheet";
    // Compares the whole decoded form in order, so an added, missing or moved parameter fails the
    // test. The class is the one left by the last pick, and both untouched switches are sent as
    // "false".
    EXPECT_EQ(test::decodeForm(aws.requestsOf("RestoreDBInstanceFromDBSnapshot")[0].body),
              (std::vector<std::pair<std::string, std::string>>{{"Action", "RestoreDBInstanceFromDBSnapshot"},
                                                                {"Version", "2014-10-31"},
                                                                {"DBSnapshotIdentifier", "fresh"},
                                                                {"DBInstanceIdentifier", "orders-copy"},
                                                                {"DBInstanceClass", "db.serverless"},
                                                                {"MultiAZ", "false"},
                                                                {"PubliclyAccessible", "false"}}));

    // Opened again: the proposal anew, whatever the last opening held. A refused restore keeps the
    // sheet open with AWS's message.
    s.detail()->restoreButton()->click();
    // The first sheet is gone, so the pointer is fetched again. category and pick still refer to
    // the old sheet and are not used from here on.
    sheet = s.detail()->restoreSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->classPicker()->category(), "burstable");
    // The last opening ended on serverless with the type picker hidden, so this shows that the
    // hidden state is not carried over.
    EXPECT_TRUE(sheet->classPicker()->isTypePickerShown());
    EXPECT_EQ(sheet->identifierField()->text(), "orders-db-restored");
    aws.answer("RestoreDBInstanceFromDBSnapshot", 400,
               test::errorXml("DBInstanceAlreadyExists", "DB instance already exists"));
    sheet->multiAZSwitch()->setChecked(true);
    sheet->defaultButton()->click();
    // The error text is an empty optional until the refusal arrives. The plain pointer can be used
    // in the wait because a refused restore does not close the sheet.
    ASSERT_TRUE(waitUntil([&] { return sheet->errorText().has_value(); }, kWait));
    // Only the message is shown; the code DBInstanceAlreadyExists is left out.
    EXPECT_EQ(sheet->errorText(), QStringLiteral("DB instance already exists"));
    // Enabled again after the refusal, so the user can correct the entries and try once more.
    EXPECT_TRUE(sheet->defaultButton()->isEnabled());
    // Index 1 is the refused request; index 0 is the successful one from the first opening. The
    // class is the default again, not the serverless one chosen there.
    EXPECT_EQ(aws.requestsOf("RestoreDBInstanceFromDBSnapshot")[1].form("MultiAZ"), "true");
    EXPECT_EQ(aws.requestsOf("RestoreDBInstanceFromDBSnapshot")[1].form("DBInstanceClass"), "db.t3.micro");

    // A change of account closes it before the new load.
    QPointer<RDSRestoreSnapshotSheet> open(sheet);
    s.app.select("other");
    EXPECT_TRUE(waitUntil([&] { return open.isNull(); }, kWait));
    // Lets the load for the newly selected account finish before the screen and the fake go out of
    // scope.
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading(); }, kWait));
}

// ---------------------------------------------------------------- parameter groups

TEST(RDSParameterGroupListView, SelectingAGroupShowsItsParametersAndTheFilterNarrowsThem) {
    RoutedFakeAws aws;
    // The group "custom" comes without a description or an ARN, which the inspector later has to
    // show as dashes.
    aws.answer("DescribeDBParameterGroups", 200,
               test::parameterGroupsXml({{"default.mysql8.0", "mysql8.0", "Default parameter group for mysql8.0",
                                          "arn:aws:rds:eu-west-1:123456789012:pg:default.mysql8.0"},
                                         {"custom", "postgres16", ""}}));
    // The answer depends on the group asked for. The default group's parameters cover a set value,
    // two without a value and one whose value is two blanks. "buffer of each" puts the filter word
    // on max_connections outside its name, to show that only names are filtered.
    aws.route("DescribeDBParameters", [](const test::RecordedRequest& request) {
        if (request.form("DBParameterGroupName") == "custom")
            return aws::HttpResponse{200, {}, test::parametersXml({{"work_mem", "64MB", "", "user"}})};
        return aws::HttpResponse{200, {}, test::parametersXml({{"autocommit", "1"},
                                                               {"innodb_buffer_pool_size", ""},
                                                               {"key_buffer_size", "  "},
                                                               {"max_connections", "", "buffer of each"}})};
    });
    TestApp app(aws);
    auto view = openScreen<RDSParameterGroupListView>(app, NavigationItem::rdsParameterGroups);
    QTableView* table = view->frame()->tableView();
    EXPECT_EQ(view->windowTitle(), "DB Parameter Groups");
    EXPECT_EQ(view->frame()->searchField()->placeholderText(), "Search parameter groups...");
    EXPECT_EQ(test::headerTexts(table), QStringList({"Group Name", "Family", "Description"}));
    // The parameters panel stays hidden until a group is selected.
    EXPECT_FALSE(view->frame()->isBottomPanelShown());

    view->viewModel()->setSelectedId("default.mysql8.0");
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoadingParameters(); }, kWait));
    EXPECT_TRUE(view->frame()->isBottomPanelShown());
    EXPECT_TRUE(view->frame()->isInspectorShown());
    EXPECT_EQ(view->bottomPanel()->tabText(0), "Parameters (4)");
    RDSParameterGroupParametersTable* parameters = view->parametersTable();
    EXPECT_EQ(test::headerTexts(parameters), QStringList({"Parameter Name", "Value", "Source"}));
    // Only an empty value is replaced by "(default)". Two blanks are a value and are shown as they
    // are, neither trimmed nor taken for empty.
    EXPECT_EQ(columnTexts(parameters, 1), QStringList({"1", "(default)", "  ", "(default)"}));
    // Row 1 is innodb_buffer_pool_size, which has no value, and row 2 is key_buffer_size with its
    // blanks. Column 1 is the value.
    const QModelIndex defaulted = parameters->model()->index(1, 1);
    const QModelIndex blanks = parameters->model()->index(2, 1);
    EXPECT_NE(parameters->model()->data(defaulted, Qt::ForegroundRole), parameters->model()->data(blanks, Qt::ForegroundRole))
        << "(default) in the secondary colour, a value of blanks in the primary one";

    QLineEdit* filter = view->parameterFilterField();
    EXPECT_EQ(filter->placeholderText(), "Filter parameters...");
    // keyClicks sends real key events, so textEdited is emitted by the field itself and needs no
    // help here.
    QTest::keyClicks(filter, "BUFFER");
    EXPECT_EQ(columnTexts(parameters, 0), QStringList({"innodb_buffer_pool_size", "key_buffer_size"}));
    // The tab counts the rows left by the filter, 2 of the 4 loaded.
    EXPECT_EQ(view->bottomPanel()->tabText(0), "Parameters (2)");

    RDSParameterGroupDetailView* detail = view->detailView();
    EXPECT_EQ(detail->titleLabel()->text(), "default.mysql8.0");
    EXPECT_EQ(test::found(detail->propertyRow("Family"), "the row \"Family\"")->value(), "mysql8.0");
    EXPECT_EQ(detail->copyNameButton()->toolTip(), "Copy group name");

    // Another group: the filter stays and applies to its parameters.
    view->viewModel()->setSelectedId("custom");
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoadingParameters(); }, kWait));
    EXPECT_EQ(test::found(detail->propertyRow("Description"), "the row \"Description\"")->value(), "-");
    EXPECT_EQ(test::found(detail->propertyRow("ARN"), "the row \"ARN\"")->value(), "-");
    EXPECT_EQ(filter->text(), "BUFFER");
    // The one parameter of this group, work_mem, does not match the kept filter, so the count is 0
    // although the read succeeded.
    EXPECT_EQ(view->bottomPanel()->tabText(0), "Parameters (0)");
    EXPECT_EQ(view->bottomPanel()->stack(0)->page(), ContentStack::Page::empty);
    // clear() changes the text from code and emits no textEdited, so the signal follows by hand,
    // as the table would otherwise stay filtered.
    filter->clear();
    emit filter->textEdited(QString());
    EXPECT_EQ(columnTexts(parameters, 0), QStringList({"work_mem"}));
    EXPECT_EQ(columnTexts(parameters, 2), QStringList({"user"}));

    // A refresh of the groups reads no parameters again.
    view->frame()->refreshAction()->trigger();
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }, kWait));
    // One read for each of the two selections. Neither the filtering nor the refresh added
    // another.
    EXPECT_EQ(aws.requestsOf("DescribeDBParameters").size(), 2u);
    EXPECT_EQ(columnTexts(parameters, 0), QStringList({"work_mem"}));

    // A change of region drops the chosen group and its parameters.
    app.app->setSelectedRegion(*AWSRegion::fromRawValue("us-east-1"));
    // The new region's groups have to be loaded before the checks, so that they also show that the
    // load selects nothing again.
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }, kWait));
    EXPECT_TRUE(view->viewModel()->selectedId().isEmpty());
    EXPECT_TRUE(view->viewModel()->parameters().value().empty());
    EXPECT_FALSE(view->frame()->isBottomPanelShown());
}

TEST(RDSParameterGroupListView, ADefaultGroupsHundredsOfParametersAreAllReadAndFilteredAsTyped) {
    RoutedFakeAws aws;
    aws.answer("DescribeDBParameterGroups", 200,
               test::parameterGroupsXml({{"default.mysql8.0", "mysql8.0", "Default parameter group for mysql8.0"}}));
    // 450 parameters, 100 a page as AWS sends them; every tenth one is a buffer size.
    aws.route("DescribeDBParameters", [](const test::RecordedRequest& request) {
        // The first request carries no marker and gets page 0. After that the marker is the page
        // number the fake handed out with the page before.
        const std::string marker = request.form("Marker");
        const int page = marker.empty() ? 0 : std::stoi(marker);
        std::vector<ParameterSpec> parameters;
        // The upper bound cuts the last page short: page 4 runs from 400 to min(450, 500) = 450
        // and holds 50 parameters.
        for (int i = page * 100; i < std::min(450, page * 100 + 100); ++i)
            parameters.push_back({(i % 10 == 0 ? "buffer_size_" : "param_") + std::to_string(i)});
        // Pages 0 to 3 name the next page, "1" to "4". Page 4 returns an empty marker, which ends
        // the reading.
        return aws::HttpResponse{200, {}, test::parametersXml(parameters, page < 4 ? std::to_string(page + 1) : "")};
    });
    TestApp app(aws);
    auto view = openScreen<RDSParameterGroupListView>(app, NavigationItem::rdsParameterGroups);
    view->viewModel()->setSelectedId("default.mysql8.0");
    // The loading flag has to stay up over all the pages; if it dropped after the first, the
    // counts below would be too low.
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoadingParameters(); }, kWait));
    // 450 parameters at 100 a page make four full pages and a half one, so five requests.
    EXPECT_EQ(aws.requestsOf("DescribeDBParameters").size(), 5u);
    EXPECT_EQ(view->bottomPanel()->tabText(0), "Parameters (450)");

    // Each key narrows the rows at once.
    const std::vector<std::pair<QString, QString>> typed = {
        {"b", "Parameters (45)"}, {"bu", "Parameters (45)"}, {"buffer_size_44", "Parameters (1)"}};
    // Of the numbers 0 to 449, 45 are multiples of ten and named buffer_size_; "param_" contains
    // no "b", so one letter already leaves just those. "buffer_size_44" matches only
    // buffer_size_440, as number 44 itself is param_44.
    QLineEdit* filter = view->parameterFilterField();
    QString text;
    for (const auto& [keys, count] : typed) {
        // Types only what is new: "b", then "u", then "ffer_size_44". Each entry of the list
        // therefore has to begin with the one before it.
        QTest::keyClicks(filter, keys.mid(text.size()));
        text = keys;
        // Read without a wait, so the filter has to finish within the key event.
        EXPECT_EQ(view->bottomPanel()->tabText(0), count) << keys.toStdString();
    }
    EXPECT_EQ(columnTexts(view->parametersTable(), 0), QStringList({"buffer_size_440"}));
}

// ---------------------------------------------------------------- subnet groups

TEST(RDSSubnetGroupListView, ShowsItsColumnsAndTheInspectorRows) {
    RoutedFakeAws aws;
    // Two opposite cases: "main" has three subnets, two network types, a description and an ARN,
    // while "empty" has none of these.
    aws.answer("DescribeDBSubnetGroups", 200,
               test::subnetGroupsXml({{"main", "vpc-1", "Main subnets", {"subnet-a", "subnet-b", "subnet-c"},
                                       {"IPV4", "DUAL"}, "arn:aws:rds:eu-west-1:123456789012:subgrp:main"},
                                      {"empty", "vpc-2", ""}}));
    TestApp app(aws);
    auto view = openScreen<RDSSubnetGroupListView>(app, NavigationItem::rdsSubnetGroups);
    QTableView* table = view->frame()->tableView();
    EXPECT_EQ(view->windowTitle(), "DB Subnet Groups");
    EXPECT_EQ(view->frame()->searchField()->placeholderText(), "Search DB subnet groups...");
    EXPECT_EQ(view->frame()->refreshButton()->toolTip(), "Refresh DB subnet groups");
    EXPECT_EQ(test::headerTexts(table), QStringList({"Name", "VPC", "Status", "Subnets", "Description"}));
    // The column shows the number of subnets, not their names, and a group without any shows 0.
    EXPECT_EQ(columnTexts(table, 3), QStringList({"3", "0"}));
    // A missing description leaves the table cell blank, whereas the inspector shows a dash for
    // the same group further down.
    EXPECT_EQ(columnTexts(table, 4), QStringList({"Main subnets", ""}));

    view->viewModel()->setSelectedId("main");
    RDSSubnetGroupDetailView* detail = view->detailView();
    EXPECT_EQ(detail->titleLabel()->text(), "main");
    EXPECT_EQ(test::found(detail->propertyRow("VPC ID"), "the row \"VPC ID\"")->value(), "vpc-1");
    EXPECT_EQ(test::found(detail->propertyRow("Status"), "the row \"Status\"")->value(), "Complete");
    // Several network types are joined with a comma and a space, in the order received.
    EXPECT_EQ(test::found(detail->propertyRow("Network Types"), "the row \"Network Types\"")->value(), "IPV4, DUAL");
    EXPECT_EQ(test::found(detail->propertyRow("ARN"), "the row \"ARN\"")->value(),
              "arn:aws:rds:eu-west-1:123456789012:subgrp:main");
    EXPECT_EQ(detail->subnetCountLabel()->text(), "3");
    // Each text is made of the subnet's ID, its zone and its status, separated by blanks.
    EXPECT_EQ(detail->subnetTexts(), QStringList({"subnet-a eu-west-1a Active", "subnet-b eu-west-1b Active",
                                                  "subnet-c eu-west-1c Active"}));
    detail->copyNameButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "main");

    // Selecting the second group has to overwrite every row filled for "main"; a row left alone
    // would still show the old value.
    view->viewModel()->setSelectedId("empty");
    EXPECT_EQ(test::found(detail->propertyRow("Description"), "the row \"Description\"")->value(), "-");
    EXPECT_EQ(test::found(detail->propertyRow("Network Types"), "the row \"Network Types\"")->value(), "-");
    EXPECT_EQ(test::found(detail->propertyRow("ARN"), "the row \"ARN\"")->value(), "-");
    EXPECT_EQ(detail->subnetCountLabel()->text(), "0");
    // Without subnets the list holds one placeholder text, so its size is 1 while the count label
    // says 0. The number of subnets cannot be taken from the size of this list.
    EXPECT_EQ(detail->subnetTexts(), QStringList({"No subnets"}));

    // subnet-a does belong to "main", so the empty result shows that the search leaves subnet IDs
    // out.
    view->frame()->searchField()->setText("subnet-a");
    EXPECT_EQ(view->frame()->currentPage(), ListScreenFrame::Page::noResults) << "subnets are not searched";
}

}  // namespace
}  // namespace pelko

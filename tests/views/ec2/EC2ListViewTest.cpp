/*
 * Runs the instance list screen against a fake EC2 and checks what the user would see: rows,
 * filters, selection, batch actions, export, toasts and the clipboard. Each test starts from the
 * same three instances, may change the fake world or leave a navigation request, and then calls
 * open(), which builds the view on the shared application state and returns after its first load.
 * From there tests act through widgets or directly on the view model, and read the result back
 * from the table model, the widgets or the recorded requests. Changes to the fake world show up
 * only after a further load.
 */
#include "Pelko/views/ec2/EC2ListView.h"

#include "Pelko/models/AWSRegion.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/ec2/EC2InstanceExport.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/TableModel.h"
#include "viewmodels/ec2/EC2FakeWorld.h"
#include "support/ui/ScreenTestSupport.h"
#include "views/frame/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <set>

namespace pelko {
namespace {

using test::FakeEC2Environment;
using test::FakeInstance;
using test::waitUntil;

class EC2ListViewTest : public ::testing::Test {
protected:
    // Many expected values below follow from these three instances: i-1 is running in vpc-a, i-2
    // is stopped in vpc-b, and i-3 is terminated with neither a name nor a VPC.
    void SetUp() override {
        FakeInstance web{"i-1", "web", "running"};
        web.vpcId = "vpc-a";
        web.groups = {{"sg-1", "web"}};
        web.publicIP = "54.0.0.1";
        web.privateIP = "10.0.0.1";
        FakeInstance db{"i-2", "db", "stopped"};
        db.vpcId = "vpc-b";
        FakeInstance gone{"i-3", "", "terminated"};
        env.ec2.setInstances({web, db, gone});

        AppViewModel::Dependencies deps;
        // The preferences go to a file in the test's own temporary directory, so settings saved by
        // one test reach neither another test nor the user's real settings.
        deps.preferences = std::make_shared<QSettings>(dir.filePath("preferences.ini"), QSettings::IniFormat);
        deps.homeDir = env.home.path();
        deps.openURL = [](const QUrl&) {};
        app = std::make_unique<AppViewModel>(deps);
        app->setSelectedRegion(AWSRegion::usEast1);
        selectProfile("test");
    }
    // The view was built on a reference to the application state, so it goes first; the drain then
    // lets work still under way finish while the fake environment exists.
    void TearDown() override {
        view.reset();
        test::drainAsync();
    }

    // The loop does nothing when the name is unknown. The assertion afterwards turns that into a
    // failure here instead of a puzzling one later.
    void selectProfile(const std::string& name) {
        for (const AWSProfile& p : app->profiles())
            if (p.name == name) app->setSelectedProfile(p);
        ASSERT_TRUE(app->selectedProfile() && app->selectedProfile()->name == name) << "profile " << name;
    }
    // Region, profile, fake instances and a pending navigation must be set before this call if the
    // first load is to see them. The view is really shown, since isVisible() is false for children
    // of a hidden window.
    void open() {
        view = std::make_unique<EC2ListView>(*app);
        view->resize(1200, 800);
        view->show();
        ASSERT_TRUE(waitUntil([&] { return view->hasAppeared(); })) << "the first load did not finish";
        test::drainAsync();
    }
    // The ids from top to bottom as the table model has them now, after sorting and filtering.
    QStringList rows() const {
        QStringList ids;
        auto* model = view->tableModel();
        for (int r = 0; r < model->rowCount(); ++r) ids << model->idAtRow(r);
        return ids;
    }
    // Replaces the selection row by row, so the view sees a selection change for each id. The row
    // is looked up by id each time, which keeps the helper right under any sort order.
    void selectRows(const QStringList& ids) {
        QTableView* table = view->frame()->tableView();
        table->clearSelection();
        for (const QString& id : ids) {
            const int row = view->tableModel()->rowOfId(id);
            ASSERT_GE(row, 0) << id.toStdString();
            table->selectionModel()->select(view->tableModel()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Compares the whole text and returns null when no button matches, so check the result before
    // using it where the text itself is under test.
    QPushButton* button(QMessageBox* box, const QString& text) {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == text) return qobject_cast<QPushButton*>(b);
        return nullptr;
    }

    // Members are destroyed from the bottom up: the view before the application state, and both
    // before the directory and the fake environment they work on.
    FakeEC2Environment env;
    QTemporaryDir dir;
    std::unique_ptr<AppViewModel> app;
    std::unique_ptr<EC2ListView> view;
};

TEST_F(EC2ListViewTest, FreshScreenShowsTheLoadedRowsInServiceOrder) {
    open();
    EXPECT_EQ(view->windowTitle(), "EC2 Instances");
    EXPECT_EQ(rows(), (QStringList{"i-1", "i-2", "i-3"})) << "the loaded order, not sorted by name";
    QHeaderView* header = view->frame()->tableView()->horizontalHeader();
    // The header already points at the Name column, ascending, although the rows are not sorted by
    // it: by name, i-3 with its empty name would come first, then i-2 (db), then i-1 (web).
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_FALSE(view->frame()->inspectorToggle()->isEnabled()) << "nothing selected";
    EXPECT_FALSE(view->batchBar()->isVisible());
    // isVisibleTo() asks whether the widget would be visible if the view were, so it checks the
    // widget's own hidden flag and not the state of the window.
    EXPECT_FALSE(view->filterBar()->isVisibleTo(view.get()));
    EXPECT_FALSE(view->autoRefreshIndicator()->isVisibleTo(view.get())) << "nothing is changing state";
    EXPECT_TRUE(view->exportButton()->isEnabled());
    EXPECT_EQ(view->exportButton()->accessibleName(), "Export instances");

    auto* model = view->tableModel();
    EXPECT_EQ(model->data(model->index(2, 0)).toString(), "-") << "an empty name shows -";
    EXPECT_EQ(model->data(model->index(1, 4)).toString(), "-") << "no public IP shows -";
    EXPECT_EQ(model->data(model->index(0, 3)).toString(), "Running");

    // The user's sort order holds across refreshes.
    header->setSortIndicator(1, Qt::DescendingOrder);
    // Setting the indicator is enough to sort the rows; column 1 is the instance ID.
    EXPECT_EQ(rows(), (QStringList{"i-3", "i-2", "i-1"}));
    view->reload();
    // This wait relies on reload() having marked the view model as loading before it returns;
    // otherwise the condition would hold at once and the old rows would be compared.
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    EXPECT_EQ(rows(), (QStringList{"i-3", "i-2", "i-1"}));
}

TEST_F(EC2ListViewTest, SelectionDecidesInspectorBottomPanelAndBatchBar) {
    open();
    selectRows({"i-1"});
    EXPECT_EQ(view->viewModel()->selectedIds(), QStringList{"i-1"});
    EXPECT_TRUE(view->frame()->inspectorToggle()->isEnabled());
    EXPECT_TRUE(view->frame()->isInspectorShown());
    EXPECT_TRUE(view->frame()->isBottomPanelShown());
    EXPECT_FALSE(view->batchBar()->isVisible());

    // From one row to two, the single-instance panels give way to the batch bar.
    selectRows({"i-1", "i-2"});
    EXPECT_TRUE(view->batchBar()->isVisible());
    EXPECT_EQ(view->batchLabel()->text(), "2 instances selected");
    EXPECT_FALSE(view->frame()->isInspectorShown()) << "a multi-selection hides the inspector";
    EXPECT_FALSE(view->frame()->isBottomPanelShown());
    EXPECT_FALSE(view->frame()->inspectorToggle()->isEnabled());

    struct Case {
        QStringList ids;
        bool start, stop, terminate;
    };
    // A button is enabled when at least one selected instance allows its action. For i-1 (running)
    // with i-3 (terminated), nothing can be started, but i-1 can be stopped and terminated, which
    // gives false, true, true.
    const Case cases[] = {
        {{"i-1", "i-2"}, true, true, true},      // running and stopped
        {{"i-3", "i-3x"}, false, false, false},  // terminated, and an id that is not loaded
        {{"i-1", "i-3"}, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids.join(",").toStdString());
        // The ids are set on the view model because i-3x has no row that could be selected in the
        // table.
        view->viewModel()->setSelectedIds(c.ids);
        EXPECT_EQ(view->startSelectedButton()->isEnabled(), c.start);
        EXPECT_EQ(view->stopSelectedButton()->isEnabled(), c.stop);
        EXPECT_EQ(view->terminateSelectedButton()->isEnabled(), c.terminate);
    }
    // None of the loaded instances is shutting down or in an unknown state, so the rule is asked
    // directly. An instance already on its way out does not count, while one in an unknown state
    // does.
    EC2Instance shuttingDown;
    shuttingDown.state = EC2InstanceState::shuttingDown;
    EC2Instance terminated;
    terminated.state = EC2InstanceState::terminated;
    EC2Instance unknown;
    unknown.state = EC2InstanceState::unknown;
    EXPECT_FALSE(EC2ListView::canTerminateSelected({shuttingDown, terminated}));
    EXPECT_TRUE(EC2ListView::canTerminateSelected({unknown}));
}

TEST_F(EC2ListViewTest, BatchStopAsksFirstThenSendsOneRequestAndStartsPolling) {
    open();
    selectRows({"i-1", "i-2"});
    view->stopSelectedButton()->click();
    QMessageBox* box = view->batchConfirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), "Stop 2 Instances?");
    EXPECT_EQ(box->informativeText().toStdString(), "Are you sure you want to stop 2 selected instances?");
    QPushButton* stop = button(box, "Stop 2 Instances");
    ASSERT_NE(stop, nullptr) << "the confirmation's button";

    // Cancelling sends nothing.
    box->reject();
    // Draining first gives a request sent by mistake the time to be recorded; without it the check
    // could pass too early.
    test::drainAsync();
    EXPECT_TRUE(env.requestsOf("StopInstances").empty());

    // Cancelling kept the selection, so the same button asks again. The pointer is fetched anew,
    // as the earlier box has been closed.
    view->stopSelectedButton()->click();
    box = view->batchConfirmation();
    ASSERT_NE(box, nullptr);
    button(box, "Stop 2 Instances")->click();
    // Both conditions are needed: before the request is sent no action may be running yet, and
    // once it is recorded its answer may still be on the way.
    ASSERT_TRUE(waitUntil([&] { return !env.requestsOf("StopInstances").empty() && !view->viewModel()->isPerformingAction(); }));
    const auto sent = env.requestsOf("StopInstances");
    ASSERT_EQ(sent.size(), 1u);
    // Compared as sets, because the order in which the two ids are numbered in the request does
    // not matter.
    EXPECT_EQ((std::set<std::string>{sent[0].form("InstanceId.1"), sent[0].form("InstanceId.2")}),
              (std::set<std::string>{"i-1", "i-2"}));
    EXPECT_TRUE(view->viewModel()->isPolling());
    EXPECT_TRUE(view->autoRefreshIndicator()->isVisibleTo(view.get()));
    EXPECT_EQ(view->autoRefreshIndicator()->toolTip(), "Auto-refreshing...");

    // The two rows are still selected after the stop, so the count in the texts is 2 again.
    view->terminateSelectedButton()->click();
    box = view->batchConfirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), "Terminate 2 Instances?");
    EXPECT_EQ(box->informativeText().toStdString(), "Are you sure you want to terminate 2 selected instances? This action cannot be undone.");
    EXPECT_NE(button(box, "Terminate 2 Instances"), nullptr);
    box->reject();
}

TEST_F(EC2ListViewTest, FilterBarNarrowsTheRowsAndClearFiltersBringsThemBack) {
    open();
    view->filterButton()->click();
    EXPECT_TRUE(view->filterBar()->isVisibleTo(view.get()));
    EXPECT_EQ(view->filterButton()->toolTip(), "Hide filters");
    QComboBox* states = view->stateFilter();
    QStringList labels;
    for (int i = 0; i < states->count(); ++i) labels << states->itemText(i);
    // The empty entry is the separator. After it come only states that occur among the loaded
    // instances, so Pending, for instance, is absent.
    EXPECT_EQ(labels, (QStringList{"All States", "", "Running", "Stopped", "Terminated"}));

    const int running = states->findText("Running");
    states->setCurrentIndex(running);
    // QComboBox emits activated() only for a choice made by the user, not for setCurrentIndex(),
    // so the test has to emit it for the filter to be applied.
    emit states->activated(running);
    EXPECT_EQ(rows(), QStringList{"i-1"});
    EXPECT_TRUE(view->clearFiltersButton()->isVisibleTo(view.get()));

    // A VPC no running instance is in: nothing matches, and the placeholder offers the way out.
    const int vpcB = view->vpcFilter()->findText("vpc-b");
    view->vpcFilter()->setCurrentIndex(vpcB);
    emit view->vpcFilter()->activated(vpcB);
    // The two filters apply together: i-1 is running but in vpc-a, and i-2 is in vpc-b but
    // stopped.
    EXPECT_EQ(rows(), QStringList{});
    EXPECT_EQ(view->frame()->currentPage(), ListScreenFrame::Page::noResults);
    PlaceholderView* placeholder = view->frame()->placeholderView();
    EXPECT_EQ(placeholder->title(), "No Matching Instances");
    EXPECT_EQ(placeholder->description(), "No instances match the current filters.");
    EXPECT_FALSE(view->exportButton()->isEnabled()) << "nothing to export";
    ASSERT_EQ(placeholder->buttons().size(), 1);
    placeholder->buttons().first()->click();
    // The placeholder's button clears both filters, and the state picker goes back to its first
    // entry with them.
    EXPECT_EQ(rows(), (QStringList{"i-1", "i-2", "i-3"}));
    EXPECT_FALSE(view->viewModel()->hasActiveFilters());
    EXPECT_EQ(view->stateFilter()->currentText(), "All States");

    view->tagKeyField()->setText("Name");
    // Here i-3 drops out, since it was given no name.
    EXPECT_EQ(rows(), (QStringList{"i-1", "i-2"})) << "instances with a Name tag";
    view->clearFiltersButton()->click();
    EXPECT_EQ(view->tagKeyField()->text(), "");

    // Search alone hiding everything shows the standard no-results placeholder.
    view->viewModel()->setSearchText("zzz");
    // No filter is set at this point, only the search, so the title must not be the one that
    // speaks of filters.
    EXPECT_EQ(view->frame()->currentPage(), ListScreenFrame::Page::noResults);
    EXPECT_NE(view->frame()->placeholderView()->title(), "No Matching Instances");
}

// The pickers are filled when their choices change, not on every change of a filter: typing a tag
// value or picking a VPC only moves each picker to its value. A value no instance has any more
// stays listed after the choices, until it is cleared.
TEST_F(EC2ListViewTest, FilterChangesMoveThePickersWithoutFillingThemAgain) {
    open();
    view->filterButton()->click();
    QComboBox* vpcs = view->vpcFilter();
    ASSERT_EQ(vpcs->count(), 4);  // All VPCs, the separator, vpc-a, vpc-b
    // The spies watch the picker's model and start after the first filling, so they count only
    // rows inserted or resets caused by the filter changes below.
    QSignalSpy filled(vpcs->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(vpcs->model(), &QAbstractItemModel::modelReset);
    view->tagKeyField()->setText("Name");
    view->tagValueField()->setText("we");
    view->tagValueField()->setText("web");
    EXPECT_EQ(rows(), QStringList{"i-1"});
    // The filter is changed on the view model, not in the picker, to show that the picker follows.
    view->viewModel()->setFilterVpcId(QString("vpc-b"));
    EXPECT_EQ(vpcs->currentText(), "vpc-b");
    view->viewModel()->setFilterState(EC2InstanceState::terminated);
    EXPECT_EQ(view->stateFilter()->currentText(), "Terminated");
    view->viewModel()->clearFilters();
    EXPECT_EQ(vpcs->currentText(), "All VPCs");
    EXPECT_EQ(view->stateFilter()->currentText(), "All States");
    // These counts are read before the next step, because picking a VPC that no instance has does
    // add a row to the picker.
    EXPECT_EQ(filled.count(), 0) << "the pickers were filled again";
    EXPECT_EQ(reset.count(), 0) << "the pickers were filled again";

    view->viewModel()->setFilterVpcId(QString("vpc-gone"));
    EXPECT_EQ(vpcs->currentText(), "vpc-gone");
    // The four entries from before and the VPC that no instance has.
    EXPECT_EQ(vpcs->count(), 5);
    view->viewModel()->setFilterVpcId(QString("vpc-a"));
    EXPECT_EQ(vpcs->currentText(), "vpc-a");
    EXPECT_EQ(vpcs->findText("vpc-gone"), -1) << "a value no instance has goes once it is not picked";
}

// A refresh that brings or loses VPCs fills the pickers anew; the chosen VPC stays chosen, and
// stays listed while no instance is in it any more. The arrow keys step over the separator.
TEST_F(EC2ListViewTest, RefreshesThatChangeTheVpcsKeepTheChosenOne) {
    open();
    view->filterButton()->click();
    FilterPicker* vpcs = view->vpcFilter();
    // A separator has no text, so it appears as "" in these lists.
    const auto labels = [&] {
        QStringList shown;
        for (int i = 0; i < vpcs->count(); ++i) shown << vpcs->itemText(i);
        return shown;
    };
    // Replaces the whole fake world, so each call must list all the instances that should remain.
    // It returns whether the load ended, for the caller to assert.
    const auto refresh = [&](std::vector<FakeInstance> instances) {
        env.ec2.setInstances(std::move(instances));
        view->reload();
        return waitUntil([&] { return !view->viewModel()->isLoading(); });
    };
    const int vpcB = vpcs->findText("vpc-b");
    vpcs->setCurrentIndex(vpcB);
    emit vpcs->activated(vpcB);
    ASSERT_EQ(rows(), QStringList{"i-2"});

    FakeInstance web{"i-1", "web", "running"};
    web.vpcId = "vpc-a";
    FakeInstance db{"i-2", "db", "stopped"};
    db.vpcId = "vpc-b";
    FakeInstance added{"i-4", "cache", "running"};
    added.vpcId = "vpc-c";
    ASSERT_TRUE(refresh({web, db, added}));
    // The new vpc-c takes its place among the choices, and the filter on vpc-b still lets only i-2
    // through.
    EXPECT_EQ(labels(), (QStringList{"All VPCs", "", "vpc-a", "vpc-b", "vpc-c"}));
    EXPECT_EQ(vpcs->currentText(), "vpc-b");
    EXPECT_EQ(rows(), QStringList{"i-2"});
    // A refresh that changes only the states leaves the VPC picker's rows be.
    QSignalSpy vpcReset(vpcs->model(), &QAbstractItemModel::modelReset);
    db.state = "pending";
    ASSERT_TRUE(refresh({web, db, added}));
    // Index 2 is the first place after "All States" and the separator, so Pending is listed ahead
    // of Running.
    EXPECT_EQ(view->stateFilter()->findText("Pending"), 2);
    EXPECT_EQ(vpcReset.count(), 0);
    EXPECT_EQ(vpcs->currentText(), "vpc-b");

    ASSERT_TRUE(refresh({web, added}));
    // With i-2 gone no instance is in vpc-b, so it moves from among the choices to the very end.
    EXPECT_EQ(labels(), (QStringList{"All VPCs", "", "vpc-a", "vpc-c", "vpc-b"}));
    EXPECT_EQ(vpcs->currentText(), "vpc-b");
    EXPECT_EQ(vpcs->currentValue(), QString("vpc-b"));
    EXPECT_EQ(view->viewModel()->filterVpcId(), QString("vpc-b"));
    // The filter stays in force even though it now matches nothing.
    EXPECT_EQ(rows(), QStringList{});

    // Up the list with the keyboard: the gone VPC goes once another is chosen, and from the first
    // VPC up is "All VPCs", past the separator, which clears the filter.
    vpcs->setFocus();
    // From vpc-b at index 4, Up reaches vpc-c at 3. Since vpc-b is then no longer chosen, its
    // entry disappears. The next Up reaches vpc-a at 2, and the last one skips the separator at 1
    // and lands on 0.
    QTest::keyClick(vpcs, Qt::Key_Up);
    EXPECT_EQ(vpcs->currentText(), "vpc-c");
    EXPECT_EQ(rows(), QStringList{"i-4"});
    EXPECT_EQ(labels(), (QStringList{"All VPCs", "", "vpc-a", "vpc-c"}));
    QTest::keyClick(vpcs, Qt::Key_Up);
    EXPECT_EQ(vpcs->currentText(), "vpc-a");
    QTest::keyClick(vpcs, Qt::Key_Up);
    EXPECT_EQ(vpcs->currentIndex(), 0);
    EXPECT_EQ(view->viewModel()->filterVpcId(), std::nullopt);
    EXPECT_EQ(rows(), (QStringList{"i-1", "i-4"}));
}

TEST_F(EC2ListViewTest, ExportWritesTheShownRowsInTableOrder) {
    open();
    view->frame()->tableView()->horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
    // These filters and searches are all undone again. The export must follow what is in effect
    // when it runs: the sort by instance ID and the tag filter set last.
    view->viewModel()->setSearchText("i-");
    view->viewModel()->setFilterState(std::nullopt);
    view->viewModel()->setFilterVpcId(QString("vpc-a"));
    view->viewModel()->clearFilters();
    view->viewModel()->setSearchText("");
    view->viewModel()->setFilterTagKey("Name");  // i-1 and i-2

    QTemporaryDir out;
    QString suggested;
    // Stands in for the save dialog: it notes the suggested name and returns the path the export
    // is to write to.
    view->setSavePathChooser([&](const QString& name, const QString&) {
        suggested = name;
        return out.filePath(name);
    });
    view->exportCSVFile();
    EXPECT_EQ(suggested, "ec2-instances.csv");
    const std::string csv = test::readFile(out.filePath("ec2-instances.csv").toStdString());
    const auto lines = QString::fromStdString(csv).split('\n');
    // The header and two rows. A line break at the end of the file would add an empty fourth part
    // to the split.
    ASSERT_EQ(lines.size(), 3) << csv;
    EXPECT_TRUE(lines[1].startsWith("db,i-2,")) << "table order: Instance ID descending";
    EXPECT_TRUE(lines[2].startsWith("web,i-1,"));

    view->exportJSONFile();
    EXPECT_EQ(suggested, "ec2-instances.json");
    const auto json = nlohmann::json::parse(test::readFile(out.filePath("ec2-instances.json").toStdString()));
    ASSERT_EQ(json.size(), 2u);
    // The JSON export keeps the same descending order as the CSV.
    EXPECT_EQ(json[0]["instanceId"], "i-2");

    // Cancelling writes nothing and says nothing; an unwritable place is reported.
    view->setSavePathChooser([](const QString&, const QString&) { return QString(); });
    // An empty path from the chooser means that the user cancelled.
    view->exportCSVFile();
    EXPECT_FALSE(view->viewModel()->errorMessage().has_value());
    // The directory "missing" does not exist, so the file cannot be opened for writing.
    view->setSavePathChooser([&](const QString&, const QString&) { return out.filePath("missing/x.csv"); });
    view->exportCSVFile();
    ASSERT_TRUE(view->viewModel()->errorMessage().has_value());
    EXPECT_TRUE(view->viewModel()->errorMessage()->startsWith("Export failed: ")) << view->viewModel()->errorMessage()->toStdString();
}

TEST_F(EC2ListViewTest, NavigationRequestSelectsItsInstanceAfterTheFirstLoad) {
    // The request is left before the view exists, as it would be when another screen sends the
    // user here.
    app->setPendingNavigation(NavigationRequest{NavigationItem::ec2, "i-2"});
    open();
    EXPECT_EQ(view->viewModel()->selectedIds(), QStringList{"i-2"});
    EXPECT_FALSE(app->pendingNavigation().has_value()) << "the request is consumed";
    EXPECT_TRUE(view->frame()->isInspectorShown());
    // Each case needs a fresh view, because the request is looked at on a view's first load. The
    // application state carries over between them.
    view.reset();

    app->setPendingNavigation(NavigationRequest{NavigationItem::ec2, "i-missing"});
    open();
    EXPECT_TRUE(view->viewModel()->selectedIds().isEmpty());
    EXPECT_FALSE(app->pendingNavigation().has_value()) << "consumed even when not found";
    view.reset();

    const NavigationRequest other{NavigationItem::securityGroups, "sg-1"};
    app->setPendingNavigation(other);
    open();
    EXPECT_EQ(app->pendingNavigation(), std::optional<NavigationRequest>(other)) << "another screen's request stays";
}

TEST_F(EC2ListViewTest, ToastShowsForThreeSecondsAndAChangeOfRegionStopsPolling) {
    // Set before opening, so that the first load already finds an instance that is changing state.
    env.ec2.setState("i-2", "pending");
    open();
    EXPECT_TRUE(view->viewModel()->isPolling()) << "an instance changing state on appearance starts polling";

    view->viewModel()->setToastMessage(QString("'web' is now stopped"));
    EXPECT_TRUE(view->toast()->isVisibleTo(view.get()));
    EXPECT_EQ(view->toastLabel()->text(), "'web' is now stopped");
    EXPECT_TRUE(view->toastTimer()->isActive());
    EXPECT_EQ(view->toastTimer()->interval(), 3000);
    // A second message replaces the first while it is still showing.
    view->viewModel()->setToastMessage(QString("2 instances have finished transitioning"));
    EXPECT_EQ(view->toastLabel()->text(), "2 instances have finished transitioning");
    // Starting the timer with 1 ms also changes its interval, so the check for 3000 has to come
    // before this line.
    view->toastTimer()->start(1);  // let the 3 seconds run out now
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->toastMessage().has_value(); }));
    EXPECT_FALSE(view->toast()->isVisibleTo(view.get()));

    // The fake world changes first, because the change of region starts a load at once.
    env.ec2.setInstances({FakeInstance{"i-eu", "frankfurt", "pending"}});
    app->setSelectedRegion(AWSRegion::euWest1);
    EXPECT_FALSE(view->viewModel()->isPolling()) << "a change of region stops polling";
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    EXPECT_EQ(rows(), QStringList{"i-eu"});
    // The instance i-eu is pending, yet polling stays off; on the first appearance above, the same
    // state started it.
    EXPECT_FALSE(view->viewModel()->isPolling()) << "the reload after a change does not poll by itself";
}

TEST_F(EC2ListViewTest, CtrlCCopiesTheSelectedRowsAsTabSeparatedLinesUnderTheHeader) {
    // A Name tag may hold tabs and line breaks; each row must stay one line of cells.
    FakeInstance odd{"i-4", "web\tfront\nend", "running"};
    odd.privateIP = "10.0.0.4";
    FakeInstance web{"i-1", "web", "running"};
    web.publicIP = "54.0.0.1";
    web.privateIP = "10.0.0.1";
    // The second and third instance have no addresses, which gives cells that show "-".
    env.ec2.setInstances({web, FakeInstance{"i-2", "db", "stopped"}, FakeInstance{"i-3", "", "terminated"}, odd});
    open();
    QTableView* table = view->frame()->tableView();
    auto* model = view->tableModel();
    // Worked out at each call, since sorting moves the rows. The position is relative to the
    // viewport, which is why the clicks go there and not to the table itself.
    const auto rowCentre = [&](const QString& id) {
        return table->visualRect(model->index(model->rowOfId(id), 1)).center();
    };
    const auto copied = [&] {
        // A known text goes in first, so a key press that copies nothing gives "before" and cannot
        // pass on the result of an earlier copy.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    };

    // A click on i-2, Ctrl+click on i-4 and Ctrl+click on i-1: three rows, copied in the table's order.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowCentre("i-2"));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre("i-4"));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre("i-1"));
    // The ids come in table order, not in the order of the clicks, which was i-2, i-4, i-1.
    ASSERT_EQ(view->frame()->selectedIds(), (QStringList{"i-1", "i-2", "i-4"}));
    // The tab and the line break in the name of i-4 each become a space, so its row keeps six
    // cells on one line.
    EXPECT_EQ(copied(),
              "Name\tInstance ID\tType\tState\tPublic IP\tPrivate IP\n"
              "web\ti-1\tt3.micro\tRunning\t54.0.0.1\t10.0.0.1\n"
              "db\ti-2\tt3.micro\tStopped\t-\t-\n"
              "web front end\ti-4\tt3.micro\tRunning\t-\t10.0.0.4\n");

    // The copy follows what the table shows: the sort, the columns' order, hidden columns.
    test::clickHeader(table, 1);
    test::clickHeader(table, 1);  // Instance ID, descending
    QHeaderView* header = table->horizontalHeader();
    // moveSection() takes visual positions, so the column's current one is looked up first, while
    // hideSection() takes the logical index: 2 is Type, wherever it stands.
    header->moveSection(header->visualIndex(1), 0);
    header->hideSection(2);
    // The three rows are still selected after sorting and now come out in descending order of ID.
    EXPECT_EQ(copied(),
              "Instance ID\tName\tState\tPublic IP\tPrivate IP\n"
              "i-4\tweb front end\tRunning\t-\t10.0.0.4\n"
              "i-2\tdb\tStopped\t-\t-\n"
              "i-1\tweb\tRunning\t54.0.0.1\t10.0.0.1\n");

    // One row is a row too, with its header; Shift+Down extends the selection from the keyboard.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rowCentre("i-3"));
    EXPECT_EQ(copied(), "Instance ID\tName\tState\tPublic IP\tPrivate IP\n"
                        "i-3\t-\tTerminated\t-\t-\n");
    // In descending order the row below i-3 is i-2, so that is the one the extension adds.
    QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(copied(), "Instance ID\tName\tState\tPublic IP\tPrivate IP\n"
                        "i-3\t-\tTerminated\t-\t-\n"
                        "i-2\tdb\tStopped\t-\t-\n");
}

}  // namespace
}  // namespace pelko

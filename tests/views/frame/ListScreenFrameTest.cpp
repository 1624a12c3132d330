/*
 * Drives a list screen from both ends, by clicks and keys on its widgets and by loads and state
 * changes on its view model, and checks that the other end follows. Most tests build a Screen,
 * whose constructor binds view model, table model, frame and inspector to each other, then fill it
 * with loadRows and select with clickRow. Where a state has to be seen while work is under way, a
 * promise holds the work open, and it must be fulfilled before the test waits for the end. The
 * RatioSplitter tests check the division of table and bottom panel by itself, and the last tests
 * follow the keyboard focus.
 */
#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Http.h"
#include "Pelko/views/frame/AccessDeniedView.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CurrentEntry.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "support/ui/KeyboardWalk.h"
#include "views/frame/FrameTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <QVBoxLayout>
#include <private/qobject_p.h>

#include <algorithm>
#include <functional>
#include <future>
#include <tuple>

namespace pelko {
namespace {

using test::drainAsync;
using test::Row;
using test::RowViewModel;
using test::sampleRows;
using test::waitUntil;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// A screen as the later screens build one: a view model, columns, texts, an inspector.
struct Screen {
    // Declared before the frame that is bound to it, so it is destroyed after the frame.
    RowViewModel vm;
    ListScreenFrame frame;
    // Deleted by the frame, its parent, and not by Screen.
    ListTableModel<Row>* model = nullptr;
    QLabel* inspector = nullptr;
    int refreshes = 0;
    // What the binding's callback was given last, null once no selected row is left. Screen does
    // not own the row, so read this right after the step that set it, before the rows change
    // again.
    const Row* lastSelected = nullptr;

    Screen() {
        frame.setTitle("Rows");
        frame.setSearchPlaceholder("Search rows...");
        frame.setLoadingText("Loading rows...");
        frame.setRefreshToolTip("Refresh rows");
        frame.setEmptyState("doc.text", "No Rows", "No rows found in this region.");
        model = new ListTableModel<Row>(vm.idOf(), &frame);
        model->setColumns({
            TableColumn<Row>::text("Name", [](const Row& r) { return qs(r.name); }).sortedByText().widths(150, 220),
            TableColumn<Row>::text("Metric", [](const Row& r) { return qs(r.metric); }),
        });
        // Marks Name as the sorted column in the header, yet the rows stay in the order they
        // arrive in until a header is used. After a load of sampleRows clickRow(1) therefore hits
        // "b", the second row to arrive, and not "d", the second by name.
        model->setSort(0, Qt::AscendingOrder);
        inspector = new QLabel;
        frame.setInspectorWidget(inspector);
        // The callback keeps this, so a Screen has to stay where it was built. A null row empties
        // the inspector's text, which is how a vanished selection shows up there.
        frame.bind(&vm, model, [this](const Row* row) {
            lastSelected = row;
            inspector->setText(row ? qs(row->name) : QString());
        });
        frame.setOnRefresh([this] { ++refreshes; });
        frame.resize(1000, 600);
        // Clicks, visibility checks and measured sizes need a frame that is on screen and laid
        // out.
        frame.show();
    }

    // Loads the rows through the view model and returns once the load has ended. The function
    // given to load owns a copy of the rows, as it may run after the caller's have gone. A timeout
    // is recorded as a failure but does not stop the calling test.
    void loadRows(std::vector<Row> rows) {
        vm.load("dev", "us-east-1", [rows] { return rows; });
        EXPECT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    }

    // Selects as a user does, by a real click, so the selection starts in the table and has to
    // travel to the view model. The row is a position in the table as it stands now, not an index
    // into the loaded rows, and it has to be scrolled into view for the click to land on it.
    void clickRow(int row) {
        QTableView* table = frame.tableView();
        const QRect rect = table->visualRect(model->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

TEST(ListScreenFrame, ChoosesLoadingAccessDeniedTableOrPlaceholder) {
    Screen s;
    EXPECT_EQ(s.frame.currentPage(), ListScreenFrame::Page::empty);
    EXPECT_EQ(s.frame.placeholderView()->title(), "No Rows");
    ASSERT_EQ(s.frame.placeholderView()->buttons().size(), 1);
    EXPECT_EQ(s.frame.placeholderView()->buttons().first()->text(), "Refresh");

    s.loadRows(sampleRows());
    EXPECT_EQ(s.frame.currentPage(), ListScreenFrame::Page::table);

    // Loading replaces the table even though rows from the last load exist.
    std::promise<void> gate;
    // A shared future can be copied into the load function, which a plain future cannot. The wait
    // holds up the loader and not the test, so the loading page can be read in the meantime.
    auto opened = gate.get_future().share();
    s.vm.load("dev", "us-east-1", [opened] {
        opened.wait();
        return sampleRows();
    });
    EXPECT_EQ(s.frame.currentPage(), ListScreenFrame::Page::loading);
    EXPECT_FALSE(s.frame.refreshButton()->isEnabled()) << "Refresh must be disabled while loading";
    // Has to come before the wait below, or the load would never end.
    gate.set_value();
    ASSERT_TRUE(waitUntil([&] { return !s.vm.isLoading(); }));
    EXPECT_TRUE(s.frame.refreshButton()->isEnabled());

    // A search that hides every row shows the no-results placeholder, not the empty state.
    s.frame.searchField()->setText("zzz");
    EXPECT_EQ(s.vm.searchText(), "zzz");
    EXPECT_EQ(s.frame.currentPage(), ListScreenFrame::Page::noResults);
    EXPECT_EQ(s.frame.placeholderView()->title(), PlaceholderView::searchResultsTitle("zzz"));
    s.frame.searchField()->clear();
    EXPECT_EQ(s.vm.searchText(), "") << "the clear button must reach the view model";
    EXPECT_EQ(s.frame.currentPage(), ListScreenFrame::Page::table);

    // Access denied replaces the table; the banner shows only with a message.
    s.vm.load("dev", "us-east-1", []() -> std::vector<Row> {
        // This error puts the view model into its access-denied state and leaves no message, so
        // the page changes and the banner stays hidden. The throttling error of the next test does
        // the reverse.
        throw aws::AwsServiceError("UnauthorizedOperation", "You are not authorized", 403);
    });
    ASSERT_TRUE(waitUntil([&] { return !s.vm.isLoading(); }));
    EXPECT_EQ(s.frame.currentPage(), ListScreenFrame::Page::accessDenied);
    EXPECT_TRUE(s.frame.errorBanner()->isHidden());
    ASSERT_NE(s.frame.accessDeniedView()->retryButton(), nullptr);
    s.frame.accessDeniedView()->retryButton()->click();
    EXPECT_EQ(s.refreshes, 1) << "AccessDeniedView's Retry must reload";
}

TEST(ListScreenFrame, BannerShowsTheMessageRetriesAndDismisses) {
    Screen s;
    // Rows have to be there first, so that the empty list further down is the work of the failed
    // load.
    s.loadRows(sampleRows());
    s.vm.load("dev", "us-east-1", []() -> std::vector<Row> {
        throw aws::AwsServiceError("ThrottlingException", "Rate exceeded", 400);
    });
    ASSERT_TRUE(waitUntil([&] { return !s.vm.isLoading(); }));
    ErrorBannerView* banner = s.frame.errorBanner();
    EXPECT_FALSE(banner->isHidden());
    EXPECT_EQ(banner->message(), "Rate exceeded");
    EXPECT_TRUE(s.vm.items().empty()) << "a failed load clears the rows";
    banner->retryButton()->click();
    EXPECT_EQ(s.refreshes, 1);
    // Sets the second state by hand beside the message that is already there, so one dismissal has
    // two things to clear.
    s.vm.setIsAccessDenied(true);
    banner->dismissButton()->click();
    EXPECT_FALSE(s.vm.errorMessage().has_value());
    EXPECT_FALSE(s.vm.isAccessDenied()) << "dismissing the banner also leaves the access-denied view";
    EXPECT_TRUE(banner->isHidden());
}

TEST(ListScreenFrame, UnderAFailedLoadStandsNoNotFoundPlaceholder) {
    Screen s;
    // One failure is an answer from the service, the other a connection that gave no answer. Both
    // must lead to the same page.
    const std::function<std::vector<Row>()> failures[] = {
        []() -> std::vector<Row> { throw aws::AwsServiceError("ThrottlingException", "Rate exceeded", 400); },
        []() -> std::vector<Row> {
            throw aws::TransportError(aws::TransportError::Kind::connect, "Could not connect to the endpoint");
        },
    };
    for (const auto& failing : failures) {
        // Each pass starts from a table with rows, not from the page that the failure before left
        // behind.
        s.loadRows(sampleRows());
        s.vm.load("dev", "us-east-1", failing);
        ASSERT_TRUE(waitUntil([&] { return !s.vm.isLoading(); }));
        EXPECT_FALSE(s.frame.errorBanner()->isHidden());
        EXPECT_EQ(s.frame.currentPage(), ListScreenFrame::Page::failed) << "the app could not look: no \"No Rows\"";
        EXPECT_FALSE(s.frame.placeholderView()->isVisible());
    }
    // Once the banner is dismissed, nothing says why the list is empty any more: the empty state.
    s.frame.errorBanner()->dismissButton()->click();
    EXPECT_EQ(s.frame.currentPage(), ListScreenFrame::Page::empty);
    EXPECT_EQ(s.frame.placeholderView()->title(), "No Rows");
    // Rows under a banner (a failed action) stay the table.
    s.loadRows(sampleRows());
    s.vm.setErrorMessage(QString("Not allowed to delete"));
    EXPECT_EQ(s.frame.currentPage(), ListScreenFrame::Page::table);
    s.vm.setErrorMessage(std::nullopt);
    // And a placeholder that asks for a choice stays one.
    s.frame.showCustomPlaceholder("doc.text", "Select a Parent", "Choose one.");
    // Rows are loaded and a message is set at this point, and the custom placeholder outranks
    // both.
    s.vm.setErrorMessage(QString("Rate exceeded"));
    EXPECT_EQ(s.frame.currentPage(), ListScreenFrame::Page::custom);
}

TEST(ListScreenFrame, RefreshRunsFromButtonShortcutAndEmptyState) {
    Screen s;
    QApplication::setActiveWindow(&s.frame);
    test::firstOf(s.frame.placeholderView()->buttons(), "the placeholder's buttons")->click();
    EXPECT_EQ(s.refreshes, 1);
    s.frame.refreshButton()->click();
    EXPECT_EQ(s.refreshes, 2);
    EXPECT_EQ(s.frame.refreshButton()->toolTip(), "Refresh rows");
    // A window shortcut fires in the active window, so the key press has to wait until the frame
    // is that window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s.frame));
    // A modal window that an earlier test left open would swallow the shortcut.
    QWidget* modal = QApplication::activeModalWidget();
    // The streamed text is evaluated when the assertion fails, which is when modal is not null, so
    // the call through it is sound.
    ASSERT_EQ(modal, nullptr) << "an earlier test left a modal " << modal->metaObject()->className()
                              << " open, which blocks every shortcut";
    QTest::keyClick(&s.frame, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(s.refreshes, 3) << "Ctrl+R must refresh";
    EXPECT_EQ(s.frame.refreshAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
}

TEST(ListScreenFrame, SelectionFollowsTheUserAndSurvivesSortFilterAndReload) {
    Screen s;
    s.loadRows(sampleRows());
    s.clickRow(1);  // "b"
    EXPECT_EQ(s.vm.selectedIds(), QStringList({"b"}));
    ASSERT_NE(s.lastSelected, nullptr);
    EXPECT_EQ(s.lastSelected->id, "b");
    EXPECT_TRUE(s.frame.isInspectorShown());
    EXPECT_EQ(s.inspector->text(), "web-2");

    // Sorting by header click.
    s.frame.tableView()->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    // Numbers within names compare as numbers: descending, "web-10" stands above "web-2" because
    // 10 is more than 2. Compared character by character, "web-2" would come first.
    EXPECT_EQ(s.model->idAtRow(0), "a");
    auto rows = s.frame.tableView()->selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(s.model->idAtRow(rows[0].row()), "b");

    // Hiding the selected row keeps it selected in the view model; it comes back with its row.
    s.vm.setSearchText("alpha");
    EXPECT_EQ(s.vm.selectedIds(), QStringList({"b"})) << "a row hidden by the search lost its selection";
    EXPECT_TRUE(s.frame.isInspectorShown()) << "the selected item still exists, so its inspector stays";
    s.vm.setSearchText("");
    rows = s.frame.tableView()->selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(s.model->idAtRow(rows[0].row()), "b");

    // A reload keeps the selection by id.
    s.loadRows(sampleRows());
    rows = s.frame.tableView()->selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(s.model->idAtRow(rows[0].row()), "b");
    EXPECT_EQ(s.vm.selectedIds(), QStringList({"b"}));

    // A reload without the selected row hides the inspector and disables its toggle.
    auto fewer = sampleRows();
    // Takes out "b", the selected row, which is second in sampleRows whatever order the table
    // shows.
    fewer.erase(fewer.begin() + 1);
    s.loadRows(fewer);
    EXPECT_EQ(s.lastSelected, nullptr);
    EXPECT_FALSE(s.frame.isInspectorShown());
    EXPECT_FALSE(s.frame.inspectorToggle()->isEnabled());
}

TEST(ListScreenFrame, HeadersWithoutSortKeyLeaveOrderAndIndicatorAlone) {
    Screen s;
    s.loadRows(sampleRows());
    QHeaderView* header = s.frame.tableView()->horizontalHeader();
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    // Ten pixels in from the section's left edge, the click lands on the header itself and not on
    // the border, where a press would resize the column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    EXPECT_EQ(header->sortIndicatorSection(), 0) << "the Metric header must not take the sort indicator";
    EXPECT_EQ(s.model->idAtRow(0), "a") << "the Metric header sorted the rows";
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    // Name was the indicated column already, so the click reverses it.
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // "a" is first both as the rows arrived and sorted descending, so this line alone proves no
    // sort. The last row tells them apart: "d" as they arrived, "c" (Alpha) when descending.
    EXPECT_EQ(s.model->idAtRow(0), "a");
    EXPECT_EQ(s.model->idAtRow(3), "c");
}

// The order of the table's rows, by id.
QStringList rowIds(const TableModelBase& model) {
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row) ids << model.idAtRow(row);
    return ids;
}

TEST(ListScreenFrame, ARestoredSortOrdersTheRowsThatArrive) {
    struct Case {
        const char* name;
        int clicksOnName;  // the header shows Name ascending at first: one click reverses it
        Qt::SortOrder shown;
        QStringList rows;
    };
    // sampleRows: a "web-10", b "web-2", c "Alpha", d "beta".
    const std::vector<Case> cases = {
        {"never sorted: the service's order", 0, Qt::AscendingOrder, {"a", "b", "c", "d"}},
        {"descending", 1, Qt::DescendingOrder, {"a", "b", "d", "c"}},
        {"ascending, as the header showed at first", 2, Qt::AscendingOrder, {"c", "d", "b", "a"}},
    };
    // With no click and with two the header shows the same arrow, Name ascending, but the rows
    // differ: a, b, c, d as they arrived against c, d, b, a by name. The saved layout therefore
    // has to record whether the user sorted at all, and not just column and direction.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap saved;
        {
            // This first screen is gone before the second is built, so the saved map is all that
            // passes between them.
            Screen before;
            before.loadRows(sampleRows());
            QHeaderView* header = before.frame.tableView()->horizontalHeader();
            for (int i = 0; i < c.clicksOnName; ++i) {
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
            }
            ASSERT_EQ(header->sortIndicatorOrder(), c.shown);
            saved = before.frame.layoutState();
        }
        // The next run: the layout comes back while the first load is still under way.
        Screen after;
        // Keeps the load open until the layout has been restored, so the restored order has to
        // wait for the rows and be applied when they come.
        std::promise<void> answer;
        std::shared_future<void> answered = answer.get_future().share();
        after.vm.load("dev", "us-east-1", [answered] {
            answered.wait();
            return sampleRows();
        });
        after.frame.restoreLayoutState(saved);
        QHeaderView* header = after.frame.tableView()->horizontalHeader();
        EXPECT_EQ(header->sortIndicatorSection(), 0);
        EXPECT_EQ(header->sortIndicatorOrder(), c.shown);
        answer.set_value();
        ASSERT_TRUE(waitUntil([&] { return !after.vm.isLoading(); }));
        EXPECT_EQ(rowIds(*after.model), c.rows) << "the header shows the order the rows stand in";
    }
}

TEST(ListScreenFrame, InspectorToggleHidesAndSelectionBringsItBack) {
    Screen s;
    s.loadRows(sampleRows());
    EXPECT_FALSE(s.frame.inspectorToggle()->isEnabled()) << "no selection: the toggle is disabled";
    EXPECT_FALSE(s.frame.isInspectorShown());
    s.clickRow(0);
    EXPECT_TRUE(s.frame.isInspectorShown());
    EXPECT_EQ(s.frame.inspectorToggle()->toolTip(), "Hide inspector");
    s.frame.inspectorToggle()->click();
    EXPECT_FALSE(s.frame.isInspectorShown());
    EXPECT_EQ(s.frame.inspectorToggle()->toolTip(), "Show inspector");
    // Another row than the first, so that the selection really changes; this change is what brings
    // the inspector back.
    s.clickRow(2);
    EXPECT_TRUE(s.frame.isInspectorShown()) << "selecting a row must show a hidden inspector again";
}

TEST(ListScreenFrame, AScreenMayKeepAHiddenInspectorHiddenWhenAnotherRowIsSelected) {
    Screen s;
    s.frame.setSelectionShowsInspector(false);
    s.loadRows(sampleRows());
    s.clickRow(0);
    EXPECT_TRUE(s.frame.isInspectorShown()) << "the inspector starts wanted";
    s.frame.inspectorToggle()->click();
    EXPECT_FALSE(s.frame.isInspectorShown());
    s.clickRow(2);
    EXPECT_FALSE(s.frame.isInspectorShown()) << "the user hid it: selecting another row leaves it hidden";
    // This time the selection comes from the view model and not from a click, and the same rule
    // has to hold.
    s.vm.setSelectedId("d");
    EXPECT_FALSE(s.frame.isInspectorShown());
    s.frame.inspectorToggle()->click();
    EXPECT_TRUE(s.frame.isInspectorShown()) << "the toggle shows it";
}

TEST(ListScreenFrame, TheInspectorOpensAtItsIdealWidthWithinItsBounds) {
    for (const auto& [minimum, ideal, maximum] : {std::tuple{280, 320, 400}, std::tuple{280, 350, 450}}) {
        Screen s;
        // The first set of widths is not passed on: 280, 320 and 400 are what a frame has by
        // default, and that pass checks them untouched.
        if (ideal != 320) s.frame.setInspectorWidths(minimum, ideal, maximum);
        s.loadRows(sampleRows());
        s.clickRow(0);
        QWidget* pane = s.frame.findChild<QWidget*>("inspectorPane");
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->minimumWidth(), minimum);
        EXPECT_EQ(pane->maximumWidth(), maximum);
        // The splitter may give the pane its width in a later layout pass, so the width is waited
        // for, while the bounds above hold at once.
        EXPECT_TRUE(waitUntil([&] { return pane->width() == ideal; })) << pane->width() << " for " << ideal;
    }
}

TEST(ListScreenFrame, ContextMenuGetsTheClickedRowsAndEmptyMenusStayClosed) {
    Screen s;
    s.loadRows(sampleRows());
    QStringList seen;
    s.frame.setContextMenuProvider([&](QMenu& menu, const QStringList& ids) {
        seen = ids;
        // Adds an entry for exactly one id, so an empty list leaves the menu without entries and
        // buildContextMenu then returns null.
        if (ids.size() == 1) menu.addAction("Delete");
    });
    QTableView* table = s.frame.tableView();
    const QPoint onRowC = table->visualRect(s.model->index(2, 0)).center();
    EXPECT_EQ(s.frame.contextMenuIdsAt(onRowC), QStringList({"c"}));
    // Two pixels above the bottom of the viewport, well below the four sample rows.
    const QPoint below(10, table->viewport()->height() - 2);
    EXPECT_TRUE(s.frame.contextMenuIdsAt(below).isEmpty());
    EXPECT_EQ(s.frame.buildContextMenu({}), nullptr) << "a menu without items must not be shown";
    // The caller takes over the menu it gets back, so it is held in a unique_ptr.
    std::unique_ptr<QMenu> menu(s.frame.buildContextMenu({"c"}));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), "Delete");

    s.frame.setMultiSelection(true);
    s.clickRow(0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      table->visualRect(s.model->index(1, 0)).center());
    EXPECT_EQ(s.vm.selectedIds(), QStringList({"a", "b"}));
    // A clicked row that belongs to the selection brings the whole selection, "a" and "b". Earlier
    // "c", which was not selected, brought itself alone.
    EXPECT_EQ(s.frame.contextMenuIdsAt(table->visualRect(s.model->index(1, 0)).center()), QStringList({"a", "b"}));
}

TEST(ListScreenFrame, BusyVeilCoversTheContentWhileAnActionRuns) {
    Screen s;
    s.loadRows(sampleRows());
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    bool done = false;
    // The work waits on the gate while act returns at once, so the veil can be checked in between.
    // The completion writes to the local done, so the test must not return before it has run.
    s.vm.act([opened] { opened.wait(); }, [&](AsyncResult<void>) { done = true; });
    EXPECT_TRUE(s.frame.busyVeil()->isActive());
    EXPECT_TRUE(s.frame.busyVeil()->isVisible());
    gate.set_value();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(s.frame.busyVeil()->isVisible());
}

TEST(ListScreenFrame, BottomPanelFollowsTheSelectionAndKeepsItsRatioInBounds) {
    Screen s;
    auto* panel = new QLabel("panel");
    s.frame.setBottomPanel(panel);
    s.loadRows(sampleRows());
    EXPECT_FALSE(s.frame.isBottomPanelShown());
    s.clickRow(0);
    EXPECT_TRUE(s.frame.isBottomPanelShown());
    s.frame.setTopRatio(0.95);
    // The ratio is clamped to 0.2 at the least and 0.8 at the most, here from 0.95 and below from
    // 0.05.
    EXPECT_DOUBLE_EQ(s.frame.topRatio(), 0.8);
    s.frame.setTopRatio(0.05);
    EXPECT_DOUBLE_EQ(s.frame.topRatio(), 0.2);
    s.frame.setTopRatio(0.5);
    QCoreApplication::processEvents();
    const QList<int> sizes = s.frame.tableSplitter()->sizes();
    ASSERT_EQ(sizes.size(), 2);
    // The sizes leave out the divider, so their quotient is a little off the ratio. With a height
    // of 500 and an 8 pixel divider, 250 and 242 give 0.508, which is why there is a tolerance.
    EXPECT_NEAR(double(sizes[0]) / (sizes[0] + sizes[1]), 0.5, 0.02);
    EXPECT_GE(sizes[1], 100);
    s.vm.clearSelection();
    EXPECT_FALSE(s.frame.isBottomPanelShown());
}

TEST(ListScreenFrame, ABottomPanelMadeOnDemandIsMadeOnceWhenARowIsFirstSelected) {
    Screen s;
    int made = 0;
    s.frame.setBottomPanel([&]() -> QWidget* {
        ++made;
        return new QLabel("panel");
    });
    // Set while there is no panel yet; the ratio has to be kept and applied when the panel is
    // made.
    s.frame.setTopRatio(0.6);
    s.loadRows(sampleRows());
    EXPECT_EQ(made, 0);
    EXPECT_EQ(s.frame.bottomPanel(), nullptr);
    EXPECT_FALSE(s.frame.isBottomPanelShown());

    s.clickRow(0);
    EXPECT_EQ(made, 1);
    ASSERT_NE(s.frame.bottomPanel(), nullptr);
    EXPECT_TRUE(s.frame.isBottomPanelShown());
    QCoreApplication::processEvents();
    const QList<int> sizes = s.frame.tableSplitter()->sizes();
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_NEAR(double(sizes[0]) / (sizes[0] + sizes[1]), 0.6, 0.02);

    s.vm.clearSelection();
    EXPECT_FALSE(s.frame.isBottomPanelShown());
    s.clickRow(1);
    // Clearing the selection hid the panel without discarding it, so the second selection shows
    // the same one again.
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(s.frame.isBottomPanelShown());
}

TEST(RatioSplitter, SplitsTheWholeHeightByTheRatioKeepingBothPanesAtLeast100High) {
    struct Case {
        int height;
        double ratio;
        RatioSplitter::PaneHeights expected;
    };
    // The table gets height times ratio, the ratio first clamped to 0.2 to 0.8; the panel gets the
    // rest less 8 for the divider; neither goes below 100. For 250 at 0.5 that is 125 and 250 -
    // 125 - 8 = 117. For 300 at 0.8 it is 240 and 52, raised to 100, so in a low splitter the two
    // can add up to more than its height.
    for (const Case& c : {Case{250, 0.5, {125, 117}}, Case{180, 0.5, {100, 100}}, Case{600, 0.6, {360, 232}},
                          Case{600, 0.95, {480, 112}}, Case{600, 0.05, {120, 472}}, Case{300, 0.8, {240, 100}}}) {
        EXPECT_EQ(RatioSplitter::paneHeights(c.height, c.ratio), c.expected) << c.height << " at " << c.ratio;
    }
}

TEST(RatioSplitter, PanesTakeTheRuleSizesAndADragMovesTheRatioToThePointer) {
    for (const auto& [height, table, panel] : {std::tuple{250, 125, 117}, std::tuple{180, 100, 100}}) {
        RatioSplitter splitter;
        auto* top = new QWidget;
        auto* bottom = new QWidget;
        top->setMinimumHeight(100);
        bottom->setMinimumHeight(100);
        // The splitter becomes the parent of both panes and deletes them with itself.
        splitter.addWidget(top);
        splitter.addWidget(bottom);
        splitter.setTopRatio(0.5);
        splitter.resize(400, height);
        splitter.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(top->height(), table) << height;
        EXPECT_EQ(bottom->height(), panel) << height;
    }

    RatioSplitter splitter;
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    splitter.resize(400, 500);
    splitter.setTopRatio(0.5);
    splitter.show();
    QCoreApplication::processEvents();
    // Handle 1 is the divider between the two panes; QSplitter keeps handle 0, before the first
    // pane, hidden.
    QSplitterHandle* handle = splitter.handle(1);
    const QPoint start = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    // Built by hand with the left button among the held ones, so that the move counts as a drag.
    // The local and the global position have to name the same point, 50 pixels below the press.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, 50)), handle->mapToGlobal(QPointF(start + QPoint(0, 50))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(0, 50));
    // The table starts at 500 * 0.5 = 250, and the drag of 50 makes it 300. The ratio becomes 300
    // / 500 = 0.6.
    EXPECT_EQ(splitter.sizes().value(0), 300);
    EXPECT_DOUBLE_EQ(splitter.topRatio(), 0.6);
    splitter.resize(400, 501);
    QCoreApplication::processEvents();
    // 501 * 0.6 is 300.6, rounded to 301.
    EXPECT_EQ(splitter.sizes().value(0), 301);  // the rule keeps the table where the pointer left it
}

TEST(ListScreenFrame, OutsideTextIsNeverMarkup) {
    Screen s;
    s.loadRows({{"x", "<b>bold</b>", 1.0, "<a href='x'>link</a>"}});
    s.vm.setErrorMessage(QString("<i>not italic</i>"));
    EXPECT_EQ(s.frame.errorBanner()->message(), "<i>not italic</i>");
    // Found literally in the name "<b>bold</b>", so the row stays. The next search matches nothing
    // and brings up the placeholder, which repeats the typed text.
    s.frame.searchField()->setText("<b>");
    EXPECT_EQ(s.frame.currentPage(), ListScreenFrame::Page::table);
    s.frame.searchField()->setText("<script>");
    for (QLabel* label : s.frame.placeholderView()->findChildren<QLabel*>()) {
        // Labels that are empty or show a picture have no text to interpret. The others must be
        // set to plain text, as a QLabel left at its default format guesses from the text whether
        // it is markup.
        if (!label->text().isEmpty() && label->pixmap().isNull()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
    }
}

TEST(ListScreenFrame, ParentPickerScreensBlockRefreshKeepTheirPlaceholderAndPageUnderTheTable) {
    Screen s;
    s.loadRows(sampleRows());
    // A second load of the screen (its parent list) blocks Refresh as the list's own load does.
    s.frame.setRefreshBlocked(true);
    EXPECT_FALSE(s.frame.refreshAction()->isEnabled());
    // The block and the loading state are held apart, and Refresh needs both to be off.
    s.frame.setLoading(false);
    EXPECT_FALSE(s.frame.refreshAction()->isEnabled()) << "the end of the list load must not lift the block";
    s.frame.setRefreshBlocked(false);
    EXPECT_TRUE(s.frame.refreshAction()->isEnabled());

    // A refused parent list says so over the placeholder that asks for a parent, with its Retry.
    s.frame.showCustomPlaceholder("doc.text", "Select a Parent", "Choose one.");
    EXPECT_EQ(s.frame.currentPage(), ListScreenFrame::Page::custom);
    EXPECT_EQ(s.frame.placeholderView()->title(), "Select a Parent");
    s.frame.setAccessDenied(true);
    EXPECT_EQ(s.frame.currentPage(), ListScreenFrame::Page::accessDenied);
    ASSERT_NE(s.frame.accessDeniedView()->retryButton(), nullptr);
    // The custom placeholder goes while access is still denied: the denied page ranks above it, so
    // nothing changes on screen.
    s.frame.clearCustomPlaceholder();
    EXPECT_EQ(s.frame.currentPage(), ListScreenFrame::Page::accessDenied);
    s.frame.setAccessDenied(false);

    // The footer sits right under the table, above the divider of the bottom panel.
    auto* footer = new QLabel("Page 1");
    s.frame.setTableFooterWidget(footer);
    s.frame.setBottomPanel(new QLabel("bottom"));
    // The bottom panel shows while a row is selected; without this there would be no panel to
    // compare the footer with.
    s.vm.setSelectedId("a");
    QCoreApplication::processEvents();
    ASSERT_EQ(s.frame.currentPage(), ListScreenFrame::Page::table);
    EXPECT_TRUE(footer->isVisible());
    // Footer, table and panel may have different parents, so their edges are compared in the
    // frame's coordinates.
    const QPoint footerTop = footer->mapTo(&s.frame, QPoint(0, 0));
    const QPoint tableBottom = s.frame.tableView()->mapTo(&s.frame, QPoint(0, s.frame.tableView()->height()));
    const QPoint panelTop = s.frame.bottomPanel()->mapTo(&s.frame, QPoint(0, 0));
    EXPECT_GE(footerTop.y(), tableBottom.y()) << "footer must be below the table";
    EXPECT_LT(footerTop.y(), panelTop.y()) << "footer must be above the bottom panel";
}

TEST(ListScreenFrame, APollingRefreshKeepsTheSelectionAndTheScrollPosition) {
    Screen screen;
    std::vector<Row> rows;
    for (int i = 0; i < 400; ++i) {
        // Names run from row-1000 to row-1399, all of four digits, so the order by name is also
        // the order in the list.
        rows.push_back({"id-" + std::to_string(i), "row-" + std::to_string(1000 + i), double(i), "m"});
    }
    screen.vm.setItems(rows);
    QTableView* table = screen.frame.tableView();
    screen.vm.setSelectedId("id-200");
    // Comes after the selection, which may scroll the table itself, and puts the view at a place
    // of its own. A jump to the selected row or to the top would then show up as another value.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum() / 3);
    QCoreApplication::processEvents();
    const int scrolled = table->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    QSignalSpy userSelections(&screen.frame, &ListScreenFrame::selectionChangedByUser);
    QSignalSpy resets(screen.model, &QAbstractItemModel::modelReset);

    // What a poll brings: the selected row changed, one row gone below it, one new at the end.
    rows[200].metric = "changed";
    rows.erase(rows.begin() + 300);
    rows.push_back({"id-new", "row-9999", 1, "m"});
    // Set directly and not through load, so no loading page comes between the old rows and the
    // new.
    screen.vm.setItems(rows);
    QCoreApplication::processEvents();

    // A model reset would make the view drop its selection and its current row, so the changes
    // have to arrive as single rows changed, removed and inserted.
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(table->verticalScrollBar()->value(), scrolled) << "the table scrolled on a refresh";
    EXPECT_EQ(userSelections.count(), 0) << "the refresh looked like the user changing the selection";
    EXPECT_EQ(screen.vm.selectedId(), "id-200");
    const auto selected = table->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(screen.model->idAtRow(selected[0].row()), "id-200");
    // The row the arrows go on from (the table's current row once it has the focus).
    EXPECT_EQ(screen.model->idAtRow(currentEntry(table).row()), "id-200");
}

// A table without the focus keeps its current row aside (a screen reader would take it for the
// focused part) and takes it back with the focus: a click that gives it the focus selects the row
// it was aimed at, the table not scrolled back to the row kept first, and from the keyboard the
// arrows go on from the selected row.
TEST(ListScreenFrame, ATableTakesItsCurrentRowBackWithTheFocusWhereItStands) {
    Screen s;
    std::vector<Row> rows;
    for (int i = 0; i < 400; ++i) rows.push_back({"id-" + std::to_string(i), "row-" + std::to_string(1000 + i), double(i), "m"});
    s.vm.setItems(rows);
    QTableView* table = s.frame.tableView();
    // The focus has to be elsewhere before the row is selected, so that the table has a current
    // row to put aside.
    ASSERT_TRUE(test::giveFocus(s.frame.searchField()));
    s.vm.setSelectedId("id-10");
    ASSERT_TRUE(waitUntil([&] { return !table->currentIndex().isValid(); })) << "kept aside while the focus is elsewhere";
    EXPECT_EQ(s.model->idAtRow(currentEntry(table).row()), "id-10");

    // From the keyboard: Down goes on from the selected row.
    ASSERT_TRUE(test::giveFocus(table, Qt::TabFocusReason));
    EXPECT_EQ(s.model->idAtRow(table->currentIndex().row()), "id-10");
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(s.vm.selectedId(), "id-11");

    // A click, far from that row.
    ASSERT_TRUE(test::giveFocus(s.frame.searchField()));
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    // The row in the middle of the viewport, now scrolled to the end. rowAt gives -1 where there
    // is none, which the next check catches too, and a row beyond 100 is far enough from "id-11"
    // for a scroll back to be noticed.
    const int row = table->rowAt(table->viewport()->height() / 2);
    ASSERT_GT(row, 100);
    s.clickRow(row);
    EXPECT_EQ(s.vm.selectedId(), s.model->idAtRow(row));
    // Taking back the earlier row with the focus would have scrolled the table up to it.
    EXPECT_EQ(table->verticalScrollBar()->value(), table->verticalScrollBar()->maximum());
}

// A row menu opened from the table, which takes the focus while it shows, acts on the table's
// current row: the row stays the current one meanwhile (kept aside, it would read as if the table
// had lost it), and the arrows go on from it once the menu closes.
TEST(ListScreenFrame, ATableKeepsItsCurrentRowWhileItsRowMenuShows) {
    Screen s;
    s.loadRows(sampleRows());
    s.frame.setContextMenuProvider([](QMenu& menu, const QStringList&) { menu.addAction("Delete"); });
    QTableView* table = s.frame.tableView();
    ASSERT_TRUE(test::giveFocus(table, Qt::TabFocusReason));
    s.clickRow(1);
    const QString id = s.model->idAtRow(1);
    ASSERT_EQ(s.model->idAtRow(table->currentIndex().row()), id);
    // Created after the click, so it counts just the moves made while the menu opens and shows.
    QSignalSpy moves(table->selectionModel(), &QItemSelectionModel::currentChanged);

    QTest::keyClick(table, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(waitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }))
        << "no row menu opened";
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Stops the test when there is no current row, as the next line looks up an id by its row
    // number.
    ASSERT_TRUE(table->currentIndex().isValid()) << "the current row was put aside as the menu opened";
    EXPECT_EQ(s.model->idAtRow(table->currentIndex().row()), id);
    EXPECT_EQ(moves.count(), 0) << "the current row moved while the menu showed";

    menu->close();
    ASSERT_TRUE(waitUntil([&] { return table->hasFocus(); })) << "the focus did not come back to the table";
    EXPECT_EQ(s.model->idAtRow(table->currentIndex().row()), id);
}

// The event filters on the application itself: every event of the program passes each of them.
qsizetype applicationFilters() {
    // Qt has no public way to list event filters, so this reads QObject's private data. The extra
    // data is absent until an object needs some, which counts as no filters. Entries are guarded
    // pointers that turn null when their filter is destroyed, and those are left out.
    const QObjectPrivate* app = QObjectPrivate::get(QCoreApplication::instance());
    if (!app->extraData) return 0;
    const auto& filters = app->extraData->eventFilters;
    return std::count_if(filters.begin(), filters.end(), [](const QPointer<QObject>& filter) { return !filter.isNull(); });
}

// Tab and Shift+Tab follow the widgets as they stand at the press, a row made at the inspector's
// top a moment ago among them, whether the press comes through the window (as a user's does) or
// straight to the widget with the focus; and for that a frame watches its own widgets, not every
// event of the program.
TEST(ListScreenFrame, TabFollowsWhatStandsThereAtThePressWithoutWatchingTheWholeProgram) {
    // The program may have filters of its own, so the count is compared with this one and not with
    // zero.
    const qsizetype before = applicationFilters();
    {
        ListScreenFrame others[3];
        EXPECT_EQ(applicationFilters(), before) << "a frame filters every event of the program";
    }
    struct Case {
        const char* through;
        bool window;
    };
    for (const Case& c : {Case{"the window", true}, Case{"the focused widget", false}}) {
        SCOPED_TRACE(c.through);
        ListScreenFrame frame;
        auto* inspector = new QWidget;
        auto* column = new QVBoxLayout(inspector);
        auto* first = new QPushButton(QStringLiteral("First"));
        column->addWidget(first);
        frame.setInspectorWidget(inspector);
        frame.setInspectorAvailable(true);
        frame.setShowInspector(true);
        frame.resize(1000, 600);
        frame.show();
        drainAsync();
        // The focus starts on what is so far the inspector's first button, so the one step back
        // below has to find the button put above it.
        ASSERT_TRUE(test::giveFocus(first, Qt::TabFocusReason));

        // Made, and shown, with no event handled since.
        auto* late = new QPushButton(QStringLiteral("Made later"));
        column->insertWidget(0, late);
        // A layout shows a widget added to a visible parent by way of a queued event. None is
        // handled here, so the button has to be shown explicitly.
        late->show();
        // The later button joins the inspector after "First" was made, so a tab order left as the
        // widgets were created would not have it just before "First". The frame has to put the
        // order right during this very key press, by either way in.
        if (c.window) QTest::keyClick(frame.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        else QTest::keyClick(first, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), late);
    }
}

}  // namespace
}  // namespace pelko

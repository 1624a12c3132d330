// The log stream screen offscreen, against a fake CloudWatch Logs: the group picker, paging through
// streams, loading events with "Load More", the placeholders; and the stream inspector.

#include "Pelko/app/ContentView.h"
#include "Pelko/models/NavigationItem.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/viewmodels/cloudwatch/CloudWatchLogStreamViewModel.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/cloudwatch/CloudWatchLogStreamDetailView.h"
#include "Pelko/views/cloudwatch/CloudWatchLogStreamListView.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/ParentPager.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "support/ui/KeyboardWalk.h"
#include "views/cloudwatch/CloudWatchScreenTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace pelko {
namespace {

using nlohmann::json;
using test::CloudWatchApp;
using test::columnTexts;
using test::eventsJson;
using test::FakeCloudWatch;
using test::Gate;
using test::GroupSpec;
using test::groupsJson;
using test::logsError;
using test::RecordedRequest;
using test::streamsJson;
using test::waitUntil;

// The stream screen works in steps that depend on each other: the groups load when it is built,
// picking a group loads a page of its streams, and choosing a stream loads its events into a panel
// below. The helpers follow this order and wait after each step, because the next one needs what
// the last one brought. A fake service answers by operation, in places by the paging token in the
// request, and gates hold an answer back where the loading state itself is under test. One test
// places the screen in the full window to measure the events table, and the last ones check the
// stream inspector and the shortening of long events without any service.
QStringList pickerTexts(const QComboBox* picker) {
    QStringList texts;
    for (int i = 0; i < picker->count(); ++i) texts << picker->itemText(i);
    return texts;
}

// Brings up the stream screen and offers each user step as a call that returns once the loading it
// started is over.
struct StreamScreen {
    explicit StreamScreen(FakeCloudWatch& aws, const char* profile = "work") : app(aws, profile) {
        view = std::make_unique<CloudWatchLogStreamListView>(*app.app, new CloudWatchLogStreamViewModel);
        view->resize(1200, 700);
        view->show();
        // Waits only for the groups. No group is chosen at the start, so no streams are being
        // loaded yet.
        EXPECT_TRUE(waitUntil([&] { return !vm()->isLoadingGroups(); }));
    }
    CloudWatchLogStreamViewModel* vm() const { return view->viewModel(); }
    ListScreenFrame* frame() const { return view->frame(); }
    QTableView* table() const { return frame()->tableView(); }
    // Index 0 is the prompt Select a log group..., so the groups count from 1 and pick(0) goes
    // back to having none.
    void pick(int index) {
        // Qt emits activated only when a user makes a choice, not when code sets the current
        // index, so the signal is emitted here by hand.
        emit view->groupPicker()->activated(index);
        EXPECT_TRUE(waitUntil([&] { return !vm()->isLoadingStreams(); }));
    }
    void waitEvents() { EXPECT_TRUE(waitUntil([&] { return !vm()->isLoadingEvents(); })); }

    // Comes before the view, which is built on it and has to be destroyed first.
    CloudWatchApp app;
    std::unique_ptr<CloudWatchLogStreamListView> view;
};

// Scripts a group with two pages of streams. A request without a token gets app-a and app-b along
// with the token t2, and a request with one gets web-c and no further token, which marks the last
// page.
void routePages(FakeCloudWatch& aws) {
    aws.route("DescribeLogStreams", [](const RecordedRequest& request) {
        const json body = request.json();
        if (!body.contains("nextToken")) return aws::HttpResponse{200, {}, streamsJson({"app-a", "app-b"}, "t2")};
        return aws::HttpResponse{200, {}, streamsJson({"web-c"})};
    });
}

// The prompt in the picker is not enough here: without a profile the page names the missing
// configuration, not the missing group.
TEST(CloudWatchLogStreamListView, WithoutAProfileNothingLoadsAndTheScreenAsksForAGroup) {
    FakeCloudWatch aws;
    StreamScreen s(aws, nullptr);
    test::drainAsync();
    // Covers every operation, so not even the group list was requested.
    EXPECT_EQ(aws.transport().requestCount(), 0u);
    EXPECT_EQ(s.view->windowTitle(), "Log Streams");
    EXPECT_EQ(pickerTexts(s.view->groupPicker()), QStringList({"Select a log group..."}));
    // Without a profile there is no group to choose: the screen says what is missing.
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::notConfigured);
    EXPECT_EQ(s.frame()->placeholderView()->title(),
              "CloudWatch Logs service is not configured. Please select a profile and region.");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Filter streams...");
}

TEST(CloudWatchLogStreamListView, PickingAGroupPagesThroughItsStreams) {
    FakeCloudWatch aws;
    aws.answer("DescribeLogGroups", 200, groupsJson({GroupSpec{"/aws/lambda/orders"}, GroupSpec{"app/audit"}}));
    routePages(aws);
    StreamScreen s(aws);
    EXPECT_EQ(pickerTexts(s.view->groupPicker()), QStringList({"Select a log group...", "/aws/lambda/orders", "app/audit"}));
    // The custom page is what the screen shows while a profile is set but no group has been
    // picked.
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::custom);
    // Turned off beforehand, so that the check after the pick can tell that picking turns it on
    // again.
    s.frame()->setShowInspector(false);

    s.pick(1);
    EXPECT_EQ(s.vm()->selectedLogGroupName(), "/aws/lambda/orders");
    // This is the setting for the inspector, not whether it is on screen: no stream has been
    // chosen yet.
    EXPECT_TRUE(s.frame()->showInspector()) << "choosing a group reopens the inspector";
    ASSERT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::table);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"app-a", "app-b"}));
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"-", "-"})) << "no last event: a dash";
    EXPECT_TRUE(s.view->pageBar()->isVisible());
    EXPECT_EQ(s.view->pageLabel()->text(), "Page 1");
    // Page 1 has nothing before it. The next button is enabled because the answer carried a token.
    EXPECT_FALSE(s.view->previousPageButton()->isEnabled());
    EXPECT_TRUE(s.view->nextPageButton()->isEnabled());
    EXPECT_EQ(s.view->previousPageButton()->accessibleName(), "Previous page");
    EXPECT_EQ(s.view->nextPageButton()->accessibleName(), "Next page");

    s.view->nextPageButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingStreams(); }));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"web-c"}));
    EXPECT_EQ(s.view->pageLabel()->text(), "Page 2");
    EXPECT_TRUE(s.view->previousPageButton()->isEnabled());
    // The second answer had no token, so there is no page to go on to.
    EXPECT_FALSE(s.view->nextPageButton()->isEnabled());
    EXPECT_EQ(aws.requestsOf("DescribeLogStreams").back().json()["nextToken"], "t2");

    s.view->previousPageButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingStreams(); }));
    EXPECT_EQ(s.view->pageLabel()->text(), "Page 1");
    // The last request recorded no longer has t2, so going back asks the service again from the
    // start.
    EXPECT_FALSE(aws.requestsOf("DescribeLogStreams").back().json().contains("nextToken"));

    // Search filters the page on screen.
    s.frame()->searchField()->setText("B");
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"app-b"}));
    s.frame()->searchField()->setText("web");
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::noResults);
    s.frame()->searchField()->clear();

    // Back to no group.
    s.pick(0);
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::custom);
}

// Every group's name starts with "/": typed into the group picker, closed or open, "/" is a letter
// like any other and the typed name chooses its group; from the table "/" goes to the search field.
TEST(CloudWatchLogStreamListView, SlashTypedIntoTheGroupPickerChoosesAGroup) {
    // The letters typed make one search however long a busy machine takes between them.
    struct LongKeyboardInterval {
        // A member initializer runs before the constructor's body, so this holds the interval as
        // it was before it is changed.
        const int before = QApplication::keyboardInputInterval();
        // 600000 milliseconds are ten minutes. Once the interval passes between two keys, Qt
        // begins a new search, and the rest of the name would then be matched from its start.
        LongKeyboardInterval() { QApplication::setKeyboardInputInterval(600000); }
        // The interval applies to the whole application. The destructor restores it even when an
        // ASSERT ends the test early.
        ~LongKeyboardInterval() { QApplication::setKeyboardInputInterval(before); }
    } interval;
    struct Case {
        const char* where;
        bool open;
    };
    // Each case gets its own fake and screen, so neither a chosen group nor a focus carries over
    // to the next.
    for (const Case& c : {Case{"the open list", true}, Case{"the closed picker", false}}) {
        SCOPED_TRACE(c.where);
        FakeCloudWatch aws;
        // Two names differ only in their last character, so the right one is reached only if every
        // letter typed was counted.
        aws.answer("DescribeLogGroups", 200,
                   groupsJson({GroupSpec{"/aws/lambda/orders"}, GroupSpec{"/heldout/app-01"}, GroupSpec{"/heldout/app-02"}}));
        aws.answer("DescribeLogStreams", 200, streamsJson({"app-a"}));
        StreamScreen s(aws);
        QComboBox* picker = s.view->groupPicker();
        ASSERT_TRUE(test::giveFocus(picker, Qt::TabFocusReason));
        if (c.open) {
            picker->showPopup();
            // The keys go to whichever widget has the focus, so typing has to wait until the list
            // has opened and taken it from the picker.
            ASSERT_TRUE(waitUntil([&] { return picker->view()->isVisible() && picker->view()->hasFocus(); }));
        }
        // Sent to the focused widget, as real typing would be: the list in the first case, the
        // picker itself in the second.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("/heldout/app-02"));
        // In the open list typing only moves to the entry and Return chooses it. The closed picker
        // chooses as the letters are typed.
        if (c.open) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingStreams(); }));
        EXPECT_EQ(s.vm()->selectedLogGroupName(), "/heldout/app-02");
        EXPECT_FALSE(picker->view()->isVisible());
        // Together with the empty text below, this shows that the slash neither moved the focus
        // nor lost a letter to the search field.
        EXPECT_FALSE(s.frame()->searchField()->hasFocus());
        EXPECT_EQ(s.frame()->searchField()->text(), "");

        ASSERT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::table);
        // The table has to be the page on screen before it can take the focus, hence the assertion
        // before this.
        ASSERT_TRUE(test::giveFocus(s.table()));
        QTest::keyClick(s.table(), Qt::Key_Slash);
        EXPECT_TRUE(s.frame()->searchField()->hasFocus()) << "from the table";
    }
}

// With one page and nothing on it there is nothing to page through, so the whole bar is hidden and
// not just its buttons.
TEST(CloudWatchLogStreamListView, ASingleEmptyPageShowsNoStreamsWithoutAPager) {
    FakeCloudWatch aws;
    aws.answer("DescribeLogGroups", 200, groupsJson({GroupSpec{"app/audit"}}));
    aws.answer("DescribeLogStreams", 200, streamsJson({}));
    StreamScreen s(aws);
    s.pick(1);
    ASSERT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::empty);
    EXPECT_EQ(s.frame()->placeholderView()->title(), "No Streams");
    EXPECT_FALSE(s.view->pageBar()->isVisible());
    ASSERT_EQ(s.frame()->placeholderView()->buttons().size(), 1);

    // "Refresh" reloads the groups, then the streams of the chosen group.
    s.frame()->placeholderView()->buttons().first()->click();
    // The streams are asked for again only after the groups have come back, so a second stream
    // request means that the second group request was made too.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeLogStreams").size() == 2; }));
    EXPECT_EQ(aws.requestsOf("DescribeLogGroups").size(), 2u);
}

// Follows the events of one stream through three answers: the first two events, one more, and then
// an empty page that ends the loading.
TEST(CloudWatchLogStreamListView, ChoosingAStreamLoadsItsEventsBelowAndLoadMoreAppends) {
    FakeCloudWatch aws;
    aws.answer("DescribeLogGroups", 200, groupsJson({GroupSpec{"/aws/lambda/orders"}}));
    routePages(aws);
    aws.route("GetLogEvents", [](const RecordedRequest& request) {
        // The first request has no token and gets two events, one of four lines and one without a
        // time. With f/2 a single event follows, and any later token gets none.
        if (!request.json().contains("nextToken")) {
            return aws::HttpResponse{200, {}, json{{"events", {{{"timestamp", 1709301600456LL}, {"message", "one\ntwo\nthree\nfour"}},
                                                                {{"message", "no time"}}}},
                                                   {"nextForwardToken", "f/2"}}.dump()};
        }
        if (request.json()["nextToken"] == "f/2") return aws::HttpResponse{200, {}, eventsJson({"more"}, "f/3")};
        // Even the empty page carries a token, as the real operation also keeps returning one. The
        // end must therefore be recognized by the missing events.
        return aws::HttpResponse{200, {}, eventsJson({}, "f/4")};
    });
    StreamScreen s(aws);
    s.pick(1);
    // Picking a group alone does not open the panel; it needs a stream.
    EXPECT_FALSE(s.frame()->isBottomPanelShown());

    s.vm()->setSelectedId("app-a");
    s.waitEvents();
    EXPECT_TRUE(s.frame()->isBottomPanelShown());
    EXPECT_TRUE(s.frame()->isInspectorShown());
    ASSERT_TRUE(s.view->detailView()->stream().has_value());
    EXPECT_EQ(s.view->detailView()->stream()->logStreamName, "app-a");
    LogEventsTab* tab = s.view->eventsTab();
    ASSERT_EQ(tab->currentContent(), tab->table());
    // The fourth line of the first message is left out of the cell, and the short message is
    // unchanged.
    EXPECT_EQ(columnTexts(tab->table(), 1), QStringList({"one\ntwo\nthree", "no time"})) << "at most three lines";
    // The event without a timestamp shows a dash.
    EXPECT_EQ(columnTexts(tab->table(), 0).last(), "-");
    EXPECT_TRUE(tab->loadMoreButton()->isVisible());

    tab->loadMoreButton()->click();
    s.waitEvents();
    EXPECT_EQ(columnTexts(tab->table(), 1).last(), "more");
    tab->loadMoreButton()->click();
    s.waitEvents();
    // Two events from the first answer and one from the second.
    EXPECT_EQ(tab->table()->model()->rowCount(), 3) << "an empty page leaves the table as it was";
    EXPECT_FALSE(tab->loadMoreButton()->isVisible()) << "an empty page ends Load More";

    // Another page does not hold the chosen stream: the events panel and the inspector go.
    s.view->nextPageButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingStreams(); }));
    EXPECT_FALSE(s.frame()->isBottomPanelShown());
    EXPECT_FALSE(s.frame()->isInspectorShown());
    EXPECT_FALSE(s.frame()->inspectorToggle()->isEnabled());
}

// In a window of the size a first run opens (1200 x 760), the events table holds its columns: the
// Message column, the last, ends at the table's edge, with no scroll bar to reach the rest of it.
TEST(CloudWatchLogStreamListView, TheEventsTableFitsItsPaneAtTheOpeningWindowSize) {
    FakeCloudWatch aws;
    aws.answer("DescribeLogGroups", 200, groupsJson({GroupSpec{"/aws/lambda/orders"}}));
    routePages(aws);
    // One unbroken line of 3000 characters is far wider than the window. A column sized to its
    // content would run past the edge.
    const std::string longLine(3000, 'x');
    aws.route("GetLogEvents", [&](const RecordedRequest&) {
        return aws::HttpResponse{200, {}, eventsJson({"START RequestId: 1", longLine}, "f/2")};
    });
    // The screen is not opened alone here: the full window around it takes part of the 1200
    // pixels, and the events table has to fit in what remains.
    CloudWatchApp app(aws);
    ContentView window(*app.app);
    window.resize(1200, 760);
    window.show();
    // The widths measured below mean little before the window has been exposed and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.chooseService(NavigationItem(NavigationItem::cloudWatchLogStreams).service());
    window.chooseNavItem(NavigationItem(NavigationItem::cloudWatchLogStreams));
    // The window creates the screen itself, so it is fetched from there and its type checked
    // before use.
    auto* view = qobject_cast<CloudWatchLogStreamListView*>(window.detail());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoadingGroups(); }));
    emit view->groupPicker()->activated(1);
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoadingStreams(); }));
    view->viewModel()->setSelectedId("app-a");
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoadingEvents(); }));
    LogEventsTab* tab = view->eventsTab();
    ASSERT_EQ(tab->currentContent(), tab->table());
    // Lets pending layout work finish, so that the widths read next are the settled ones.
    test::drainAsync();

    SubTable* table = tab->table();
    QHeaderView* header = table->horizontalHeader();
    const int message = 1;
    ASSERT_EQ(table->model()->headerData(message, Qt::Horizontal).toString(), "Message");
    // The column's left edge in the viewport plus its width gives its right edge, the value to
    // compare with the viewport's width.
    const int end = header->sectionViewportPosition(message) + header->sectionSize(message);
    EXPECT_LE(end, table->viewport()->width()) << "the Message column (" << header->sectionSize(message)
                                               << " px) ends past the table's edge";
    // With the check before, this leaves one pixel of play: in a viewport 700 wide the column has
    // to end at 699 or 700.
    EXPECT_GE(end, table->viewport()->width() - 1) << "the Message column stops short of the table's edge";
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0) << "a scroll bar shows the columns' overflow";
    // The fit must not come from squeezing the column below the minimum its model sets.
    EXPECT_GE(header->sectionSize(message), table->tableModel()->columnMinimumWidth(message));
}

// The gate keeps the answer back, so the loading view can be checked before any events arrive.
// With an ungated answer that state might be over too soon to see.
TEST(CloudWatchLogStreamListView, EventsPanelShowsLoadingThenNoLogEvents) {
    FakeCloudWatch aws;
    aws.answer("DescribeLogGroups", 200, groupsJson({GroupSpec{"/aws/lambda/orders"}}));
    routePages(aws);
    Gate gate;
    aws.answerAfter("GetLogEvents", gate, 200, eventsJson({}, "f/2"));
    StreamScreen s(aws);
    s.pick(1);
    s.vm()->setSelectedId("app-b");
    LogEventsTab* tab = s.view->eventsTab();
    // Both sides are compared as QWidget pointers, since the tab returns its current content as a
    // general widget.
    EXPECT_EQ(tab->currentContent(), static_cast<QWidget*>(tab->loadingView()));
    gate.open();
    s.waitEvents();
    EXPECT_EQ(tab->currentContent(), static_cast<QWidget*>(tab->emptyView()));
    EXPECT_EQ(tab->emptyView()->title(), "No Log Events");
    // The empty answer carries the token f/2, yet there is no offer to load more, because no
    // events came with it.
    EXPECT_FALSE(tab->loadMoreButton()->isVisible());
}

// Without the group list no group can be picked, so the prompt to pick one would lead nowhere. The
// page explains the refusal, and the banner stays hidden so that it is not reported twice.
TEST(CloudWatchLogStreamListView, ADeniedGroupListWithoutAGroupSaysSoInsteadOfAskingForOne) {
    FakeCloudWatch aws;
    aws.answer("DescribeLogGroups", 400, logsError("AccessDeniedException", "no"));
    StreamScreen s(aws);
    EXPECT_TRUE(s.vm()->isAccessDenied());
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::accessDenied);
    EXPECT_TRUE(s.frame()->errorBanner()->isHidden());
}

// Builds the view by hand, because StreamScreen waits for the groups while it is constructed, and
// the gate here holds them back until the test opens it.
TEST(CloudWatchLogStreamListView, RefreshWaitsForTheGroupListToo) {
    FakeCloudWatch aws;
    Gate gate;
    aws.answerAfter("DescribeLogGroups", gate, 200, groupsJson({GroupSpec{"app/audit"}}));
    CloudWatchApp app(aws);
    CloudWatchLogStreamListView view(*app.app, new CloudWatchLogStreamViewModel);
    EXPECT_TRUE(view.viewModel()->isLoadingGroups());
    EXPECT_FALSE(view.frame()->refreshAction()->isEnabled()) << "Refresh is disabled while the groups load";
    // The view is never shown, so isVisible would be false for all its children. isVisibleTo tells
    // whether the child would appear if the view did. The spinner takes the picker's place during
    // loading.
    EXPECT_TRUE(view.groupSpinner()->isVisibleTo(&view));
    EXPECT_FALSE(view.groupPicker()->isVisibleTo(&view));
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isLoadingGroups(); }));
    EXPECT_TRUE(view.frame()->refreshAction()->isEnabled());
    EXPECT_TRUE(view.groupPicker()->isVisibleTo(&view));
}

// --- Inspector

TEST(CloudWatchLogStreamDetailView, ShowsOnlyTheTimesItHas) {
    CloudWatchLogStream stream;
    stream.logStreamName = "2026/03/01/[$LATEST]abc";
    CloudWatchLogStreamDetailView view;
    view.setStream(stream);
    // Reads the labels anew at each call, so the same lambda serves after every setStream.
    auto rows = [&] {
        QStringList labels;
        for (PropertyRow* row : view.findChildren<PropertyRow*>()) labels << row->label();
        return labels;
    };
    EXPECT_EQ(rows(), QStringList({"Stream Name"}));
    // Only this time is set, which shows that its row does not depend on the others.
    stream.lastIngestionTime = aws::TimePoint(std::chrono::seconds(1709305200));
    view.setStream(stream);
    EXPECT_EQ(rows(), QStringList({"Stream Name", "Last Ingestion"}));
    stream.creationTime = aws::TimePoint(std::chrono::seconds(1709301600));
    stream.lastEventTimestamp = aws::TimePoint(std::chrono::seconds(1709305199));
    // The first event's time is set as well, but the expected rows contain none for it: the
    // inspector leaves it out.
    stream.firstEventTimestamp = aws::TimePoint(std::chrono::seconds(1709301601));
    view.setStream(stream);
    EXPECT_EQ(rows(), QStringList({"Stream Name", "Created", "Last Event", "Last Ingestion"}));
    // The whole stream name is the title, slashes included, where the group inspector shortens a
    // name to its last piece.
    EXPECT_EQ(test::child<QLabel>(&view, "inspectorTitle")->text(), "2026/03/01/[$LATEST]abc");
}

}  // namespace
}  // namespace pelko

namespace pelko {
namespace {

// An event holds up to 256 KB, often one line: its cell and its tip hold a bounded part of it, and
// short messages of up to three lines stay as they are.
TEST(LogEventsTab, ACellAndItsTipHoldABoundedPartOfAHugeEvent) {
    // Grows past 256 * 1024 characters without a line break, so a limit on the number of lines
    // would not shorten it at all.
    QString huge;
    while (huge.size() < 256 * 1024) huge += QStringLiteral("{\"level\":\"info\",\"msg\":\"request served\"}");
    const QString cell = LogEventsTab::cellText(huge);
    // The cell is a plain beginning of the message, with no mark to show that it was cut.
    EXPECT_TRUE(huge.startsWith(cell));
    EXPECT_LE(cell.size(), kLabelCharsPerLine);
    const QString tip = LogEventsTab::tipText(huge);
    // The extra character is the ellipsis, U+2026, which the tip adds after the part it keeps.
    EXPECT_LE(tip.size(), kLabelCharsPerLine + 1);
    EXPECT_TRUE(tip.endsWith(QChar(0x2026)));
    EXPECT_EQ(LogEventsTab::cellText(QStringLiteral("one\ntwo\nthree\nfour")), QStringLiteral("one\ntwo\nthree"));
    // A short message comes back unchanged, with the tab inside it kept.
    EXPECT_EQ(LogEventsTab::cellText(QStringLiteral("START RequestId: 1\tVersion: $LATEST")),
              QStringLiteral("START RequestId: 1\tVersion: $LATEST"));
}

}  // namespace
}  // namespace pelko

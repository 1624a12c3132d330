// Every screen walked with Tab and Shift+Tab, pressed as a user does: each widget a user can reach
// with the keyboard is reached, the parts of a list screen come in the order they stand (toolbar,
// banner and bars, the table with the panel under it, the inspector), each inspector's stops go
// top to bottom with its header first (a row it makes later, at its top, among them) and none of
// them is a nameless pane, and Shift+Tab goes the same way back.

#include "Pelko/models/NavigationItem.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/EventLoopWaits.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ScreenTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace pelko {
namespace {

using test::describeWidget;
using test::RoutedFakeAws;
using test::TestApp;

// Where a stop of `frame` stands among the frame's parts: the toolbar, the banner and the bars
// under it, the table's page, the bottom panel, the inspector.
int partOf(const ListScreenFrame& frame, const QWidget* stop) {
    const auto* toolbar = frame.findChild<QWidget*>(QStringLiteral("screenToolbar"));
    const auto* inspector = frame.findChild<QWidget*>(QStringLiteral("inspectorPane"));
    if (toolbar && toolbar->isAncestorOf(stop)) return 0;
    if (frame.errorBanner()->isAncestorOf(stop)) return 1;
    if (inspector && inspector->isAncestorOf(stop)) return 5;
    if (frame.bottomPanel() && frame.bottomPanel()->isAncestorOf(stop)) return 4;
    if (stop == frame.tableView() || frame.tableView()->parentWidget()->isAncestorOf(stop)) return 3;
    return 2;  // a bar under the banner, or the page shown instead of the table
}

// The cycle from `start` with the stops of `frame` only, turned to begin at the frame's first part.
std::vector<QWidget*> frameStops(const std::vector<QWidget*>& cycle, const ListScreenFrame& frame) {
    std::vector<QWidget*> stops = test::stopsUnder(cycle, &frame);
    const auto first = std::min_element(stops.begin(), stops.end(), [&](const QWidget* a, const QWidget* b) {
        return partOf(frame, a) < partOf(frame, b);
    });
    if (first != stops.end()) std::rotate(stops.begin(), first, stops.end());
    return stops;
}

std::string namesOf(const std::vector<QWidget*>& widgets) {
    std::string names;
    for (const QWidget* widget : widgets) names += (names.empty() ? "" : " -> ") + describeWidget(widget);
    return names;
}

TEST(KeyboardWalk, TabAndShiftTabReachEveryPartOfEveryScreenInTheOrderItStands) {
    for (const NavigationItem& item : NavigationItem::allCases()) {
        SCOPED_TRACE(item.rawValue());
        RoutedFakeAws aws;  // every load fails: the banner and its buttons are among the parts
        TestApp app(aws);
        std::unique_ptr<QWidget> screen(makeScreen(item, *app.app));
        ASSERT_NE(screen, nullptr);
        screen->resize(1400, 900);
        screen->show();
        screen->activateWindow();
        QApplication::setActiveWindow(screen.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get(), 10000));
        test::drainAsync();
        // Every inspector and bottom panel shown, as a selected row shows them.
        const QList<ListScreenFrame*> frames = screen->findChildren<ListScreenFrame*>();
        for (ListScreenFrame* frame : frames) {
            if (frame->inspectorWidget()) {
                frame->setInspectorAvailable(true);
                frame->setShowInspector(true);
            }
            frame->setBottomPanelAvailable(true);
        }
        test::drainAsync();
        // A row an inspector makes once it shows a resource, here at its top: it is reached first.
        std::vector<QWidget*> lateRows;
        for (ListScreenFrame* frame : frames) {
            auto* column = frame->inspectorWidget() ? qobject_cast<QBoxLayout*>(frame->inspectorWidget()->layout()) : nullptr;
            if (!column || !frame->inspectorWidget()->isVisible()) continue;
            auto* late = new QPushButton(QStringLiteral("Row made later"));
            late->setObjectName(QStringLiteral("lateRow"));
            column->insertWidget(0, late);
            lateRows.push_back(late);
        }
        test::drainAsync();

        const std::vector<QWidget*> stops = test::tabStops(screen.get());
        ASSERT_FALSE(stops.empty());
        QWidget* start = stops.front();
        for (ListScreenFrame* frame : frames) {
            if (frame->isVisible() && frame->searchField()->isVisible()) {
                start = frame->searchField();
                break;
            }
        }
        const std::vector<QWidget*> forward = test::tabCycle(start, true);
        ASSERT_FALSE(forward.empty()) << "the start takes no focus: " << describeWidget(start);
        EXPECT_EQ(std::count(forward.begin(), forward.end(), nullptr), 0)
            << "Tab stayed in " << describeWidget(forward[forward.size() - 2]);
        EXPECT_EQ(test::unreached(stops, forward), "") << "Tab never reached these";

        for (ListScreenFrame* frame : frames) {
            if (!frame->isVisible()) continue;
            const std::vector<QWidget*> inFrame = frameStops(forward, *frame);
            for (size_t i = 1; i < inFrame.size(); ++i) {
                EXPECT_LE(partOf(*frame, inFrame[i - 1]), partOf(*frame, inFrame[i]))
                    << "the parts out of order: " << describeWidget(inFrame[i - 1]) << " -> "
                    << describeWidget(inFrame[i]) << " in " << namesOf(inFrame);
            }
            // No stop of the inspector's pane is a nameless part (its scroll area is one): each says
            // what it is, a selectable value by its text.
            if (const auto* pane = frame->findChild<QWidget*>(QStringLiteral("inspectorPane")); pane && pane->isVisible()) {
                std::string nameless;
                for (QWidget* stop : test::stopsUnder(inFrame, pane)) {
                    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(stop);
                    if (!qobject_cast<QLabel*>(stop) && (!node || node->text(QAccessible::Name).trimmed().isEmpty()))
                        nameless += (nameless.empty() ? "" : "; ") + describeWidget(stop);
                }
                EXPECT_EQ(nameless, "") << "the inspector's stops: " << namesOf(test::stopsUnder(inFrame, pane));
            }
            // Within the inspector's content, however far it is scrolled.
            if (QWidget* inspector = frame->inspectorWidget(); inspector && inspector->isVisible()) {
                const std::vector<QWidget*> inInspector = test::stopsUnder(inFrame, inspector);
                EXPECT_EQ(test::outOfVisualOrder(inInspector, inspector), "")
                    << "the inspector's stops: " << namesOf(inInspector);
                const auto late = std::find_if(lateRows.begin(), lateRows.end(),
                                               [&](QWidget* row) { return inspector->isAncestorOf(row); });
                if (late != lateRows.end()) {
                    ASSERT_FALSE(inInspector.empty());
                    EXPECT_EQ(inInspector.front(), *late) << "the inspector's stops: " << namesOf(inInspector);
                }
            }
        }

        // Shift+Tab: the same stops the other way round.
        std::vector<QWidget*> backward = test::tabCycle(start, false);
        ASSERT_FALSE(backward.empty());
        std::reverse(backward.begin() + 1, backward.end());
        EXPECT_EQ(namesOf(backward), namesOf(forward));
    }
}

}  // namespace
}  // namespace pelko

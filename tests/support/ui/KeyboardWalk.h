#pragma once
// The keyboard walks of the screen tests: the widgets a user can reach with Tab in a window, the
// cycle Tab (or Shift+Tab) goes through when pressed as a user does, where two stops stand on
// screen relative to each other, and the focus given to a widget as a click gives it.
//
//   const std::vector<QWidget*> cycle = test::tabCycle(start, true);
//   EXPECT_EQ(test::unreached(test::tabStops(window), cycle), "");
//   EXPECT_EQ(test::outOfVisualOrder(inspectorStops, inspector), "");
//   ASSERT_TRUE(test::giveFocus(table));

#include "support/ui/EventLoopWaits.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace pelko::test {

// A widget as a failure message names it: its class, its object name and what it says.
inline std::string describeWidget(const QWidget* widget) {
    if (!widget) return "nothing";
    std::string text = widget->metaObject()->className();
    if (!widget->objectName().isEmpty()) text += " " + widget->objectName().toStdString();
    QString said;
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) said = button->text();
    if (said.isEmpty()) said = widget->accessibleName();
    if (said.isEmpty()) said = widget->toolTip();
    if (auto* line = qobject_cast<const QLineEdit*>(widget); line && said.isEmpty()) said = line->placeholderText();
    if (!said.isEmpty()) text += " \"" + said.left(40).toStdString() + "\"";
    return text;
}

// Whether Tab stops at `widget` (in its window) as things stand, by the toolkit's own rule: shown
// within its window, enabled, taking the focus by Tab, not handing it to another widget. Of a group
// of exclusive buttons (a segmented picker's) only the checked one is a stop: the arrows move
// among them.
inline bool isTabStop(const QWidget* widget) {
    if (auto* button = qobject_cast<const QAbstractButton*>(widget);
        button && button->isCheckable() && (button->autoExclusive() || button->group()) && !button->isChecked())
        return false;
    return widget->isVisibleTo(widget->window()) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
           !widget->focusProxy();
}

// The widgets under `root` that are drawn while the toolkit counts them hidden (a hide made in the
// middle of their own show), which Tab never reaches; named ("" when there are none).
inline std::string drawnButHidden(QWidget* root) {
    std::string wrong;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->isVisible() && widget->isHidden()) wrong += (wrong.empty() ? "" : "; ") + describeWidget(widget);
    }
    return wrong;
}

// The Tab stops under `root` within its window.
inline std::vector<QWidget*> tabStops(QWidget* root) {
    std::vector<QWidget*> stops;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (widget->window() == root->window() && isTabStop(widget)) stops.push_back(widget);
    }
    return stops;
}

// The stops Tab (forward) or Shift+Tab goes through from `start`, pressed on the focused widget as a
// user does, until the focus is back at `start` (or after `limit` presses). `start` first.
inline std::vector<QWidget*> tabCycle(QWidget* start, bool forward, int limit = 1000) {
    std::vector<QWidget*> cycle;
    start->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (QApplication::focusWidget() != start) return cycle;
    cycle.push_back(start);
    for (int i = 0; i < limit; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) break;
        QTest::keyClick(focus, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == start) break;
        if (now == focus) {  // the key stayed in the widget
            cycle.push_back(nullptr);
            break;
        }
        cycle.push_back(now);
    }
    return cycle;
}

// Gives `widget` the keyboard focus, its window made the active one first (the offscreen platform
// lets a window's activation go when a pop-up closes); whether it has it.
inline bool giveFocus(QWidget* widget, Qt::FocusReason reason = Qt::OtherFocusReason) {
    QWidget* window = widget->window();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window, 10000)) return false;
    }
    widget->setFocus(reason);
    return waitUntil([widget] { return widget->hasFocus(); });
}

// The widgets of a sequence, named in order.
inline std::string describeSequence(const std::vector<QWidget*>& widgets) {
    std::string names;
    for (const QWidget* widget : widgets) names += (names.empty() ? "" : " -> ") + describeWidget(widget);
    return names;
}

// The stops of `stops` a cycle never reached, named ("" when it reached them all).
inline std::string unreached(const std::vector<QWidget*>& stops, const std::vector<QWidget*>& cycle) {
    const std::set<QWidget*> reached(cycle.begin(), cycle.end());
    std::string missing;
    for (QWidget* stop : stops) {
        if (!reached.count(stop)) missing += (missing.empty() ? "" : "; ") + describeWidget(stop);
    }
    return missing;
}

// Whether `a` stands before `b` on screen (in `frame`'s coordinates): wholly above it, or beside it
// on its left within the same row; a widget stands before what it holds. (`frame` should be the
// content of a scroll area, not the area, so that where it was scrolled to does not count.)
inline bool standsBefore(const QWidget* a, const QWidget* b, const QWidget* frame) {
    if (a == b) return false;
    if (a->isAncestorOf(b)) return true;
    if (b->isAncestorOf(a)) return false;
    const QRect ra(a->mapTo(frame, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(frame, QPoint(0, 0)), b->size());
    if (ra.bottom() < rb.top()) return true;
    if (rb.bottom() < ra.top()) return false;
    return ra.right() < rb.left();
}

// The pairs of consecutive stops of `sequence` where a later one stands before the one before it
// (in `frame`'s coordinates), named ("" when the sequence goes top to bottom, left to right).
inline std::string outOfVisualOrder(const std::vector<QWidget*>& sequence, const QWidget* frame) {
    std::string wrong;
    for (size_t i = 1; i < sequence.size(); ++i) {
        if (standsBefore(sequence[i], sequence[i - 1], frame)) {
            wrong += (wrong.empty() ? "" : "; ") + describeWidget(sequence[i - 1]) + " -> " + describeWidget(sequence[i]);
        }
    }
    return wrong;
}

// The stops of `cycle` under `part`, in the cycle's order.
inline std::vector<QWidget*> stopsUnder(const std::vector<QWidget*>& cycle, const QWidget* part) {
    std::vector<QWidget*> under;
    for (QWidget* stop : cycle) {
        if (stop && (stop == part || part->isAncestorOf(stop))) under.push_back(stop);
    }
    return under;
}

}  // namespace pelko::test

/*
 * Walks a widget tree into reading order and links the focus chain to match. Two helpers that call
 * each other, one for widgets and one for layouts, fill one shared list and a set of widgets
 * already met, so a widget its layout placed is not listed again among the loose children.
 * orderChain sorts that list by part and links neighbours. The event filter only decides when to
 * run the two callbacks it was given; it does not call orderChain itself.
 */
#include "Pelko/views/frame/FocusOrderWatch.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QSplitter>
#include <QWidget>

#include <algorithm>
#include <numeric>
#include <utility>

namespace pelko {

namespace {

void collectInVisualOrder(QWidget* widget, std::vector<QWidget*>& out, QSet<QWidget*>& seen);

void collectLayoutInVisualOrder(QLayout* layout, std::vector<QWidget*>& out, QSet<QWidget*>& seen) {
    const int count = layout->count();
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::pair<int, int>> place(static_cast<size_t>(count));
    bool placed = false;
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int i = 0; i < count; ++i) {
            int row = 0;
            QFormLayout::ItemRole role = QFormLayout::SpanningRole;
            form->getItemPosition(i, &row, &role);
            // A label and a spanning item both count as column 0. Items added as field of row 1,
            // label of row 1, spanning row 0 get (1,1), (1,0), (0,0) and are visited as 2, 1, 0.
            place[static_cast<size_t>(i)] = {row, role == QFormLayout::FieldRole ? 1 : 0};
        }
        placed = true;
    } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        for (int i = 0; i < count; ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            place[static_cast<size_t>(i)] = {row, column};
        }
        placed = true;
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        const QBoxLayout::Direction direction = box->direction();
        if (direction == QBoxLayout::BottomToTop || direction == QBoxLayout::RightToLeft)
            std::reverse(order.begin(), order.end());
    }
    if (placed) {
        // Sorts indexes rather than items, as itemAt below needs the layout's own numbering; items
        // sharing a cell stay in the order they were added.
        std::stable_sort(order.begin(), order.end(),
                         [&place](int a, int b) { return place[static_cast<size_t>(a)] < place[static_cast<size_t>(b)]; });
    }
    for (const int i : order) {
        QLayoutItem* item = layout->itemAt(i);
        if (!item) continue;
        if (QWidget* child = item->widget()) collectInVisualOrder(child, out, seen);
        else if (QLayout* inner = item->layout()) collectLayoutInVisualOrder(inner, out, seen);
    }
}

void collectInVisualOrder(QWidget* widget, std::vector<QWidget*>& out, QSet<QWidget*>& seen) {
    // The root may itself be a window: it arrives while the list is still empty.
    if (widget->isWindow() && !out.empty()) return;
    if (seen.contains(widget)) return;
    seen.insert(widget);
    out.push_back(widget);
    // Panes go by their index in the splitter, ahead of the position sort below, which then finds
    // them seen.
    if (auto* splitter = qobject_cast<QSplitter*>(widget)) {
        for (int i = 0; i < splitter->count(); ++i) collectInVisualOrder(splitter->widget(i), out, seen);
    }
    if (QLayout* layout = widget->layout()) collectLayoutInVisualOrder(layout, out, seen);
    std::vector<QWidget*> rest;
    for (QObject* child : widget->children()) {
        if (!child->isWidgetType()) continue;
        auto* childWidget = static_cast<QWidget*>(child);
        if (!childWidget->isWindow() && !seen.contains(childWidget)) rest.push_back(childWidget);
    }
    std::stable_sort(rest.begin(), rest.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->pos();
        const QPoint pb = b->pos();
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    for (QWidget* child : rest) collectInVisualOrder(child, out, seen);
}

}  // namespace

std::vector<QWidget*> widgetsInVisualOrder(QWidget* root) {
    std::vector<QWidget*> out;
    QSet<QWidget*> seen;
    collectInVisualOrder(root, out, seen);
    return out;
}

FocusOrderWatch::FocusOrderWatch(QWidget* frame, std::function<void()> order, std::function<void()> scheduleOrder)
    : QObject(frame), frame_(frame), order_(std::move(order)), schedule_(std::move(scheduleOrder)) {
    frame_->installEventFilter(this);
}

void FocusOrderWatch::watch(QWidget* widget) {
    // The set also keeps destroyed from being connected twice for one widget.
    if (widget && !watched_.contains(widget)) {
        watched_.insert(widget);
        widget->installEventFilter(this);
        // Dropping the dead pointer lets a later widget at the same address be watched.
        connect(widget, &QObject::destroyed, this, [this, widget] { watched_.remove(widget); });
    }
}

bool FocusOrderWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Runs before the key press itself is delivered, so the focus moves along the new order.
        if (watched == frame_ && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) order_();
        break;
    }
    case QEvent::LayoutRequest:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::Show:
        // Not ordered on the spot: at ChildAdded the child may not be fully constructed yet.
        if (watched_.contains(watched)) schedule_();
        break;
    default:
        break;
    }
    return false;
}

void FocusOrderWatch::orderChain(QWidget* root, const std::vector<QWidget*>& parts) {
    // With nested parts, the first in the list that holds the widget wins.
    auto partOf = [&parts](QWidget* widget) -> int {
        for (size_t i = 0; i < parts.size(); ++i) {
            if (parts[i] == widget || parts[i]->isAncestorOf(widget)) return static_cast<int>(i);
        }
        return -1;
    };
    const std::vector<QWidget*> visual = widgetsInVisualOrder(root);

    struct Stop {
        int part;
        int place;
        QWidget* widget;
    };
    // Every widget under the root, not only those the window's chain goes through from here: one
    // made apart and added later may stand in a chain of its own, which Tab would never reach.
    std::vector<Stop> chain;
    // Starts at 1 because the first entry is the root itself.
    for (size_t i = 1; i < visual.size(); ++i) {
        QWidget* widget = visual[i];
        // A widget whose focus goes to another (an editable combo box's line edit) is no stop of its own.
        if (widget->focusPolicy() == Qt::NoFocus || widget->focusProxy()) continue;
        if (const int part = partOf(widget); part >= 0) chain.push_back({part, static_cast<int>(i), widget});
    }
    // Stops (part, place) of (1,2), (0,5), (1,6) become (0,5), (1,2), (1,6).
    std::stable_sort(chain.begin(), chain.end(), [](const Stop& a, const Stop& b) {
        return a.part != b.part ? a.part < b.part : a.place < b.place;
    });
    // Front to back, since each call places the second widget right after the first; fewer than
    // two stops change nothing.
    for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1].widget, chain[i].widget);
}

}  // namespace pelko

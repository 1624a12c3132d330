#pragma once
// Keeps a frame's focus chain in the order its widgets stand: asks for it to be put in order again
// soon when what a watched part holds changes (an inspector that made its rows for a new resource,
// a panel that showed a tab), and puts it in order at once when Tab or Shift+Tab is pressed in the
// frame, so they follow what stands there at that moment. The press is seen as the frame's own:
// before a key reaches the widget with the focus, the widget and then its parents up to the window
// are asked whether they take it as a shortcut (ShortcutOverride), and none takes Tab as one.
//
//   watch_ = new FocusOrderWatch(frame, [frame] { order now }, [frame] { order soon });
//   watch_->watch(inspector);
//   FocusOrderWatch::orderChain(frame, {toolbar, banner, pages, inspector});

#include <QObject>
#include <QSet>

#include <functional>
#include <vector>

class QWidget;

namespace pelko {

class FocusOrderWatch : public QObject {
public:
    FocusOrderWatch(QWidget* frame, std::function<void()> order, std::function<void()> scheduleOrder);

    // Orders again soon whenever what `widget` holds changes (once for a widget).
    void watch(QWidget* widget);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Puts the widgets under `root` that take the focus into its focus chain part by part, in the
    // order of `parts` (each a widget under `root`), and within a part as they stand on screen
    // (widgetsInVisualOrder). Widgets in no part keep their place.
    static void orderChain(QWidget* root, const std::vector<QWidget*>& parts);

private:
    QWidget* frame_;
    std::function<void()> order_;
    std::function<void()> schedule_;
    QSet<QObject*> watched_;
};

// The widgets under `root` (and it first) in the order they stand on screen: a widget, then what
// its layout places in the layout's order (a form's and a grid's by row, then column; a box laid
// out backwards, backwards), each item's own widgets before the next item's; then the children no
// layout places (a splitter's panes, a scroll area's contents, an item view's cell widgets), top to
// bottom and left to right. Windows of their own (menus, dialogs) are left out.
std::vector<QWidget*> widgetsInVisualOrder(QWidget* root);

}  // namespace pelko

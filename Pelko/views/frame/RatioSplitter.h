#pragma once
// The divider between a list screen's table and its bottom panel: a vertical splitter whose top
// share (the table's) lives in `topRatio`, kept within 0.2 … 0.8. Of the whole height H the table
// gets max(ratio × H, 100), the panel max(H − table − 8, 100) and the handle 8 pixels (H 250 at
// 0.5: 125 and 117; H 180: 100 and 100, the panes then overflow rather than shrink). Dragging the
// handle sets the ratio to where the pointer put it.
//
//   auto* split = new RatioSplitter;
//   split->addWidget(tablePane);
//   split->addWidget(panel);
//   split->setTopRatio(0.6);
//   connect(split, &RatioSplitter::topRatioChanged, ...);   // the user dragged the handle

#include <QSplitter>

namespace pelko {

class RatioSplitter : public QSplitter {
    Q_OBJECT
public:
    // The least height of each pane, and the handle's height.
    static constexpr int minimumPaneHeight = 100;
    static constexpr int handleHeight = 8;

    struct PaneHeights {
        int table = 0;
        int panel = 0;
        friend bool operator==(const PaneHeights&, const PaneHeights&) = default;
    };

    explicit RatioSplitter(QWidget* parent = nullptr);
    double topRatio() const { return ratio_; }
    void setTopRatio(double ratio);
    static double clampRatio(double ratio);
    // The split of a whole height at a ratio (clamped), by the rule above.
    static PaneHeights paneHeights(int totalHeight, double ratio);
    // A fixed split: the ratio is set and the handle can no longer be dragged.
    void setFixed(bool fixed);
    bool isFixed() const { return fixed_; }

signals:
    void topRatioChanged(double ratio);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyRatio();
    double ratio_ = 0.6;
    bool applying_ = false;
    bool fixed_ = false;
};

}  // namespace pelko

#include "Pelko/views/frame/RatioSplitter.h"

#include <algorithm>
#include <cmath>

namespace pelko {

RatioSplitter::RatioSplitter(QWidget* parent) : QSplitter(Qt::Vertical, parent) {
    setHandleWidth(handleHeight);
    setChildrenCollapsible(false);
    connect(this, &QSplitter::splitterMoved, this, [this](int, int) {
        if (applying_ || count() < 2 || !widget(1)->isVisible()) return;
        const int total = height();
        if (total <= 0) return;
        // The table's new height over the whole height: the rule then gives the table back
        // exactly this height, so the handle stays under the pointer.
        const double ratio = clampRatio(static_cast<double>(sizes().value(0)) / total);
        if (!qFuzzyCompare(ratio, ratio_)) {
            ratio_ = ratio;
            emit topRatioChanged(ratio_);
        }
    });
}

double RatioSplitter::clampRatio(double ratio) {
    return std::clamp(ratio, 0.2, 0.8);
}

void RatioSplitter::setTopRatio(double ratio) {
    ratio = clampRatio(ratio);
    if (!qFuzzyCompare(ratio, ratio_)) {
        ratio_ = ratio;
        emit topRatioChanged(ratio_);
    }
    applyRatio();
}

RatioSplitter::PaneHeights RatioSplitter::paneHeights(int totalHeight, double ratio) {
    const int table = std::max(static_cast<int>(std::lround(clampRatio(ratio) * totalHeight)), minimumPaneHeight);
    const int panel = std::max(totalHeight - table - handleHeight, minimumPaneHeight);
    return {table, panel};
}

void RatioSplitter::setFixed(bool fixed) {
    fixed_ = fixed;
    applyRatio();
}

void RatioSplitter::applyRatio() {
    // A handle made after setFixed (the panel mounted later) is held here as well.
    for (int i = 1; i < count(); ++i) handle(i)->setEnabled(!fixed_);
    if (count() < 2 || !widget(1)->isVisibleTo(this)) return;
    if (height() <= 0) return;
    const PaneHeights heights = paneHeights(height(), ratio_);
    applying_ = true;
    setSizes({heights.table, heights.panel});
    applying_ = false;
}

void RatioSplitter::resizeEvent(QResizeEvent* event) {
    QSplitter::resizeEvent(event);
    applyRatio();
}

void RatioSplitter::showEvent(QShowEvent* event) {
    QSplitter::showEvent(event);
    applyRatio();
}

}  // namespace pelko

#include "moc_RatioSplitter.cpp"

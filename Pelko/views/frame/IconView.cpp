/*
 * Draws one icon centred at a fixed size, and takes a new icon by scheduling a repaint.
 */
#include "Pelko/views/frame/IconView.h"

#include <QPainter>

namespace pelko {

IconView::IconView(const QSize& iconSize, QWidget* parent) : QWidget(parent), iconSize_(iconSize) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void IconView::setIcon(const QIcon& icon) {
    icon_ = icon;
    update();
}

void IconView::paintEvent(QPaintEvent*) {
    if (icon_.isNull()) return;
    QPainter painter(this);
    // A 16 × 16 icon in a widget stretched to 24 × 20 starts at (4, 2).
    const QRect target(QPoint((width() - iconSize_.width()) / 2, (height() - iconSize_.height()) / 2), iconSize_);
    icon_.paint(&painter, target, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

}  // namespace pelko

#include "moc_IconView.cpp"

#include "Pelko/views/frame/FilledBox.h"

#include "Pelko/views/frame/MetricsPanelView.h"

#include <QPainter>
#include <QPainterPath>

namespace pelko {

FilledBox::FilledBox(qreal cornerRadius, QWidget* parent) : QWidget(parent), radius_(cornerRadius) {}

void FilledBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius_, radius_);
    painter.fillPath(path, quaternaryFillColor(palette()));
}

}  // namespace pelko

/*
 * Paints a rounded background behind whatever layout the box holds; the fill is chosen at each
 * paint, so without a colour of its own it follows the palette.
 */
#include "Pelko/views/frame/FilledBox.h"

#include "Pelko/views/frame/SystemColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace pelko {

FilledBox::FilledBox(qreal cornerRadius, QWidget* parent) : QWidget(parent), radius_(cornerRadius) {}

FilledBox* FilledBox::withColumn(int spacing, qreal cornerRadius) {
    // Made without a parent: the caller must place the box in a layout or give it one.
    auto* box = new FilledBox(cornerRadius);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(spacing);
    return box;
}

QVBoxLayout* FilledBox::column() const {
    // The cast gives nullptr also when no layout is set.
    return qobject_cast<QVBoxLayout*>(layout());
}

void FilledBox::setFillColor(const QColor& color) {
    fill_ = color;
    update();
}

void FilledBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius_, radius_);
    painter.fillPath(path, fill_ ? *fill_ : quaternaryFillColor(palette()));
}

}  // namespace pelko

#include "moc_FilledBox.cpp"

/*
 * Turns metric points into numbers, numbers into pixel positions, and positions into one stroked
 * path. The two free functions hold the arithmetic and need no widget; Sparkline keeps just the
 * values and works out the positions from its current size on each paint, so a resize leaves no
 * stored geometry to update.
 */
#include "Pelko/views/frame/Sparkline.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace pelko {

std::vector<double> sparklineValues(const std::vector<MetricDataPoint>& points) {
    std::vector<double> values;
    values.reserve(points.size());
    for (const MetricDataPoint& point : points) {
        if (point.average) values.push_back(*point.average);
        else if (point.maximum) values.push_back(*point.maximum);
        else values.push_back(0.0);
    }
    return values;
}

std::vector<QPointF> sparklinePoints(const std::vector<double>& values, double width, double height) {
    std::vector<QPointF> out;
    // Keeps the code below from dividing by zero for one value and from dereferencing the end
    // iterator for none.
    if (values.size() < 2) return out;
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    const double minimum = *lowest;
    const double range = *highest - minimum;
    const double step = width / static_cast<double>(values.size() - 1);
    out.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // Values 2, 4, 6 in an area of 100 x 40 normalise to 0, 0.5, 1 and land at (0, 40), (50,
        // 20), (100, 0). A zero range takes 0.5 instead of dividing by zero.
        const double normalised = range > 0 ? (values[i] - minimum) / range : 0.5;
        out.emplace_back(static_cast<double>(i) * step, height - normalised * height);
    }
    return out;
}

Sparkline::Sparkline(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Sparkline::setValues(std::vector<double> values) {
    values_ = std::move(values);
    update();
}

std::vector<QPointF> Sparkline::plottedPoints() const {
    return sparklinePoints(values_, width(), height());
}

void Sparkline::paintEvent(QPaintEvent*) {
    const std::vector<QPointF> points = plottedPoints();
    if (points.empty()) return;
    QPainterPath path(points.front());
    for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), 1.5);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

}  // namespace pelko

#include "moc_Sparkline.cpp"

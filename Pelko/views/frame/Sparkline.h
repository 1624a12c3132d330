#pragma once
// A small line chart without axes, labels, grid or markers: the values joined in order by
// straight lines, stroked in the accent colour at a width of 1.5, 40 pixels high and as wide as
// it is laid out. The smallest value lies on the bottom edge and the largest on the top edge; a
// constant series is a horizontal line at half height; fewer than two values draw nothing.
//
//   auto* line = new Sparkline;
//   line->setValues(sparklineValues(points));

#include "Pelko/models/cloudwatch/MetricDataPoint.h"

#include <QPointF>
#include <QWidget>

#include <vector>

namespace pelko {

// One value per point, in order: its average, else its maximum, else 0.
std::vector<double> sparklineValues(const std::vector<MetricDataPoint>& points);

// Where each value goes in an area of width x height (y = 0 at the top): the i-th of n values at
// x = i * width / (n - 1). Empty for fewer than two values.
std::vector<QPointF> sparklinePoints(const std::vector<double>& values, double width, double height);

class Sparkline : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;

    explicit Sparkline(QWidget* parent = nullptr);

    void setValues(std::vector<double> values);
    const std::vector<double>& values() const { return values_; }
    // The points as drawn at the widget's current size.
    std::vector<QPointF> plottedPoints() const;

    QSize sizeHint() const override { return QSize(160, kHeight); }
    QSize minimumSizeHint() const override { return QSize(20, kHeight); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> values_;
};

}  // namespace pelko

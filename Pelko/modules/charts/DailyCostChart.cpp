/*
 * Builds a bar chart widget from prepared data in one pass: bars, then chart, then the two axes,
 * then the view. The amounts are scanned once, both to fill the bars and to find the value range.
 * The chart takes over the series and axes, and the view takes over the chart, so deleting the
 * returned widget frees them all.
 */
#include "Pelko/modules/charts/DailyCostChart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QValueAxis>

#include <algorithm>

extern "C" Q_DECL_EXPORT QWidget* pelkoMakeDailyCostChart(const pelko::DailyCostChartData& data) {
    auto* bars = new QBarSet(QStringLiteral("Cost"));
    // Starting both bounds at 0 keeps the baseline in view: 12 and 30 give 0 to 30, and an added
    // -5 widens that to -5 to 30.
    double low = 0;
    double high = 0;
    for (const double amount : data.amounts) {
        bars->append(amount);
        low = std::min(low, amount);
        high = std::max(high, amount);
    }
    bars->setBrush(data.barBrush);
    bars->setPen(Qt::NoPen);
    auto* series = new QBarSeries;
    series->append(bars);
    series->setBarWidth(0.7);

    auto* chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 4, 0, 0));

    // Each category ends on its day, where the label sits.
    auto* dates = new QCategoryAxis;
    dates->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Qt drops a category whose end value is not above the previous one or whose label repeats, so
    // the days must arrive in ascending order.
    for (const auto& [day, label] : data.dateLabels) dates->append(label, day);
    // Bars are centred on their index, so half a unit each side shows the outer ones whole: 30
    // days give -0.5 to 29.5.
    dates->setRange(-0.5, static_cast<double>(data.amounts.size()) - 0.5);
    dates->setGridLineVisible(true);
    dates->setLineVisible(false);
    chart->addAxis(dates, Qt::AlignBottom);
    series->attachAxis(dates);

    auto* values = new QValueAxis;
    values->setLabelFormat(data.valueLabelFormat);
    // With no amounts, or only zeros, both bounds are 0, and the range becomes 0 to 1 instead of
    // having no height.
    values->setRange(low, high > low ? high : low + 1);
    // Rounds the range already set, so it has to follow setRange.
    values->applyNiceNumbers();
    values->setGridLineVisible(true);
    values->setLineVisible(false);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);

    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(dates), static_cast<QAbstractAxis*>(values)}) {
        axis->setLabelsColor(data.labelColor);
        axis->setLabelsFont(data.labelFont);
    }

    auto* view = new QChartView(chart);
    view->setObjectName(QStringLiteral("dailyCostChart"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setFixedHeight(220);
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(QStringLiteral("background: transparent"));
    return view;
}

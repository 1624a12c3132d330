// The cost dashboard's two drawn parts built, laid out and painted once (what a window shows of them),
// as a load that lands does:
// the daily chart of 31 bars with its axes, and 300 service rows with their names, shares, bars and
// amounts. Each iteration is
// one part from nothing to pixels; the target is one frame, 16 ms.

#include "Pelko/views/costexplorer/CostExplorerDashboardView.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace pelko;

std::vector<DailyCost> thirtyOneDays() {
    std::vector<DailyCost> days;
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    for (int i = 30; i >= 0; --i) {
        DailyCost day;
        day.date = today - std::chrono::days(i);
        day.amount = 2900 + (i * 37) % 400 + 0.17;
        days.push_back(day);
    }
    return days;
}

// Lays `widget` out at the dashboard's width and paints what a window of 1,100 by 900 pixels shows of
// it, as the dashboard's scroll area does.
void layOutAndPaint(QWidget& widget) {
    widget.resize(1100, widget.sizeHint().height());
    widget.ensurePolished();
    const QRect visible(0, 0, 1100, std::min(widget.height(), 900));
    QImage image(visible.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    widget.render(&painter, QPoint(), QRegion(visible));
    benchmark::DoNotOptimize(image.constBits());
}

void BM_CostDashboard_DailyChart(benchmark::State& state) {
    const std::vector<DailyCost> days = thirtyOneDays();
    for (auto _ : state) {
        QString error;
        std::unique_ptr<QWidget> chart(makeDailyCostChart(days, QLocale(), &error));
        // Without the charts module the dashboard shows a note in the chart's place, and there is
        // no chart to time.
        if (!chart) {
            static std::string why;
            why = ("no chart: " + error).toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        layOutAndPaint(*chart);
    }
}
BENCHMARK(BM_CostDashboard_DailyChart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CostDashboard_ServiceRows(benchmark::State& state) {
    std::vector<CostByService> services;
    for (int i = 0; i < 300; ++i)
        services.push_back({"Amazon Elastic Compute Cloud - Compute (" + std::to_string(i) + ")", 300.0 - i + 0.25, "USD"});
    for (auto _ : state) {
        std::unique_ptr<QWidget> rows(makeCostServiceList(services));
        layOutAndPaint(*rows);
    }
}
BENCHMARK(BM_CostDashboard_ServiceRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

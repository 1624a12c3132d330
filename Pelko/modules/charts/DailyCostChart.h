#pragma once
// The daily cost bar chart of the Cost Explorer dashboard, made with Qt Charts in the module
// libpelko_charts.so (see Pelko/views/frame/Modules.h): Qt Charts and the OpenGL libraries it
// links are opened when the first chart is made. The caller works out everything the chart shows;
// the module only builds it, so only Qt types cross.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <utility>

class QWidget;

namespace pelko {

struct DailyCostChartData {
    QList<double> amounts;                      // one bar per day, oldest first
    QList<std::pair<int, QString>> dateLabels;  // (index of the day, its label), each label once
    QString valueLabelFormat;                   // printf format of the value axis, "$%.0f"
    QBrush barBrush;                            // the bars' fill (the dashboard's blue gradient)
    QColor labelColor;
    QFont labelFont;
};

}  // namespace pelko

// The chart: a QChartView named "dailyCostChart", 220 pixels high, owned by the caller.
extern "C" QWidget* pelkoMakeDailyCostChart(const pelko::DailyCostChartData& data);

#pragma once
// The "Monitoring" tab of the instance screen's bottom panel: a period picker ("1h" ... "1w") and
// three cards, "CPU Utilization", "Network In" and "Network Out", each with a sparkline of the
// instance's average values and the latest value ("Latest: 12.3%", "Latest: 2.00 KB").
//
//   auto* tab = new EC2MetricsTab(vm, app);      // EC2InspectorTabs builds it
//   tab->loadMetrics(instanceId, EC2MetricsPeriod::oneHour);
//
// Picking another period loads the view model's selected instance for that period. The cards show
// the view model's point lists only while those belong to the selected instance: after a load for
// another instance (or when the selection moved to an instance whose metrics were never asked for)
// they read "No data" instead of another instance's chart.

#include "Pelko/services/CloudWatchService.h"
#include "Pelko/viewmodels/ec2/EC2MetricsPeriod.h"

#include <QColor>
#include <QFrame>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace pelko {

class AppViewModel;
class EC2ViewModel;
class LoadingView;
class SegmentedControl;
class Sparkline;

enum class MetricKind { cpu, network };

// The faint fill behind the tab's cards (the text colour at a low opacity, for both appearances).
QColor quaternaryFillColor(const QPalette& palette);

// "Latest: " and the last point's average (else its maximum) as "%.1f%%" for CPU, or divided by
// 1024 as "%.2f KB" for the network; none when the list is empty or its last point has no value.
std::optional<QString> metricLatestText(MetricKind kind, const std::vector<MetricDataPoint>& points);

// One metric: its title, then "No data" or the sparkline with the "Latest: " line.
class MetricCard : public QFrame {
    Q_OBJECT
public:
    MetricCard(const QString& title, MetricKind kind, QWidget* parent = nullptr);

    void setPoints(const std::vector<MetricDataPoint>& points);

    QString title() const;
    bool showsNoData() const;
    // The "Latest: ..." line, empty while it is not shown.
    QString latestText() const;
    Sparkline* sparkline() const { return sparkline_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MetricKind kind_;
    QLabel* title_;
    QLabel* noData_;
    Sparkline* sparkline_;
    QLabel* latest_;
};

class EC2MetricsTab : public QWidget {
    Q_OBJECT
public:
    EC2MetricsTab(EC2ViewModel* viewModel, AppViewModel* app, QWidget* parent = nullptr);

    EC2MetricsPeriod period() const { return period_; }
    // Shows the period in the picker without loading anything.
    void setPeriod(EC2MetricsPeriod period);

    // Loads the instance's metrics for the period through the view model (the profile and region
    // selected in the application state; no profile gives an empty profile name).
    void loadMetrics(const QString& instanceId, EC2MetricsPeriod period);
    // The instance of the newest load started here; none before the first.
    const std::optional<QString>& metricsInstanceId() const { return metricsInstanceId_; }

    SegmentedControl* periodPicker() const { return picker_; }
    MetricCard* cpuCard() const { return cpu_; }
    MetricCard* networkInCard() const { return networkIn_; }
    MetricCard* networkOutCard() const { return networkOut_; }
    bool isShowingLoading() const;

private:
    void onPeriodPicked(int index);
    void refresh();

    QPointer<EC2ViewModel> vm_;
    QPointer<AppViewModel> app_;
    EC2MetricsPeriod period_ = EC2MetricsPeriod::oneHour;
    std::optional<QString> metricsInstanceId_;
    SegmentedControl* picker_;
    QStackedWidget* stack_;
    LoadingView* loading_;
    QScrollArea* scroll_;
    MetricCard* cpu_;
    MetricCard* networkIn_;
    MetricCard* networkOut_;
};

}  // namespace pelko

#pragma once
// The "Monitoring" tab of the instance screen's bottom panel: the shared metrics panel over the
// screen's "AWS/EC2" series ("CPU Utilization", "Network In", "Network Out") of one instance.
//
//   auto* tab = new EC2MetricsTab(vm);      // EC2InspectorTabs builds it
//   tab->loadMetrics(instanceId, EC2MetricsPeriod::oneHour);
//
// Picking another period loads the view model's selected instance for that period. The cards show
// the points only while they belong to the selected instance: after a load for another instance
// (or when the selection moved to an instance whose metrics were never asked for) they read
// "No data" instead of another instance's chart.

#include "Pelko/viewmodels/ec2/EC2MetricsPeriod.h"
#include "Pelko/views/frame/MetricsPanelView.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace pelko {

class EC2ViewModel;

class EC2MetricsTab : public QWidget {
    Q_OBJECT
public:
    explicit EC2MetricsTab(EC2ViewModel* viewModel, QWidget* parent = nullptr);

    EC2MetricsPeriod period() const { return panel_->period(); }
    // Shows the period in the picker without loading anything.
    void setPeriod(EC2MetricsPeriod period) { panel_->setPeriod(period); }

    // Loads the instance's metrics for the period through the view model, in its account context.
    void loadMetrics(const QString& instanceId, EC2MetricsPeriod period);

    MetricsPanelView* panel() const { return panel_; }
    SegmentedControl* periodPicker() const { return panel_->periodPicker(); }
    MetricCard* cpuCard() const { return panel_->cards()[0]; }
    MetricCard* networkInCard() const { return panel_->cards()[1]; }
    MetricCard* networkOutCard() const { return panel_->cards()[2]; }
    bool isShowingLoading() const { return panel_->isShowingLoading(); }

private:
    void onPeriodPicked(EC2MetricsPeriod period);
    void followSelection();

    QPointer<EC2ViewModel> vm_;
    MetricsPanelView* panel_;
};

}  // namespace pelko

#pragma once
// The "Monitoring" tab of the DB instance screen: the shared metrics panel over the "AWS/RDS"
// series "CPU Utilization", "Database Connections" and "Free Storage Space" of the selected
// instance. Picking another period loads the selected instance's series for it; the screen loads
// the last hour itself whenever another instance is selected. The cards show the series only while
// they belong to the selected instance, else "No data".

#include "Pelko/viewmodels/shared/MetricsPanel.h"
#include "Pelko/views/frame/MetricsPanelView.h"

#include <QPointer>
#include <QWidget>

namespace pelko {

class RDSViewModel;

class RDSMetricsPanel : public QWidget {
    Q_OBJECT
public:
    explicit RDSMetricsPanel(RDSViewModel* viewModel, QWidget* parent = nullptr);

    MetricsPanelView* panel() const { return panel_; }
    MetricsPeriod period() const { return panel_->period(); }
    // Shows the period in the picker without loading anything.
    void setPeriod(MetricsPeriod period) { panel_->setPeriod(period); }

private:
    void onPeriodPicked(MetricsPeriod period);
    void followSelection();

    QPointer<RDSViewModel> vm_;
    MetricsPanelView* panel_;
};

}  // namespace pelko

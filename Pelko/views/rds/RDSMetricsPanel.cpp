/*
 * Links the metrics panel and the view model in both directions. A picked period makes the view
 * model load the selected instance's series, while a change of selection or items tells the panel
 * which subject to show. The constructor dereferences the view model, so it must not be null
 * there; the handlers check vm_ and do nothing once it is gone.
 */
#include "Pelko/views/rds/RDSMetricsPanel.h"

#include "Pelko/viewmodels/rds/RDSViewModel.h"

#include <QVBoxLayout>

namespace pelko {

RDSMetricsPanel::RDSMetricsPanel(RDSViewModel* viewModel, QWidget* parent)
    : QWidget(parent),
      vm_(viewModel),
      panel_(new MetricsPanelView(&viewModel->metrics(), MetricsPanelView::PickerPlacement::leading)) {
    setObjectName(QStringLiteral("rdsMetricsPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(panel_);
    connect(panel_, &MetricsPanelView::periodPicked, this, &RDSMetricsPanel::onPeriodPicked);
    connect(vm_, &ListViewModelBase::selectedIdsChanged, this, &RDSMetricsPanel::followSelection);
    connect(vm_, &ListViewModelBase::itemsChanged, this, &RDSMetricsPanel::followSelection);
    followSelection();
}

void RDSMetricsPanel::onPeriodPicked(MetricsPeriod period) {
    if (!vm_ || !vm_->selectedDatabase()) return;
    const MetricsPeriodInfo& settings = info(period);
    vm_->loadMetrics(vm_->selectedId(), settings.duration, settings.statisticsPeriod);
}

void RDSMetricsPanel::followSelection() {
    if (!vm_) return;
    // An id counts only while selectedDatabase() yields an instance; otherwise the panel gets
    // nullopt and shows no subject.
    const QString id = vm_->selectedDatabase() ? vm_->selectedId() : QString();
    panel_->setShownSubject(id.isEmpty() ? std::nullopt : std::optional(RDSViewModel::metricsSubject(id)));
}

}  // namespace pelko

#include "moc_RDSMetricsPanel.cpp"

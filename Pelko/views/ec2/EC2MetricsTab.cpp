/*
 * Puts the shared metrics panel in a tab and ties it to the view model's selection. A picked
 * period becomes a load for the selected instance, while a change of selection or rows only tells
 * the panel which instance to show.
 */
#include "Pelko/views/ec2/EC2MetricsTab.h"

#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <QVBoxLayout>

namespace pelko {

EC2MetricsTab::EC2MetricsTab(EC2ViewModel* viewModel, QWidget* parent)
    : QWidget(parent), vm_(viewModel), panel_(new MetricsPanelView(viewModel ? &viewModel->metrics() : nullptr)) {
    setObjectName(QStringLiteral("ec2MetricsTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(panel_);
    connect(panel_, &MetricsPanelView::periodPicked, this, &EC2MetricsTab::onPeriodPicked);
    if (vm_) {
        connect(vm_, &ListViewModelBase::selectedIdsChanged, this, &EC2MetricsTab::followSelection);
        connect(vm_, &ListViewModelBase::itemsChanged, this, &EC2MetricsTab::followSelection);
    }
    // The signals report later changes only, so a selection that already exists is applied here.
    followSelection();
}

void EC2MetricsTab::loadMetrics(const QString& instanceId, EC2MetricsPeriod period) {
    if (!vm_) return;
    const EC2MetricsPeriodInfo& settings = info(period);
    vm_->loadMetrics(instanceId, settings.duration, settings.statisticsPeriod);
}

// With nothing selected the pick starts no load.
void EC2MetricsTab::onPeriodPicked(EC2MetricsPeriod period) {
    if (!vm_) return;
    const EC2Instance* selected = vm_->selectedInstance();
    if (selected == nullptr) return;
    loadMetrics(qs(selected->instanceId), period);
}

void EC2MetricsTab::followSelection() {
    if (!vm_) return;
    const EC2Instance* selected = vm_->selectedInstance();
    // The subject names whose points may be shown; nullopt stands for no selected instance.
    panel_->setShownSubject(selected ? std::optional(EC2ViewModel::metricsSubject(qs(selected->instanceId)))
                                     : std::nullopt);
}

}  // namespace pelko

#include "moc_EC2MetricsTab.cpp"

#include "Pelko/views/ec2/AssociateEIPToInstanceSheet.h"

#include "Pelko/viewmodels/ec2/ElasticIPViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/SheetProgressLabel.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

AssociateEIPToInstanceSheet::AssociateEIPToInstanceSheet(const ElasticIP& address, ElasticIPViewModel* viewModel,
                                                         QWidget* parent)
    : FormSheet(QStringLiteral("Associate Elastic IP Address"), QStringLiteral("Associate"), parent),
      elasticIP_(address),
      viewModel_(viewModel),
      address_(plainLabel(qs(address.publicIP))),
      picker_(new QComboBox),
      empty_(plainLabel(QStringLiteral("No running instances available."))),
      loading_(new LoadingView(QStringLiteral("Loading instances..."))) {
    setObjectName(QStringLiteral("associateEIPToInstanceSheet"));
    setFixedSize(440, 300);
    address_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    formLayout()->addRow(QStringLiteral("Elastic IP"), address_);
    picker_->setObjectName(QStringLiteral("instancePicker"));
    formLayout()->addRow(QStringLiteral("Instance"), picker_);
    setSecondaryText(empty_);
    formLayout()->addRow(empty_);
    contentLayout()->addWidget(loading_, 1);
    progress_ = addSheetProgressLabel(this, QStringLiteral("Associating..."));

    setValidator([this] {
        return !selectedInstanceId().isEmpty() && !(viewModel_ && viewModel_->isLoadingInstances());
    });
    watch(picker_);
    connect(this, &FormSheet::submitted, this, &AssociateEIPToInstanceSheet::associate);
    if (viewModel_) {
        connect(viewModel_, &ListViewModelBase::isPerformingActionChanged, this,
                &AssociateEIPToInstanceSheet::refresh);
        connect(&viewModel_->instancesFetch(), &SideFetchBase::changed, this, &AssociateEIPToInstanceSheet::refresh);
    }
    refresh();
}

QString AssociateEIPToInstanceSheet::instanceLabel(const EC2Instance& instance) {
    if (instance.name.empty()) return qs(instance.instanceId);
    return qs(instance.name) + QStringLiteral(" (") + qs(instance.instanceId) + QStringLiteral(")");
}

QString AssociateEIPToInstanceSheet::selectedInstanceId() const {
    return picker_->currentIndex() >= 0 ? picker_->currentData().toString() : QString();
}

void AssociateEIPToInstanceSheet::showEvent(QShowEvent* event) {
    FormSheet::showEvent(event);
    if (loadStarted_ || !viewModel_) return;
    loadStarted_ = true;
    viewModel_->loadRunningInstances();
}

void AssociateEIPToInstanceSheet::refresh() {
    const bool loading = viewModel_ && viewModel_->isLoadingInstances();
    const std::vector<EC2Instance> instances =
        viewModel_ ? viewModel_->availableInstances() : std::vector<EC2Instance>{};
    QList<QPair<QString, QString>> choices;
    for (const EC2Instance& instance : instances) choices.append({instanceLabel(instance), qs(instance.instanceId)});
    refillSelectPicker(picker_, choices);

    loading_->setVisible(loading);
    formLayout()->setRowVisible(address_, !loading);
    formLayout()->setRowVisible(picker_, !loading && !instances.empty());
    formLayout()->setRowVisible(empty_, !loading && instances.empty());

    setBusy(viewModel_ && viewModel_->isPerformingAction());
    revalidate();
}

void AssociateEIPToInstanceSheet::associate() {
    const QString instanceId = selectedInstanceId();
    if (!viewModel_ || instanceId.isEmpty()) return;
    // The error line keeps its text until the next outcome replaces it.
    runOperation([this, instanceId](OperationDone done) {
        viewModel_->associateAddress(qs(elasticIP_.allocationId), instanceId,
                                     [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

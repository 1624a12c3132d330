#include "Pelko/views/ec2/AssociateEIPToInstanceSheet.h"

#include "Pelko/viewmodels/ec2/ElasticIPViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <QComboBox>

namespace pelko {

AssociateEIPToInstanceSheet::AssociateEIPToInstanceSheet(const ElasticIP& address, ElasticIPViewModel* viewModel,
                                                         QWidget* parent)
    : PickerSheet({.title = QStringLiteral("Associate Elastic IP Address"),
                   .submitTitle = QStringLiteral("Associate"),
                   .subjectTitle = QStringLiteral("Elastic IP"),
                   .subject = qs(address.publicIP),
                   .pickerTitle = QStringLiteral("Instance"),
                   .emptyText = QStringLiteral("No running instances available."),
                   .loadingText = QStringLiteral("Loading instances..."),
                   .progressText = QStringLiteral("Associating...")},
                  parent),
      elasticIP_(address),
      viewModel_(viewModel) {
    setObjectName(QStringLiteral("associateEIPToInstanceSheet"));
    picker()->setObjectName(QStringLiteral("instancePicker"));
    connect(this, &FormSheet::submitted, this, &AssociateEIPToInstanceSheet::associate);
    followBusyOf(viewModel_);
    if (viewModel_)
        connect(&viewModel_->instancesFetch(), &SideFetchBase::changed, this, &AssociateEIPToInstanceSheet::refresh);
    refresh();
}

QString AssociateEIPToInstanceSheet::instanceLabel(const EC2Instance& instance) {
    if (instance.name.empty()) return qs(instance.instanceId);
    return qs(instance.name) + QStringLiteral(" (") + qs(instance.instanceId) + QStringLiteral(")");
}

void AssociateEIPToInstanceSheet::loadChoices() {
    if (viewModel_) viewModel_->loadRunningInstances();
}

void AssociateEIPToInstanceSheet::refresh() {
    QList<QPair<QString, QString>> choices;
    if (viewModel_) {
        for (const EC2Instance& instance : viewModel_->availableInstances())
            choices.append({instanceLabel(instance), qs(instance.instanceId)});
    }
    showChoices(choices, viewModel_ && viewModel_->isLoadingInstances());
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

#include "moc_AssociateEIPToInstanceSheet.cpp"

#include "Pelko/views/ec2/AssociateElasticIPSheet.h"

#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <QComboBox>

namespace pelko {

AssociateElasticIPSheet::AssociateElasticIPSheet(const EC2Instance& instance, EC2ViewModel* viewModel,
                                                 std::function<void()> onAssociated, QWidget* parent)
    : PickerSheet({.title = QStringLiteral("Associate Elastic IP"),
                   .submitTitle = QStringLiteral("Associate"),
                   .subjectTitle = QStringLiteral("Instance"),
                   .subject = EC2ViewModel::label(instance),
                   .pickerTitle = QStringLiteral("Elastic IP"),
                   .emptyText = QStringLiteral(
                       "No unassociated Elastic IPs available. Allocate one from the Elastic IPs section first."),
                   .loadingText = QStringLiteral("Loading Elastic IPs..."),
                   .progressText = QStringLiteral("Associating...")},
                  parent),
      instance_(instance),
      viewModel_(viewModel),
      onAssociated_(std::move(onAssociated)) {
    setObjectName(QStringLiteral("associateElasticIPSheet"));
    picker()->setObjectName(QStringLiteral("elasticIPPicker"));
    connect(this, &FormSheet::submitted, this, &AssociateElasticIPSheet::associate);
    followBusyOf(viewModel_);
    if (viewModel_)
        connect(&viewModel_->elasticIPsFetch(), &SideFetchBase::changed, this, &AssociateElasticIPSheet::refresh);
    refresh();
}

std::vector<ElasticIP> AssociateElasticIPSheet::unassociated(const std::vector<ElasticIP>& addresses) {
    std::vector<ElasticIP> free;
    for (const ElasticIP& address : addresses) {
        if (!address.associationId) free.push_back(address);
    }
    return free;
}

QString AssociateElasticIPSheet::addressLabel(const ElasticIP& address) {
    const auto name = address.tags.find("Name");
    if (name != address.tags.end() && !name->second.empty())
        return qs(name->second) + QStringLiteral(" (") + qs(address.publicIP) + QStringLiteral(")");
    return qs(address.publicIP);
}

void AssociateElasticIPSheet::loadChoices() {
    if (viewModel_) viewModel_->loadElasticIPs();
}

void AssociateElasticIPSheet::refresh() {
    QList<QPair<QString, QString>> choices;
    if (viewModel_) {
        for (const ElasticIP& address : unassociated(viewModel_->availableElasticIPs()))
            choices.append({addressLabel(address), qs(address.allocationId)});
    }
    showChoices(choices, viewModel_ && viewModel_->isLoadingElasticIPs());
}

void AssociateElasticIPSheet::associate() {
    const QString allocationId = selectedAllocationId();
    if (!viewModel_ || allocationId.isEmpty()) return;
    // The error line keeps its text until the next outcome replaces it.
    runOperation([this, allocationId](OperationDone done) {
        // The callback outlives the sheet: a success after Cancel still runs it.
        viewModel_->associateElasticIP(allocationId, qs(instance_.instanceId),
                                       [done, onAssociated = onAssociated_](AsyncResult<std::string> result) {
                                           if (result.ok() && onAssociated) onAssociated();
                                           done(failureText(result));
                                       });
    });
}

}  // namespace pelko

#include "moc_AssociateElasticIPSheet.cpp"

#include "Pelko/views/ec2/AssociateElasticIPSheet.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/models/ec2/EC2Mapping.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/SheetProgressLabel.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

AssociateElasticIPSheet::AssociateElasticIPSheet(const EC2Instance& instance, EC2ViewModel* viewModel,
                                                 std::function<void()> onAssociated, QWidget* parent)
    : FormSheet(QStringLiteral("Associate Elastic IP"), QStringLiteral("Associate"), parent),
      instance_(instance),
      viewModel_(viewModel),
      onAssociated_(std::move(onAssociated)),
      instanceLabel_(new QLabel(EC2ViewModel::label(instance))),
      picker_(new QComboBox),
      empty_(new QLabel(QStringLiteral(
          "No unassociated Elastic IPs available. Allocate one from the Elastic IPs section first."))),
      loading_(new LoadingView(QStringLiteral("Loading Elastic IPs..."))) {
    setObjectName(QStringLiteral("associateElasticIPSheet"));
    setFixedSize(440, 300);
    instanceLabel_->setTextFormat(Qt::PlainText);
    instanceLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    formLayout()->addRow(QStringLiteral("Instance"), instanceLabel_);
    picker_->setObjectName(QStringLiteral("elasticIPPicker"));
    formLayout()->addRow(QStringLiteral("Elastic IP"), picker_);
    empty_->setTextFormat(Qt::PlainText);
    empty_->setWordWrap(true);
    setSecondaryText(empty_);
    formLayout()->addRow(empty_);
    contentLayout()->addWidget(loading_, 1);
    progress_ = addSheetProgressLabel(this, QStringLiteral("Associating..."));

    setValidator([this] {
        return !selectedAllocationId().isEmpty() && !(viewModel_ && viewModel_->isLoadingElasticIPs());
    });
    watch(picker_);
    connect(this, &FormSheet::submitted, this, &AssociateElasticIPSheet::associate);
    if (viewModel_) {
        connect(viewModel_, &ListViewModelBase::isPerformingActionChanged, this, &AssociateElasticIPSheet::refresh);
        connect(&viewModel_->elasticIPsFetch(), &SideFetchBase::changed, this, &AssociateElasticIPSheet::refresh);
    }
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

QString AssociateElasticIPSheet::selectedAllocationId() const {
    return picker_->currentIndex() >= 0 ? picker_->currentData().toString() : QString();
}

void AssociateElasticIPSheet::showEvent(QShowEvent* event) {
    FormSheet::showEvent(event);
    if (loadStarted_ || !viewModel_) return;
    loadStarted_ = true;
    viewModel_->loadElasticIPs();
}

void AssociateElasticIPSheet::refresh() {
    const bool loading = viewModel_ && viewModel_->isLoadingElasticIPs();
    const std::vector<ElasticIP> free = viewModel_ ? unassociated(viewModel_->availableElasticIPs())
                                                   : std::vector<ElasticIP>{};
    QList<QPair<QString, QString>> choices;
    for (const ElasticIP& address : free) choices.append({addressLabel(address), qs(address.allocationId)});
    refillSelectPicker(picker_, choices);

    loading_->setVisible(loading);
    formLayout()->setRowVisible(instanceLabel_, !loading);
    formLayout()->setRowVisible(picker_, !loading && !free.empty());
    formLayout()->setRowVisible(empty_, !loading && free.empty());

    setBusy(viewModel_ && viewModel_->isPerformingAction());
    revalidate();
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

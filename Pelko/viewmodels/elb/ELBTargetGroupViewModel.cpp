/*
 * Loads, searches and deletes target groups on top of ListViewModel, and keeps the target health
 * of the selected group in a side fetch of its own. A selection change drives that fetch:
 * followSelection either empties the targets or calls loadTargets.
 */
#include "Pelko/viewmodels/elb/ELBTargetGroupViewModel.h"

#include "Pelko/services/ELBService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

ELBTargetGroupViewModel::ELBTargetGroupViewModel(QObject* parent)
    : ListViewModel([](const ELBTargetGroup& g) { return qs(g.targetGroupArn); }, parent),
      service_(std::make_shared<ELBService>()) {
    searchRowsBy([](const ELBTargetGroup& group, SearchFields& fields) {
        fields.add(group.targetGroupName);
        fields.add(group.vpcId);
        fields.add(group.targetType);
    });
    // A refused or failed targets load is told in the banner; it is no access denial of the list.
    targets_.setFailureHandler([this](const std::exception_ptr& error) { setErrorMessage(userFacingMessage(error)); });
    // Connected once here, so a selection change made by any route reaches the targets without the
    // caller asking for them.
    connect(this, &ListViewModelBase::selectedIdsChanged, this, &ELBTargetGroupViewModel::followSelection);
}

ELBTargetGroupViewModel::~ELBTargetGroupViewModel() = default;

void ELBTargetGroupViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &ELBService::describeTargetGroups, std::move(finished));
}

QString ELBTargetGroupViewModel::notConfiguredText() const {
    return notConfiguredTextOf(service_);
}

void ELBTargetGroupViewModel::followSelection() {
    if (selectedId().isEmpty()) {
        targets_.reset();
        return;
    }
    loadTargets();
}

void ELBTargetGroupViewModel::loadTargets() {
    const QString arn = selectedId();
    if (arn.isEmpty()) return;
    // The ARN is copied into the work, so a later selection change cannot alter which group this
    // request asks about.
    targets_.fetch([service = inContext(service_), a = utf8(arn)] { return service()->describeTargetHealth(a); });
}

void ELBTargetGroupViewModel::deleteTargetGroup(const QString& arn, ActionDone<void> done) {
    performAction([service = inContext(service_), a = utf8(arn)] { service()->deleteTargetGroup(a); },
                  std::move(done), [this](Finished finish) { reload(std::move(finish)); });
}

// The base class clears the rows but knows nothing of targets_, so without the reset the targets
// of the old profile or region would stay.
void ELBTargetGroupViewModel::clearForContextChange() {
    ListViewModel::clearForContextChange();
    targets_.reset();
}

}  // namespace pelko

#include "moc_ELBTargetGroupViewModel.cpp"

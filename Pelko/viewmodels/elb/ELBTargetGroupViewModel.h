#pragma once
// The state of the target-group screen: the target groups of one profile and region in the
// service's order, the search over their names, VPCs and target types, the selected group, the
// health of the selected group's registered targets, and deleting a group (the list reloads after
// it).
//
// The targets follow the selection: choosing a group asks for its targets (only the newest answer
// lands, so a quick change of selection never shows another group's targets), removing the
// selection or changing the profile or region empties them.

#include "Pelko/models/elb/ELBTargetGroup.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <memory>
#include <vector>

namespace pelko {

class ELBService;

class ELBTargetGroupViewModel : public ListViewModel<ELBTargetGroup> {
    Q_OBJECT
public:
    explicit ELBTargetGroupViewModel(QObject* parent = nullptr);
    ~ELBTargetGroupViewModel() override;

    const std::vector<ELBTargetGroup>& targetGroups() const { return items(); }
    std::vector<ELBTargetGroup> filteredTargetGroups() const { return filteredItems(); }
    const ELBTargetGroup* selectedTargetGroup() const { return selectedItem(); }

    const std::vector<ELBTargetHealth>& targets() const { return targets_.value(); }
    bool isLoadingTargets() const { return targets_.isLoading(); }
    // changed() tells every change of the targets and their loading.
    const SideFetchBase& targetsFetch() const { return targets_; }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    QString notConfiguredText() const override;
    // The selected group's targets afresh; nothing while no group is selected.
    void loadTargets();

    void deleteTargetGroup(const QString& arn, ActionDone<void> done = {});

protected:
    void clearForContextChange() override;

private:
    void followSelection();

    std::shared_ptr<ELBService> service_;
    SideFetch<std::vector<ELBTargetHealth>> targets_{this, {.clearOnStart = true, .clearOnFailure = true}};
};

}  // namespace pelko

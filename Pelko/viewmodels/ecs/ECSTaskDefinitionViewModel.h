#pragma once
// The state of the ECS task definition screen: the latest ACTIVE revision of every task definition
// family of one profile and region, in family order, and the deregistration of a revision, which
// reloads the list to its end before the screen's busy state ends.
//
// A load lists the families, then describes them one after another. A family whose describe fails
// (or holds no definition) is left out; when every describe failed, the load fails with the first
// error, so a refusal does not pass for an empty region.

#include "Pelko/models/ecs/ECSTaskDefinition.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"

#include <memory>

namespace pelko {

class ECSService;

class ECSTaskDefinitionViewModel : public ListViewModel<ECSTaskDefinition> {
    Q_OBJECT
public:
    explicit ECSTaskDefinitionViewModel(QObject* parent = nullptr);
    ~ECSTaskDefinitionViewModel() override;

    const std::vector<ECSTaskDefinition>& taskDefinitions() const { return items(); }
    std::vector<ECSTaskDefinition> filteredTaskDefinitions() const { return filteredItems(); }
    const ECSTaskDefinition* selectedTaskDefinition() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    QString notConfiguredText() const override;

    // DeregisterTaskDefinition of "family:revision" in the newest load's account and region, then
    // a reload.
    void deregisterTaskDefinition(const QString& id, ActionDone<void> done = {});

    // The load's work on a configured service: the families, then each one's latest revision.
    static std::vector<ECSTaskDefinition> latestRevisions(const ECSService& service);

private:
    std::shared_ptr<ECSService> service_;
};

}  // namespace pelko

#pragma once
// The state of the ECS cluster screen: the clusters of one profile and region (in the service's
// order; the table sorts by name only when the user asks), the search over their names, and the
// deletion of a cluster, which reloads the list to its end before the screen's busy state ends.

#include "Pelko/models/ecs/ECSCluster.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"

#include <memory>

namespace pelko {

class ECSService;

class ECSClusterViewModel : public ListViewModel<ECSCluster> {
    Q_OBJECT
public:
    explicit ECSClusterViewModel(QObject* parent = nullptr);
    ~ECSClusterViewModel() override;

    const std::vector<ECSCluster>& clusters() const { return items(); }
    std::vector<ECSCluster> filteredClusters() const { return filteredItems(); }
    const ECSCluster* selectedCluster() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    QString notConfiguredText() const override;

    // DeleteCluster in the newest load's account and region, then a reload.
    void deleteCluster(const QString& name, ActionDone<void> done = {});

private:
    std::shared_ptr<ECSService> service_;
};

}  // namespace pelko

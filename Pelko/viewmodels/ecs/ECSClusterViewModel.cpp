/*
 * Lists ECS clusters and deletes them by name through one ECS service object. The cluster name is
 * both the row's id and the argument of the delete, so a selected id can be passed to
 * deleteCluster unchanged.
 */
#include "Pelko/viewmodels/ecs/ECSClusterViewModel.h"

#include "Pelko/services/ECSService.h"

namespace pelko {

ECSClusterViewModel::ECSClusterViewModel(QObject* parent)
    : ListViewModel([](const ECSCluster& c) { return qs(c.clusterName); }, parent),
      service_(std::make_shared<ECSService>()) {
    // Only the name is searched.
    searchRowsBy([](const ECSCluster& cluster, SearchFields& fields) {
        fields.add(cluster.clusterName);
    });
}

ECSClusterViewModel::~ECSClusterViewModel() = default;

void ECSClusterViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &ECSService::listClusters, std::move(finished));
}

QString ECSClusterViewModel::notConfiguredText() const { return notConfiguredTextOf(service_); }

void ECSClusterViewModel::deleteCluster(const QString& name, ActionDone<void> done) {
    // The name is copied into the closure as UTF-8, so the request does not depend on the caller's
    // string staying alive.
    performAction([service = inContext(service_), name = utf8(name)] { service()->deleteCluster(name); },
                  std::move(done), [this](Finished finish) { reload(std::move(finish)); });
}

}  // namespace pelko

#include "moc_ECSClusterViewModel.cpp"

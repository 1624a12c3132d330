/*
 * Supplies the row id, the listing operation and the search fields for ECS services, and leaves
 * cluster handling and loading to the base class. Both actions check for a chosen cluster, copy
 * what they need into a closure and hand it to performOnCluster, which adds the reload.
 */
#include "Pelko/viewmodels/ecs/ECSServiceViewModel.h"

#include "Pelko/services/ECSService.h"

namespace pelko {

ECSServiceViewModel::ECSServiceViewModel(QObject* parent)
    : ECSClusterChildViewModel([](const ECSServiceResource& s) { return qs(s.serviceName); }, &ECSService::listServices, parent) {
    // The name, the status and the task definition's family:revision are searched.
    searchRowsBy([](const ECSServiceResource& service, SearchFields& fields) {
        fields.add(service.serviceName);
        fields.add(service.status);
        fields.add(service.taskDefinitionName());
    });
}

ECSServiceViewModel::~ECSServiceViewModel() = default;

void ECSServiceViewModel::updateDesiredCount(const QString& serviceName, std::int64_t desiredCount,
                                             ActionDone<void> done) {
    // Returns without calling `done`, as deleteService does.
    if (selectedClusterName().isEmpty()) return;
    // The cluster name is read now, not when the work runs, so switching clusters afterwards
    // cannot redirect the update to a service of the same name elsewhere.
    performOnCluster([service = inContext(service_), cluster = utf8(selectedClusterName()), name = utf8(serviceName),
                      desiredCount] { service()->updateService(cluster, name, desiredCount); },
                     std::move(done));
}

void ECSServiceViewModel::deleteService(const QString& serviceName, ActionDone<void> done) {
    if (selectedClusterName().isEmpty()) return;
    performOnCluster([service = inContext(service_), cluster = utf8(selectedClusterName()),
                      name = utf8(serviceName)] { service()->deleteService(cluster, name); },
                     std::move(done));
}

}  // namespace pelko

#include "moc_ECSServiceViewModel.cpp"

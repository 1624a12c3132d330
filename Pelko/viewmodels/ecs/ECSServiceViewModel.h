#pragma once
// The state of the ECS services screen: the cluster names for its picker, the chosen cluster's
// services (in the service's order) with the search over their names, statuses and task
// definitions, and the two actions on a service: changing its desired count and force-deleting it.

#include "Pelko/models/ecs/ECSServiceResource.h"
#include "Pelko/viewmodels/ecs/ECSClusterChildViewModel.h"

#include <cstdint>

namespace pelko {

class ECSServiceViewModel : public ECSClusterChildViewModel<ECSServiceResource> {
    Q_OBJECT
public:
    explicit ECSServiceViewModel(QObject* parent = nullptr);
    ~ECSServiceViewModel() override;

    const std::vector<ECSServiceResource>& services() const { return items(); }
    std::vector<ECSServiceResource> filteredServices() const { return filteredItems(); }
    const ECSServiceResource* selectedService() const { return selectedItem(); }
    void loadServices(Finished finished = {}) { loadChildren(std::move(finished)); }

    // UpdateService of the chosen cluster's service with the count as given (the sheet lets a count
    // above its stepper's range through unchanged), then a reload. Nothing without a chosen cluster.
    void updateDesiredCount(const QString& serviceName, std::int64_t desiredCount, ActionDone<void> done = {});
    // A forced DeleteService, then a reload. Nothing without a chosen cluster.
    void deleteService(const QString& serviceName, ActionDone<void> done = {});
};

}  // namespace pelko

#pragma once
// The one object through which the ECS screens talk to the ECS API: clusters, a cluster's services
// and tasks, task definition families and their latest ACTIVE revisions, and the actions on each
// (delete a cluster, change a service's desired count, force-delete a service, stop a task,
// deregister a revision). Every user creates its own instance.
//
// Lists follow nextToken to the end without asking for a page size; the ARNs they collect are
// described in slices (100 clusters, 10 services, 100 tasks per request), in order. ARNs that a
// describe answer reports under `failures` are simply missing from the result. Any failing page or
// slice fails the whole list.
//
// Blocking and thread-safe (see ServiceBase).

#include "Pelko/models/ecs/ECSCluster.h"
#include "Pelko/models/ecs/ECSServiceResource.h"
#include "Pelko/models/ecs/ECSTask.h"
#include "Pelko/models/ecs/ECSTaskDefinition.h"
#include "Pelko/services/ServiceBase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

class ECSService : public RegionalService<ECSService> {
public:
    static constexpr const char* kDisplayName = "ECS";
    static constexpr size_t kClusterSlice = 100;
    static constexpr size_t kServiceSlice = 10;
    static constexpr size_t kTaskSlice = 100;
    // What StopTask tells ECS (and the task's stoppedReason then shows).
    static constexpr const char* kStopReason = "Stopped from Pelko";

    ECSService();

    // Every cluster of the region with its settings, in the service's order.
    std::vector<ECSCluster> listClusters() const;
    // The names of the clusters (the last "/" piece of each ARN) in code-point order, "Alpha"
    // before "beta"; duplicates stay.
    std::vector<std::string> listClusterNames() const;
    void deleteCluster(const std::string& name) const;

    std::vector<ECSServiceResource> listServices(const std::string& cluster) const;
    // Only the count changes: no new deployment, the task definition and the rest stay.
    void updateService(const std::string& cluster, const std::string& service, std::int64_t desiredCount) const;
    // Forced: the service goes even while it still runs tasks.
    void deleteService(const std::string& cluster, const std::string& service) const;

    // The cluster's tasks whose desired status is RUNNING.
    std::vector<ECSTask> listTasks(const std::string& cluster) const;
    void stopTask(const std::string& cluster, const std::string& taskArn) const;

    // The families that have an ACTIVE revision, in code-point order; duplicates stay.
    std::vector<std::string> listTaskDefinitionFamilies() const;
    // The family's latest ACTIVE revision; none when the answer holds no task definition.
    std::optional<ECSTaskDefinition> describeTaskDefinition(const std::string& family) const;
    // `taskDefinition` is "family:revision" (or an ARN).
    void deregisterTaskDefinition(const std::string& taskDefinition) const;
};

// The one error of ECSService itself: an operation asked for before any client was built.
using ECSServiceError = ECSService::Error;

}  // namespace pelko

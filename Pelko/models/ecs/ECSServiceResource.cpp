/*
 * Builds an ECSServiceResource from one parsed service record and derives its short task
 * definition name and badge colour on request. Most texts are stored as they arrive, but members
 * with a fixed set of values read "-" for anything outside it.
 */
#include "Pelko/models/ecs/ECSServiceResource.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/ecs/ECSMapping.h"

namespace pelko {

ECSServiceResource ECSServiceResource::fromService(aws::JsonValue record) {
    static constexpr std::array<std::string_view, 2> kStrategies{"REPLICA", "DAEMON"};
    static constexpr std::array<std::string_view, 3> kControllers{"CODE_DEPLOY", "ECS", "EXTERNAL"};
    ECSServiceResource service;
    service.serviceName = ecs::textOrDash(record, "serviceName");
    service.serviceArn = ecs::textOrDash(record, "serviceArn");
    service.clusterArn = ecs::textOrDash(record, "clusterArn");
    service.status = ecs::textOrDash(record, "status");
    service.taskDefinition = ecs::textOrDash(record, "taskDefinition");
    service.desiredCount = ecs::intOrZero(record, "desiredCount");
    service.runningCount = ecs::intOrZero(record, "runningCount");
    service.pendingCount = ecs::intOrZero(record, "pendingCount");
    service.launchType = ecs::oneOfOrDash(record, "launchType", ecs::kLaunchTypes);
    service.platformVersion = ecs::textOrDash(record, "platformVersion");
    service.createdAt = aws::optionalEpochTime(record, "createdAt");
    service.schedulingStrategy = ecs::oneOfOrDash(record, "schedulingStrategy", kStrategies);
    // The controller type sits in a nested object; without that object the field keeps its default
    // "-".
    if (const auto controller = aws::optionalObject(record, "deploymentController")) {
        service.deploymentController = ecs::oneOfOrDash(*controller, "type", kControllers);
    }
    return service;
}

std::string ECSServiceResource::taskDefinitionName() const { return ecs::shortName(taskDefinition); }

// The stored status keeps the letter case it came in, so folding happens here on a copy:
// "draining" is looked up as "DRAINING" and gives orange. A status without a row, such as
// "INACTIVE", falls to the last row's gray.
NamedColor ECSServiceResource::statusColor() const {
    const auto status = stateCase(kECSServiceStatusRows, ecs::asciiUpper(this->status));
    return stateRowOrLast(kECSServiceStatusRows, status.value_or(ECSServiceStatus::other)).color;
}

}  // namespace pelko

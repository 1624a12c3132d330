/*
 * Builds an ECSTask with its containers from one parsed task record, and derives short names and a
 * badge colour from the stored texts when asked.
 */
#include "Pelko/models/ecs/ECSTask.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/ecs/ECSMapping.h"

namespace pelko {

ECSTask ECSTask::fromTask(aws::JsonValue record) {
    ECSTask task;
    task.taskArn = ecs::textOrDash(record, "taskArn");
    task.taskDefinitionArn = ecs::textOrDash(record, "taskDefinitionArn");
    task.clusterArn = ecs::textOrDash(record, "clusterArn");
    task.lastStatus = ecs::textOrDash(record, "lastStatus");
    task.desiredStatus = ecs::textOrDash(record, "desiredStatus");
    task.launchType = ecs::oneOfOrDash(record, "launchType", ecs::kLaunchTypes);
    task.cpu = ecs::textOrDash(record, "cpu");
    task.memory = ecs::textOrDash(record, "memory");
    task.startedAt = aws::optionalEpochTime(record, "startedAt");
    task.stoppedAt = aws::optionalEpochTime(record, "stoppedAt");
    // Unlike the other texts, a missing reason stays empty instead of becoming "-", so callers can
    // test it with empty().
    task.stoppedReason = aws::textOr(record, "stoppedReason", "");
    task.group = ecs::textOrDash(record, "group");
    for (aws::JsonValue item : aws::members(record, "containers")) {
        ContainerInfo container;
        container.name = ecs::textOrDash(item, "name");
        container.lastStatus = ecs::textOrDash(item, "lastStatus");
        container.image = ecs::textOrDash(item, "image");
        // Stays an optional so that a container without an exit code is not mistaken for one that
        // exited with 0.
        container.exitCode = aws::optionalInt(item, "exitCode");
        task.containers.push_back(std::move(container));
    }
    return task;
}

std::string ECSTask::taskId() const { return ecs::shortName(taskArn); }

// Only slashes split the ARN, so the revision after the colon stays: ".../task-definition/web:12"
// gives "web:12". The placeholder "-" comes back unchanged.
std::string ECSTask::taskDefinitionName() const { return ecs::shortName(taskDefinitionArn); }

// Uses lastStatus, not desiredStatus, so the badge follows the state last reported rather than the
// one aimed for.
NamedColor ECSTask::statusColor() const {
    const auto status = stateCase(kECSTaskStatusRows, ecs::asciiUpper(lastStatus));
    return stateRowOrLast(kECSTaskStatusRows, status.value_or(ECSTaskStatus::other)).color;
}

}  // namespace pelko

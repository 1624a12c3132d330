#pragma once
// One ECS task (an element of DescribeTasks' `tasks`) with its containers.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"
#include "Pelko/models/StateTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

enum class ECSTaskStatus {
    running, pending, activating, provisioning, stopped, deactivating, stopping, deprovisioning, other
};

// Compared in upper case; any other status, "-" included, is gray. The badge shows the status text.
inline constexpr std::array<StateRow<ECSTaskStatus>, 9> kECSTaskStatusRows{{
    {ECSTaskStatus::running, "RUNNING", "RUNNING", NamedColor::green},
    {ECSTaskStatus::pending, "PENDING", "PENDING", NamedColor::orange},
    {ECSTaskStatus::activating, "ACTIVATING", "ACTIVATING", NamedColor::orange},
    {ECSTaskStatus::provisioning, "PROVISIONING", "PROVISIONING", NamedColor::orange},
    {ECSTaskStatus::stopped, "STOPPED", "STOPPED", NamedColor::red},
    {ECSTaskStatus::deactivating, "DEACTIVATING", "DEACTIVATING", NamedColor::red},
    {ECSTaskStatus::stopping, "STOPPING", "STOPPING", NamedColor::red},
    {ECSTaskStatus::deprovisioning, "DEPROVISIONING", "DEPROVISIONING", NamedColor::red},
    {ECSTaskStatus::other, "", "", NamedColor::gray},
}};

struct ECSTask {
    struct ContainerInfo {
        std::string name = "-";
        std::string lastStatus = "-";
        std::string image = "-";
        std::optional<std::int64_t> exitCode;  // none while the container has not exited

        const std::string& id() const { return name; }
        bool operator==(const ContainerInfo&) const = default;
    };

    std::string taskArn = "-";
    std::string taskDefinitionArn = "-";
    std::string clusterArn = "-";
    std::string lastStatus = "-";     // as the API sends it
    std::string desiredStatus = "-";  // as the API sends it
    std::string launchType = "-";     // "EC2", "EXTERNAL", "FARGATE" or "-"
    std::string cpu = "-";            // CPU units as the API's text, such as "256"
    std::string memory = "-";         // MiB as the API's text, such as "512"
    std::optional<aws::TimePoint> startedAt;
    std::optional<aws::TimePoint> stoppedAt;
    std::string stoppedReason;  // empty, not "-", when the API gives none
    std::string group = "-";    // such as "service:web"
    std::vector<ContainerInfo> containers;

    static ECSTask fromTask(aws::JsonValue record);

    // The short id: the last non-empty "/" piece of the ARN, or the ARN itself.
    std::string taskId() const;
    std::string taskDefinitionName() const;
    NamedColor statusColor() const;

    const std::string& id() const { return taskArn; }
    bool operator==(const ECSTask&) const = default;
};

}  // namespace pelko

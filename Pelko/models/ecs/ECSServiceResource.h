#pragma once
// One ECS service (an element of DescribeServices' `services`).

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"
#include "Pelko/models/StateTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pelko {

enum class ECSServiceStatus { active, draining, other };

// Compared in upper case; any other status (INACTIVE, "-") is gray. The badge shows the status text
// itself, so the labels are the API texts.
inline constexpr std::array<StateRow<ECSServiceStatus>, 3> kECSServiceStatusRows{{
    {ECSServiceStatus::active, "ACTIVE", "ACTIVE", NamedColor::green},
    {ECSServiceStatus::draining, "DRAINING", "DRAINING", NamedColor::orange},
    {ECSServiceStatus::other, "", "", NamedColor::gray},
}};

struct ECSServiceResource {
    std::string serviceName = "-";
    std::string serviceArn = "-";
    std::string clusterArn = "-";
    std::string status = "-";          // as the API sends it
    std::string taskDefinition = "-";  // the task definition's ARN
    std::int64_t desiredCount = 0;
    std::int64_t runningCount = 0;
    std::int64_t pendingCount = 0;
    std::string launchType = "-";  // "EC2", "EXTERNAL", "FARGATE" or "-"
    std::string platformVersion = "-";
    std::optional<aws::TimePoint> createdAt;
    std::string schedulingStrategy = "-";    // "REPLICA", "DAEMON" or "-"
    std::string deploymentController = "-";  // "CODE_DEPLOY", "ECS", "EXTERNAL" or "-"

    static ECSServiceResource fromService(aws::JsonValue record);

    // "web:12" of ".../task-definition/web:12".
    std::string taskDefinitionName() const;
    NamedColor statusColor() const;

    const std::string& id() const { return serviceName; }
    bool operator==(const ECSServiceResource&) const = default;
};

}  // namespace pelko

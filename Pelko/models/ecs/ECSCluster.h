#pragma once
// One ECS cluster (an element of DescribeClusters' `clusters`, asked with its settings).

#include "Pelko/aws/JsonValue.h"
#include "Pelko/models/StateTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

enum class ECSClusterStatus { active, provisioning, deprovisioning, failed, inactive, other };

// The last row is the catch-all: every status outside the others, and a missing one.
inline constexpr std::array<StateRow<ECSClusterStatus>, 6> kECSClusterStatusRows{{
    {ECSClusterStatus::active, "ACTIVE", "Active", NamedColor::green},
    {ECSClusterStatus::provisioning, "PROVISIONING", "Provisioning", NamedColor::orange},
    {ECSClusterStatus::deprovisioning, "DEPROVISIONING", "Deprovisioning", NamedColor::orange},
    {ECSClusterStatus::failed, "FAILED", "Failed", NamedColor::red},
    {ECSClusterStatus::inactive, "INACTIVE", "Inactive", NamedColor::gray},
    {ECSClusterStatus::other, "OTHER", "Unknown", NamedColor::gray},
}};

// The status whose API text is exactly `text` (case-sensitive), or none.
std::optional<ECSClusterStatus> ecsClusterStatusFromRaw(std::string_view text);
const StateRow<ECSClusterStatus>& stateRowOf(ECSClusterStatus status);

struct ECSCluster {
    std::string clusterName = "-";
    std::string clusterArn = "-";
    ECSClusterStatus status = ECSClusterStatus::other;
    std::int64_t activeServicesCount = 0;
    std::int64_t runningTasksCount = 0;
    std::int64_t pendingTasksCount = 0;
    std::int64_t registeredContainerInstancesCount = 0;
    std::vector<std::string> capacityProviders;
    // The value of the first setting named exactly "containerInsights"; "disabled" without one.
    std::string containerInsights = "disabled";

    // Any letter case of a known status is that status; everything else is `other`.
    static ECSCluster fromCluster(aws::JsonValue record);

    const std::string& id() const { return clusterName; }
    bool operator==(const ECSCluster&) const = default;
};

}  // namespace pelko

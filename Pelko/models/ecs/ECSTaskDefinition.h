#pragma once
// One revision of an ECS task definition (DescribeTaskDefinition's `taskDefinition`) with its
// container definitions. Only what the screens show is kept: never a container's environment or
// secrets, which may hold credentials.

#include "Pelko/aws/JsonValue.h"
#include "Pelko/models/StateTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

enum class ECSTaskDefinitionStatus { active, deleteInProgress, inactive, other };

// Compared in upper case; any other status, "-" included, is gray.
inline constexpr std::array<StateRow<ECSTaskDefinitionStatus>, 4> kECSTaskDefinitionStatusRows{{
    {ECSTaskDefinitionStatus::active, "ACTIVE", "ACTIVE", NamedColor::green},
    {ECSTaskDefinitionStatus::deleteInProgress, "DELETE_IN_PROGRESS", "DELETE_IN_PROGRESS", NamedColor::orange},
    {ECSTaskDefinitionStatus::inactive, "INACTIVE", "INACTIVE", NamedColor::gray},
    {ECSTaskDefinitionStatus::other, "", "", NamedColor::gray},
}};

// The badge colour of a task definition's status text.
NamedColor ecsTaskDefinitionStatusColor(const std::string& status);

struct ECSTaskDefinition {
    struct ContainerDef {
        std::string name = "-";
        std::string image = "-";
        std::int64_t cpu = 0;
        std::optional<std::int64_t> memory;             // hard limit, MiB
        std::optional<std::int64_t> memoryReservation;  // soft limit, MiB
        bool essential = false;
        // "443:80/tcp", "80/tcp" (no host port, or the container's own), "53:530/udp".
        std::vector<std::string> portMappings;

        static ContainerDef fromContainerDefinition(aws::JsonValue record);

        const std::string& id() const { return name; }
        bool operator==(const ContainerDef&) const = default;
    };

    std::string family = "-";
    std::int64_t revision = 0;
    std::string taskDefinitionArn = "-";
    std::string status = "-";  // "ACTIVE", "DELETE_IN_PROGRESS", "INACTIVE" or "-"
    std::string cpu = "-";
    std::string memory = "-";
    std::string networkMode = "-";  // "awsvpc", "bridge", "host", "none" or "-"
    std::vector<std::string> requiresCompatibilities;  // "EC2", "EXTERNAL", "FARGATE" only
    std::string executionRoleArn = "-";
    std::string taskRoleArn = "-";
    std::vector<ContainerDef> containerDefinitions;

    static ECSTaskDefinition fromTaskDefinition(aws::JsonValue record);

    // "family:revision", also what DeregisterTaskDefinition is given.
    std::string id() const;
    NamedColor statusColor() const { return ecsTaskDefinitionStatusColor(status); }
    bool operator==(const ECSTaskDefinition&) const = default;
};

}  // namespace pelko

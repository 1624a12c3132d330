/*
 * Turns the JSON record of one task definition into a plain struct and picks the colour of its
 * status badge. fromTaskDefinition fills the task-level members and hands each entry of
 * containerDefinitions to ContainerDef::fromContainerDefinition, which has portMappingText write
 * each port mapping as a short text. Lists keep the order of the record, and nothing is shared
 * between calls.
 */
#include "Pelko/models/ecs/ECSTaskDefinition.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/ecs/ECSMapping.h"

namespace pelko {

// Looks up twice: text to case, then case to row. "active" is upper-cased, matches ACTIVE and
// gives green; "-" matches no row, so the case falls back to `other` and gives gray.
NamedColor ecsTaskDefinitionStatusColor(const std::string& status) {
    const auto known = stateCase(kECSTaskDefinitionStatusRows, ecs::asciiUpper(status));
    return stateRowOrLast(kECSTaskDefinitionStatusRows, known.value_or(ECSTaskDefinitionStatus::other)).color;
}

namespace {

// The host port is written only when it is set and differs from the container's: host 443 and
// container 80 give "443:80/tcp", while host 0 or 80 with container 80 gives "80/tcp". A missing
// port counts as 0 and a missing protocol as tcp.
std::string portMappingText(aws::JsonValue mapping) {
    const std::int64_t container = aws::optionalInt(mapping, "containerPort").value_or(0);
    const std::int64_t host = aws::optionalInt(mapping, "hostPort").value_or(0);
    const std::string protocol = aws::optionalText(mapping, "protocol").value_or("tcp");
    const std::string ports = host != 0 && host != container
                                  ? std::to_string(host) + ":" + std::to_string(container)
                                  : std::to_string(container);
    return ports + "/" + protocol;
}

}  // namespace

ECSTaskDefinition::ContainerDef ECSTaskDefinition::ContainerDef::fromContainerDefinition(aws::JsonValue record) {
    ContainerDef container;
    container.name = ecs::textOrDash(record, "name");
    container.image = ecs::textOrDash(record, "image");
    container.cpu = ecs::intOrZero(record, "cpu");
    // Both memory limits stay optional, unlike cpu, so a container without a limit can be told
    // from one whose limit is 0.
    container.memory = aws::optionalInt(record, "memory");
    container.memoryReservation = aws::optionalInt(record, "memoryReservation");
    container.essential = aws::optionalBool(record, "essential").value_or(false);
    for (aws::JsonValue mapping : aws::members(record, "portMappings")) {
        container.portMappings.push_back(portMappingText(mapping));
    }
    return container;
}

ECSTaskDefinition ECSTaskDefinition::fromTaskDefinition(aws::JsonValue record) {
    static constexpr std::array<std::string_view, 3> kStatuses{"ACTIVE", "DELETE_IN_PROGRESS", "INACTIVE"};
    static constexpr std::array<std::string_view, 4> kNetworkModes{"awsvpc", "bridge", "host", "none"};
    ECSTaskDefinition definition;
    definition.family = ecs::textOrDash(record, "family");
    definition.revision = ecs::intOrZero(record, "revision");
    definition.taskDefinitionArn = ecs::textOrDash(record, "taskDefinitionArn");
    definition.status = ecs::oneOfOrDash(record, "status", kStatuses);
    definition.cpu = ecs::textOrDash(record, "cpu");
    definition.memory = ecs::textOrDash(record, "memory");
    definition.networkMode = ecs::oneOfOrDash(record, "networkMode", kNetworkModes);
    // Keeps only the names found in kLaunchTypes. The loop variable is a non-const reference so
    // that the text can be moved out; the break must follow the move, because the moved-from text
    // must not be compared again.
    for (std::string& compatibility : ecs::textsOf(record, "requiresCompatibilities")) {
        for (std::string_view known : ecs::kLaunchTypes) {
            if (compatibility == known) {
                definition.requiresCompatibilities.push_back(std::move(compatibility));
                break;
            }
        }
    }
    definition.executionRoleArn = ecs::textOrDash(record, "executionRoleArn");
    definition.taskRoleArn = ecs::textOrDash(record, "taskRoleArn");
    for (aws::JsonValue container : aws::members(record, "containerDefinitions")) {
        definition.containerDefinitions.push_back(ContainerDef::fromContainerDefinition(container));
    }
    return definition;
}

// Family "web" with revision 7 gives "web:7"; a default-constructed definition gives "-:0".
std::string ECSTaskDefinition::id() const { return family + ":" + std::to_string(revision); }

}  // namespace pelko

/*
 * Builds an ECSCluster from one parsed cluster record and maps status values to their table rows.
 * The record's status is matched in any letter case, while the public text lookup stays exact.
 */
#include "Pelko/models/ecs/ECSCluster.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/ecs/ECSMapping.h"

namespace pelko {

std::optional<ECSClusterStatus> ecsClusterStatusFromRaw(std::string_view text) {
    return stateCase(kECSClusterStatusRows, text);
}

const StateRow<ECSClusterStatus>& stateRowOf(ECSClusterStatus status) {
    return stateRowOrLast(kECSClusterStatusRows, status);
}

namespace {

// Upper-cases before the lookup because the table holds upper-case texts: "Active" becomes
// "ACTIVE" and finds active. A missing or unlisted text ends as other, so the caller needs no
// check.
ECSClusterStatus statusOf(aws::JsonValue record) {
    const auto text = aws::optionalText(record, "status");
    if (!text) return ECSClusterStatus::other;
    return stateCase(kECSClusterStatusRows, ecs::asciiUpper(*text)).value_or(ECSClusterStatus::other);
}

// The settings are a list of name and value pairs, searched in order. The first pair with the
// wanted name decides even when its value is missing: that gives "disabled", and later pairs are
// not looked at.
std::string containerInsightsOf(aws::JsonValue record) {
    for (aws::JsonValue setting : aws::members(record, "settings")) {
        const auto name = aws::optionalText(setting, "name");
        if (!name || *name != "containerInsights") continue;
        return aws::optionalText(setting, "value").value_or("disabled");
    }
    return "disabled";
}

}  // namespace

ECSCluster ECSCluster::fromCluster(aws::JsonValue record) {
    ECSCluster cluster;
    cluster.clusterName = ecs::textOrDash(record, "clusterName");
    cluster.clusterArn = ecs::textOrDash(record, "clusterArn");
    cluster.status = statusOf(record);
    cluster.activeServicesCount = ecs::intOrZero(record, "activeServicesCount");
    cluster.runningTasksCount = ecs::intOrZero(record, "runningTasksCount");
    cluster.pendingTasksCount = ecs::intOrZero(record, "pendingTasksCount");
    cluster.registeredContainerInstancesCount = ecs::intOrZero(record, "registeredContainerInstancesCount");
    cluster.capacityProviders = ecs::textsOf(record, "capacityProviders");
    cluster.containerInsights = containerInsightsOf(record);
    return cluster;
}

}  // namespace pelko

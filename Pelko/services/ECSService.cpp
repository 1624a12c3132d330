/*
 * Reads ECS resources in two steps, because the List actions answer with ARNs only: collectArns
 * gathers them over all pages, then describeInSlices fetches the full records in batches and maps
 * them to models. The cluster name and family lists stop after the first step and sort what they
 * got. Both helpers borrow the client, so the steps of an operation share the handle it took at
 * its start, and an error in any step discards what was gathered so far.
 */
#include "Pelko/services/ECSService.h"

#include "Pelko/models/ecs/ECSMapping.h"
#include "Pelko/services/PagedList.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace pelko {

using nlohmann::json;

namespace {

// Gathers the strings of one list member over all pages, family names as well as ARNs. An entry
// that is not a string is skipped without an error.
std::vector<std::string> collectArns(aws::AwsClient& client, std::string_view operation, const json& input,
                                     std::string_view listName) {
    std::vector<std::string> arns;
    forEachJsonRecord(client, operation, input, listName, [&](aws::JsonValue value) {
        std::string_view arn;
        // The view points into the parsed page, so the text is copied before the callback returns.
        if (value.get_string().get(arn) == simdjson::SUCCESS) arns.emplace_back(arn);
    });
    return arns;
}

// One describe request per slice of at most `slice` ARNs, in order; `input` gets the slice as
// `arnMember`. The records of each answer's `listName` are mapped in the answer's order.
template <typename T, typename Map>
std::vector<T> describeInSlices(aws::AwsClient& client, std::string_view operation, const json& input,
                                std::string_view arnMember, const std::vector<std::string>& arns, size_t slice,
                                std::string_view listName, Map&& map) {
    std::vector<T> out;
    // With 23 ARNs and a slice of 10, start runs 0, 10, 20 and the requests carry 10, 10 and 3
    // ARNs. An empty list sends no request, which matters for DescribeClusters: without names it
    // would describe the default cluster. The slice must be above zero, or start never advances.
    for (size_t start = 0; start < arns.size(); start += slice) {
        const size_t end = std::min(arns.size(), start + slice);
        // A fresh copy for each slice keeps the shared members, such as the cluster, and leaves
        // the caller's input untouched.
        json request = input;
        request[std::string(arnMember)] = std::vector<std::string>(arns.begin() + static_cast<std::ptrdiff_t>(start),
                                                                   arns.begin() + static_cast<std::ptrdiff_t>(end));
        const aws::JsonDocument answer = client.callJson(operation, request);
        for (aws::JsonValue record : aws::members(answer.root(), listName)) out.push_back(map(record));
    }
    return out;
}

}  // namespace

ECSService::ECSService() : RegionalService(aws::services::ecs()) {}

std::vector<ECSCluster> ECSService::listClusters() const {
    auto handle = client();
    const auto arns = collectArns(*handle, "ListClusters", json::object(), "clusterArns");
    // ECS leaves the settings out of a cluster record unless SETTINGS is asked for.
    return describeInSlices<ECSCluster>(*handle, "DescribeClusters", json{{"include", json::array({"SETTINGS"})}}, "clusters", arns,
                                        kClusterSlice, "clusters", &ECSCluster::fromCluster);
}

std::vector<std::string> ECSService::listClusterNames() const {
    auto handle = client();
    std::vector<std::string> names;
    for (const std::string& arn : collectArns(*handle, "ListClusters", json::object(), "clusterArns")) {
        // The ARN already ends in the name, ":cluster/Alpha" giving "Alpha", so no describe
        // request is needed. An ARN without such a piece is left out.
        if (auto name = ecs::lastPathPiece(arn)) names.push_back(std::move(*name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

void ECSService::deleteCluster(const std::string& name) const {
    auto handle = client();
    handle->callJson("DeleteCluster", json{{"cluster", name}}, aws::kDeletionCall);
}

std::vector<ECSServiceResource> ECSService::listServices(const std::string& cluster) const {
    auto handle = client();
    const auto arns = collectArns(*handle, "ListServices", json{{"cluster", cluster}}, "serviceArns");
    // The cluster goes into both requests, since ECS assumes the default cluster when none is
    // named. DescribeServices accepts at most 10 services, hence the smaller slice.
    return describeInSlices<ECSServiceResource>(*handle, "DescribeServices", json{{"cluster", cluster}}, "services",
                                                arns, kServiceSlice, "services", &ECSServiceResource::fromService);
}

void ECSService::updateService(const std::string& cluster, const std::string& service, std::int64_t desiredCount) const {
    auto handle = client();
    // The count is an absolute target, so sending the same request twice ends at the same number.
    handle->callJson("UpdateService", json{{"cluster", cluster},
                                           {"service", service},
                                           {"desiredCount", desiredCount},
                                           {"forceNewDeployment", false}});
}

void ECSService::deleteService(const std::string& cluster, const std::string& service) const {
    auto handle = client();
    handle->callJson("DeleteService", json{{"cluster", cluster}, {"service", service}, {"force", true}}, aws::kDeletionCall);
}

std::vector<ECSTask> ECSService::listTasks(const std::string& cluster) const {
    auto handle = client();
    // No desiredStatus is sent, and ECS then lists by RUNNING.
    const auto arns = collectArns(*handle, "ListTasks", json{{"cluster", cluster}}, "taskArns");
    return describeInSlices<ECSTask>(*handle, "DescribeTasks", json{{"cluster", cluster}}, "tasks", arns, kTaskSlice,
                                     "tasks", &ECSTask::fromTask);
}

void ECSService::stopTask(const std::string& cluster, const std::string& taskArn) const {
    auto handle = client();
    handle->callJson("StopTask", json{{"cluster", cluster}, {"task", taskArn}, {"reason", kStopReason}});
}

std::vector<std::string> ECSService::listTaskDefinitionFamilies() const {
    auto handle = client();
    // Without the status filter, families with only inactive revisions would be listed too.
    auto families = collectArns(*handle, "ListTaskDefinitionFamilies", json{{"status", "ACTIVE"}}, "families");
    std::sort(families.begin(), families.end());
    return families;
}

std::optional<ECSTaskDefinition> ECSService::describeTaskDefinition(const std::string& family) const {
    auto handle = client();
    // A bare family such as "web" selects its latest ACTIVE revision; "web:3" would select that
    // one.
    const aws::JsonDocument answer = handle->callJson("DescribeTaskDefinition", json{{"taskDefinition", family}});
    const auto record = aws::optionalObject(answer.root(), "taskDefinition");
    if (!record) return std::nullopt;
    return ECSTaskDefinition::fromTaskDefinition(*record);
}

void ECSService::deregisterTaskDefinition(const std::string& taskDefinition) const {
    auto handle = client();
    // Unlike the describe call, this action needs the revision in the text; a bare family is
    // rejected.
    handle->callJson("DeregisterTaskDefinition", json{{"taskDefinition", taskDefinition}}, aws::kDeletionCall);
}

}  // namespace pelko

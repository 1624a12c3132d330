/*
 * Calls the Elastic Load Balancing v2 API with query parameters and maps the XML answers through
 * each model's static from(). Paged lists go through collect, which adds the page size and the
 * marker names; naming builds the single-parameter set that selects a parent or the object to
 * delete. Target health is read from one answer, without paging.
 */
#include "Pelko/services/ELBService.h"

#include "Pelko/services/PagedList.h"

#include <nlohmann/json.hpp>

namespace pelko {

namespace {

using aws::QueryParams;

// Requests name the page to start at in Marker; answers name the next one in NextMarker.
constexpr TokenMembers kMarkers{"Marker", "NextMarker"};

// Every list is read whole, so in the largest page the service allows.
template <typename T>
std::vector<T> collect(aws::AwsClient& client, std::string_view action, QueryParams params,
                       std::string_view listName) {
    // The parameters come by value, so this addition stays out of the caller's set. At 400 per
    // page, 401 records take two requests.
    params.add("PageSize", "400");
    // kMarkers tells the pager to send one answer's NextMarker back as the next request's Marker.
    return collectQueryList<T>(
        client, action, params, listName, [](const aws::XmlNode& record) { return T::from(record); }, kMarkers);
}

QueryParams naming(const std::string& member, const std::string& value) {
    QueryParams params;
    params.add(member, value);
    return params;
}

}  // namespace

ELBService::ELBService() : RegionalService(aws::services::elbv2()) {}

std::vector<ELBLoadBalancer> ELBService::describeLoadBalancers() const {
    auto handle = client();
    return collect<ELBLoadBalancer>(*handle, "DescribeLoadBalancers", {}, "LoadBalancers");
}

std::vector<ELBTargetGroup> ELBService::describeTargetGroups() const {
    auto handle = client();
    return collect<ELBTargetGroup>(*handle, "DescribeTargetGroups", {}, "TargetGroups");
}

std::vector<ELBTargetHealth> ELBService::describeTargetHealth(const std::string& targetGroupArn) const {
    auto handle = client();
    // DescribeTargetHealth has no page size or marker, so it does not go through collect.
    const aws::XmlDocument answer = handle->callQuery("DescribeTargetHealth", naming("TargetGroupArn", targetGroupArn));
    std::vector<ELBTargetHealth> targets;
    for (const aws::XmlNode& record :
         aws::members(handle->queryOutput(answer, "DescribeTargetHealth"), "TargetHealthDescriptions")) {
        targets.push_back(ELBTargetHealth::from(record));
    }
    return targets;
}

std::vector<ELBListener> ELBService::describeListeners(const std::string& loadBalancerArn) const {
    auto handle = client();
    return collect<ELBListener>(*handle, "DescribeListeners", naming("LoadBalancerArn", loadBalancerArn), "Listeners");
}

std::vector<ELBRule> ELBService::describeRules(const std::string& listenerArn) const {
    auto handle = client();
    // The answer includes the listener's default rule.
    return collect<ELBRule>(*handle, "DescribeRules", naming("ListenerArn", listenerArn), "Rules");
}

void ELBService::deleteLoadBalancer(const std::string& arn) const {
    auto handle = client();
    // The load balancer's listeners go with it; its target groups stay.
    handle->callQuery("DeleteLoadBalancer", naming("LoadBalancerArn", arn), aws::kDeletionCall);
}

void ELBService::deleteTargetGroup(const std::string& arn) const {
    auto handle = client();
    // AWS refuses this while a listener or rule still forwards to the group.
    handle->callQuery("DeleteTargetGroup", naming("TargetGroupArn", arn), aws::kDeletionCall);
}

void ELBService::deleteListener(const std::string& arn) const {
    auto handle = client();
    handle->callQuery("DeleteListener", naming("ListenerArn", arn), aws::kDeletionCall);
}

}  // namespace pelko

#pragma once
// The one object through which the load-balancing screens talk to the Elastic Load Balancing v2
// API: the load balancers and target groups of the region, the health of a target group's targets,
// the listeners of a load balancer and the rules of a listener, and deleting load balancers,
// target groups and listeners. Every user creates its own instance.
//
// Lists follow NextMarker to the end before anything is returned, in the service's order; a
// failing page fails the whole list. Blocking and thread-safe (see ServiceBase).

#include "Pelko/models/elb/ELBListener.h"
#include "Pelko/models/elb/ELBLoadBalancer.h"
#include "Pelko/models/elb/ELBTargetGroup.h"
#include "Pelko/services/ServiceBase.h"

#include <string>
#include <vector>

namespace pelko {

class ELBService : public RegionalService<ELBService> {
public:
    static constexpr const char* kDisplayName = "ELB";

    ELBService();

    std::vector<ELBLoadBalancer> describeLoadBalancers() const;
    std::vector<ELBTargetGroup> describeTargetGroups() const;
    // One request: the answer carries every registered target.
    std::vector<ELBTargetHealth> describeTargetHealth(const std::string& targetGroupArn) const;
    std::vector<ELBListener> describeListeners(const std::string& loadBalancerArn) const;
    std::vector<ELBRule> describeRules(const std::string& listenerArn) const;

    // Each sends the ARN alone.
    void deleteLoadBalancer(const std::string& arn) const;
    void deleteTargetGroup(const std::string& arn) const;
    void deleteListener(const std::string& arn) const;
};

// The one error of ELBService itself: an operation asked for before any client was built. Errors
// of AWS and of the client layer reach callers unchanged.
using ELBServiceError = ELBService::Error;

}  // namespace pelko

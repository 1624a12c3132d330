#pragma once
// One Application, Network or Gateway Load Balancer, built from a LoadBalancer record of the
// Elastic Load Balancing v2 API. Every missing text is "-", every missing list empty; a scheme or
// IP address type the program does not know is kept as AWS sent it. The type and the state are
// closed sets: an unknown or missing type is an Application Load Balancer, an unknown or missing
// state code is active.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/models/StateTable.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

enum class ELBLoadBalancerType { application, network, gateway };

// The type's short name and badge colour.
inline constexpr std::array<StateRow<ELBLoadBalancerType>, 3> kELBLoadBalancerTypeRows{{
    {ELBLoadBalancerType::application, "application", "ALB", NamedColor::blue},
    {ELBLoadBalancerType::network, "network", "NLB", NamedColor::purple},
    {ELBLoadBalancerType::gateway, "gateway", "GLB", NamedColor::orange},
}};

enum class ELBLoadBalancerState { active, provisioning, activeImpaired, failed };

inline constexpr std::array<StateRow<ELBLoadBalancerState>, 4> kELBLoadBalancerStateRows{{
    {ELBLoadBalancerState::active, "active", "Active", NamedColor::green},
    {ELBLoadBalancerState::provisioning, "provisioning", "Provisioning", NamedColor::orange},
    {ELBLoadBalancerState::activeImpaired, "active_impaired", "Active Impaired", NamedColor::yellow},
    {ELBLoadBalancerState::failed, "failed", "Failed", NamedColor::red},
}};

inline const StateRow<ELBLoadBalancerType>& stateRowOf(ELBLoadBalancerType type) {
    return *stateRow(kELBLoadBalancerTypeRows, type);
}
inline const StateRow<ELBLoadBalancerState>& stateRowOf(ELBLoadBalancerState state) {
    return *stateRow(kELBLoadBalancerStateRows, state);
}

struct ELBLoadBalancer {
    using LoadBalancerType = ELBLoadBalancerType;
    using LoadBalancerState = ELBLoadBalancerState;

    std::string loadBalancerName{"-"};
    std::string loadBalancerArn{"-"};
    std::string dnsName{"-"};
    std::string scheme{"-"};
    LoadBalancerType type = LoadBalancerType::application;
    LoadBalancerState state = LoadBalancerState::active;
    std::string vpcId{"-"};
    // The zone names in the API's order; a zone without a name is left out.
    std::vector<std::string> availabilityZones;
    std::vector<std::string> securityGroups;
    std::string ipAddressType{"-"};
    std::optional<aws::TimePoint> createdTime;

    const std::string& id() const { return loadBalancerArn; }
    bool operator==(const ELBLoadBalancer&) const = default;

    static ELBLoadBalancer from(const aws::XmlNode& record);
    // "network" and "gateway" as such; anything else (also none) is application.
    static LoadBalancerType typeFrom(const std::optional<std::string>& text);
    // The four known codes as such; anything else (also none) is active.
    static LoadBalancerState stateFrom(const std::optional<std::string>& code);
};

}  // namespace pelko

/*
 * Builds an ELBLoadBalancer from one LoadBalancer record, reading each member on its own so that a
 * gap in one leaves the others intact. Texts pass through textOrDash, while the type and state
 * codes are matched against the row tables in the header, so a new code needs an enum case and a
 * row there before it is recognised here.
 */
#include "Pelko/models/elb/ELBLoadBalancer.h"

#include "Pelko/models/elb/ELBRecords.h"

namespace pelko {

using elb::textOrDash;

ELBLoadBalancer::LoadBalancerType ELBLoadBalancer::typeFrom(const std::optional<std::string>& text) {
    if (!text) return LoadBalancerType::application;
    // "network" finds its row; a text with no row gives an empty optional, and value_or supplies
    // the fallback.
    return stateCase(kELBLoadBalancerTypeRows, *text).value_or(LoadBalancerType::application);
}

ELBLoadBalancer::LoadBalancerState ELBLoadBalancer::stateFrom(const std::optional<std::string>& code) {
    if (!code) return LoadBalancerState::active;
    return stateCase(kELBLoadBalancerStateRows, *code).value_or(LoadBalancerState::active);
}

ELBLoadBalancer ELBLoadBalancer::from(const aws::XmlNode& record) {
    ELBLoadBalancer lb;
    lb.loadBalancerName = textOrDash(record, "LoadBalancerName");
    lb.loadBalancerArn = textOrDash(record, "LoadBalancerArn");
    lb.dnsName = textOrDash(record, "DNSName");
    lb.scheme = textOrDash(record, "Scheme");
    lb.type = typeFrom(aws::optionalText(record, "Type"));
    // Unlike the type, the code sits one level down, inside the State element.
    lb.state = stateFrom(aws::optionalText(record.child("State"), "Code"));
    lb.vpcId = textOrDash(record, "VpcId");
    for (const aws::XmlNode& zone : aws::members(record, "AvailabilityZones")) {
        if (auto name = aws::optionalText(zone, "ZoneName")) lb.availabilityZones.push_back(std::move(*name));
    }
    lb.securityGroups = aws::memberTexts(record, "SecurityGroups");
    lb.ipAddressType = textOrDash(record, "IpAddressType");
    lb.createdTime = aws::optionalTime(record, "CreatedTime");
    return lb;
}

}  // namespace pelko

#pragma once
// One VPC endpoint, built from a VpcEndpoint record of DescribeVpcEndpoints (vpcEndpointSet/item).

#include "Pelko/models/ec2/EC2Mapping.h"
#include "Pelko/models/NamedColor.h"
#include "Pelko/models/UUID.h"

#include <optional>
#include <string>
#include <vector>

namespace pelko {

struct VPCEndpoint {
    struct DNSEntry {
        UUID id = UUID::random();  // new at every mapping
        std::string dnsName{ec2::kDash};
        std::optional<std::string> hostedZoneId;
        bool operator==(const DNSEntry&) const = default;
    };

    struct SecurityGroupRef {
        std::string id;  // the group id; empty when the API gave none
        bool operator==(const SecurityGroupRef&) const = default;
    };

    std::string vpcEndpointId{ec2::kUnknown};
    std::string vpcId{ec2::kDash};
    std::string serviceName{ec2::kDash};
    std::string state{ec2::kUnknown};  // exactly as received ("available", "pendingAcceptance", ...)
    std::string endpointType{ec2::kDash};  // "Gateway", "Interface", "GatewayLoadBalancer", ...
    bool privateDnsEnabled = false;
    std::vector<std::string> routeTableIds;
    std::vector<std::string> subnetIds;
    std::vector<SecurityGroupRef> securityGroupIds;
    std::vector<std::string> networkInterfaceIds;
    std::vector<DNSEntry> dnsEntries;
    std::optional<aws::TimePoint> creationTimestamp;
    TagMap tags;

    const std::string& id() const { return vpcEndpointId; }
    std::string name() const { return ec2::nameTag(tags); }
    // The last non-empty dot-separated piece of the service name ("com.amazonaws.eu-west-1.s3" ->
    // "s3"); the service name itself when there is none.
    std::string shortServiceName() const;
    // The type as shown: each word capitalised ("Gateway", "GatewayLoadBalancer" ->
    // "Gatewayloadbalancer", "-").
    std::string typeLabel() const;
    // green for "available"; orange for "pending", "pendingAcceptance", "deleting"; red for
    // "deleted", "rejected", "failed", "expired"; gray otherwise (exact comparison).
    NamedColor stateColor() const;

    bool operator==(const VPCEndpoint&) const = default;

    // One vpcEndpointSet/item element; never fails.
    static VPCEndpoint from(const aws::XmlNode& item);
};

}  // namespace pelko

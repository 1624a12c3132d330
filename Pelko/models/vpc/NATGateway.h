#pragma once
// One NAT gateway, built from a NatGateway record of DescribeNatGateways (natGatewaySet/item).

#include "Pelko/models/ec2/EC2Mapping.h"

#include <optional>
#include <string>

namespace pelko {

struct NATGateway {
    std::string natGatewayId{ec2::kUnknown};
    std::string vpcId{ec2::kDash};
    std::string subnetId{ec2::kDash};
    std::string state{ec2::kUnknown};  // "available", "deleted", "deleting", "failed", "pending", ...
    std::string connectivityType{ec2::kDash};  // "public", "private", ...
    // Of the first natGatewayAddressSet entry only.
    std::optional<std::string> publicIp;
    std::optional<std::string> privateIp;
    std::optional<aws::TimePoint> createTime;
    TagMap tags;

    const std::string& id() const { return natGatewayId; }
    std::string name() const { return ec2::nameTag(tags); }
    std::string displayName() const { return ec2::displayName(tags, natGatewayId); }
    // Whether a deletion may be asked for: not while "deleting" nor once "deleted" (exact texts).
    bool isDeletable() const { return state != "deleting" && state != "deleted"; }

    // One natGatewaySet/item element; never fails.
    static NATGateway from(const aws::XmlNode& item);
};

}  // namespace pelko

#pragma once
// One subnet, built from a Subnet record of DescribeSubnets (subnetSet/item).

#include "Pelko/models/ec2/EC2Mapping.h"

#include <cstdint>
#include <string>

namespace pelko {

struct VPCSubnet {
    std::string subnetId{ec2::kUnknown};
    std::string vpcId{ec2::kDash};
    std::string cidrBlock{ec2::kDash};
    std::string availabilityZone{ec2::kDash};
    std::int64_t availableIpCount = 0;
    bool mapPublicIpOnLaunch = false;
    std::string state{ec2::kUnknown};  // "available", "pending", "failed-insufficient-capacity", ...
    TagMap tags;

    const std::string& id() const { return subnetId; }
    std::string name() const { return ec2::nameTag(tags); }

    // One subnetSet/item element; never fails.
    static VPCSubnet from(const aws::XmlNode& item);
};

}  // namespace pelko

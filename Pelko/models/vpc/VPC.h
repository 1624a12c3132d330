#pragma once
// One VPC, built from a Vpc record of DescribeVpcs (vpcSet/item).

#include "Pelko/models/ec2/EC2Mapping.h"

#include <string>

namespace pelko {

struct VPC {
    std::string vpcId{ec2::kUnknown};
    std::string cidrBlock{ec2::kDash};
    std::string state{ec2::kUnknown};  // "available", "pending", or any text as received
    bool isDefault = false;
    std::string ownerId{ec2::kDash};
    TagMap tags;

    const std::string& id() const { return vpcId; }
    std::string name() const { return ec2::nameTag(tags); }

    // One vpcSet/item element; never fails.
    static VPC from(const aws::XmlNode& item);
};

}  // namespace pelko

#include "Pelko/models/vpc/VPC.h"

namespace pelko {

VPC VPC::from(const aws::XmlNode& item) {
    VPC vpc;
    vpc.vpcId = ec2::textOr(item, "vpcId", ec2::kUnknown);
    vpc.cidrBlock = ec2::textOr(item, "cidrBlock", ec2::kDash);
    vpc.state = ec2::textOr(item, "state", ec2::kUnknown);
    vpc.isDefault = ec2::optionalBool(item, "isDefault").value_or(false);
    vpc.ownerId = ec2::textOr(item, "ownerId", ec2::kDash);
    vpc.tags = ec2::tagMap(item);
    return vpc;
}

}  // namespace pelko

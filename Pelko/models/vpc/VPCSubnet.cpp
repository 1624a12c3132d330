#include "Pelko/models/vpc/VPCSubnet.h"

namespace pelko {

VPCSubnet VPCSubnet::from(const aws::XmlNode& item) {
    VPCSubnet subnet;
    subnet.subnetId = ec2::textOr(item, "subnetId", ec2::kUnknown);
    subnet.vpcId = ec2::textOr(item, "vpcId", ec2::kDash);
    subnet.cidrBlock = ec2::textOr(item, "cidrBlock", ec2::kDash);
    subnet.availabilityZone = ec2::textOr(item, "availabilityZone", ec2::kDash);
    subnet.availableIpCount = ec2::optionalInt(item, "availableIpAddressCount").value_or(0);
    subnet.mapPublicIpOnLaunch = ec2::optionalBool(item, "mapPublicIpOnLaunch").value_or(false);
    subnet.state = ec2::textOr(item, "state", ec2::kUnknown);
    subnet.tags = ec2::tagMap(item);
    return subnet;
}

}  // namespace pelko

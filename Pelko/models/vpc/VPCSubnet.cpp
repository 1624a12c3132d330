/*
 * Maps one XML record to a VPCSubnet, with placeholders for absent texts and false for an absent
 * flag.
 */
#include "Pelko/models/vpc/VPCSubnet.h"

namespace pelko {

VPCSubnet VPCSubnet::from(const aws::XmlNode& item) {
    VPCSubnet subnet;
    subnet.subnetId = aws::textOr(item, "subnetId", ec2::kUnknown);
    subnet.vpcId = aws::textOr(item, "vpcId", ec2::kDash);
    subnet.cidrBlock = aws::textOr(item, "cidrBlock", ec2::kDash);
    subnet.availabilityZone = aws::textOr(item, "availabilityZone", ec2::kDash);
    // A missing count also reads 0, so this field alone cannot tell an unreported count from a
    // subnet with no free addresses.
    subnet.availableIpCount = aws::optionalInt(item, "availableIpAddressCount").value_or(0);
    subnet.mapPublicIpOnLaunch = aws::optionalBool(item, "mapPublicIpOnLaunch").value_or(false);
    subnet.state = aws::textOr(item, "state", ec2::kUnknown);
    subnet.tags = ec2::tagMap(item);
    return subnet;
}

}  // namespace pelko

#include "Pelko/models/vpc/NATGateway.h"

namespace pelko {

NATGateway NATGateway::from(const aws::XmlNode& item) {
    NATGateway gateway;
    gateway.natGatewayId = ec2::textOr(item, "natGatewayId", ec2::kUnknown);
    gateway.vpcId = ec2::textOr(item, "vpcId", ec2::kDash);
    gateway.subnetId = ec2::textOr(item, "subnetId", ec2::kDash);
    gateway.state = ec2::textOr(item, "state", ec2::kUnknown);
    gateway.connectivityType = ec2::textOr(item, "connectivityType", ec2::kDash);
    const auto addresses = ec2::items(item, "natGatewayAddressSet");
    if (!addresses.empty()) {
        gateway.publicIp = addresses.front().optionalChildText("publicIp");
        gateway.privateIp = addresses.front().optionalChildText("privateIp");
    }
    gateway.createTime = ec2::optionalTime(item, "createTime");
    gateway.tags = ec2::tagMap(item);
    return gateway;
}

}  // namespace pelko

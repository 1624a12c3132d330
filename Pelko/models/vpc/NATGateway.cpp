/*
 * Maps one XML item to a gateway row, flattening its address list into one optional public and one
 * optional private address.
 */
#include "Pelko/models/vpc/NATGateway.h"

namespace pelko {

NATGateway NATGateway::from(const aws::XmlNode& item) {
    NATGateway gateway;
    gateway.natGatewayId = aws::textOr(item, "natGatewayId", ec2::kUnknown);
    gateway.vpcId = aws::textOr(item, "vpcId", ec2::kDash);
    gateway.subnetId = aws::textOr(item, "subnetId", ec2::kDash);
    gateway.state = aws::textOr(item, "state", ec2::kUnknown);
    gateway.connectivityType = aws::textOr(item, "connectivityType", ec2::kDash);
    const auto addresses = aws::members(item, "natGatewayAddressSet");
    // Calling front() on an empty list would be undefined, so both addresses stay unset then.
    if (!addresses.empty()) {
        gateway.publicIp = addresses.front().optionalChildText("publicIp");
        gateway.privateIp = addresses.front().optionalChildText("privateIp");
    }
    gateway.createTime = aws::optionalTime(item, "createTime");
    gateway.tags = ec2::tagMap(item);
    return gateway;
}

}  // namespace pelko

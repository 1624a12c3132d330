/*
 * Maps one address record to an ElasticIP, with placeholder texts only for members that are always
 * displayed.
 */
#include "Pelko/models/ec2/ElasticIP.h"

namespace pelko {

ElasticIP ElasticIP::from(const aws::XmlNode& item) {
    ElasticIP address;
    address.allocationId = aws::textOr(item, "allocationId", ec2::kUnknown);
    address.publicIP = aws::textOr(item, "publicIp", ec2::kDash);
    // These four stay empty optionals when missing, so callers can tell an unassociated address
    // from one with a value.
    address.associationId = aws::optionalText(item, "associationId");
    address.instanceId = aws::optionalText(item, "instanceId");
    address.privateIP = aws::optionalText(item, "privateIpAddress");
    address.networkInterfaceId = aws::optionalText(item, "networkInterfaceId");
    address.domain = aws::textOr(item, "domain", ec2::kDash);
    address.tags = ec2::tagMap(item);
    return address;
}

}  // namespace pelko

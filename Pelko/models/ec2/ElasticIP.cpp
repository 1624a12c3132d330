#include "Pelko/models/ec2/ElasticIP.h"

namespace pelko {

ElasticIP ElasticIP::from(const aws::XmlNode& item) {
    ElasticIP address;
    address.allocationId = ec2::textOr(item, "allocationId", ec2::kUnknown);
    address.publicIP = ec2::textOr(item, "publicIp", ec2::kDash);
    address.associationId = ec2::optionalText(item, "associationId");
    address.instanceId = ec2::optionalText(item, "instanceId");
    address.privateIP = ec2::optionalText(item, "privateIpAddress");
    address.networkInterfaceId = ec2::optionalText(item, "networkInterfaceId");
    address.domain = ec2::textOr(item, "domain", ec2::kDash);
    address.tags = ec2::tagMap(item);
    return address;
}

}  // namespace pelko

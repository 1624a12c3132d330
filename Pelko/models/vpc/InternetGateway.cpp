#include "Pelko/models/vpc/InternetGateway.h"

namespace pelko {

InternetGateway InternetGateway::from(const aws::XmlNode& item) {
    InternetGateway gateway;
    gateway.internetGatewayId = ec2::textOr(item, "internetGatewayId", ec2::kUnknown);
    for (const aws::XmlNode& attachment : ec2::items(item, "attachmentSet")) {
        gateway.attachments.push_back(
            {ec2::textOr(attachment, "vpcId", ec2::kDash), ec2::textOr(attachment, "state", ec2::kUnknown)});
    }
    gateway.tags = ec2::tagMap(item);
    return gateway;
}

}  // namespace pelko

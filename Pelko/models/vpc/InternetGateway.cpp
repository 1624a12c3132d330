/*
 * Maps one XML item and its nested attachments to a gateway row.
 */
#include "Pelko/models/vpc/InternetGateway.h"

namespace pelko {

InternetGateway InternetGateway::from(const aws::XmlNode& item) {
    InternetGateway gateway;
    gateway.internetGatewayId = aws::textOr(item, "internetGatewayId", ec2::kUnknown);
    // Attachments keep the document's order, which matters because state() and firstVpcId() look
    // only at the front one.
    for (const aws::XmlNode& attachment : aws::members(item, "attachmentSet")) {
        gateway.attachments.push_back(
            {aws::textOr(attachment, "vpcId", ec2::kDash), aws::textOr(attachment, "state", ec2::kUnknown)});
    }
    gateway.tags = ec2::tagMap(item);
    return gateway;
}

}  // namespace pelko

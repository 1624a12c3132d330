/*
 * Maps one XML record to a VPC, putting a placeholder where a text is absent and false where the
 * default flag is.
 */
#include "Pelko/models/vpc/VPC.h"

namespace pelko {

VPC VPC::from(const aws::XmlNode& item) {
    VPC vpc;
    vpc.vpcId = aws::textOr(item, "vpcId", ec2::kUnknown);
    vpc.cidrBlock = aws::textOr(item, "cidrBlock", ec2::kDash);
    vpc.state = aws::textOr(item, "state", ec2::kUnknown);
    vpc.isDefault = aws::optionalBool(item, "isDefault").value_or(false);
    vpc.ownerId = aws::textOr(item, "ownerId", ec2::kDash);
    vpc.tags = ec2::tagMap(item);
    return vpc;
}

}  // namespace pelko

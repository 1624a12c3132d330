#pragma once
// One internet gateway with its VPC attachments, built from an InternetGateway record of
// DescribeInternetGateways (internetGatewaySet/item).

#include "Pelko/models/ec2/EC2Mapping.h"

#include <string>
#include <vector>

namespace pelko {

struct InternetGateway {
    struct Attachment {
        std::string vpcId{ec2::kDash};     // also the identity
        std::string state{ec2::kUnknown};  // "attached", "attaching", "detached", "detaching", ...
        const std::string& id() const { return vpcId; }
    };

    std::string internetGatewayId{ec2::kUnknown};
    std::vector<Attachment> attachments;
    TagMap tags;

    const std::string& id() const { return internetGatewayId; }
    std::string name() const { return ec2::nameTag(tags); }
    // The gateway's state is its first attachment's; "detached" without one. Later attachments
    // never count.
    std::string state() const { return attachments.empty() ? std::string("detached") : attachments.front().state; }
    // The first attachment's VPC; none without attachments.
    const std::string* firstVpcId() const { return attachments.empty() ? nullptr : &attachments.front().vpcId; }

    // One internetGatewaySet/item element; never fails.
    static InternetGateway from(const aws::XmlNode& item);
};

}  // namespace pelko

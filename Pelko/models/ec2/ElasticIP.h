#pragma once
// One Elastic IP address, built from an Address record of DescribeAddresses (addressesSet/item).

#include "Pelko/models/ec2/EC2Mapping.h"

#include <optional>
#include <string>

namespace pelko {

struct ElasticIP {
    std::string allocationId{ec2::kUnknown};
    std::string publicIP{ec2::kDash};
    // Present only while the address is associated; never replaced by "-".
    std::optional<std::string> associationId;
    std::optional<std::string> instanceId;
    std::optional<std::string> privateIP;
    std::optional<std::string> networkInterfaceId;
    std::string domain{ec2::kDash};  // "vpc", "standard", ...
    TagMap tags;

    const std::string& id() const { return allocationId; }
    std::string name() const { return ec2::nameTag(tags); }

    // One addressesSet/item element; never fails.
    static ElasticIP from(const aws::XmlNode& item);
};

}  // namespace pelko

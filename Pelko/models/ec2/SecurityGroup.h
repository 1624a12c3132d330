#pragma once
// One security group with its inbound and outbound permissions, built from a SecurityGroup record
// of DescribeSecurityGroups (securityGroupInfo/item).

#include "Pelko/models/ec2/EC2Mapping.h"
#include "Pelko/models/UUID.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

struct SecurityGroup {
    // One permission (IpPermission record) of the group.
    struct Rule {
        UUID id = UUID::random();  // new at every mapping
        std::string ipProtocol{"-1"};  // "tcp", "udp", "icmp", a number, or "-1" for all traffic
        std::optional<std::int64_t> fromPort;
        std::optional<std::int64_t> toPort;
        // In order: IPv4 ranges ("10.0.0.0/8" or "10.0.0.0/8 (office)"), IPv6 ranges, referenced
        // group ids ("unknown" when a pair has none), prefix list ids ("unknown" when missing).
        std::vector<std::string> sources;

        // One ipPermissions/item element; never fails.
        static Rule from(const aws::XmlNode& permission);
    };

    std::string groupId{ec2::kUnknown};
    std::string groupName{ec2::kUnknown};
    std::string description;
    std::optional<std::string> vpcId;
    std::vector<Rule> inboundRules;   // ipPermissions
    std::vector<Rule> outboundRules;  // ipPermissionsEgress
    TagMap tags;

    const std::string& id() const { return groupId; }
    std::string name() const { return ec2::nameTag(tags); }
    // The Name tag when it is not empty, else the group name.
    std::string displayName() const {
        std::string tag = name();
        return tag.empty() ? groupName : tag;
    }

    // One securityGroupInfo/item element; never fails.
    static SecurityGroup from(const aws::XmlNode& item);
};

}  // namespace pelko

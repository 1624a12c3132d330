#pragma once
// One network ACL with its entries and subnet associations, built from a NetworkAcl record of
// DescribeNetworkAcls (networkAclSet/item).

#include "Pelko/models/NamedColor.h"
#include "Pelko/models/ec2/EC2Mapping.h"
#include "Pelko/models/UUID.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelko {

struct NetworkACL {
    struct Entry {
        UUID id = UUID::random();  // new at every mapping
        std::int64_t ruleNumber = 0;
        std::string ruleAction{"deny"};  // "allow", "deny", ...
        std::string cidrBlock{ec2::kDash};  // IPv4 CIDR, else IPv6 CIDR, else "-"
        std::string protocolNumber{"-1"};
        std::string portRange{"All"};  // "All", "443", "1024-65535"

        // "All" for "-1", "TCP" for "6", "UDP" for "17", "ICMP" for "1", else the text itself.
        std::string protocolName() const;
        // Green for "allow" exactly, red for "deny" and any other action.
        NamedColor actionColor() const { return ruleAction == "allow" ? NamedColor::green : NamedColor::red; }

        // One entrySet/item element; never fails.
        static Entry from(const aws::XmlNode& entry);

        bool operator==(const Entry&) const = default;
    };

    struct Association {
        std::string associationId;  // a new UUID text when the API gives none
        std::string subnetId{ec2::kDash};
        const std::string& id() const { return associationId; }
        bool operator==(const Association&) const = default;
    };

    std::string networkAclId{ec2::kUnknown};
    std::string vpcId{ec2::kDash};
    bool isDefault = false;
    std::vector<Entry> inboundRules;   // egress false, ascending by rule number
    std::vector<Entry> outboundRules;  // egress true, ascending by rule number
    std::vector<Association> associations;
    TagMap tags;

    const std::string& id() const { return networkAclId; }
    std::string name() const { return ec2::nameTag(tags); }

    bool operator==(const NetworkACL&) const = default;

    // One networkAclSet/item element; never fails. An entry without its egress flag is in
    // neither list.
    static NetworkACL from(const aws::XmlNode& item);
};

}  // namespace pelko

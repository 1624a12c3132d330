#pragma once
// One security-group rule as DescribeSecurityGroupRules returns it (securityGroupRuleSet/item),
// already turned into the texts the rule tables show: type, protocol, port range, source.

#include "Pelko/models/ec2/EC2Mapping.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

struct SecurityGroupRule {
    std::string ruleId;  // also the identity; empty when the API gave none
    std::string name;    // the FIRST "Name" tag's value, or empty
    std::string groupId;
    bool isEgress = false;
    std::string ipVersion{ec2::kDash};  // "IPv4", "IPv6" or "-"
    std::string typeName;               // "SSH", "HTTPS", "All traffic", "Custom TCP", ...
    std::string protocolName;           // "TCP", "UDP", "ICMP", "ICMPv6", "All" or the raw text
    std::string ipProtocol{"-1"};
    std::optional<std::int64_t> fromPort;
    std::optional<std::int64_t> toPort;
    std::string portRange;            // "All", "22", "1024 - 2048", "N/A" (one ICMP type)
    std::string source{ec2::kDash};   // CIDR, referenced group id, prefix list id, or "-"
    std::string ruleDescription;

    const std::string& id() const { return ruleId; }

    // One securityGroupRuleSet/item element; never fails.
    static SecurityGroupRule from(const aws::XmlNode& item);

    // The rule type label for a protocol and its ports ("-1" is not handled here: the mapping
    // labels all traffic itself). Exact, case-sensitive protocol comparison. For ICMP ("icmp") and
    // ICMPv6 ("58" or "icmpv6") the ports are the message type and code: "All ICMP - IPv4" /
    // "All ICMP - IPv6" only for every type (-1 or none); else the type in words ("Echo Request"),
    // with the code after a colon when the rule allows one code of several ("Destination
    // Unreachable: port unreachable"); a type without a name "ICMP type 99" (", code 3").
    static std::string ruleTypeName(std::string_view ipProtocol, std::optional<std::int64_t> fromPort,
                                    std::optional<std::int64_t> toPort);
    // "TCP" for "tcp", "UDP" for "udp", "ICMP" for "icmp", "ICMPv6" for "58" and "icmpv6", "All"
    // for "-1", the text itself otherwise.
    static std::string protocolLabel(std::string_view ipProtocol);
    // "All" when a port is missing; "22" for a single port; "1024 - 2048" for a range.
    static std::string portRangeText(std::optional<std::int64_t> fromPort, std::optional<std::int64_t> toPort);
    // An ICMP or ICMPv6 rule has no ports: "All" for every type, else "N/A" (the type label says
    // which messages pass).
    static std::string icmpPortRangeText(std::optional<std::int64_t> fromPort);
    // "icmp", "58" and "icmpv6", whose ports are an ICMP type and code.
    static bool isIcmpProtocol(std::string_view ipProtocol);
    // "58" and "icmpv6".
    static bool isIcmpv6Protocol(std::string_view ipProtocol);
    bool isIcmp() const { return isIcmpProtocol(ipProtocol); }
};

// The inbound (egress false) or outbound rules of `rules`, in their order.
std::vector<SecurityGroupRule> rulesOfDirection(const std::vector<SecurityGroupRule>& rules, bool egress);

}  // namespace pelko

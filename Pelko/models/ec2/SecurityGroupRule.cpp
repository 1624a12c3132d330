#include "Pelko/models/ec2/SecurityGroupRule.h"

#include <array>
#include <utility>

namespace pelko {

namespace {

constexpr std::array<std::pair<std::int64_t, std::string_view>, 13> kTcpPortNames{{
    {22, "SSH"},
    {25, "SMTP"},
    {53, "DNS (TCP)"},
    {80, "HTTP"},
    {110, "POP3"},
    {143, "IMAP"},
    {443, "HTTPS"},
    {993, "IMAPS"},
    {995, "POP3S"},
    {1433, "MSSQL"},
    {3306, "MYSQL/Aurora"},
    {3389, "RDP"},
    {5432, "PostgreSQL"},
}};

std::string customTypeName(std::string_view ipProtocol) {
    if (ipProtocol == "tcp") return "Custom TCP";
    if (ipProtocol == "udp") return "Custom UDP";
    return "Custom Protocol";
}

}  // namespace

std::string SecurityGroupRule::ruleTypeName(std::string_view ipProtocol, std::optional<std::int64_t> fromPort,
                                            std::optional<std::int64_t> toPort) {
    if (ipProtocol == "icmp") return "All ICMP - IPv4";
    if (ipProtocol == "58") return "All ICMP - IPv6";
    if (fromPort && toPort && *fromPort == *toPort) {
        const std::int64_t port = *fromPort;
        if (ipProtocol == "tcp") {
            for (const auto& [knownPort, name] : kTcpPortNames) {
                if (knownPort == port) return std::string(name);
            }
        } else if (ipProtocol == "udp" && port == 53) {
            return "DNS (UDP)";
        }
    }
    return customTypeName(ipProtocol);
}

std::string SecurityGroupRule::protocolLabel(std::string_view ipProtocol) {
    if (ipProtocol == "-1") return "All";
    if (ipProtocol == "tcp") return "TCP";
    if (ipProtocol == "udp") return "UDP";
    if (ipProtocol == "icmp") return "ICMP";
    if (ipProtocol == "58") return "ICMPv6";
    return std::string(ipProtocol);
}

std::string SecurityGroupRule::portRangeText(std::optional<std::int64_t> fromPort, std::optional<std::int64_t> toPort) {
    if (!fromPort || !toPort) return "All";
    if (*fromPort == *toPort) return std::to_string(*fromPort);
    return std::to_string(*fromPort) + " - " + std::to_string(*toPort);
}

SecurityGroupRule SecurityGroupRule::from(const aws::XmlNode& item) {
    SecurityGroupRule rule;
    rule.ruleId = aws::textOr(item, "securityGroupRuleId", "");
    rule.name = ec2::firstNameTag(item);
    rule.groupId = aws::textOr(item, "groupId", "");
    rule.isEgress = aws::optionalBool(item, "isEgress").value_or(false);
    rule.ruleDescription = aws::textOr(item, "description", "");
    rule.fromPort = aws::optionalInt(item, "fromPort");
    rule.toPort = aws::optionalInt(item, "toPort");

    if (auto cidr = aws::optionalText(item, "cidrIpv4")) {
        rule.ipVersion = "IPv4";
        rule.source = std::move(*cidr);
    } else if (auto cidr6 = aws::optionalText(item, "cidrIpv6")) {
        rule.ipVersion = "IPv6";
        rule.source = std::move(*cidr6);
    } else if (auto group = aws::optionalText(item.child("referencedGroupInfo"), "groupId")) {
        rule.source = std::move(*group);
    } else if (auto prefixList = aws::optionalText(item, "prefixListId")) {
        rule.source = std::move(*prefixList);
    }

    rule.ipProtocol = aws::textOr(item, "ipProtocol", "-1");
    if (rule.ipProtocol == "-1") {
        rule.typeName = "All traffic";
        rule.protocolName = "All";
        rule.portRange = "All";
        return rule;
    }
    rule.protocolName = protocolLabel(rule.ipProtocol);
    rule.portRange = portRangeText(rule.fromPort, rule.toPort);
    rule.typeName = ruleTypeName(rule.ipProtocol, rule.fromPort, rule.toPort);
    return rule;
}

std::vector<SecurityGroupRule> rulesOfDirection(const std::vector<SecurityGroupRule>& rules, bool egress) {
    std::vector<SecurityGroupRule> result;
    for (const SecurityGroupRule& rule : rules) {
        if (rule.isEgress == egress) result.push_back(rule);
    }
    return result;
}

}  // namespace pelko

/*
 * Maps a security group record and its nested permissions to a SecurityGroup. Each permission
 * becomes one Rule, whose four kinds of peers are flattened into a single list of display texts.
 */
#include "Pelko/models/ec2/SecurityGroup.h"

namespace pelko {

namespace {

// "10.0.0.0/8" or, with a description, "10.0.0.0/8 (office)".
std::string rangeText(const aws::XmlNode& range, std::string_view cidrName) {
    std::string text = range.childText(cidrName);
    const std::string description = range.childText("description");
    // Without this check a range with no description would end in empty brackets.
    if (!description.empty()) text += " (" + description + ")";
    return text;
}

}  // namespace

SecurityGroup::Rule SecurityGroup::Rule::from(const aws::XmlNode& permission) {
    Rule rule;
    // A missing protocol reads as "-1", which means all traffic.
    rule.ipProtocol = aws::textOr(permission, "ipProtocol", "-1");
    rule.fromPort = aws::optionalInt(permission, "fromPort");
    rule.toPort = aws::optionalInt(permission, "toPort");
    // The four loops append to the same list, so their order is the order in which the sources are
    // shown.
    for (const aws::XmlNode& range : aws::members(permission, "ipRanges")) {
        rule.sources.push_back(rangeText(range, "cidrIp"));
    }
    for (const aws::XmlNode& range : aws::members(permission, "ipv6Ranges")) {
        rule.sources.push_back(rangeText(range, "cidrIpv6"));
    }
    for (const aws::XmlNode& pair : aws::members(permission, "groups")) {
        // A pair without a group id still adds an entry, so the list keeps one source for each
        // pair.
        rule.sources.push_back(aws::textOr(pair, "groupId", ec2::kUnknown));
    }
    for (const aws::XmlNode& prefixList : aws::members(permission, "prefixListIds")) {
        rule.sources.push_back(aws::textOr(prefixList, "prefixListId", ec2::kUnknown));
    }
    return rule;
}

SecurityGroup SecurityGroup::from(const aws::XmlNode& item) {
    SecurityGroup group;
    group.groupId = aws::textOr(item, "groupId", ec2::kUnknown);
    group.groupName = aws::textOr(item, "groupName", ec2::kUnknown);
    group.description = aws::textOr(item, "groupDescription", "");
    group.vpcId = aws::optionalText(item, "vpcId");
    // Both directions use the same record layout; only the list a rule lands in tells inbound from
    // outbound.
    for (const aws::XmlNode& permission : aws::members(item, "ipPermissions")) {
        group.inboundRules.push_back(Rule::from(permission));
    }
    for (const aws::XmlNode& permission : aws::members(item, "ipPermissionsEgress")) {
        group.outboundRules.push_back(Rule::from(permission));
    }
    group.tags = ec2::tagMap(item);
    return group;
}

}  // namespace pelko

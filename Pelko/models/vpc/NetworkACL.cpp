/*
 * Maps one XML record to a NetworkACL value. NetworkACL::from fills the plain fields and
 * associations, then passes each entry element that carries an egress flag to Entry::from and
 * files the result as inbound or outbound. Sorting waits until both lists are complete. Absent
 * elements become placeholders or defaults instead of stopping the mapping.
 */
#include "Pelko/models/vpc/NetworkACL.h"

#include <algorithm>

namespace pelko {

namespace {

// "All" without a range or for 0 to 0; "443" for a single port; "1024-65535" otherwise. A
// missing bound reads 0.
std::string portRangeText(const aws::XmlNode& portRange) {
    if (!portRange) return "All";
    const std::int64_t from = aws::optionalInt(portRange, "from").value_or(0);
    const std::int64_t to = aws::optionalInt(portRange, "to").value_or(0);
    // Only 0 to 0 folds into "All": a range of 0 to 65535 fails this test because its upper bound
    // is not 0, and reads "0-65535".
    if (from == 0 && to == 0) return "All";
    if (from == to) return std::to_string(from);
    return std::to_string(from) + "-" + std::to_string(to);
}

}  // namespace

std::string NetworkACL::Entry::protocolName() const {
    if (protocolNumber == "-1") return "All";
    if (protocolNumber == "6") return "TCP";
    if (protocolNumber == "17") return "UDP";
    if (protocolNumber == "1") return "ICMP";
    return protocolNumber;
}

NetworkACL::Entry NetworkACL::Entry::from(const aws::XmlNode& entry) {
    // The initialiser draws a fresh random id, and the defaulted comparison includes it, so
    // mapping the same element twice gives entries that compare unequal.
    Entry result;
    result.ruleNumber = aws::optionalInt(entry, "ruleNumber").value_or(0);
    result.ruleAction = aws::textOr(entry, "ruleAction", "deny");
    if (auto cidr = aws::optionalText(entry, "cidrBlock")) {
        result.cidrBlock = std::move(*cidr);
    } else {
        result.cidrBlock = aws::textOr(entry, "ipv6CidrBlock", ec2::kDash);
    }
    result.protocolNumber = aws::textOr(entry, "protocol", "-1");
    // An absent portRange gives a node that tests false, which portRangeText turns into "All".
    result.portRange = portRangeText(entry.child("portRange"));
    return result;
}

NetworkACL NetworkACL::from(const aws::XmlNode& item) {
    NetworkACL acl;
    acl.networkAclId = aws::textOr(item, "networkAclId", ec2::kUnknown);
    acl.vpcId = aws::textOr(item, "vpcId", ec2::kDash);
    acl.isDefault = aws::optionalBool(item, "default").value_or(false);
    for (const aws::XmlNode& association : aws::members(item, "associationSet")) {
        auto associationId = association.optionalChildText("networkAclAssociationId");
        acl.associations.push_back({associationId ? std::move(*associationId) : UUID::random().uuidString(),
                                    aws::textOr(association, "subnetId", ec2::kDash)});
    }
    for (const aws::XmlNode& entry : aws::members(item, "entrySet")) {
        // Three outcomes are possible here (true, false, absent), so presence is checked before
        // the value is read.
        const auto egress = aws::optionalBool(entry, "egress");
        if (!egress) continue;  // neither inbound nor outbound
        (*egress ? acl.outboundRules : acl.inboundRules).push_back(Entry::from(entry));
    }
    const auto byRuleNumber = [](const Entry& a, const Entry& b) { return a.ruleNumber < b.ruleNumber; };
    // Stable, so entries sharing a rule number keep the order they were received in; one without a
    // number was read as 0 and sorts ahead of positive numbers.
    std::stable_sort(acl.inboundRules.begin(), acl.inboundRules.end(), byRuleNumber);
    std::stable_sort(acl.outboundRules.begin(), acl.outboundRules.end(), byRuleNumber);
    acl.tags = ec2::tagMap(item);
    return acl;
}

}  // namespace pelko

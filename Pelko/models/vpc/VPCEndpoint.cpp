/*
 * Maps one XML record to a VPCEndpoint and derives its display texts and colour. The mapping
 * stores service name, type and state as received, and the display methods compute from those
 * fields on each call, so nothing derived needs to be kept in step.
 */
#include "Pelko/models/vpc/VPCEndpoint.h"

#include "Pelko/models/StateTable.h"

namespace pelko {

// Walks the pieces from left to right and remembers the latest non-empty one.
// "com.amazonaws.eu-west-1.s3" ends on "s3"; with a trailing dot the final piece is empty and "s3"
// still stands.
std::string VPCEndpoint::shortServiceName() const {
    std::string_view last;
    std::string_view rest = serviceName;
    while (true) {
        const std::size_t dot = rest.find('.');
        const std::string_view piece = rest.substr(0, dot);
        if (!piece.empty()) last = piece;
        // Must come before the prefix is removed: npos + 1 wraps to 0, so nothing would be removed
        // and the loop would never end.
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    // The view points into serviceName, so the result is copied into a string of its own.
    return last.empty() ? serviceName : std::string(last);
}

std::string VPCEndpoint::typeLabel() const {
    return capitalizedWords(endpointType);
}

NamedColor VPCEndpoint::stateColor() const {
    if (state == "available") return NamedColor::green;
    if (state == "pending" || state == "pendingAcceptance" || state == "deleting") return NamedColor::orange;
    if (state == "deleted" || state == "rejected" || state == "failed" || state == "expired") return NamedColor::red;
    return NamedColor::gray;
}

VPCEndpoint VPCEndpoint::from(const aws::XmlNode& item) {
    VPCEndpoint endpoint;
    endpoint.vpcEndpointId = aws::textOr(item, "vpcEndpointId", ec2::kUnknown);
    endpoint.vpcId = aws::textOr(item, "vpcId", ec2::kDash);
    endpoint.serviceName = aws::textOr(item, "serviceName", ec2::kDash);
    // Kept exactly as the service sends it; the colour rule reads the service's own texts.
    endpoint.state = aws::textOr(item, "state", ec2::kUnknown);
    endpoint.endpointType = aws::textOr(item, "vpcEndpointType", ec2::kDash);
    endpoint.privateDnsEnabled = aws::optionalBool(item, "privateDnsEnabled").value_or(false);
    endpoint.routeTableIds = aws::memberTexts(item, "routeTableIdSet");
    endpoint.subnetIds = aws::memberTexts(item, "subnetIdSet");
    for (const aws::XmlNode& group : aws::members(item, "groupSet")) {
        // A group without an id still gets an element, with an empty id, so the list is as long as
        // the received set.
        endpoint.securityGroupIds.push_back({group.childText("groupId")});
    }
    endpoint.networkInterfaceIds = aws::memberTexts(item, "networkInterfaceIdSet");
    for (const aws::XmlNode& entry : aws::members(item, "dnsEntrySet")) {
        DNSEntry dnsEntry;
        dnsEntry.dnsName = aws::textOr(entry, "dnsName", ec2::kDash);
        dnsEntry.hostedZoneId = entry.optionalChildText("hostedZoneId");
        endpoint.dnsEntries.push_back(std::move(dnsEntry));
    }
    endpoint.creationTimestamp = aws::optionalTime(item, "creationTimestamp");
    endpoint.tags = ec2::tagMap(item);
    return endpoint;
}

}  // namespace pelko

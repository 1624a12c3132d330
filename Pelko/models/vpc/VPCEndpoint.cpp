#include "Pelko/models/vpc/VPCEndpoint.h"

namespace pelko {

std::string VPCEndpoint::shortServiceName() const {
    std::string_view last;
    std::string_view rest = serviceName;
    while (true) {
        const std::size_t dot = rest.find('.');
        const std::string_view piece = rest.substr(0, dot);
        if (!piece.empty()) last = piece;
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    return last.empty() ? serviceName : std::string(last);
}

NamedColor VPCEndpoint::stateColor() const {
    if (state == "available") return NamedColor::green;
    if (state == "pending" || state == "pendingAcceptance" || state == "deleting") return NamedColor::orange;
    if (state == "deleted" || state == "rejected" || state == "failed" || state == "expired") return NamedColor::red;
    return NamedColor::gray;
}

VPCEndpoint VPCEndpoint::from(const aws::XmlNode& item) {
    VPCEndpoint endpoint;
    endpoint.vpcEndpointId = ec2::textOr(item, "vpcEndpointId", ec2::kUnknown);
    endpoint.vpcId = ec2::textOr(item, "vpcId", ec2::kDash);
    endpoint.serviceName = ec2::textOr(item, "serviceName", ec2::kDash);
    // Kept exactly as the service sends it; the colour rule reads the service's own texts.
    endpoint.state = ec2::textOr(item, "state", ec2::kUnknown);
    endpoint.endpointType = ec2::textOr(item, "vpcEndpointType", ec2::kDash);
    endpoint.privateDnsEnabled = ec2::optionalBool(item, "privateDnsEnabled").value_or(false);
    endpoint.routeTableIds = ec2::textItems(item, "routeTableIdSet");
    endpoint.subnetIds = ec2::textItems(item, "subnetIdSet");
    for (const aws::XmlNode& group : ec2::items(item, "groupSet")) {
        endpoint.securityGroupIds.push_back({group.childText("groupId")});
    }
    endpoint.networkInterfaceIds = ec2::textItems(item, "networkInterfaceIdSet");
    for (const aws::XmlNode& entry : ec2::items(item, "dnsEntrySet")) {
        DNSEntry dnsEntry;
        dnsEntry.dnsName = ec2::textOr(entry, "dnsName", ec2::kDash);
        dnsEntry.hostedZoneId = entry.optionalChildText("hostedZoneId");
        endpoint.dnsEntries.push_back(std::move(dnsEntry));
    }
    endpoint.creationTimestamp = ec2::optionalTime(item, "creationTimestamp");
    endpoint.tags = ec2::tagMap(item);
    return endpoint;
}

}  // namespace pelko

#pragma once
// Answers of the fake EC2 for the network screens' tests: DescribeVpcs, DescribeSubnets,
// DescribeRouteTables and DescribeVpcEndpoints pages built from small specs.

#include "support/ui/RoutedFakeAws.h"
#include "viewmodels/ec2/EC2FakeWorld.h"
#include "viewmodels/ec2/ResourceViewModelTestSupport.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelko::test {

using Tags = std::map<std::string, std::string>;

namespace detail {

inline std::string page(const std::string& action, const std::string& set, const std::string& items,
                        const std::string& nextToken) {
    std::string xml = "<" + action + "Response xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><requestId>r</requestId><" +
                      set + ">" + items + "</" + set + ">";
    if (!nextToken.empty()) xml += "<nextToken>" + xmlEscape(nextToken) + "</nextToken>";
    return xml + "</" + action + "Response>";
}

inline std::string element(const std::string& name, const std::optional<std::string>& value) {
    return value ? "<" + name + ">" + xmlEscape(*value) + "</" + name + ">" : std::string();
}

inline std::string tagSet(const Tags& tags) {
    std::string xml = "<tagSet>";
    for (const auto& [key, value] : tags)
        xml += "<item><key>" + xmlEscape(key) + "</key><value>" + xmlEscape(value) + "</value></item>";
    return xml + "</tagSet>";
}

}  // namespace detail

struct VpcSpec {
    std::string id;
    std::optional<std::string> state = "available";
    std::string cidr = "10.0.0.0/16";
    bool isDefault = false;
    Tags tags = {};
};

inline std::string vpcsXml(const std::vector<VpcSpec>& vpcs, const std::string& nextToken = {}) {
    std::string items;
    for (const VpcSpec& v : vpcs)
        items += "<item><vpcId>" + xmlEscape(v.id) + "</vpcId>" + detail::element("state", v.state) + "<cidrBlock>" +
                 xmlEscape(v.cidr) + "</cidrBlock><isDefault>" + (v.isDefault ? "true" : "false") +
                 "</isDefault><ownerId>111122223333</ownerId>" + detail::tagSet(v.tags) + "</item>";
    return detail::page("DescribeVpcs", "vpcSet", items, nextToken);
}

struct SubnetSpec {
    std::string id;
    std::string vpcId = "vpc-0a";
    std::string cidr = "10.0.1.0/24";
    std::string zone = "eu-west-1a";
    std::optional<std::string> availableIps = "251";
    std::optional<std::string> mapPublicIp = std::nullopt;
    std::optional<std::string> state = "available";
    Tags tags = {};
};

inline std::string subnetsXml(const std::vector<SubnetSpec>& subnets, const std::string& nextToken = {}) {
    std::string items;
    for (const SubnetSpec& s : subnets)
        items += "<item><subnetId>" + xmlEscape(s.id) + "</subnetId><vpcId>" + xmlEscape(s.vpcId) + "</vpcId><cidrBlock>" +
                 xmlEscape(s.cidr) + "</cidrBlock><availabilityZone>" + xmlEscape(s.zone) + "</availabilityZone>" +
                 detail::element("availableIpAddressCount", s.availableIps) +
                 detail::element("mapPublicIpOnLaunch", s.mapPublicIp) + detail::element("state", s.state) +
                 detail::tagSet(s.tags) + "</item>";
    return detail::page("DescribeSubnets", "subnetSet", items, nextToken);
}

struct RouteSpec {
    std::string destination;
    std::string targetElement;  // "gatewayId", "natGatewayId", ...; empty: no target
    std::string target = {};
    std::optional<std::string> state = "active";
};

struct AssociationSpec {
    std::string id;
    std::optional<std::string> subnetId = std::nullopt;
    bool main = false;
};

struct RouteTableSpec {
    std::string id;
    std::string vpcId = "vpc-0a";
    std::vector<RouteSpec> routes = {};
    std::vector<AssociationSpec> associations = {};
    Tags tags = {};
};

inline std::string routeTablesXml(const std::vector<RouteTableSpec>& tables, const std::string& nextToken = {}) {
    std::string items;
    for (const RouteTableSpec& t : tables) {
        items += "<item><routeTableId>" + xmlEscape(t.id) + "</routeTableId><vpcId>" + xmlEscape(t.vpcId) +
                 "</vpcId><routeSet>";
        for (const RouteSpec& r : t.routes) {
            items += "<item><destinationCidrBlock>" + xmlEscape(r.destination) + "</destinationCidrBlock>";
            if (!r.targetElement.empty())
                items += "<" + r.targetElement + ">" + xmlEscape(r.target) + "</" + r.targetElement + ">";
            items += detail::element("state", r.state) + "</item>";
        }
        items += "</routeSet><associationSet>";
        for (const AssociationSpec& a : t.associations)
            items += "<item><routeTableAssociationId>" + xmlEscape(a.id) + "</routeTableAssociationId><routeTableId>" +
                     xmlEscape(t.id) + "</routeTableId>" + detail::element("subnetId", a.subnetId) + "<main>" +
                     (a.main ? "true" : "false") + "</main></item>";
        items += "</associationSet>" + detail::tagSet(t.tags) + "</item>";
    }
    return detail::page("DescribeRouteTables", "routeTableSet", items, nextToken);
}

struct DnsSpec {
    std::string name;
    std::optional<std::string> zone = std::nullopt;
};

struct EndpointSpec {
    std::string id;
    std::string type = "Gateway";
    std::string service = "com.amazonaws.eu-west-1.s3";
    std::string state = "available";
    std::string vpcId = "vpc-0a";
    std::vector<std::string> routeTableIds = {};
    std::vector<std::string> subnetIds = {};
    std::vector<std::string> groupIds = {};
    std::vector<std::string> interfaceIds = {};
    std::vector<DnsSpec> dns = {};
    bool privateDns = false;
    std::optional<std::string> created = std::nullopt;
    Tags tags = {};
};

inline std::string endpointsXml(const std::vector<EndpointSpec>& endpoints, const std::string& nextToken = {}) {
    auto ids = [](const std::string& set, const std::vector<std::string>& values) {
        std::string xml = "<" + set + ">";
        for (const std::string& v : values) xml += "<item>" + xmlEscape(v) + "</item>";
        return xml + "</" + set + ">";
    };
    std::string items;
    for (const EndpointSpec& e : endpoints) {
        items += "<item><vpcEndpointId>" + xmlEscape(e.id) + "</vpcEndpointId><vpcEndpointType>" + xmlEscape(e.type) +
                 "</vpcEndpointType><vpcId>" + xmlEscape(e.vpcId) + "</vpcId><serviceName>" + xmlEscape(e.service) +
                 "</serviceName><state>" + xmlEscape(e.state) + "</state><privateDnsEnabled>" +
                 (e.privateDns ? "true" : "false") + "</privateDnsEnabled>" + ids("routeTableIdSet", e.routeTableIds) +
                 ids("subnetIdSet", e.subnetIds) + ids("networkInterfaceIdSet", e.interfaceIds) + "<groupSet>";
        for (const std::string& g : e.groupIds) items += "<item><groupId>" + xmlEscape(g) + "</groupId></item>";
        items += "</groupSet><dnsEntrySet>";
        for (const DnsSpec& d : e.dns)
            items += "<item><dnsName>" + xmlEscape(d.name) + "</dnsName>" + detail::element("hostedZoneId", d.zone) +
                     "</item>";
        items += "</dnsEntrySet>" + detail::element("creationTimestamp", e.created) + detail::tagSet(e.tags) + "</item>";
    }
    return detail::page("DescribeVpcEndpoints", "vpcEndpointSet", items, nextToken);
}

}  // namespace pelko::test

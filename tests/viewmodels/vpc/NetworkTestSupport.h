/*
 * Builds the XML that the fake EC2 returns for the network screens, from specs whose defaults
 * spare a test the fields it isn't about. Each builder appends one item per spec and hands the
 * result to detail::page(), which adds the response envelope and, if given, the token of the next
 * page. Text values go through xmlEscape(), while element names are written as they stand. Tests
 * pass the string to RoutedFakeAws::answer(); answerRecordedPages() routes two recorded pages
 * instead. Tests fill the specs with designated initializers, which must follow the order of the
 * fields, so reordering fields can break them.
 */
#pragma once
// Answers of the fake EC2 for the network screens' tests: DescribeVpcs, DescribeSubnets,
// DescribeRouteTables, DescribeVpcEndpoints, DescribeInternetGateways, DescribeNatGateways,
// DescribeNetworkAcls and DescribeNetworkInterfaces pages built from small specs, and the recorded
// pages of the fixtures.

#include "support/ui/RoutedFakeAws.h"
#include "viewmodels/ec2/AMITestSupport.h"
#include "viewmodels/ec2/EC2FakeWorld.h"
#include "viewmodels/ec2/ResourceViewModelTestSupport.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelko::test {

using Tags = std::map<std::string, std::string>;

namespace detail {

// action and set become element names and items is XML already, so none of them is escaped here;
// nextToken is plain text and is. An empty token writes no nextToken element, which marks the last
// page. With DescribeVpcs and vpcSet the root is DescribeVpcsResponse, holding one vpcSet.
inline std::string page(const std::string& action, const std::string& set, const std::string& items,
                        const std::string& nextToken) {
    std::string xml = "<" + action + "Response xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><requestId>r</requestId><" +
                      set + ">" + items + "</" + set + ">";
    if (!nextToken.empty()) xml += "<nextToken>" + xmlEscape(nextToken) + "</nextToken>";
    return xml + "</" + action + "Response>";
}

// Tells a missing value from an empty one: nullopt yields nothing at all, an empty string yields
// an element without text. Spec fields are std::optional where a test may leave the element out of
// the answer.
inline std::string element(const std::string& name, const std::optional<std::string>& value) {
    return value ? "<" + name + ">" + xmlEscape(*value) + "</" + name + ">" : std::string();
}

// Writes the tagSet even when there are no tags. Tags is a std::map, so the items come out sorted
// by key, whatever order the test wrote, and a key can't occur twice.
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

// The owner is the same fixed number for each VPC; the VPC search test looks for it to show that
// owners aren't searched.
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
    // The count is kept as text, so a test can also send something that isn't a number; nullopt
    // leaves the element out.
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

// EC2 reports a table's main association without a subnet; to imitate one, set main and leave
// subnetId unset. Nothing here stops a spec from having both.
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
            // Without this check an empty name would produce tags with no name, which isn't
            // well-formed XML. target is ignored in that case.
            if (!r.targetElement.empty())
                items += "<" + r.targetElement + ">" + xmlEscape(r.target) + "</" + r.targetElement + ">";
            items += detail::element("state", r.state) + "</item>";
        }
        items += "</routeSet><associationSet>";
        // Each association repeats the id of its table, taken from t, so a spec can't make the two
        // disagree.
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

// The defaults give a gateway endpoint for S3 with empty sets. type is not checked against the
// other fields, so a test may combine them freely: vpce-0a in the endpoint search is a Gateway
// with a subnet.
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
    // Serves the sets whose items hold the bare id. Groups and DNS entries wrap their values in
    // further elements and are written separately below. An empty vector still gives the empty set
    // element.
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

// Without attachments the gateway is a detached one: its attachmentSet is written but empty.
struct GatewaySpec {
    std::string id;
    std::vector<std::pair<std::string, std::string>> attachments = {};  // (VPC id, state)
    Tags tags = {};
};

inline std::string internetGatewaysXml(const std::vector<GatewaySpec>& gateways, const std::string& nextToken = {}) {
    std::string items;
    for (const GatewaySpec& g : gateways) {
        items += "<item><internetGatewayId>" + xmlEscape(g.id) + "</internetGatewayId><attachmentSet>";
        for (const auto& [vpc, state] : g.attachments)
            items += "<item><vpcId>" + xmlEscape(vpc) + "</vpcId><state>" + xmlEscape(state) + "</state></item>";
        items += "</attachmentSet>" + detail::tagSet(g.tags) + "</item>";
    }
    return detail::page("DescribeInternetGateways", "internetGatewaySet", items, nextToken);
}

// Both addresses and the creation time are unset by default, so a spec with just an id has an
// empty natGatewayAddressSet and no createTime.
struct NatSpec {
    std::string id;
    std::string state = "available";
    std::string vpcId = "vpc-0a";
    std::string subnetId = "subnet-0a";
    Tags tags = {};
    std::optional<std::string> publicIp = std::nullopt;
    std::optional<std::string> privateIp = std::nullopt;
    std::optional<std::string> createTime = std::nullopt;
    std::string connectivityType = "public";
};

inline std::string natGatewaysXml(const std::vector<NatSpec>& gateways, const std::string& nextToken = {}) {
    std::string items;
    for (const NatSpec& g : gateways) {
        items += "<item><natGatewayId>" + xmlEscape(g.id) + "</natGatewayId><state>" + xmlEscape(g.state) +
                 "</state><vpcId>" + xmlEscape(g.vpcId) + "</vpcId><subnetId>" + xmlEscape(g.subnetId) +
                 "</subnetId><connectivityType>" + xmlEscape(g.connectivityType) + "</connectivityType>" +
                 detail::element("createTime", g.createTime) + "<natGatewayAddressSet>";
        // One address item carries both values, or the one that is set. The check avoids an item
        // with nothing in it when neither is.
        if (g.publicIp || g.privateIp)
            items += "<item>" + detail::element("publicIp", g.publicIp) + detail::element("privateIp", g.privateIp) + "</item>";
        items += "</natGatewayAddressSet>" + detail::tagSet(g.tags) + "</item>";
    }
    return detail::page("DescribeNatGateways", "natGatewaySet", items, nextToken);
}

// The status and the attachment are independent: an instanceId doesn't turn the status into
// in-use, so a test that wants an attached interface to look consistent sets both, as eni-0a does
// in the interface tests.
struct InterfaceSpec {
    std::string id;
    std::string status = "available";
    std::string description = {};
    Tags tags = {};
    std::optional<std::string> vpcId = "vpc-0a";
    std::optional<std::string> subnetId = "subnet-0a";
    std::optional<std::string> privateIp = "10.0.0.5";
    std::optional<std::string> instanceId = std::nullopt;  // with it, an attachment
    std::optional<std::string> attachmentId = std::nullopt;
    std::optional<std::string> interfaceType = "interface";
    std::vector<std::pair<std::string, std::string>> groups = {};  // (id, name)
    std::vector<std::string> ipv6 = {};
    std::optional<std::string> macAddress = "02:00:00:00:00:01";
    bool sourceDestCheck = true;
};

inline std::string networkInterfacesXml(const std::vector<InterfaceSpec>& interfaces, const std::string& nextToken = {}) {
    std::string items;
    for (const InterfaceSpec& e : interfaces) {
        items += "<item><networkInterfaceId>" + xmlEscape(e.id) + "</networkInterfaceId><status>" + xmlEscape(e.status) +
                 "</status>" + detail::element("vpcId", e.vpcId) + detail::element("subnetId", e.subnetId) +
                 detail::element("privateIpAddress", e.privateIp) + detail::element("interfaceType", e.interfaceType) +
                 detail::element("macAddress", e.macAddress) + "<sourceDestCheck>" +
                 (e.sourceDestCheck ? "true" : "false") + "</sourceDestCheck>";
        // description isn't optional, so empty stands for absent: no element is written, and a
        // spec can't ask for an empty one.
        if (!e.description.empty()) items += "<description>" + xmlEscape(e.description) + "</description>";
        // Either id is enough for an attachment, and the one not set is left out of it. The device
        // index and the attachment's status are fixed.
        if (e.attachmentId || e.instanceId)
            items += "<attachment>" + detail::element("attachmentId", e.attachmentId) +
                     detail::element("instanceId", e.instanceId) + "<deviceIndex>1</deviceIndex><status>attached</status></attachment>";
        items += "<groupSet>";
        for (const auto& [id, name] : e.groups)
            items += "<item><groupId>" + xmlEscape(id) + "</groupId><groupName>" + xmlEscape(name) + "</groupName></item>";
        items += "</groupSet><ipv6AddressesSet>";
        for (const std::string& address : e.ipv6)
            items += "<item><ipv6Address>" + xmlEscape(address) + "</ipv6Address></item>";
        items += "</ipv6AddressesSet>" + detail::tagSet(e.tags) + "</item>";
    }
    return detail::page("DescribeNetworkInterfaces", "networkInterfaceSet", items, nextToken);
}

struct AclEntrySpec {
    std::optional<std::int64_t> ruleNumber;
    std::optional<std::string> action = "allow";
    std::optional<bool> egress = false;
    std::string protocol = "-1";
    std::optional<std::string> cidr = "0.0.0.0/0";
    std::optional<std::string> ipv6Cidr = std::nullopt;
    std::optional<std::pair<std::int64_t, std::int64_t>> ports = std::nullopt;
};

struct AclSpec {
    std::string id;
    std::string vpcId = "vpc-0a";
    bool isDefault = false;
    std::vector<AclEntrySpec> entries = {};
    std::vector<std::pair<std::string, std::string>> associations = {};  // (association id, subnet id)
    Tags tags = {};
};

inline std::string networkAclsXml(const std::vector<AclSpec>& acls, const std::string& nextToken = {}) {
    std::string items;
    for (const AclSpec& a : acls) {
        items += "<item><networkAclId>" + xmlEscape(a.id) + "</networkAclId><vpcId>" + xmlEscape(a.vpcId) +
                 "</vpcId><default>" + (a.isDefault ? "true" : "false") + "</default><entrySet>";
        for (const AclEntrySpec& e : a.entries) {
            items += "<item><protocol>" + xmlEscape(e.protocol) + "</protocol>" +
                     detail::element("ruleAction", e.action) + detail::element("cidrBlock", e.cidr) +
                     detail::element("ipv6CidrBlock", e.ipv6Cidr);
            if (e.ruleNumber) items += "<ruleNumber>" + std::to_string(*e.ruleNumber) + "</ruleNumber>";
            // egress has three states: true, false and, with nullopt, no element, so the outer
            // test asks whether it is set, not what it holds. The std::string is needed because
            // two character pointers can't be added.
            if (e.egress) items += std::string("<egress>") + (*e.egress ? "true" : "false") + "</egress>";
            if (e.ports)
                items += "<portRange><from>" + std::to_string(e.ports->first) + "</from><to>" +
                         std::to_string(e.ports->second) + "</to></portRange>";
            items += "</item>";
        }
        items += "</entrySet><associationSet>";
        for (const auto& [association, subnet] : a.associations)
            items += "<item><networkAclAssociationId>" + xmlEscape(association) + "</networkAclAssociationId><subnetId>" +
                     xmlEscape(subnet) + "</subnetId></item>";
        items += "</associationSet>" + detail::tagSet(a.tags) + "</item>";
    }
    return detail::page("DescribeNetworkAcls", "networkAclSet", items, nextToken);
}

// Answers `operation` with the recorded pages `<prefix>-page1.xml`, `-page2.xml` of the fixtures,
// chained by the first page's token.
inline void answerRecordedPages(RoutedFakeAws& aws, const std::string& operation) {
    // Both files are read once, here, and copied into the handler, which runs later for each
    // request. It looks at whether there is a token, not at which one, so a test that cares has to
    // compare the token of the second request itself.
    const std::string first = fixture("ec2/service-" + operation + "-page1.xml");
    const std::string second = fixture("ec2/service-" + operation + "-page2.xml");
    aws.route(operation, [first, second](const RecordedRequest& request) {
        return aws::HttpResponse{200, {}, request.form("NextToken").empty() ? first : second};
    });
}

}  // namespace pelko::test

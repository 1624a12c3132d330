/*
 * Turns short specs into the XML of EC2 answers and registers them on a RoutedFakeAws, so a view
 * model under test sends real requests and parses real-looking replies. groupsXml and rulesXml
 * build the text, answerRules picks the rules by the group the request filters on, and
 * answerGroupActions registers the whole default set in one call. A test calls answerGroupActions
 * first and then registers an action again to replace its answer, since the later registration
 * wins. Afterwards sentMembersOf turns a recorded request into lines that can be compared whole.
 */
#pragma once
// Answers of the fake EC2 for the security-group tests: DescribeSecurityGroups pages from specs,
// the recorded two-page DescribeSecurityGroupRules and DescribeVpcs answers, rule answers per group,
// and the empty answers of the actions.

#include "support/ui/RoutedFakeAws.h"
#include "viewmodels/ec2/AMITestSupport.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelko::test {

// Tests fill this with designated initializers, which C++ accepts only in declaration order, so
// moving a field breaks them. With just an id and a name the group has no VPC, tags or
// permissions.
struct SecurityGroupSpec {
    std::string id;
    std::string name;
    std::string description = "a group";
    // nullopt leaves the vpcId element out of the answer; an empty string would write an empty
    // one.
    std::optional<std::string> vpcId = std::nullopt;
    // The map sorts by key, so the tags appear in key order however the test lists them.
    std::map<std::string, std::string> tags = {};
    int inbound = 0;   // permissions, only counted
    int outbound = 0;
};

// Texts pass through xmlEscape, so a name or tag with & or < keeps the answer well-formed.
inline std::string groupsXml(const std::vector<SecurityGroupSpec>& groups, const std::string& nextToken = {}) {
    // The count becomes that many tcp permissions on ports from 1000 up: 2 gives 1000 and 1001.
    // With 0 the list element is still written, but empty.
    auto permissions = [](const char* list, int count) {
        std::string xml = std::string("<") + list + ">";
        for (int i = 0; i < count; ++i)
            xml += "<item><ipProtocol>tcp</ipProtocol><fromPort>" + std::to_string(1000 + i) + "</fromPort><toPort>" +
                   std::to_string(1000 + i) + "</toPort><ipRanges><item><cidrIp>10.0.0.0/8</cidrIp></item></ipRanges></item>";
        return xml + "</" + list + ">";
    };
    std::string xml = "<DescribeSecurityGroupsResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\">"
                      "<requestId>r</requestId><securityGroupInfo>";
    for (const SecurityGroupSpec& g : groups) {
        xml += "<item><groupId>" + xmlEscape(g.id) + "</groupId><groupName>" + xmlEscape(g.name) +
               "</groupName><groupDescription>" + xmlEscape(g.description) + "</groupDescription>";
        if (g.vpcId) xml += "<vpcId>" + xmlEscape(*g.vpcId) + "</vpcId>";
        xml += permissions("ipPermissions", g.inbound) + permissions("ipPermissionsEgress", g.outbound) + "<tagSet>";
        for (const auto& [key, value] : g.tags)
            xml += "<item><key>" + xmlEscape(key) + "</key><value>" + xmlEscape(value) + "</value></item>";
        xml += "</tagSet></item>";
    }
    xml += "</securityGroupInfo>";
    // Without a token there is no element, which marks the last page; with "page-2" the caller has
    // to ask again with NextToken=page-2.
    if (!nextToken.empty()) xml += "<nextToken>" + xmlEscape(nextToken) + "</nextToken>";
    return xml + "</DescribeSecurityGroupsResponse>";
}

struct SGRuleSpec {
    std::string ruleId;
    bool egress = false;
    std::string protocol = "tcp";
    // nullopt writes no port element, unlike -1, which is sent as a number.
    std::optional<int> fromPort = 22;
    std::optional<int> toPort = 22;
    // Exactly one source: an IPv4 range, an IPv6 range, a prefix list or a referenced group.
    std::string cidrIpv4 = "0.0.0.0/0";
    // cidrIpv4 has a default, so it counts only while the three fields below are empty; a spec
    // with cidrIpv6 "::/0" need not clear it.
    std::string cidrIpv6 = {};
    std::string prefixListId = {};
    std::string referencedGroupId = {};
    std::string description = {};
    // Becomes a tag with the key Name in the answer, not an element of its own.
    std::string name = {};
};

// Each rule is written with the groupId passed here, so a caller can answer with rules that claim
// a group other than the one asked for. Ids, protocol, ranges and token are inserted as they are
// and must hold no XML special characters.
inline std::string rulesXml(const std::string& groupId, const std::vector<SGRuleSpec>& rules,
                            const std::string& nextToken = {}) {
    std::string xml = "<DescribeSecurityGroupRulesResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\">"
                      "<requestId>r</requestId><securityGroupRuleSet>";
    for (const SGRuleSpec& r : rules) {
        xml += "<item><securityGroupRuleId>" + r.ruleId + "</securityGroupRuleId><groupId>" + groupId +
               "</groupId><isEgress>" + (r.egress ? "true" : "false") + "</isEgress><ipProtocol>" + r.protocol +
               "</ipProtocol>";
        if (r.fromPort) xml += "<fromPort>" + std::to_string(*r.fromPort) + "</fromPort>";
        if (r.toPort) xml += "<toPort>" + std::to_string(*r.toPort) + "</toPort>";
        // The order decides when a spec sets several sources: IPv6, prefix list, group, and IPv4
        // last.
        if (!r.cidrIpv6.empty()) xml += "<cidrIpv6>" + r.cidrIpv6 + "</cidrIpv6>";
        else if (!r.prefixListId.empty()) xml += "<prefixListId>" + r.prefixListId + "</prefixListId>";
        else if (!r.referencedGroupId.empty())
            xml += "<referencedGroupInfo><groupId>" + r.referencedGroupId + "</groupId></referencedGroupInfo>";
        else xml += "<cidrIpv4>" + r.cidrIpv4 + "</cidrIpv4>";
        if (!r.description.empty()) xml += "<description>" + xmlEscape(r.description) + "</description>";
        if (!r.name.empty()) xml += "<tagSet><item><key>Name</key><value>" + xmlEscape(r.name) + "</value></item></tagSet>";
        xml += "</item>";
    }
    xml += "</securityGroupRuleSet>";
    if (!nextToken.empty()) xml += "<nextToken>" + nextToken + "</nextToken>";
    return xml + "</DescribeSecurityGroupRulesResponse>";
}

// The group id a DescribeSecurityGroupRules request filters by.
inline std::string filteredGroupId(const RecordedRequest& request) {
    return request.form("Filter.1.Name") == "group-id" ? request.form("Filter.1.Value.1") : std::string("<none>");
}

// DescribeSecurityGroupRules answers with each group's rules (no rules for another group).
inline void answerRules(RoutedFakeAws& aws, std::map<std::string, std::vector<SGRuleSpec>> rulesByGroup) {
    // The map is captured by value because the route is called long after this function has
    // returned.
    aws.route("DescribeSecurityGroupRules", [rulesByGroup](const RecordedRequest& request) {
        const std::string id = filteredGroupId(request);
        const auto it = rulesByGroup.find(id);
        // An unknown group gets status 200 with an empty rule set, not an error.
        return aws::HttpResponse{200, {}, rulesXml(id, it == rulesByGroup.end() ? std::vector<SGRuleSpec>{} : it->second)};
    });
}

// A fake EC2 that answers the security-group screen: `groups` as one page, the rules by group,
// the recorded VPC pages, success for every action.
inline void answerGroupActions(RoutedFakeAws& aws, const std::vector<SecurityGroupSpec>& groups,
                               std::map<std::string, std::vector<SGRuleSpec>> rulesByGroup = {}) {
    // The text is built once, here, so the fake has no memory of later actions: after a deletion
    // or creation a reload still lists exactly `groups`.
    aws.answer("DescribeSecurityGroups", 200, groupsXml(groups));
    answerRules(aws, std::move(rulesByGroup));
    aws.route("DescribeVpcs", [](const RecordedRequest& request) {
        return aws::HttpResponse{200, {}, fixture(request.form("NextToken").empty() ? "ec2/service-DescribeVpcs-page1.xml"
                                                                                     : "ec2/service-DescribeVpcs-page2.xml")};
    });
    aws.answer("CreateSecurityGroup", 200,
               "<CreateSecurityGroupResponse><requestId>r</requestId><return>true</return><groupId>sg-new</groupId>"
               "</CreateSecurityGroupResponse>");
    for (const char* action : {"DeleteSecurityGroup", "AuthorizeSecurityGroupIngress", "AuthorizeSecurityGroupEgress",
                               "RevokeSecurityGroupIngress", "RevokeSecurityGroupEgress", "CreateTags", "DeleteTags"})
        aws.answer(action, 200, ec2Ok(action));
}

// The members of a request other than Action and Version, in order, as "key=value".
inline std::vector<std::string> sentMembersOf(const RecordedRequest& request) {
    // Order is kept and values are decoded, so a test compares against "GroupDescription=Web tier"
    // with a plain space, and a member too many or too few fails the comparison.
    std::vector<std::string> members;
    for (const auto& [key, value] : decodeForm(request.body)) {
        if (key != "Action" && key != "Version") members.push_back(key + "=" + value);
    }
    return members;
}

}  // namespace pelko::test

/*
 * Checks how network ACL records are split into sorted inbound and outbound rules, how a single
 * entry's texts are built, and when two mapped ACLs compare equal. Whole-ACL tests read recorded
 * records, while the entry test feeds small XML bodies straight to Entry::from. Entries and
 * associations without an id receive generated identities during mapping, which is why equality
 * has a test of its own.
 */
#include "Pelko/models/vpc/NetworkACL.h"
#include "models/ec2/EC2ModelTestSupport.h"

#include <gtest/gtest.h>

#include <regex>

using pelko::NetworkACL;
using pelko::test::ec2Page;
using pelko::test::ec2Record;

TEST(NetworkACL, MapsARecordedAcl) {
    const auto page = ec2Page("models-DescribeNetworkAcls.xml", "networkAclSet");
    ASSERT_EQ(page.records.size(), 3u);

    const NetworkACL acl = NetworkACL::from(page.records[0]);
    EXPECT_EQ(acl.networkAclId, "acl-0123456789abcdef0");
    EXPECT_EQ(acl.id(), "acl-0123456789abcdef0");
    EXPECT_EQ(acl.vpcId, "vpc-0a1b2c3d4e5f67890");
    EXPECT_TRUE(acl.isDefault);
    EXPECT_EQ(acl.name(), "default-acl");

    // Inbound: rule numbers 100, 32767, 10 come out ascending; the entry without egress is in
    // neither list.
    ASSERT_EQ(acl.inboundRules.size(), 3u);
    // The size check above must come first, since these lines index the list. Sorting is numeric:
    // 10, 100, 32767, whatever order the entries had in the record.
    EXPECT_EQ(acl.inboundRules[0].ruleNumber, 10);
    EXPECT_EQ(acl.inboundRules[0].cidrBlock, "::/0");
    // The protocol is stored as text, and protocolName() translates it on request, so the raw
    // value stays available beside the readable one.
    EXPECT_EQ(acl.inboundRules[0].protocolNumber, "17");
    EXPECT_EQ(acl.inboundRules[0].protocolName(), "UDP");
    EXPECT_EQ(acl.inboundRules[0].portRange, "1024-65535");
    EXPECT_EQ(acl.inboundRules[1].ruleNumber, 100);
    EXPECT_EQ(acl.inboundRules[1].ruleAction, "allow");
    EXPECT_EQ(acl.inboundRules[1].portRange, "443");
    EXPECT_EQ(acl.inboundRules[1].protocolName(), "TCP");
    // Rule 32767 sorts last simply because of its number; the mapping gives it no special place.
    EXPECT_EQ(acl.inboundRules[2].ruleNumber, 32767);
    EXPECT_EQ(acl.inboundRules[2].ruleAction, "deny");
    EXPECT_EQ(acl.inboundRules[2].protocolName(), "All");
    EXPECT_EQ(acl.inboundRules[2].portRange, "All");

    // Outbound: an entry without number reads 0 and sorts first; without action, "deny".
    ASSERT_EQ(acl.outboundRules.size(), 2u);
    EXPECT_EQ(acl.outboundRules[0].ruleNumber, 0);
    EXPECT_EQ(acl.outboundRules[0].ruleAction, "deny");
    EXPECT_EQ(acl.outboundRules[0].cidrBlock, "-");
    EXPECT_EQ(acl.outboundRules[0].protocolName(), "ICMP");
    EXPECT_EQ(acl.outboundRules[0].portRange, "All");
    EXPECT_EQ(acl.outboundRules[1].ruleNumber, 100);

    ASSERT_EQ(acl.associations.size(), 2u);
    EXPECT_EQ(acl.associations[0].associationId, "aclassoc-0123456789abcdef0");
    EXPECT_EQ(acl.associations[0].id(), "aclassoc-0123456789abcdef0");
    EXPECT_EQ(acl.associations[0].subnetId, "subnet-0123456789abcdef0");
    // A generated id differs from run to run, so only its form can be checked: upper-case
    // hexadecimal in groups of 8-4-4-4-12. The regex is static so that it is compiled once.
    static const std::regex uuid("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
    EXPECT_TRUE(std::regex_match(acl.associations[1].associationId, uuid)) << acl.associations[1].associationId;
    EXPECT_EQ(acl.associations[1].subnetId, "-");

    // An empty record still yields a usable value: placeholders for the ids, false for the default
    // flag and empty lists, with no exception.
    const NetworkACL empty = NetworkACL::from(page.records[2]);
    EXPECT_EQ(empty.networkAclId, "unknown");
    EXPECT_EQ(empty.vpcId, "-");
    EXPECT_FALSE(empty.isDefault);
    EXPECT_TRUE(empty.inboundRules.empty());
    EXPECT_TRUE(empty.outboundRules.empty());
    EXPECT_TRUE(empty.associations.empty());
    EXPECT_EQ(empty.name(), "");
}

// Tests the entry mapping without sorting or direction, neither of which the bodies specify. A row
// lists the XML body, then the five texts expected from it.
TEST(NetworkACL, EntryTexts) {
    struct Case {
        const char* body;
        const char* action;
        const char* cidr;
        const char* protocol;
        const char* protocolName;
        const char* ports;
    };
    // A missing port bound reads as 0, so only "to 8080" gives "0-8080" and only "from 8080" gives
    // "8080-0". Equal bounds collapse to one number, 22 and 22 to "22", but 0 and 0 mean "All",
    // just like an absent range. The IPv4 block wins when both CIDRs are present. A missing
    // protocol reads "-1", named "All"; one without a known name, such as 58 or "tcp", is shown
    // unchanged.
    const Case cases[] = {
        {"<ruleAction>allow</ruleAction><cidrBlock>10.0.0.0/8</cidrBlock><protocol>6</protocol>"
         "<portRange><from>22</from><to>22</to></portRange>",
         "allow", "10.0.0.0/8", "6", "TCP", "22"},
        {"<portRange><to>8080</to></portRange>", "deny", "-", "-1", "All", "0-8080"},
        {"<portRange><from>8080</from></portRange>", "deny", "-", "-1", "All", "8080-0"},
        {"<portRange></portRange>", "deny", "-", "-1", "All", "All"},
        {"<portRange><from>0</from><to>0</to></portRange>", "deny", "-", "-1", "All", "All"},
        {"<portRange><from>1024</from><to>65535</to></portRange>", "deny", "-", "-1", "All", "1024-65535"},
        {"<cidrBlock>10.0.0.0/8</cidrBlock><ipv6CidrBlock>::/0</ipv6CidrBlock>", "deny", "10.0.0.0/8", "-1", "All",
         "All"},
        {"<ipv6CidrBlock>2001:db8::/32</ipv6CidrBlock>", "deny", "2001:db8::/32", "-1", "All", "All"},
        {"<ruleAction>audit</ruleAction><protocol>58</protocol>", "audit", "-", "58", "58", "All"},
        {"<protocol>17</protocol>", "deny", "-", "17", "UDP", "All"},
        {"<protocol>1</protocol>", "deny", "-", "1", "ICMP", "All"},
        {"<protocol>tcp</protocol>", "deny", "-", "tcp", "tcp", "All"},
    };
    for (const Case& c : cases) {
        // The record is a temporary that lives until the end of this statement, so the item has to
        // be mapped within the same expression.
        const auto entry = NetworkACL::Entry::from(ec2Record(c.body).item());
        EXPECT_EQ(entry.ruleAction, c.action) << c.body;
        EXPECT_EQ(entry.cidrBlock, c.cidr) << c.body;
        EXPECT_EQ(entry.protocolNumber, c.protocol) << c.body;
        EXPECT_EQ(entry.protocolName(), c.protocolName) << c.body;
        EXPECT_EQ(entry.portRange, c.ports) << c.body;
    }
}

// Anyone who compares mapped ACLs to detect changes needs this rule: a refresh of unchanged data
// can still compare unequal.
TEST(NetworkACL, EqualityFollowsGeneratedIdentities) {
    const auto page = ec2Page("models-DescribeNetworkAcls.xml", "networkAclSet");
    // Entries (and an association without id) get new identities at each mapping.
    EXPECT_NE(NetworkACL::from(page.records[0]), NetworkACL::from(page.records[0]));
    // Without entries and with associations that carry their ids, two mappings are equal.
    const NetworkACL a = NetworkACL::from(page.records[1]);
    const NetworkACL b = NetworkACL::from(page.records[1]);
    EXPECT_EQ(a, b);
    // Without this line, an equality that returned true for any two ACLs would pass the check
    // above.
    EXPECT_NE(a, NetworkACL::from(page.records[0]));
}

// The colour test compares the action exactly, and red is the fallback. "Allow" and the unfamiliar
// "audit" therefore turn red instead of passing for an allow rule.
TEST(NetworkACL, OnlyAnAllowActionIsGreen) {
    const std::pair<const char*, pelko::NamedColor> cases[] = {
        {"allow", pelko::NamedColor::green},
        {"deny", pelko::NamedColor::red},
        {"Allow", pelko::NamedColor::red},
        {"audit", pelko::NamedColor::red},
    };
    for (const auto& [action, color] : cases) {
        NetworkACL::Entry entry;
        entry.ruleAction = action;
        EXPECT_EQ(entry.actionColor(), color) << action;
    }
    EXPECT_EQ(NetworkACL::Entry{}.actionColor(), pelko::NamedColor::red) << "a missing action reads deny";
}

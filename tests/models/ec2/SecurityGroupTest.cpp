/*
 * Maps security groups through SecurityGroup::from and checks their rules, defaults and name. Each
 * permission becomes a Rule whose sources are flattened into one ordered list of texts, and each
 * Rule gets an id of its own that does not come from the record.
 */
#include "Pelko/models/ec2/SecurityGroup.h"
#include "models/ec2/EC2ModelTestSupport.h"

#include <gtest/gtest.h>

using pelko::SecurityGroup;
using pelko::test::ec2Page;
using pelko::test::ec2Record;

TEST(SecurityGroup, MapsRecordedGroups) {
    const auto page = ec2Page("models-DescribeSecurityGroups.xml", "securityGroupInfo");
    ASSERT_EQ(page.records.size(), 2u);

    const SecurityGroup g = SecurityGroup::from(page.records[0]);
    EXPECT_EQ(g.groupId, "sg-0a1b2c3d4e5f67890");
    EXPECT_EQ(g.id(), "sg-0a1b2c3d4e5f67890");
    EXPECT_EQ(g.groupName, "web-servers");
    EXPECT_EQ(g.description, "HTTP and SSH from the office");
    EXPECT_EQ(g.vpcId, "vpc-0a1b2c3d4e5f67890");
    EXPECT_EQ(g.name(), "Web");

    // Both rules are indexed below, so the count must hold first.
    ASSERT_EQ(g.inboundRules.size(), 2u);
    const SecurityGroup::Rule& ssh = g.inboundRules[0];
    EXPECT_EQ(ssh.ipProtocol, "tcp");
    EXPECT_EQ(ssh.fromPort, 22);
    EXPECT_EQ(ssh.toPort, 22);
    // IPv4 ranges, IPv6 ranges, groups, prefix lists, in that order; an empty description adds
    // nothing; a range without CIDR keeps its description; missing ids read "unknown".
    const std::vector<std::string> expectedSources{
        "203.0.113.0/24 (office)", "198.51.100.7/32", " (cidr missing)", "2001:db8::/32 (v6 office)",
        "sg-0bastion000000000", "unknown", "pl-63a5400a", "unknown"};
    // Vector equality compares order as well as content. An entry without an id still takes a
    // place as "unknown", so one source per entry is kept.
    EXPECT_EQ(ssh.sources, expectedSources);

    // A permission without a protocol is all traffic; absent ports stay absent.
    const SecurityGroup::Rule& noProtocol = g.inboundRules[1];
    EXPECT_EQ(noProtocol.ipProtocol, "-1");
    // This rule has the full range 0 to 65535; absent ports are checked on the outbound rule
    // below.
    EXPECT_EQ(noProtocol.fromPort, 0);
    EXPECT_EQ(noProtocol.toPort, 65535);
    EXPECT_TRUE(noProtocol.sources.empty());

    ASSERT_EQ(g.outboundRules.size(), 1u);
    EXPECT_EQ(g.outboundRules[0].ipProtocol, "-1");
    EXPECT_FALSE(g.outboundRules[0].fromPort.has_value());
    EXPECT_FALSE(g.outboundRules[0].toPort.has_value());
    EXPECT_EQ(g.outboundRules[0].sources, std::vector<std::string>{"0.0.0.0/0"});

    const SecurityGroup sparse = SecurityGroup::from(page.records[1]);
    EXPECT_EQ(sparse.groupId, "unknown");
    EXPECT_EQ(sparse.groupName, "unknown");
    // A missing description is empty, not "unknown" like the id and name above.
    EXPECT_EQ(sparse.description, "");
    EXPECT_FALSE(sparse.vpcId.has_value());
    EXPECT_TRUE(sparse.inboundRules.empty());
    EXPECT_TRUE(sparse.outboundRules.empty());
    EXPECT_TRUE(sparse.tags.empty());
    EXPECT_EQ(sparse.name(), "");
}

TEST(SecurityGroup, EachMappingGivesRulesNewIdentities) {
    const auto page = ec2Page("models-DescribeSecurityGroups.xml", "securityGroupInfo");
    const SecurityGroup first = SecurityGroup::from(page.records[0]);
    const SecurityGroup second = SecurityGroup::from(page.records[0]);
    // Both groups come from the same record, yet their rule ids differ. An id therefore identifies
    // a rule only within one mapping result and cannot match rules across a reload.
    EXPECT_NE(first.inboundRules[0].id, second.inboundRules[0].id);
    EXPECT_NE(first.inboundRules[0].id, first.inboundRules[1].id);
    EXPECT_NE(first.outboundRules[0].id, second.outboundRules[0].id);
}

TEST(SecurityGroup, NameTag) {
    struct Case {
        std::string body;
        std::string name;
    };
    // The name comes from the last "Name" tag with a value, so "a" then "b" gives "b". The key is
    // case-sensitive, and no usable tag gives an empty text.
    const Case cases[] = {
        {pelko::test::tagSetXml({{"Name", "a"}, {"Name", "b"}}), "b"},
        {pelko::test::tagSetXml({{"Name", nullptr}}), ""},
        {pelko::test::tagSetXml({{"name", "lower"}}), ""},
        {"<tagSet/>", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SecurityGroup::from(ec2Record(c.body).item()).name(), c.name) << c.body;
}

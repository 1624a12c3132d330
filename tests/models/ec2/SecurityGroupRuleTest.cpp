/*
 * Checks how SecurityGroupRule::from turns one rule record into the texts shown for it. Recorded
 * rules cover the whole mapping, then inline records cover three decisions separately: type,
 * protocol and port texts from the protocol and ports, the source from the first usable member,
 * and the name from the first "Name" tag.
 */
#include "Pelko/models/ec2/SecurityGroupRule.h"
#include "models/ec2/EC2ModelTestSupport.h"

#include <gtest/gtest.h>

using pelko::SecurityGroupRule;
using pelko::test::ec2Page;
using pelko::test::ec2Record;

TEST(SecurityGroupRule, MapsRecordedRules) {
    const auto page = ec2Page("models-DescribeSecurityGroupRules.xml", "securityGroupRuleSet");
    ASSERT_EQ(page.records.size(), 4u);

    const SecurityGroupRule https = SecurityGroupRule::from(page.records[0]);
    EXPECT_EQ(https.id(), "sgr-0123456789abcdef0");
    EXPECT_EQ(https.ruleId, "sgr-0123456789abcdef0");
    EXPECT_EQ(https.name, "https-in");  // the first "Name" tag, not the later one
    EXPECT_EQ(https.groupId, "sg-0a1b2c3d4e5f67890");
    EXPECT_FALSE(https.isEgress);
    EXPECT_EQ(https.ipVersion, "IPv4");
    EXPECT_EQ(https.source, "0.0.0.0/0");
    EXPECT_EQ(https.ipProtocol, "tcp");
    EXPECT_EQ(https.protocolName, "TCP");
    EXPECT_EQ(https.typeName, "HTTPS");
    // The port is an optional, and an empty one never equals a number, so this also checks that
    // the port is present.
    EXPECT_EQ(https.fromPort, 443);
    EXPECT_EQ(https.toPort, 443);
    EXPECT_EQ(https.portRange, "443");
    EXPECT_EQ(https.ruleDescription, "Public HTTPS");

    const SecurityGroupRule all = SecurityGroupRule::from(page.records[1]);
    EXPECT_TRUE(all.isEgress);
    EXPECT_EQ(all.ipVersion, "IPv6");
    EXPECT_EQ(all.source, "::/0");
    EXPECT_EQ(all.typeName, "All traffic");
    EXPECT_EQ(all.protocolName, "All");
    EXPECT_EQ(all.portRange, "All");
    EXPECT_EQ(all.name, "");

    const SecurityGroupRule dns = SecurityGroupRule::from(page.records[2]);
    // Missing ids read as empty text here, unlike the "unknown" that SecurityGroup uses.
    EXPECT_EQ(dns.id(), "");
    EXPECT_EQ(dns.groupId, "");
    // The source is a security group, not a CIDR, so there is no IP version to name.
    EXPECT_EQ(dns.ipVersion, "-");
    EXPECT_EQ(dns.source, "sg-0dns0000000000000");
    EXPECT_EQ(dns.typeName, "DNS (UDP)");
    EXPECT_EQ(dns.protocolName, "UDP");

    const SecurityGroupRule empty = SecurityGroupRule::from(page.records[3]);
    EXPECT_EQ(empty.ruleId, "");
    EXPECT_EQ(empty.name, "");
    EXPECT_FALSE(empty.isEgress);
    EXPECT_EQ(empty.ipVersion, "-");
    EXPECT_EQ(empty.source, "-");
    // A missing protocol counts as "-1", the value for all protocols, which is why the type below
    // reads "All traffic".
    EXPECT_EQ(empty.ipProtocol, "-1");
    EXPECT_EQ(empty.typeName, "All traffic");
    EXPECT_EQ(empty.ruleDescription, "");
    EXPECT_FALSE(empty.fromPort.has_value());
}

TEST(SecurityGroupRule, TypeProtocolAndPortTexts) {
    struct Case {
        std::string body;  // protocol and ports
        const char* type;
        const char* protocol;
        const char* ports;
    };
    // A null port leaves its element out, so the table can tell an absent port from a recorded
    // "-1".
    const auto rule = [](const char* protocol, const char* from, const char* to) {
        std::string xml = std::string("<ipProtocol>") + protocol + "</ipProtocol>";
        if (from) xml += std::string("<fromPort>") + from + "</fromPort>";
        if (to) xml += std::string("<toPort>") + to + "</toPort>";
        return xml;
    };
    // Protocol "-1" ignores the ports. For tcp and udp a service name needs both ports equal and
    // known: tcp 22 to 22 is "SSH", but 22 to 23 is "Custom TCP" with the range "22 - 23". If
    // either port is absent the range reads "All". The same port can differ by protocol, as udp 22
    // is "Custom UDP". Protocols are matched exactly, so "TCP" and "6" are custom ones whose own
    // text is shown, and "ICMPV6" with ports -1 shows "-1" instead of "All".
    const Case cases[] = {
        {rule("-1", "-1", "-1"), "All traffic", "All", "All"},
        {rule("-1", "22", "22"), "All traffic", "All", "All"},
        {rule("tcp", "22", "22"), "SSH", "TCP", "22"},
        {rule("tcp", "22", "23"), "Custom TCP", "TCP", "22 - 23"},
        {rule("tcp", nullptr, nullptr), "Custom TCP", "TCP", "All"},
        {rule("tcp", "80", nullptr), "Custom TCP", "TCP", "All"},
        {rule("tcp", "25", "25"), "SMTP", "TCP", "25"},
        {rule("tcp", "53", "53"), "DNS (TCP)", "TCP", "53"},
        {rule("tcp", "80", "80"), "HTTP", "TCP", "80"},
        {rule("tcp", "110", "110"), "POP3", "TCP", "110"},
        {rule("tcp", "143", "143"), "IMAP", "TCP", "143"},
        {rule("tcp", "443", "443"), "HTTPS", "TCP", "443"},
        {rule("tcp", "993", "993"), "IMAPS", "TCP", "993"},
        {rule("tcp", "995", "995"), "POP3S", "TCP", "995"},
        {rule("tcp", "1433", "1433"), "MSSQL", "TCP", "1433"},
        {rule("tcp", "3306", "3306"), "MYSQL/Aurora", "TCP", "3306"},
        {rule("tcp", "3389", "3389"), "RDP", "TCP", "3389"},
        {rule("tcp", "5432", "5432"), "PostgreSQL", "TCP", "5432"},
        {rule("tcp", "8080", "8080"), "Custom TCP", "TCP", "8080"},
        {rule("tcp", "1024", "2048"), "Custom TCP", "TCP", "1024 - 2048"},
        {rule("udp", "53", "53"), "DNS (UDP)", "UDP", "53"},
        {rule("udp", "123", "123"), "Custom UDP", "UDP", "123"},
        {rule("udp", "22", "22"), "Custom UDP", "UDP", "22"},
        {rule("udp", "53", "54"), "Custom UDP", "UDP", "53 - 54"},
        // ICMP: the from port is the message type, the to port its code (-1: all of them).
        {rule("icmp", "-1", "-1"), "All ICMP - IPv4", "ICMP", "All"},
        {rule("icmp", nullptr, nullptr), "All ICMP - IPv4", "ICMP", "All"},
        {rule("icmp", "8", "-1"), "Echo Request", "ICMP", "N/A"},
        {rule("icmp", "8", "0"), "Echo Request", "ICMP", "N/A"},
        {rule("icmp", "0", "-1"), "Echo Reply", "ICMP", "N/A"},
        {rule("icmp", "0", "0"), "Echo Reply", "ICMP", "N/A"},
        {rule("icmp", "3", "-1"), "Destination Unreachable", "ICMP", "N/A"},
        {rule("icmp", "3", "4"), "Destination Unreachable: fragmentation needed and DF set", "ICMP", "N/A"},
        {rule("icmp", "3", "99"), "Destination Unreachable: code 99", "ICMP", "N/A"},
        {rule("icmp", "8", "5"), "Echo Request: code 5", "ICMP", "N/A"},
        {rule("icmp", "11", "0"), "Time Exceeded: TTL exceeded in transit", "ICMP", "N/A"},
        {rule("icmp", "13", "-1"), "Timestamp", "ICMP", "N/A"},
        {rule("icmp", "128", "-1"), "ICMP type 128", "ICMP", "N/A"},
        {rule("icmp", "200", "1"), "ICMP type 200, code 1", "ICMP", "N/A"},
        {rule("58", "-1", "-1"), "All ICMP - IPv6", "ICMPv6", "All"},
        {rule("58", "128", "-1"), "Echo Request", "ICMPv6", "N/A"},
        {rule("58", "129", "0"), "Echo Reply", "ICMPv6", "N/A"},
        {rule("58", "1", "4"), "Destination Unreachable: port unreachable", "ICMPv6", "N/A"},
        {rule("58", "2", "-1"), "Packet Too Big", "ICMPv6", "N/A"},
        {rule("58", "135", "-1"), "Neighbor Solicitation", "ICMPv6", "N/A"},
        {rule("58", "8", "-1"), "ICMPv6 type 8", "ICMPv6", "N/A"},
        // EC2 names ICMPv6 as the rule was made: "icmpv6" reads as "58" does.
        {rule("icmpv6", "-1", "-1"), "All ICMP - IPv6", "ICMPv6", "All"},
        {rule("icmpv6", nullptr, nullptr), "All ICMP - IPv6", "ICMPv6", "All"},
        {rule("icmpv6", "128", "-1"), "Echo Request", "ICMPv6", "N/A"},
        {rule("icmpv6", "1", "4"), "Destination Unreachable: port unreachable", "ICMPv6", "N/A"},
        {rule("ICMPV6", "-1", "-1"), "Custom Protocol", "ICMPV6", "-1"},
        {rule("50", nullptr, nullptr), "Custom Protocol", "50", "All"},
        {rule("TCP", "22", "22"), "Custom Protocol", "TCP", "22"},
        {rule("6", "22", "22"), "Custom Protocol", "6", "22"},
    };
    for (const Case& c : cases) {
        // The temporary record owns the parsed document and lives until the end of this statement,
        // so the document is still there while from() reads the node.
        const SecurityGroupRule r = SecurityGroupRule::from(ec2Record(c.body).item());
        // For ICMP the name is built from type and code. Type 3 with code 4 has a text for both;
        // type 3 with code 99 keeps the type text and adds "code 99"; type 200 is shown by number.
        // Code 0 of an echo message adds nothing, so 8/0 and 8/-1 both read "Echo Request". IPv6
        // has its own table: type 128 is an echo request there but just a number for IPv4.
        EXPECT_EQ(r.typeName, c.type) << c.body;
        EXPECT_EQ(r.protocolName, c.protocol) << c.body;
        // ICMP has no ports, so a particular message shows "N/A", while all messages together show
        // "All".
        EXPECT_EQ(r.portRange, c.ports) << c.body;
    }
}

TEST(SecurityGroupRule, SourceByFirstMemberPresent) {
    struct Case {
        const char* body;
        const char* ipVersion;
        const char* source;
    };
    // The order is IPv4 CIDR, IPv6 CIDR, referenced group, prefix list, and later members are
    // ignored once one is found. A referenced group counts only with a groupId: with just a userId
    // the mapping goes on to the prefix list and gives "pl-1". Only the CIDR members set an IP
    // version.
    const Case cases[] = {
        {"<cidrIpv4>10.0.0.0/8</cidrIpv4><cidrIpv6>::/0</cidrIpv6><prefixListId>pl-1</prefixListId>", "IPv4",
         "10.0.0.0/8"},
        {"<cidrIpv6>2001:db8::/32</cidrIpv6><prefixListId>pl-1</prefixListId>", "IPv6", "2001:db8::/32"},
        {"<referencedGroupInfo><groupId>sg-1</groupId></referencedGroupInfo><prefixListId>pl-1</prefixListId>", "-",
         "sg-1"},
        {"<referencedGroupInfo><userId>1</userId></referencedGroupInfo><prefixListId>pl-1</prefixListId>", "-", "pl-1"},
        {"<prefixListId>pl-63a5400a</prefixListId>", "-", "pl-63a5400a"},
        {"", "-", "-"},
    };
    for (const Case& c : cases) {
        const SecurityGroupRule r = SecurityGroupRule::from(ec2Record(c.body).item());
        EXPECT_EQ(r.ipVersion, c.ipVersion) << c.body;
        EXPECT_EQ(r.source, c.source) << c.body;
    }
}

TEST(SecurityGroupRule, FirstNameTagWins) {
    using pelko::test::tagSetXml;
    struct Case {
        std::string body;
        const char* name;
    };
    // The first tag with the exact key "Name" settles the result, even without a value: the second
    // case gives "" and not "second". Tags with other keys before it are passed over.
    // SecurityGroup::name() differs, as there the last one wins.
    const Case cases[] = {
        {tagSetXml({{"Name", "first"}, {"Name", "second"}}), "first"},
        {tagSetXml({{"Name", nullptr}, {"Name", "second"}}), ""},
        {tagSetXml({{"Owner", "x"}, {"Name", "only"}}), "only"},
        {tagSetXml({{"name", "lower"}}), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SecurityGroupRule::from(ec2Record(c.body).item()).name, c.name) << c.body;
}

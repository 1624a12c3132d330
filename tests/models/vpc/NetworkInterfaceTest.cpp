/*
 * Checks the mapping from recorded network interface records to NetworkInterface, the conversions
 * around its Status enum, and value equality including tag edits. The mapping tests set a full
 * record against sparse ones to fix which fields take defaults and which stay absent. Status is
 * tested through small XML bodies that travel from text to enum and on to raw value, label and
 * colour. Unlike models that generate identities while mapping, two mappings of one record are
 * equal here.
 */
#include "Pelko/models/vpc/NetworkInterface.h"
#include "models/ec2/EC2ModelTestSupport.h"

#include <gtest/gtest.h>


using pelko::NamedColor;
using pelko::NetworkInterface;
using pelko::test::ec2Page;
using pelko::test::ec2Record;
using Status = NetworkInterface::Status;

TEST(NetworkInterface, MapsRecordedInterfaces) {
    const auto page = ec2Page("models-DescribeNetworkInterfaces.xml", "networkInterfaceSet");
    ASSERT_EQ(page.records.size(), 3u);

    const NetworkInterface n = NetworkInterface::from(page.records[0]);
    EXPECT_EQ(n.networkInterfaceId, "eni-0a1b2c3d4e5f67890");
    EXPECT_EQ(n.id(), "eni-0a1b2c3d4e5f67890");
    EXPECT_EQ(n.description, "Primary network interface");
    EXPECT_EQ(n.status, Status::inUse);
    EXPECT_EQ(n.vpcId, "vpc-0a1b2c3d4e5f67890");
    EXPECT_EQ(n.subnetId, "subnet-0123456789abcdef0");
    EXPECT_EQ(n.availabilityZone, "us-east-1a");
    EXPECT_EQ(n.macAddress, "02:1a:80:41:52:9c");
    EXPECT_EQ(n.privateIpAddress, "10.0.1.25");
    EXPECT_EQ(n.privateDnsName, "ip-10-0-1-25.ec2.internal");
    EXPECT_FALSE(n.sourceDestCheck);  // an explicit false stays false
    EXPECT_EQ(n.interfaceType, "interface");
    EXPECT_EQ(n.instanceId, "i-1234567890abcdef0");
    EXPECT_EQ(n.attachmentId, "eni-attach-0123456789abcdef0");
    EXPECT_EQ(n.attachmentStatus, "attached");
    // Index 0 is a real value and must not be confused with an absent one. The field is an
    // optional, and an empty optional never equals 0, so this line also proves presence.
    EXPECT_EQ(n.deviceIndex, 0);
    ASSERT_EQ(n.securityGroups.size(), 2u);
    // The extra parentheses around the braced value are needed: the preprocessor would otherwise
    // split the macro arguments at the comma inside the braces.
    EXPECT_EQ(n.securityGroups[0], (NetworkInterface::SecurityGroupRef{"sg-0a1b2c3d4e5f67890", "web-servers"}));
    // A group whose name is empty keeps its place in the list, and the name reads "" rather than
    // "-".
    EXPECT_EQ(n.securityGroups[1], (NetworkInterface::SecurityGroupRef{"sg-0fedcba9876543210", ""}));
    EXPECT_EQ(n.ipv6Addresses,
              (std::vector<std::string>{"2001:db8:1234:1a00::123", "2001:db8:1234:1a00::456"}));  // [a, -, b] -> [a, b]
    EXPECT_EQ(n.name(), "web-1-eth0");

    // A status no case matches reads unknown; an attachment without device index leaves only it absent.
    const NetworkInterface endpoint = NetworkInterface::from(page.records[1]);
    EXPECT_EQ(endpoint.status, Status::unknown);
    EXPECT_EQ(endpoint.interfaceType, "vpc_endpoint");
    EXPECT_EQ(endpoint.attachmentId, "ela-attach-0123456789abcdef0");
    EXPECT_EQ(endpoint.attachmentStatus, "attaching");
    // Attachment fields are independent of each other: the attachment id and status are present
    // here although there is no instance.
    EXPECT_FALSE(endpoint.instanceId.has_value());
    EXPECT_FALSE(endpoint.deviceIndex.has_value());

    // Only a few fields have defaults: the id, the description, the status and the
    // source/destination check. The other single fields stay empty optionals, so callers can tell
    // "not sent" from a value.
    const NetworkInterface empty = NetworkInterface::from(page.records[2]);
    EXPECT_EQ(empty.networkInterfaceId, "unknown");
    EXPECT_EQ(empty.description, "");  // not "-"
    EXPECT_EQ(empty.status, Status::unknown);
    EXPECT_TRUE(empty.sourceDestCheck);  // missing reads true
    EXPECT_FALSE(empty.vpcId.has_value());
    EXPECT_FALSE(empty.subnetId.has_value());
    EXPECT_FALSE(empty.availabilityZone.has_value());
    EXPECT_FALSE(empty.macAddress.has_value());
    EXPECT_FALSE(empty.privateIpAddress.has_value());
    EXPECT_FALSE(empty.privateDnsName.has_value());
    EXPECT_FALSE(empty.interfaceType.has_value());
    EXPECT_FALSE(empty.instanceId.has_value());
    EXPECT_FALSE(empty.attachmentId.has_value());
    EXPECT_FALSE(empty.attachmentStatus.has_value());
    EXPECT_FALSE(empty.deviceIndex.has_value());
    EXPECT_TRUE(empty.securityGroups.empty());
    EXPECT_TRUE(empty.ipv6Addresses.empty());
    EXPECT_EQ(empty.name(), "");
}

TEST(NetworkInterface, Statuses) {
    struct Case {
        const char* body;
        Status status;
        const char* raw;
        const char* label;
        NamedColor color;
    };
    // Matching is exact, including case and the hyphen: "in-use" is recognised, whereas "In-Use"
    // and "in_use" fall back to unknown, as does a record with no status element. The raw column
    // is what the enum turns back into, so for those three rows it is "unknown" and not the text
    // received.
    const Case cases[] = {
        {"<status>available</status>", Status::available, "available", "Available", NamedColor::orange},
        {"<status>in-use</status>", Status::inUse, "in-use", "In Use", NamedColor::green},
        {"<status>associated</status>", Status::associated, "associated", "Associated", NamedColor::green},
        {"<status>detaching</status>", Status::detaching, "detaching", "Detaching", NamedColor::yellow},
        {"<status>attaching</status>", Status::attaching, "attaching", "Attaching", NamedColor::blue},
        {"<status>In-Use</status>", Status::unknown, "unknown", "Unknown", NamedColor::gray},
        {"<status>in_use</status>", Status::unknown, "unknown", "Unknown", NamedColor::gray},
        {"", Status::unknown, "unknown", "Unknown", NamedColor::gray},
    };
    for (const Case& c : cases) {
        const auto eni = NetworkInterface::from(ec2Record(c.body).item());
        EXPECT_EQ(eni.status, c.status) << c.body;
        EXPECT_EQ(pelko::rawValue(eni.status), c.raw) << c.body;
        EXPECT_EQ(pelko::label(eni.status), c.label) << c.body;
        EXPECT_EQ(pelko::color(eni.status), c.color) << c.body;
        // Closes the round trip from enum to raw text and back. It holds for unknown too, because
        // "unknown" is itself an accepted raw value.
        EXPECT_EQ(NetworkInterface::statusFromRawValue(c.raw), c.status) << c.raw;
    }
    // The parser reports unmatched text as an empty optional; it is the mapping that turns this
    // into Status::unknown. The two layers must stay distinct, or a caller of the parser could not
    // tell a literal "unknown" from text that failed to match.
    EXPECT_FALSE(NetworkInterface::statusFromRawValue("In-Use").has_value());
    EXPECT_FALSE(NetworkInterface::statusFromRawValue("").has_value());
}

TEST(NetworkInterface, TwoMappingsAreEqualAndTagEditsShowAtOnce) {
    const auto page = ec2Page("models-DescribeNetworkInterfaces.xml", "networkInterfaceSet");
    // Not const, unlike its twin, because its tags are edited below.
    NetworkInterface a = NetworkInterface::from(page.records[0]);
    const NetworkInterface b = NetworkInterface::from(page.records[0]);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, NetworkInterface::from(page.records[1]));

    // The inspector changes tags in place after a successful call.
    a.tags["Name"] = "renamed";
    // name() has to read the tags at the time of the call; a name stored during mapping would
    // still show the old text here.
    EXPECT_EQ(a.name(), "renamed");
    EXPECT_NE(a, b);
    // After the erase the name is empty, the same result as for an interface that never had a Name
    // tag.
    a.tags.erase("Name");
    EXPECT_EQ(a.name(), "");
    // The edits to one value must reach neither the other value nor the record both were mapped
    // from.
    EXPECT_EQ(b, NetworkInterface::from(page.records[0]));
}

/*
 * Checks the mapping from recorded NAT gateway records to NATGateway, then the rules for
 * deletability and display name. The mapping test covers a full, a deleted and an empty record in
 * turn; the second test sets single fields on default-constructed gateways, so no XML is involved.
 */
#include "Pelko/models/vpc/NATGateway.h"
#include "models/ec2/EC2ModelTestSupport.h"

#include <gtest/gtest.h>

using pelko::NATGateway;
using pelko::test::ec2Page;

TEST(NATGateway, MapsRecordedGateways) {
    const auto page = ec2Page("models-DescribeNatGateways.xml", "natGatewaySet");
    ASSERT_EQ(page.records.size(), 3u);

    const NATGateway g = NATGateway::from(page.records[0]);
    EXPECT_EQ(g.natGatewayId, "nat-0123456789abcdef0");
    EXPECT_EQ(g.id(), "nat-0123456789abcdef0");
    EXPECT_EQ(g.vpcId, "vpc-0a1b2c3d4e5f67890");
    EXPECT_EQ(g.subnetId, "subnet-0123456789abcdef0");
    EXPECT_EQ(g.state, "available");
    EXPECT_EQ(g.connectivityType, "public");
    EXPECT_EQ(g.publicIp, "203.0.113.9");  // the first address entry only
    EXPECT_EQ(g.privateIp, "10.0.0.12");
    // The next line dereferences the optional, so an absent time has to end the test here.
    ASSERT_TRUE(g.createTime.has_value());
    EXPECT_EQ(pelko::aws::formatRfc3339(*g.createTime), "2024-04-02T08:15:44Z");
    EXPECT_EQ(g.name(), "egress-a");

    const NATGateway deleted = NATGateway::from(page.records[1]);
    EXPECT_EQ(deleted.state, "deleted");
    EXPECT_EQ(deleted.connectivityType, "private");
    EXPECT_FALSE(deleted.publicIp.has_value());
    EXPECT_EQ(deleted.privateIp, "10.0.2.7");
    // Absence shows in two ways: the VPC and subnet ids become the text "-", while addresses and
    // the creation time stay empty optionals. Code that reads these fields has to test each kind
    // differently.
    EXPECT_EQ(deleted.vpcId, "-");
    EXPECT_EQ(deleted.subnetId, "-");
    EXPECT_FALSE(deleted.createTime.has_value());

    const NATGateway empty = NATGateway::from(page.records[2]);
    EXPECT_EQ(empty.natGatewayId, "unknown");
    EXPECT_EQ(empty.state, "unknown");
    EXPECT_EQ(empty.connectivityType, "-");
    EXPECT_FALSE(empty.publicIp.has_value());  // an empty address list
    EXPECT_FALSE(empty.privateIp.has_value());
    EXPECT_EQ(empty.name(), "");
}

TEST(NATGateway, DeletableUnlessDeletingOrDeletedAndNamedByItsNameTagOrId) {
    // Deletability is refused by exact match on two states, not granted by a list of good ones. An
    // unfamiliar state such as "unknown" therefore stays deletable, and so does "Deleting" with a
    // capital letter.
    const std::pair<const char*, bool> cases[] = {
        {"available", true}, {"pending", true},  {"failed", true},  {"unknown", true},
        {"deleting", false}, {"deleted", false}, {"Deleting", true},  // another letter case is another state
    };
    for (const auto& [state, deletable] : cases) {
        NATGateway gateway;
        gateway.state = state;
        EXPECT_EQ(gateway.isDeletable(), deletable) << state;
    }
    // One gateway passes through three steps: no tags, an empty Name tag, then a filled one. The
    // id stays "nat-1" throughout, so the last step also shows that the tag wins over the id.
    NATGateway named;
    named.natGatewayId = "nat-1";
    EXPECT_EQ(named.displayName(), "nat-1");
    named.tags = {{"Name", ""}};
    EXPECT_EQ(named.displayName(), "nat-1") << "an empty Name tag names nothing";
    named.tags = {{"Name", "egress"}};
    EXPECT_EQ(named.displayName(), "egress");
}

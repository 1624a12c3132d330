/*
 * Maps three recorded subnet records to VPCSubnet values and compares the fields with what the
 * recording holds: a complete subnet, one with no addresses left, and one whose fields all fall
 * back to their defaults.
 */
#include "Pelko/models/vpc/VPCSubnet.h"
#include "models/ec2/EC2ModelTestSupport.h"

#include <gtest/gtest.h>

using pelko::VPCSubnet;
using pelko::test::ec2Page;

TEST(VPCSubnet, MapsRecordedSubnets) {
    const auto page = ec2Page("models-DescribeSubnets.xml", "subnetSet");
    // Stops the test on a short page, because the indexes 0 to 2 used below would run past the end
    // of the vector.
    ASSERT_EQ(page.records.size(), 3u);

    const VPCSubnet s = VPCSubnet::from(page.records[0]);
    EXPECT_EQ(s.subnetId, "subnet-0123456789abcdef0");
    EXPECT_EQ(s.id(), "subnet-0123456789abcdef0");
    EXPECT_EQ(s.vpcId, "vpc-0a1b2c3d4e5f67890");
    EXPECT_EQ(s.cidrBlock, "10.0.1.0/24");
    EXPECT_EQ(s.availabilityZone, "us-east-1a");
    EXPECT_EQ(s.availableIpCount, 250);
    EXPECT_TRUE(s.mapPublicIpOnLaunch);
    EXPECT_EQ(s.state, "available");
    EXPECT_EQ(s.name(), "public-a");  // the later "Name" has no value and is skipped

    const VPCSubnet full = VPCSubnet::from(page.records[1]);
    EXPECT_EQ(full.state, "failed-insufficient-capacity");
    EXPECT_EQ(full.availableIpCount, 0);
    EXPECT_FALSE(full.mapPublicIpOnLaunch);

    // The fallbacks differ by field: "unknown" for the ID and the state, "-" for the other texts,
    // and an empty string for name().
    const VPCSubnet empty = VPCSubnet::from(page.records[2]);
    EXPECT_EQ(empty.subnetId, "unknown");
    EXPECT_EQ(empty.vpcId, "-");
    EXPECT_EQ(empty.cidrBlock, "-");
    EXPECT_EQ(empty.availabilityZone, "-");
    EXPECT_EQ(empty.availableIpCount, 0);  // the same as a full subnet
    EXPECT_FALSE(empty.mapPublicIpOnLaunch);
    EXPECT_EQ(empty.state, "unknown");
    EXPECT_EQ(empty.name(), "");
}

/*
 * Maps four recorded addresses through ElasticIP::from and checks two kinds of default. The id
 * falls back to "unknown" and the public IP and domain to "-", while the association members are
 * optionals that stay empty.
 */
#include "Pelko/models/ec2/ElasticIP.h"
#include "models/ec2/EC2ModelTestSupport.h"

#include <gtest/gtest.h>

using pelko::ElasticIP;
using pelko::test::ec2Page;

TEST(ElasticIP, MapsRecordedAddresses) {
    const auto page = ec2Page("models-DescribeAddresses.xml", "addressesSet");
    // The test indexes records 0 to 3 below, so a wrong count has to stop it here.
    ASSERT_EQ(page.records.size(), 4u);

    const ElasticIP a = ElasticIP::from(page.records[0]);
    EXPECT_EQ(a.allocationId, "eipalloc-0123456789abcdef0");
    // id() repeats the allocation id, not the public IP.
    EXPECT_EQ(a.id(), "eipalloc-0123456789abcdef0");
    EXPECT_EQ(a.publicIP, "203.0.113.25");
    EXPECT_EQ(a.associationId, "eipassoc-0fedcba9876543210");
    EXPECT_EQ(a.instanceId, "i-1234567890abcdef0");
    EXPECT_EQ(a.privateIP, "10.0.1.25");
    EXPECT_EQ(a.networkInterfaceId, "eni-0a1b2c3d4e5f67890");
    EXPECT_EQ(a.domain, "vpc");
    EXPECT_EQ(a.name(), "web-ip-2");  // the later "Name" wins

    // Unassociated: the association members stay absent, never "-".
    const ElasticIP unassociated = ElasticIP::from(page.records[1]);
    EXPECT_EQ(unassociated.domain, "standard");
    EXPECT_FALSE(unassociated.associationId.has_value());
    EXPECT_FALSE(unassociated.instanceId.has_value());
    EXPECT_FALSE(unassociated.privateIP.has_value());
    EXPECT_FALSE(unassociated.networkInterfaceId.has_value());
    EXPECT_EQ(unassociated.name(), "");  // a "Name" tag without a value is skipped

    const ElasticIP empty = ElasticIP::from(page.records[2]);
    const ElasticIP other = ElasticIP::from(page.records[3]);
    // Code that keys addresses by id() cannot tell such records apart, because the fallback is a
    // fixed text rather than a generated one.
    EXPECT_EQ(empty.id(), "unknown");
    EXPECT_EQ(empty.id(), other.id());  // two addresses without id share one identity
    EXPECT_EQ(empty.publicIP, "-");
    EXPECT_EQ(empty.domain, "-");
    EXPECT_EQ(other.domain, "carrier");  // other texts as received
    EXPECT_TRUE(empty.tags.empty());
}

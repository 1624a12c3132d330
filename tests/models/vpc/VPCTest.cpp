/*
 * Checks how VPC::from maps EC2 records, first with three recorded VPCs and then with small tag
 * lists built in the test. Both tests end at name(), which is worked out from the tags and not
 * read from a field of its own.
 */
#include "Pelko/models/vpc/VPC.h"
#include "models/ec2/EC2ModelTestSupport.h"

#include <gtest/gtest.h>

using pelko::VPC;
using pelko::test::ec2Page;
using pelko::test::ec2Record;
using pelko::test::tagSetXml;

TEST(VPC, MapsRecordedVpcs) {
    const auto page = ec2Page("models-DescribeVpcs.xml", "vpcSet");
    ASSERT_EQ(page.records.size(), 3u);

    const VPC v = VPC::from(page.records[0]);
    EXPECT_EQ(v.vpcId, "vpc-0a1b2c3d4e5f67890");
    EXPECT_EQ(v.id(), "vpc-0a1b2c3d4e5f67890");
    EXPECT_EQ(v.cidrBlock, "10.0.0.0/16");
    EXPECT_EQ(v.state, "available");
    EXPECT_FALSE(v.isDefault);
    EXPECT_EQ(v.ownerId, "123456789012");
    EXPECT_EQ(v.name(), "production");

    const VPC defaultVpc = VPC::from(page.records[1]);
    EXPECT_TRUE(defaultVpc.isDefault);
    EXPECT_EQ(defaultVpc.state, "migrating");  // other states as received
    EXPECT_TRUE(defaultVpc.tags.empty());  // an empty tag list
    EXPECT_EQ(defaultVpc.name(), "");

    const VPC empty = VPC::from(page.records[2]);
    EXPECT_EQ(empty.vpcId, "unknown");
    EXPECT_EQ(empty.id(), "unknown");
    EXPECT_EQ(empty.cidrBlock, "-");
    EXPECT_EQ(empty.state, "unknown");
    EXPECT_FALSE(empty.isDefault);
    EXPECT_EQ(empty.ownerId, "-");
    EXPECT_TRUE(empty.tags.empty());  // no tag list at all
    EXPECT_EQ(empty.name(), "");
}

// The last "Name" tag that has a value wins: a then b gives b, but a then a tag without a value
// stays a. The key is compared with its letter case, so "name" does not count, and where no tag
// fits the result is an empty string.
TEST(VPC, NameTag) {
    struct Case {
        std::string tags;
        const char* name;
    };
    const Case cases[] = {
        {tagSetXml({{"Name", "a"}, {"Name", "b"}}), "b"},
        {tagSetXml({{"Name", "a"}, {"Name", nullptr}}), "a"},
        {tagSetXml({{"Name", nullptr}}), ""},
        {tagSetXml({{"name", "lower"}}), ""},
        {tagSetXml({{nullptr, "value only"}}), ""},
        {tagSetXml({{"Name", ""}}), ""},
    };
    // The tag XML is printed on a failure, since the cases carry no label.
    for (const Case& c : cases) EXPECT_EQ(VPC::from(ec2Record(c.tags).item()).name(), c.name) << c.tags;
}

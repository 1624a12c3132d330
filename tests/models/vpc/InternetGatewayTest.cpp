/*
 * Checks how recorded EC2 XML records become InternetGateway values, and how a gateway derives its
 * state and VPC from its attachments. The first test sends records through the from mapping; the
 * second fills attachments by hand, so it exercises the accessors without any XML.
 */
#include "Pelko/models/vpc/InternetGateway.h"
#include "models/ec2/EC2ModelTestSupport.h"

#include <gtest/gtest.h>

using pelko::InternetGateway;
using pelko::test::ec2Page;

TEST(InternetGateway, MapsRecordedGateways) {
    const auto page = ec2Page("models-DescribeInternetGateways.xml", "internetGatewaySet");
    // Stops the test here on a mismatch, because the lines below index records 0 to 2.
    ASSERT_EQ(page.records.size(), 3u);

    const InternetGateway g = InternetGateway::from(page.records[0]);
    EXPECT_EQ(g.internetGatewayId, "igw-0c0a1b2c3d4e5f678");
    EXPECT_EQ(g.id(), "igw-0c0a1b2c3d4e5f678");
    EXPECT_EQ(g.name(), "main-igw");
    ASSERT_EQ(g.attachments.size(), 3u);
    EXPECT_EQ(g.attachments[0].vpcId, "vpc-0a1b2c3d4e5f67890");
    EXPECT_EQ(g.attachments[0].id(), "vpc-0a1b2c3d4e5f67890");
    EXPECT_EQ(g.attachments[0].state, "available");  // outside the API's list, kept as received
    EXPECT_EQ(g.attachments[1].state, "detaching");
    // An attachment's id() mirrors its VPC id even when that is the placeholder "-", while a state
    // falls back to a different word, "unknown".
    EXPECT_EQ(g.attachments[2].vpcId, "-");
    EXPECT_EQ(g.attachments[2].id(), "-");
    EXPECT_EQ(g.attachments[2].state, "unknown");

    const InternetGateway detached = InternetGateway::from(page.records[1]);
    EXPECT_TRUE(detached.attachments.empty());
    EXPECT_EQ(detached.name(), "");

    const InternetGateway empty = InternetGateway::from(page.records[2]);
    EXPECT_EQ(empty.internetGatewayId, "unknown");
    EXPECT_TRUE(empty.attachments.empty());
    EXPECT_TRUE(empty.tags.empty());
}

TEST(InternetGateway, TheFirstAttachmentGivesTheStateAndTheVpc) {
    struct Case {
        std::vector<InternetGateway::Attachment> attachments;
        std::string state;
        const char* vpcId;  // none without attachments
    };
    // With no attachments the state is "detached". In the last row the first attachment has the
    // placeholder VPC "-", and it is still not skipped in favour of vpc-2.
    const Case cases[] = {
        {{}, "detached", nullptr},
        {{{"vpc-1", "available"}}, "available", "vpc-1"},
        {{{"vpc-1", "unknown"}}, "unknown", "vpc-1"},
        {{{"-", "detaching"}, {"vpc-2", "available"}}, "detaching", "-"},  // later ones never count
    };
    for (const Case& c : cases) {
        InternetGateway gateway;
        gateway.attachments = c.attachments;
        EXPECT_EQ(gateway.state(), c.state);
        // A null vpcId in the table means firstVpcId() must return a null pointer; otherwise the
        // ASSERT guards the dereference after it.
        if (c.vpcId) {
            ASSERT_NE(gateway.firstVpcId(), nullptr);
            EXPECT_EQ(*gateway.firstVpcId(), c.vpcId);
        } else {
            EXPECT_EQ(gateway.firstVpcId(), nullptr);
        }
    }
}

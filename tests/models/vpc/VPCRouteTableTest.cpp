/*
 * Checks the mapping from recorded route table records to VPCRouteTable: how a route picks its
 * destination and its one displayed target, how associations get ids, and when a table counts as
 * main. The recorded page covers whole tables, and small XML bodies cover the target choice one
 * route at a time. Routes get a new identity at each mapping, and associations that lack an id get
 * a generated one. The main-table test builds its associations by hand.
 */
#include "Pelko/models/vpc/VPCRouteTable.h"
#include "models/ec2/EC2ModelTestSupport.h"

#include <gtest/gtest.h>

#include <regex>

using pelko::VPCRouteTable;
using pelko::test::ec2Page;
using pelko::test::ec2Record;

namespace {

// Accepts text only when the whole of it is an upper-case UUID in 8-4-4-4-12 form; lower-case
// hexadecimal fails. The pattern is static, so it is compiled on the first call and reused.
bool isUpperCaseUuidText(const std::string& text) {
    static const std::regex pattern("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
    return std::regex_match(text, pattern);
}

}  // namespace

TEST(VPCRouteTable, MapsARecordedRouteTable) {
    const auto page = ec2Page("models-DescribeRouteTables.xml", "routeTableSet");
    ASSERT_EQ(page.records.size(), 2u);

    const VPCRouteTable t = VPCRouteTable::from(page.records[0]);
    EXPECT_EQ(t.routeTableId, "rtb-0123456789abcdef0");
    EXPECT_EQ(t.id(), "rtb-0123456789abcdef0");
    EXPECT_EQ(t.vpcId, "vpc-0a1b2c3d4e5f67890");
    EXPECT_EQ(t.name(), "public-routes");

    // Must stop the test on a mismatch, since the lines below index routes 0 to 3.
    ASSERT_EQ(t.routes.size(), 4u);
    EXPECT_EQ(t.routes[0].destinationCidr, "10.0.0.0/16");
    EXPECT_EQ(t.routes[0].targetId, "local");  // a gateway id whatever its form
    EXPECT_EQ(t.routes[0].targetType, "Gateway");
    EXPECT_EQ(t.routes[0].state, "active");
    EXPECT_EQ(t.routes[1].targetId, "igw-0c0a1b2c3d4e5f678");  // the gateway wins over the NAT gateway
    EXPECT_EQ(t.routes[1].targetType, "Gateway");
    EXPECT_EQ(t.routes[2].destinationCidr, "::/0");
    EXPECT_EQ(t.routes[2].targetId, "eni-0a1b2c3d4e5f67890");  // the interface wins over the instance
    EXPECT_EQ(t.routes[2].targetType, "Network Interface");
    EXPECT_EQ(t.routes[2].state, "blackhole");
    // A route whose destination and target are of kinds the model does not read is still listed,
    // with placeholders, so the number of routes stays true to the record.
    EXPECT_EQ(t.routes[3].destinationCidr, "-");  // prefix list destination and egress-only target
    EXPECT_EQ(t.routes[3].targetId, "-");
    EXPECT_EQ(t.routes[3].targetType, "-");
    EXPECT_EQ(t.routes[3].state, "unknown");

    ASSERT_EQ(t.associations.size(), 4u);
    EXPECT_EQ(t.associations[0].associationId, "rtbassoc-0123456789abcdef0");
    EXPECT_EQ(t.associations[0].id(), "rtbassoc-0123456789abcdef0");
    EXPECT_TRUE(t.associations[0].isMain);
    // The subnet is an empty optional rather than "-", so code can test for its absence directly.
    EXPECT_FALSE(t.associations[0].subnetId.has_value());
    EXPECT_EQ(t.associations[1].subnetId, "subnet-0123456789abcdef0");
    EXPECT_FALSE(t.associations[1].isMain);
    EXPECT_FALSE(t.associations[2].isMain);  // no <main>
    // Associations without an id get generated ones, different from each other.
    EXPECT_TRUE(isUpperCaseUuidText(t.associations[2].associationId)) << t.associations[2].associationId;
    EXPECT_TRUE(isUpperCaseUuidText(t.associations[3].associationId)) << t.associations[3].associationId;
    EXPECT_NE(t.associations[2].associationId, t.associations[3].associationId);

    // An empty record gives placeholders and empty lists, so the loops and lookups that follow a
    // mapping need no special case for it.
    const VPCRouteTable empty = VPCRouteTable::from(page.records[1]);
    EXPECT_EQ(empty.routeTableId, "unknown");
    EXPECT_EQ(empty.vpcId, "-");
    EXPECT_TRUE(empty.routes.empty());
    EXPECT_TRUE(empty.associations.empty());
    EXPECT_EQ(empty.name(), "");
}

// Maps one route at a time from a short XML body, which allows combinations of targets that a
// recorded table need not contain.
TEST(VPCRouteTable, RouteTargetsAndDestinations) {
    struct Case {
        const char* body;
        const char* destination;
        const char* targetId;
        const char* targetType;
        const char* state;
    };
    // When several target ids are present, one wins. The gateway beats all the others, NAT gateway
    // beats network interface, network interface beats instance, and both instance and peering
    // connection beat transit gateway. In the second row nat-1 and eni-1 are both given and the
    // result is nat-1, "NAT Gateway". Carrier gateway, local gateway and core network ids are not
    // read as targets, so that row shows "-" for id and type. For destinations IPv4 wins over
    // IPv6, and a state such as "Active" keeps its letter case.
    const Case cases[] = {
        {"<destinationCidrBlock>0.0.0.0/0</destinationCidrBlock><gatewayId>igw-1</gatewayId>"
         "<natGatewayId>nat-1</natGatewayId><networkInterfaceId>eni-1</networkInterfaceId>"
         "<instanceId>i-1</instanceId><vpcPeeringConnectionId>pcx-1</vpcPeeringConnectionId>"
         "<transitGatewayId>tgw-1</transitGatewayId><state>active</state>",
         "0.0.0.0/0", "igw-1", "Gateway", "active"},
        {"<natGatewayId>nat-1</natGatewayId><networkInterfaceId>eni-1</networkInterfaceId>", "-", "nat-1",
         "NAT Gateway", "unknown"},
        {"<networkInterfaceId>eni-1</networkInterfaceId><instanceId>i-1</instanceId>", "-", "eni-1",
         "Network Interface", "unknown"},
        {"<instanceId>i-1</instanceId><transitGatewayId>tgw-1</transitGatewayId>", "-", "i-1", "Instance", "unknown"},
        {"<vpcPeeringConnectionId>pcx-1</vpcPeeringConnectionId><transitGatewayId>tgw-1</transitGatewayId>", "-",
         "pcx-1", "VPC Peering", "unknown"},
        {"<transitGatewayId>tgw-1</transitGatewayId><state>blackhole</state>", "-", "tgw-1", "Transit Gateway",
         "blackhole"},
        {"<carrierGatewayId>cagw-1</carrierGatewayId><localGatewayId>lgw-1</localGatewayId>"
         "<coreNetworkArn>arn:aws:networkmanager::1:core-network/x</coreNetworkArn><state>filtered</state>",
         "-", "-", "-", "filtered"},
        {"<destinationCidrBlock>10.0.0.0/8</destinationCidrBlock>"
         "<destinationIpv6CidrBlock>::/0</destinationIpv6CidrBlock><state>Active</state>",
         "10.0.0.0/8", "-", "-", "Active"},
        {"<destinationIpv6CidrBlock>2001:db8::/32</destinationIpv6CidrBlock>", "2001:db8::/32", "-", "-", "unknown"},
    };
    for (const Case& c : cases) {
        // The record is a temporary and ends with this statement; the route is used afterwards, so
        // the mapping has to be complete here.
        const auto route = VPCRouteTable::Route::from(ec2Record(c.body).item());
        EXPECT_EQ(route.destinationCidr, c.destination) << c.body;
        EXPECT_EQ(route.targetId, c.targetId) << c.body;
        EXPECT_EQ(route.targetType, c.targetType) << c.body;
        EXPECT_EQ(route.state, c.state) << c.body;
    }
}

// A route carries no id in the bodies above, so its identity is made up during mapping. It can
// tell rows apart within one mapped table, but cannot match a route with its counterpart after a
// reload.
TEST(VPCRouteTable, EachMappingGivesRoutesNewIdentities) {
    const auto page = ec2Page("models-DescribeRouteTables.xml", "routeTableSet");
    const VPCRouteTable first = VPCRouteTable::from(page.records[0]);
    const VPCRouteTable second = VPCRouteTable::from(page.records[0]);
    // Both tables come from the same record, so one index addresses the same route in each, and
    // their ids must still differ.
    for (std::size_t i = 0; i < first.routes.size(); ++i) EXPECT_NE(first.routes[i].id, second.routes[i].id) << i;
    // Ids must also differ inside one table; an id made once per mapping would pass the loop above
    // but fail here.
    EXPECT_NE(first.routes[0].id, first.routes[1].id);
}

TEST(VPCRouteTable, IsMainWhenAnyAssociationIsTheMainOne) {
    VPCRouteTable table;
    EXPECT_FALSE(table.isMain()) << "no associations";
    // The three values are the association id, the optional subnet id and the main flag. The
    // second row has no subnet and is still not main, so a missing subnet alone does not make a
    // table the main one.
    table.associations = {{"rtbassoc-1", "subnet-1", false}, {"rtbassoc-2", std::nullopt, false}};
    EXPECT_FALSE(table.isMain());
    // Added last on purpose: a check that looked at the first association alone would still answer
    // false here.
    table.associations.push_back({"rtbassoc-3", std::nullopt, true});
    EXPECT_TRUE(table.isMain()) << "the main association need not come first";
}

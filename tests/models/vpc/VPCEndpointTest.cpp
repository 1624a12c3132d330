/*
 * Checks the mapping from recorded VPC endpoint records to VPCEndpoint and the display values
 * derived from it: short service name, type label and state colour. Table tests cover the derived
 * values, mostly by setting one field on a default-constructed endpoint. DNS entries receive fresh
 * identities at each mapping, so the last test separates equality after copying from equality
 * after mapping the same record again.
 */
#include "Pelko/models/vpc/VPCEndpoint.h"
#include "models/ec2/EC2ModelTestSupport.h"

#include <gtest/gtest.h>


using pelko::NamedColor;
using pelko::VPCEndpoint;
using pelko::test::ec2Page;
using pelko::test::ec2Record;

TEST(VPCEndpoint, MapsRecordedEndpoints) {
    const auto page = ec2Page("models-DescribeVpcEndpoints.xml", "vpcEndpointSet");
    ASSERT_EQ(page.records.size(), 3u);

    const VPCEndpoint e = VPCEndpoint::from(page.records[0]);
    EXPECT_EQ(e.vpcEndpointId, "vpce-0123456789abcdef0");
    EXPECT_EQ(e.id(), "vpce-0123456789abcdef0");
    EXPECT_EQ(e.vpcId, "vpc-0a1b2c3d4e5f67890");
    EXPECT_EQ(e.serviceName, "com.amazonaws.us-east-1.ssm");
    EXPECT_EQ(e.shortServiceName(), "ssm");
    EXPECT_EQ(e.state, "available");
    EXPECT_EQ(e.stateColor(), NamedColor::green);
    EXPECT_EQ(e.endpointType, "Interface");
    EXPECT_TRUE(e.privateDnsEnabled);
    // An interface endpoint has subnets, security groups and network interfaces but no route
    // tables; the gateway record below shows the reverse for route tables.
    EXPECT_TRUE(e.routeTableIds.empty());
    EXPECT_EQ(e.subnetIds, (std::vector<std::string>{"subnet-0123456789abcdef0", "subnet-0fedcba9876543210"}));
    ASSERT_EQ(e.securityGroupIds.size(), 2u);
    EXPECT_EQ(e.securityGroupIds[0].id, "sg-0a1b2c3d4e5f67890");
    // The identifier is kept with an empty id instead of being dropped, so the list stays as long
    // as the set received and code that shows or looks up ids must expect "".
    EXPECT_EQ(e.securityGroupIds[1].id, "");  // an identifier without group id
    EXPECT_EQ(e.networkInterfaceIds, (std::vector<std::string>{"eni-0a1b2c3d4e5f67890", "eni-0fedcba9876543210"}));
    ASSERT_EQ(e.dnsEntries.size(), 3u);
    EXPECT_EQ(e.dnsEntries[0].dnsName, "vpce-0123456789abcdef0-abcdefgh.ssm.us-east-1.vpce.amazonaws.com");
    EXPECT_EQ(e.dnsEntries[0].hostedZoneId, "Z7HUB22UULQXV");
    // An entry without a usable name keeps its position with the placeholder "-", so later entries
    // do not move up.
    EXPECT_EQ(e.dnsEntries[1].dnsName, "-");
    EXPECT_EQ(e.dnsEntries[2].dnsName, "ssm.us-east-1.amazonaws.com");
    EXPECT_FALSE(e.dnsEntries[2].hostedZoneId.has_value());
    // Entries need distinct ids of their own because the DNS name cannot identify them: several
    // may read "-".
    EXPECT_NE(e.dnsEntries[0].id, e.dnsEntries[1].id);
    ASSERT_TRUE(e.creationTimestamp.has_value());
    EXPECT_EQ(pelko::aws::formatRfc3339(*e.creationTimestamp), "2024-01-09T13:40:02Z");
    EXPECT_EQ(e.name(), "ssm-endpoint");

    const VPCEndpoint gateway = VPCEndpoint::from(page.records[1]);
    EXPECT_EQ(gateway.endpointType, "Gateway");
    EXPECT_EQ(gateway.shortServiceName(), "s3");
    // The state is stored in the service's own spelling, camel case included, and the colour
    // lookup relies on that exact text.
    EXPECT_EQ(gateway.state, "pendingAcceptance");
    EXPECT_EQ(gateway.stateColor(), NamedColor::orange);
    EXPECT_EQ(gateway.routeTableIds, (std::vector<std::string>{"rtb-0123456789abcdef0", "rtb-0fedcba9876543210"}));
    EXPECT_FALSE(gateway.privateDnsEnabled);
    EXPECT_TRUE(gateway.dnsEntries.empty());

    const VPCEndpoint empty = VPCEndpoint::from(page.records[2]);
    EXPECT_EQ(empty.vpcEndpointId, "unknown");
    EXPECT_EQ(empty.vpcId, "-");
    EXPECT_EQ(empty.serviceName, "-");
    // The placeholder "-" contains no dot, so shortening returns it whole.
    EXPECT_EQ(empty.shortServiceName(), "-");
    EXPECT_EQ(empty.state, "unknown");
    EXPECT_EQ(empty.stateColor(), NamedColor::gray);
    EXPECT_EQ(empty.endpointType, "-");
    EXPECT_FALSE(empty.privateDnsEnabled);
    EXPECT_TRUE(empty.routeTableIds.empty());
    EXPECT_TRUE(empty.subnetIds.empty());
    EXPECT_TRUE(empty.securityGroupIds.empty());
    EXPECT_TRUE(empty.networkInterfaceIds.empty());
    EXPECT_FALSE(empty.creationTimestamp.has_value());
    EXPECT_EQ(empty.name(), "");
}

// The short name is the last non-empty piece between dots, and a name without any such piece comes
// back unchanged.
TEST(VPCEndpoint, ShortServiceName) {
    struct Case {
        const char* serviceName;
        const char* shortName;
    };
    // "a..b." splits into "a", "", "b" and ""; the empty pieces do not count, which leaves "b".
    // "..." has only empty pieces, so the full text is returned and a row never goes blank for a
    // name that has characters. Taking whatever follows the last dot would give "" for both.
    const Case cases[] = {
        {"a.b.c", "c"},
        {"a..b.", "b"},
        {"com.amazonaws.vpce.us-east-1.vpce-svc-0123456789abcdef0", "vpce-svc-0123456789abcdef0"},
        {"nodots", "nodots"},
        {"...", "..."},
        {".", "."},
        {"", ""},
        {".x", "x"},
    };
    for (const Case& c : cases) {
        VPCEndpoint endpoint;
        endpoint.serviceName = c.serviceName;
        EXPECT_EQ(endpoint.shortServiceName(), c.shortName) << "service name '" << c.serviceName << "'";
    }
}

// Words are separated by spaces, not by inner capitals.
TEST(VPCEndpoint, TypeLabelCapitalisesEachWord) {
    struct Case {
        const char* type;
        const char* label;
    };
    // "GatewayLoadBalancer" counts as one word: its first letter is upper case and the rest is
    // lowered, giving "Gatewayloadbalancer". With spaces, "gateway load balancer" becomes three
    // capitalised words.
    const Case cases[] = {
        {"Gateway", "Gateway"},
        {"Interface", "Interface"},
        {"GatewayLoadBalancer", "Gatewayloadbalancer"},
        {"ServiceNetwork", "Servicenetwork"},
        {"Resource", "Resource"},
        {"-", "-"},
        {"gateway load balancer", "Gateway Load Balancer"},
    };
    for (const Case& c : cases) {
        VPCEndpoint endpoint;
        endpoint.endpointType = c.type;
        EXPECT_EQ(endpoint.typeLabel(), c.label) << "type '" << c.type << "'";
    }
}

TEST(VPCEndpoint, StateColour) {
    struct Case {
        const char* state;
        NamedColor colour;
    };
    // Green stands for available, orange for states in transition, red for ended or failed ones,
    // and gray for the rest. Lookup is case-sensitive, so "Available" and "PendingAcceptance" are
    // gray, as are an unfamiliar "partial" and an empty state.
    const Case cases[] = {
        {"available", NamedColor::green},
        {"pending", NamedColor::orange},
        {"pendingAcceptance", NamedColor::orange},
        {"deleting", NamedColor::orange},
        {"deleted", NamedColor::red},
        {"rejected", NamedColor::red},
        {"failed", NamedColor::red},
        {"expired", NamedColor::red},
        {"Available", NamedColor::gray},
        {"PendingAcceptance", NamedColor::gray},
        {"partial", NamedColor::gray},
        {"unknown", NamedColor::gray},
        {"", NamedColor::gray},
    };
    for (const Case& c : cases) {
        // Through the mapping, so the state text is kept exactly as the service sent it.
        const auto endpoint = VPCEndpoint::from(ec2Record(std::string("<state>") + c.state + "</state>").item());
        // Checked before the colour, so that a failure shows whether the mapping changed the text
        // or the lookup chose the wrong colour.
        EXPECT_EQ(endpoint.state, c.state);
        EXPECT_EQ(endpoint.stateColor(), c.colour) << "state '" << c.state << "'";
    }
}

TEST(VPCEndpoint, EqualityFollowsTheDnsEntriesIdentities) {
    const auto page = ec2Page("models-DescribeVpcEndpoints.xml", "vpcEndpointSet");
    // With DNS entries, two mappings differ (new UUIDs); without, they are equal.
    EXPECT_NE(VPCEndpoint::from(page.records[0]), VPCEndpoint::from(page.records[0]));
    const VPCEndpoint a = VPCEndpoint::from(page.records[1]);
    const VPCEndpoint b = VPCEndpoint::from(page.records[1]);
    EXPECT_EQ(a, b);

    // Copying keeps the identities of the DNS entries, so a copy equals its source although a
    // second mapping of the same record would not.
    const VPCEndpoint withEntries = VPCEndpoint::from(page.records[0]);
    const VPCEndpoint copy = withEntries;
    EXPECT_EQ(copy, withEntries);
    EXPECT_NE(withEntries, a);

    // Starts from a copy that equals a, so the timestamp is the one difference. Even a
    // default-constructed time counts as present.
    VPCEndpoint changed = a;
    changed.creationTimestamp = pelko::aws::TimePoint{};
    EXPECT_NE(changed, a);  // an absent timestamp equals only an absent one
}

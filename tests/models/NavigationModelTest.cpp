/*
 * Checks the catalogue of services and screens against two hand-written tables that hold one row
 * for each case, in the order of allCases(). Two tests walk a table and allCases() side by side,
 * so a case that is added, moved or renamed needs the same edit here. The grouping test filters
 * the item table by owner to work out what each service should list, and so relies on that table
 * having passed its own position check. The remaining tests spell out their expectations by hand:
 * a few screen lists, lookups that must fail, and the equality of requests.
 */
#include "Pelko/models/AWSService.h"
#include "Pelko/models/NavigationItem.h"
#include "Pelko/models/NavigationRequest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace pelko {
namespace {

// One expected service. Its title is compared with rawValue() and also passed to fromRawValue(),
// so for a service the title and the lookup key are one string, and rewording the title changes
// the key.
struct ServiceRow {
    AWSService service;
    const char* title;
    const char* icon;
};

// Row i must describe AWSService::allCases()[i]; two services swapped in the enum fail at both
// positions. The order differs from that of kItemTable, where the Route 53 rows come straight
// after S3, so the two tables must be matched by service and not by index.
const std::vector<ServiceRow> kServiceTable = {
    {AWSService::ec2, "EC2", "server.rack"},
    {AWSService::s3, "S3", "tray.2"},
    {AWSService::rds, "RDS", "cylinder.split.1x2.fill"},
    {AWSService::lambda, "Lambda", "function"},
    {AWSService::cloudFront, "CloudFront", "globe"},
    {AWSService::iam, "IAM", "person.badge.key.fill"},
    {AWSService::route53, "Route 53", "signpost.right.fill"},
    {AWSService::sqs, "SQS", "tray.full.fill"},
    {AWSService::sns, "SNS", "bell.fill"},
    {AWSService::vpc, "VPC", "network"},
    {AWSService::dynamoDB, "DynamoDB", "tablecells"},
    {AWSService::cloudWatch, "CloudWatch", "chart.xyaxis.line"},
    {AWSService::elb, "ELB", "rectangle.connected.to.line.below"},
    {AWSService::elastiCache, "ElastiCache", "memorychip"},
    {AWSService::secretsManager, "Secrets Manager", "key.viewfinder"},
    {AWSService::ssm, "Systems Manager", "gearshape.2"},
    {AWSService::ecr, "ECR", "shippingbox"},
    {AWSService::ecs, "ECS", "cpu"},
    {AWSService::apiGateway, "API Gateway", "point.3.connected.trianglepath.dotted"},
    {AWSService::amplify, "Amplify", "antenna.radiowaves.left.and.right"},
    {AWSService::costExplorer, "Cost Explorer", "dollarsign.circle"},
};

// One expected screen. Unlike a service it has a raw value apart from its title, and the two may
// differ: iamUsers has "IAM Users" and "Users".
struct ItemRow {
    NavigationItem item;
    // The lookup key, unique across the table. That is why "Snapshots (ElastiCache)" carries a
    // suffix beside the plain "Snapshots" of EC2.
    const char* rawValue;
    // May repeat: snapshots and elastiCacheSnapshots are both titled "Snapshots", so a title does
    // not identify a screen.
    const char* title;
    const char* icon;
    // The owner, on which the grouping test filters to build the list it expects from
    // navigationItems().
    AWSService service;
};

// Rows follow NavigationItem::allCases(). Their order matters twice: swapping two rows of one
// service breaks the position check and also changes the list expected of that service, while
// swapping neighbours of different services breaks the position check alone.
const std::vector<ItemRow> kItemTable = {
    {NavigationItem::ec2, "EC2", "EC2 Instances", "server.rack", AWSService::ec2},
    {NavigationItem::securityGroups, "Security Groups", "Security Groups", "shield.lefthalf.filled", AWSService::ec2},
    {NavigationItem::keyPairs, "Key Pairs", "Key Pairs", "key.fill", AWSService::ec2},
    {NavigationItem::elasticIPs, "Elastic IPs", "Elastic IPs", "network", AWSService::ec2},
    {NavigationItem::volumes, "Volumes", "Volumes", "externaldrive.fill", AWSService::ec2},
    {NavigationItem::amis, "AMIs", "AMIs", "opticaldisc.fill", AWSService::ec2},
    {NavigationItem::snapshots, "Snapshots", "Snapshots", "camera.fill", AWSService::ec2},
    {NavigationItem::networkInterfaces, "Network Interfaces", "Network Interfaces", "cable.connector", AWSService::ec2},
    {NavigationItem::s3Buckets, "S3 Buckets", "S3 Buckets", "tray.2", AWSService::s3},
    {NavigationItem::hostedZones, "Hosted Zones", "Hosted Zones", "globe.desk", AWSService::route53},
    {NavigationItem::recordSets, "Record Sets", "Record Sets", "list.bullet.rectangle", AWSService::route53},
    {NavigationItem::databases, "Databases", "Databases", "cylinder.split.1x2.fill", AWSService::rds},
    {NavigationItem::rdsSnapshots, "DB Snapshots", "DB Snapshots", "camera.fill", AWSService::rds},
    {NavigationItem::rdsParameterGroups, "DB Parameter Groups", "Parameter Groups", "slider.horizontal.3", AWSService::rds},
    {NavigationItem::rdsSubnetGroups, "DB Subnet Groups", "Subnet Groups", "rectangle.split.3x1", AWSService::rds},
    {NavigationItem::lambdaFunctions, "Functions", "Functions", "function", AWSService::lambda},
    {NavigationItem::cloudFrontDistributions, "Distributions", "Distributions", "globe", AWSService::cloudFront},
    {NavigationItem::sqsQueues, "Queues", "Queues", "tray.full.fill", AWSService::sqs},
    {NavigationItem::snsTopics, "Topics", "Topics", "bell.fill", AWSService::sns},
    {NavigationItem::snsSubscriptions, "Subscriptions (SNS)", "Subscriptions", "bell.badge", AWSService::sns},
    {NavigationItem::iamGroups, "IAM Groups", "Groups", "person.3.fill", AWSService::iam},
    {NavigationItem::iamUsers, "IAM Users", "Users", "person.fill", AWSService::iam},
    {NavigationItem::iamRoles, "IAM Roles", "Roles", "person.badge.shield.checkmark.fill", AWSService::iam},
    {NavigationItem::iamPolicies, "IAM Policies", "Policies", "lock.shield.fill", AWSService::iam},
    {NavigationItem::vpcs, "VPCs", "VPCs", "rectangle.stack", AWSService::vpc},
    {NavigationItem::subnets, "Subnets", "Subnets", "rectangle.split.3x1", AWSService::vpc},
    {NavigationItem::internetGateways, "Internet Gateways", "Internet Gateways", "globe", AWSService::vpc},
    {NavigationItem::natGateways, "NAT Gateways", "NAT Gateways", "arrow.triangle.branch", AWSService::vpc},
    {NavigationItem::routeTables, "Route Tables", "Route Tables", "arrow.triangle.swap", AWSService::vpc},
    {NavigationItem::networkACLs, "Network ACLs", "Network ACLs", "checklist", AWSService::vpc},
    {NavigationItem::vpcEndpoints, "VPC Endpoints", "VPC Endpoints", "point.3.filled.connected.trianglepath.dotted", AWSService::vpc},
    {NavigationItem::dynamoDBTables, "DynamoDB Tables", "Tables", "tablecells", AWSService::dynamoDB},
    {NavigationItem::dynamoDBItems, "Item Browser", "Item Browser", "doc.text.magnifyingglass", AWSService::dynamoDB},
    {NavigationItem::dynamoDBBackups, "Backups (DynamoDB)", "Backups", "internaldrive", AWSService::dynamoDB},
    {NavigationItem::cloudWatchLogGroups, "Log Groups", "Log Groups", "doc.text", AWSService::cloudWatch},
    {NavigationItem::cloudWatchLogStreams, "Log Streams", "Log Streams", "text.line.last.and.arrowtriangle.forward", AWSService::cloudWatch},
    {NavigationItem::cloudWatchAlarms, "Alarms", "Alarms", "bell.badge", AWSService::cloudWatch},
    {NavigationItem::elbLoadBalancers, "Load Balancers (ELB)", "Load Balancers", "rectangle.connected.to.line.below", AWSService::elb},
    {NavigationItem::elbTargetGroups, "Target Groups", "Target Groups", "target", AWSService::elb},
    {NavigationItem::elbListeners, "Listeners", "Listeners", "point.3.connected.trianglepath.dotted", AWSService::elb},
    {NavigationItem::elastiCacheClusters, "Cache Clusters", "Clusters", "memorychip", AWSService::elastiCache},
    {NavigationItem::elastiCacheReplicationGroups, "Replication Groups (ElastiCache)", "Replication Groups", "arrow.triangle.2.circlepath", AWSService::elastiCache},
    {NavigationItem::elastiCacheSnapshots, "Snapshots (ElastiCache)", "Snapshots", "camera.fill", AWSService::elastiCache},
    {NavigationItem::elastiCacheServerlessCaches, "Serverless Caches (ElastiCache)", "Serverless Caches", "bolt.horizontal.circle", AWSService::elastiCache},
    {NavigationItem::elastiCacheSubnetGroups, "Subnet Groups (ElastiCache)", "Subnet Groups", "rectangle.split.3x1", AWSService::elastiCache},
    {NavigationItem::secretsManagerSecrets, "Secrets (SM)", "Secrets", "key.fill", AWSService::secretsManager},
    {NavigationItem::ssmParameters, "Parameters (SSM)", "Parameters", "list.bullet.rectangle.portrait", AWSService::ssm},
    {NavigationItem::ecrRepositories, "Repositories (ECR)", "Repositories", "shippingbox", AWSService::ecr},
    {NavigationItem::ecrImages, "Images (ECR)", "Images", "photo.stack", AWSService::ecr},
    {NavigationItem::ecsClusters, "Clusters (ECS)", "Clusters", "square.stack.3d.up", AWSService::ecs},
    {NavigationItem::ecsServices, "Services (ECS)", "Services", "gearshape.2", AWSService::ecs},
    {NavigationItem::ecsTasks, "Tasks (ECS)", "Tasks", "list.bullet.rectangle", AWSService::ecs},
    {NavigationItem::ecsTaskDefinitions, "Task Definitions (ECS)", "Task Definitions", "doc.text", AWSService::ecs},
    {NavigationItem::apiGatewayApis, "APIs (API GW)", "APIs", "point.3.connected.trianglepath.dotted", AWSService::apiGateway},
    {NavigationItem::apiGatewayStages, "Stages (API GW)", "Stages", "flowchart", AWSService::apiGateway},
    {NavigationItem::apiGatewayRoutes, "Routes (API GW)", "Routes", "arrow.triangle.branch", AWSService::apiGateway},
    {NavigationItem::amplifyApps, "Amplify Apps", "Apps", "antenna.radiowaves.left.and.right", AWSService::amplify},
    {NavigationItem::amplifyBranches, "Amplify Branches", "Branches", "arrow.triangle.branch", AWSService::amplify},
    {NavigationItem::amplifyJobs, "Amplify Jobs", "Jobs", "hammer", AWSService::amplify},
    {NavigationItem::costExplorerDashboard, "Cost Dashboard", "Dashboard", "dollarsign.circle", AWSService::costExplorer},
};

TEST(NavigationModelTest, ServicesAreTheTwentyOneOfThePickerInOrder) {
    // An ASSERT, because it ends the test on a mismatch: the loop below uses one index for both
    // lists and would read past the end of allCases() if that were the shorter.
    ASSERT_EQ(AWSService::allCases().size(), kServiceTable.size());
    for (std::size_t i = 0; i < kServiceTable.size(); ++i) {
        const AWSService service = AWSService::allCases()[i];
        const ServiceRow& row = kServiceTable[i];
        EXPECT_EQ(service, row.service) << "position " << i;
        EXPECT_EQ(service.rawValue(), row.title) << "position " << i;
        EXPECT_EQ(service.icon(), row.icon) << row.title;
        // The way back from text to case. A lookup that finds nothing yields an empty optional,
        // which compares unequal to the expected service, so a miss fails here without being
        // dereferenced.
        EXPECT_EQ(AWSService::fromRawValue(row.title), row.service) << row.title;
    }
}

TEST(NavigationModelTest, ItemsAreTheSixtyScreensWithTitlesIconsAndOwners) {
    ASSERT_EQ(NavigationItem::allCases().size(), kItemTable.size());
    std::set<std::string> rawValues;
    for (std::size_t i = 0; i < kItemTable.size(); ++i) {
        const NavigationItem item = NavigationItem::allCases()[i];
        const ItemRow& row = kItemTable[i];
        EXPECT_EQ(item, row.item) << "position " << i;
        EXPECT_EQ(item.rawValue(), row.rawValue) << "position " << i;
        EXPECT_EQ(item.title(), row.title) << row.rawValue;
        EXPECT_EQ(item.icon(), row.icon) << row.rawValue;
        // Ownership seen from the item's side. The grouping test checks the other direction, from
        // a service to its items, so a screen moved to another service must agree in both.
        EXPECT_EQ(item.service(), row.service) << row.rawValue << " belongs to " << row.service.rawValue()
                                               << ", not " << item.service().rawValue();
        EXPECT_EQ(NavigationItem::fromRawValue(row.rawValue), row.item) << row.rawValue;
        rawValues.insert(row.rawValue);
    }
    // The set drops repeats, so two rows sharing a raw value would leave 59 entries against 60
    // rows. As each row was matched with its item above, this shows the items' own raw values to
    // be distinct, which fromRawValue() needs to give one answer.
    EXPECT_EQ(rawValues.size(), kItemTable.size()) << "raw values must be unique";
}

TEST(NavigationModelTest, EveryServiceListsItsScreensInDeclarationOrderAndTogetherAllSixtyOnce) {
    // A multiset keeps repeats, so a screen listed by two services is counted twice; a plain set
    // would hide it.
    std::multiset<int> seen;
    for (const ServiceRow& row : kServiceTable) {
        std::vector<NavigationItem> expected;
        for (const ItemRow& item : kItemTable) {
            // Matches are appended in table order, and comparing vectors compares order too, so a
            // service that lists the right screens in another order fails.
            if (item.service == row.service) expected.push_back(item.item);
        }
        const std::vector<NavigationItem> items = row.service.navigationItems();
        // Two empty lists are equal, so the comparison below would by itself accept a service with
        // no screens as long as the table had none for it either.
        EXPECT_FALSE(items.empty()) << row.title;
        EXPECT_EQ(items, expected) << row.title;
        for (NavigationItem item : items) seen.insert(item.value());
    }
    // The total alone is not enough: one screen listed twice and another left out still add up to
    // 60. The count of each item catches that and names the screen.
    EXPECT_EQ(seen.size(), NavigationItem::caseCount);
    for (NavigationItem item : NavigationItem::allCases()) EXPECT_EQ(seen.count(item.value()), 1u) << item.rawValue();
}

TEST(NavigationModelTest, ServiceScreenListsThatTheSidebarDependsOn) {
    // Written out instead of being taken from kItemTable, so reordering the enum and the table
    // together is still noticed: groups come before users here. The parentheses around the vector
    // keep the commas inside its braces from splitting the macro's arguments.
    EXPECT_EQ(AWSService(AWSService::iam).navigationItems(),
              (std::vector<NavigationItem>{NavigationItem::iamGroups, NavigationItem::iamUsers, NavigationItem::iamRoles,
                                           NavigationItem::iamPolicies}));
    EXPECT_EQ(AWSService(AWSService::route53).navigationItems(),
              (std::vector<NavigationItem>{NavigationItem::hostedZones, NavigationItem::recordSets}));
    EXPECT_EQ(AWSService(AWSService::s3).navigationItems(), (std::vector<NavigationItem>{NavigationItem::s3Buckets}));
}

TEST(NavigationModelTest, LookUpByRawValueIsExact) {
    EXPECT_EQ(NavigationItem::fromRawValue("EC2"), NavigationItem(NavigationItem::ec2));
    // The text is the title of the very item found by "EC2" above, which shows that the lookup
    // does not fall back to titles.
    EXPECT_EQ(NavigationItem::fromRawValue("EC2 Instances"), std::nullopt) << "a title is no raw value";
    EXPECT_EQ(NavigationItem::fromRawValue("ec2"), std::nullopt);
    EXPECT_EQ(NavigationItem::fromRawValue(""), std::nullopt);
    EXPECT_EQ(AWSService::fromRawValue("Route 53"), AWSService(AWSService::route53));
    // Only the space is missing from "Route 53": the lookup does not normalise spacing, just as
    // "ec2" shows that it does not fold case.
    EXPECT_EQ(AWSService::fromRawValue("Route53"), std::nullopt);
    EXPECT_EQ(AWSService::fromRawValue("ec2"), std::nullopt);
}

// Each unequal request differs from the first in one field only, so an equality that ignored
// either the item or the identifier would fail one of the two checks.
TEST(NavigationModelTest, RequestsCompareItemAndIdentifierExactly) {
    const NavigationRequest a{NavigationItem::ec2, "i-0abc"};
    EXPECT_EQ(a, (NavigationRequest{NavigationItem::ec2, "i-0abc"}));
    EXPECT_NE(a, (NavigationRequest{NavigationItem::ec2, "I-0ABC"})) << "letter case matters";
    EXPECT_NE(a, (NavigationRequest{NavigationItem::amis, "i-0abc"}));
}

}  // namespace
}  // namespace pelko

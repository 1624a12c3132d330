/*
 * Answers the NavigationItem lookups from one compile-time table that holds the texts, the symbol
 * name and the owning service of a screen. The accessors index the table directly with the enum
 * value, so its rows must stand in the order of the enumerators. allCases() turns the indices 0 to
 * 59 back into items, and fromRawValue() walks that list through rawValue(). The data is constant
 * and has static storage, so lookups allocate nothing and the returned views stay valid for the
 * whole run.
 */
#include "Pelko/models/NavigationItem.h"

#include <utility>

namespace pelko {

namespace {
// One row of the table. Its views point at string literals, so a row owns no text. A row left out
// of the table would still compile: std::array fills the tail with empty texts, and the rows after
// the gap would answer for the wrong screens. A row too many does not compile.
struct ItemInfo {
    // Must differ in every row, since fromRawValue() stops at the first match; hence "Snapshots"
    // for EC2 but "Snapshots (ElastiCache)" for the cache screen.
    std::string_view rawValue;
    // May repeat: rows 6 and 42 both read "Snapshots", so a title cannot identify a screen.
    std::string_view title;
    // May repeat too: "camera.fill" stands in three rows.
    std::string_view icon;
    // The plain enumerator; service() converts it to an AWSService on return.
    AWSService::Value service;
};

// Indexed by NavigationItem::Value. The owning service is fixed per item, not derived from the
// texts.
constexpr std::array<ItemInfo, NavigationItem::caseCount> kItems{{
    {"EC2", "EC2 Instances", "server.rack", AWSService::ec2},
    {"Security Groups", "Security Groups", "shield.lefthalf.filled", AWSService::ec2},
    {"Key Pairs", "Key Pairs", "key.fill", AWSService::ec2},
    {"Elastic IPs", "Elastic IPs", "network", AWSService::ec2},
    {"Volumes", "Volumes", "externaldrive.fill", AWSService::ec2},
    {"AMIs", "AMIs", "opticaldisc.fill", AWSService::ec2},
    {"Snapshots", "Snapshots", "camera.fill", AWSService::ec2},
    {"Network Interfaces", "Network Interfaces", "cable.connector", AWSService::ec2},
    {"S3 Buckets", "S3 Buckets", "tray.2", AWSService::s3},
    {"Hosted Zones", "Hosted Zones", "globe.desk", AWSService::route53},
    {"Record Sets", "Record Sets", "list.bullet.rectangle", AWSService::route53},
    {"Databases", "Databases", "cylinder.split.1x2.fill", AWSService::rds},
    {"DB Snapshots", "DB Snapshots", "camera.fill", AWSService::rds},
    {"DB Parameter Groups", "Parameter Groups", "slider.horizontal.3", AWSService::rds},
    {"DB Subnet Groups", "Subnet Groups", "rectangle.split.3x1", AWSService::rds},
    {"Functions", "Functions", "function", AWSService::lambda},
    {"Distributions", "Distributions", "globe", AWSService::cloudFront},
    {"Queues", "Queues", "tray.full.fill", AWSService::sqs},
    {"Topics", "Topics", "bell.fill", AWSService::sns},
    {"Subscriptions (SNS)", "Subscriptions", "bell.badge", AWSService::sns},
    {"IAM Groups", "Groups", "person.3.fill", AWSService::iam},
    {"IAM Users", "Users", "person.fill", AWSService::iam},
    {"IAM Roles", "Roles", "person.badge.shield.checkmark.fill", AWSService::iam},
    {"IAM Policies", "Policies", "lock.shield.fill", AWSService::iam},
    {"VPCs", "VPCs", "rectangle.stack", AWSService::vpc},
    {"Subnets", "Subnets", "rectangle.split.3x1", AWSService::vpc},
    {"Internet Gateways", "Internet Gateways", "globe", AWSService::vpc},
    {"NAT Gateways", "NAT Gateways", "arrow.triangle.branch", AWSService::vpc},
    {"Route Tables", "Route Tables", "arrow.triangle.swap", AWSService::vpc},
    {"Network ACLs", "Network ACLs", "checklist", AWSService::vpc},
    {"VPC Endpoints", "VPC Endpoints", "point.3.filled.connected.trianglepath.dotted", AWSService::vpc},
    {"DynamoDB Tables", "Tables", "tablecells", AWSService::dynamoDB},
    {"Item Browser", "Item Browser", "doc.text.magnifyingglass", AWSService::dynamoDB},
    {"Backups (DynamoDB)", "Backups", "internaldrive", AWSService::dynamoDB},
    {"Log Groups", "Log Groups", "doc.text", AWSService::cloudWatch},
    {"Log Streams", "Log Streams", "text.line.last.and.arrowtriangle.forward", AWSService::cloudWatch},
    {"Alarms", "Alarms", "bell.badge", AWSService::cloudWatch},
    {"Load Balancers (ELB)", "Load Balancers", "rectangle.connected.to.line.below", AWSService::elb},
    {"Target Groups", "Target Groups", "target", AWSService::elb},
    {"Listeners", "Listeners", "point.3.connected.trianglepath.dotted", AWSService::elb},
    {"Cache Clusters", "Clusters", "memorychip", AWSService::elastiCache},
    {"Replication Groups (ElastiCache)", "Replication Groups", "arrow.triangle.2.circlepath", AWSService::elastiCache},
    {"Snapshots (ElastiCache)", "Snapshots", "camera.fill", AWSService::elastiCache},
    {"Serverless Caches (ElastiCache)", "Serverless Caches", "bolt.horizontal.circle", AWSService::elastiCache},
    {"Subnet Groups (ElastiCache)", "Subnet Groups", "rectangle.split.3x1", AWSService::elastiCache},
    {"Secrets (SM)", "Secrets", "key.fill", AWSService::secretsManager},
    {"Parameters (SSM)", "Parameters", "list.bullet.rectangle.portrait", AWSService::ssm},
    {"Repositories (ECR)", "Repositories", "shippingbox", AWSService::ecr},
    {"Images (ECR)", "Images", "photo.stack", AWSService::ecr},
    {"Clusters (ECS)", "Clusters", "square.stack.3d.up", AWSService::ecs},
    {"Services (ECS)", "Services", "gearshape.2", AWSService::ecs},
    {"Tasks (ECS)", "Tasks", "list.bullet.rectangle", AWSService::ecs},
    {"Task Definitions (ECS)", "Task Definitions", "doc.text", AWSService::ecs},
    {"APIs (API GW)", "APIs", "point.3.connected.trianglepath.dotted", AWSService::apiGateway},
    {"Stages (API GW)", "Stages", "flowchart", AWSService::apiGateway},
    {"Routes (API GW)", "Routes", "arrow.triangle.branch", AWSService::apiGateway},
    {"Amplify Apps", "Apps", "antenna.radiowaves.left.and.right", AWSService::amplify},
    {"Amplify Branches", "Branches", "arrow.triangle.branch", AWSService::amplify},
    {"Amplify Jobs", "Jobs", "hammer", AWSService::amplify},
    {"Cost Dashboard", "Dashboard", "dollarsign.circle", AWSService::costExplorer},
}};

// Takes the indices as a pack because NavigationItem has no default constructor: the array cannot
// be made first and filled in a loop, so every element has to stand in the initialiser.
template <std::size_t... I>
constexpr std::array<NavigationItem, sizeof...(I)> makeAllItems(std::index_sequence<I...>) {
    // Relies on the enumerators counting up from 0 without gaps: index 8 becomes s3Buckets, index
    // 59 costExplorerDashboard.
    return {NavigationItem(static_cast<NavigationItem::Value>(I))...};
}
}  // namespace

// No range check here or in the three accessors below: the value must be a declared enumerator,
// below caseCount.
std::string_view NavigationItem::rawValue() const { return kItems[value_].rawValue; }

std::string_view NavigationItem::title() const { return kItems[value_].title; }

std::string_view NavigationItem::icon() const { return kItems[value_].icon; }

AWSService NavigationItem::service() const { return kItems[value_].service; }

// Lists the items in the order of the enumerators, which is also the order of the table.
const std::array<NavigationItem, NavigationItem::caseCount>& NavigationItem::allCases() {
    // Being constexpr, the array is made at compile time, so the first call does no work and the
    // reference handed out never dangles.
    static constexpr std::array<NavigationItem, caseCount> cases =
        makeAllItems(std::make_index_sequence<caseCount>{});
    return cases;
}

// A linear scan over at most 60 short texts, with no index to keep in step with the table.
std::optional<NavigationItem> NavigationItem::fromRawValue(std::string_view rawValue) {
    for (NavigationItem item : allCases()) {
        // "Subscriptions" matches nothing, as that row's raw value is "Subscriptions (SNS)";
        // "Snapshots" gives the EC2 screen, whose two texts are the same.
        if (item.rawValue() == rawValue) return item;
    }
    // An empty text ends here as well, since no row has an empty raw value.
    return std::nullopt;
}

}  // namespace pelko

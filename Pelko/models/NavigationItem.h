#pragma once
// The 60 screens a main window can show, each owned by one AWSService. The raw value is the
// screen's identity (unique, never shown); the title is the row text of the sidebar.

#include "Pelko/models/AWSService.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pelko {

class NavigationItem {
public:
    enum Value : std::uint8_t {
        ec2,
        securityGroups,
        keyPairs,
        elasticIPs,
        volumes,
        amis,
        snapshots,
        networkInterfaces,
        s3Buckets,
        hostedZones,
        recordSets,
        databases,
        rdsSnapshots,
        rdsParameterGroups,
        rdsSubnetGroups,
        lambdaFunctions,
        cloudFrontDistributions,
        sqsQueues,
        snsTopics,
        snsSubscriptions,
        iamGroups,
        iamUsers,
        iamRoles,
        iamPolicies,
        vpcs,
        subnets,
        internetGateways,
        natGateways,
        routeTables,
        networkACLs,
        vpcEndpoints,
        dynamoDBTables,
        dynamoDBItems,
        dynamoDBBackups,
        cloudWatchLogGroups,
        cloudWatchLogStreams,
        cloudWatchAlarms,
        elbLoadBalancers,
        elbTargetGroups,
        elbListeners,
        elastiCacheClusters,
        elastiCacheReplicationGroups,
        elastiCacheSnapshots,
        elastiCacheServerlessCaches,
        elastiCacheSubnetGroups,
        secretsManagerSecrets,
        ssmParameters,
        ecrRepositories,
        ecrImages,
        ecsClusters,
        ecsServices,
        ecsTasks,
        ecsTaskDefinitions,
        apiGatewayApis,
        apiGatewayStages,
        apiGatewayRoutes,
        amplifyApps,
        amplifyBranches,
        amplifyJobs,
        costExplorerDashboard,
    };
    static constexpr std::size_t caseCount = 60;

    constexpr NavigationItem(Value value) : value_(value) {}  // NOLINT: implicit, like an enum case
    constexpr Value value() const { return value_; }
    constexpr operator Value() const { return value_; }

    // Unique identity, e.g. "Subscriptions (SNS)"; not shown to the user.
    std::string_view rawValue() const;
    // The sidebar row title, e.g. "Subscriptions".
    std::string_view title() const;
    // The symbol name of the row's icon.
    std::string_view icon() const;
    // The service that owns the screen.
    AWSService service() const;

    static const std::array<NavigationItem, caseCount>& allCases();
    // Exact, case-sensitive match of the raw value; a title is no raw value.
    static std::optional<NavigationItem> fromRawValue(std::string_view rawValue);

private:
    Value value_;
};

}  // namespace pelko

#pragma once
// The one object through which the ElastiCache screens talk to the ElastiCache API: the cache
// clusters, replication groups, serverless caches, snapshots and cache subnet groups of one account
// and region, their deletion, and new snapshots. Every view model creates its own instance.
//
// Blocking and thread-safe (see ServiceBase). Lists follow Marker (serverless caches NextToken)
// through every page without a page size; a failing page fails the whole list. No delete asks for a
// final snapshot. Names are sent as given: trimming is the caller's.

#include "Pelko/models/elasticache/ElastiCacheCluster.h"
#include "Pelko/models/elasticache/ElastiCacheReplicationGroup.h"
#include "Pelko/models/elasticache/ElastiCacheServerlessCache.h"
#include "Pelko/models/elasticache/ElastiCacheSnapshot.h"
#include "Pelko/models/elasticache/ElastiCacheSubnetGroup.h"
#include "Pelko/services/ServiceBase.h"

#include <string>
#include <vector>

namespace pelko {

class ElastiCacheService : public RegionalService<ElastiCacheService> {
public:
    static constexpr const char* kDisplayName = "ElastiCache";

    ElastiCacheService();

    // With ShowCacheNodeInfo, so that a single-node cluster has its node's endpoint; the members of
    // replication groups are listed too.
    std::vector<ElastiCacheCluster> describeCacheClusters() const;
    void deleteCacheCluster(const std::string& cacheClusterId) const;

    std::vector<ElastiCacheReplicationGroup> describeReplicationGroups() const;
    // RetainPrimaryCluster=false: the member clusters go with the group.
    void deleteReplicationGroup(const std::string& replicationGroupId) const;

    // Manual and automatic snapshots alike.
    std::vector<ElastiCacheSnapshot> describeSnapshots() const;
    void deleteSnapshot(const std::string& snapshotName) const;
    // A snapshot of a cluster or a replication group, told apart by the id alone: an id without a
    // hyphen, or one starting "elasticache-", names a cluster; any other is first tried as a
    // replication group and, only when AWS knows no such group (ReplicationGroupNotFoundFault), as a
    // cluster. Every other error of the first request is the outcome.
    void createSnapshot(const std::string& sourceId, const std::string& snapshotName) const;

    std::vector<ElastiCacheServerlessCache> describeServerlessCaches() const;
    void deleteServerlessCache(const std::string& serverlessCacheName) const;

    std::vector<ElastiCacheSubnetGroup> describeCacheSubnetGroups() const;
};

// The one error of ElastiCacheService itself: an operation asked for before any client was built
// ("ElastiCache service is not configured. Please select a profile and region."). Errors of AWS and
// of the client layer reach callers unchanged.
using ElastiCacheServiceError = ElastiCacheService::Error;

}  // namespace pelko

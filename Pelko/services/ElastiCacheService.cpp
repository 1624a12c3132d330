/*
 * Turns each call into Query-protocol requests sent through the client that client() hands out.
 * Lists go through collect, which builds a model from each record and pages by kMarker unless told
 * otherwise. Deletes go through deleteNaming, apart from the replication group's, which needs a
 * second parameter. Creating a snapshot may take two requests, the second chosen by the error code
 * of the first.
 */
#include "Pelko/services/ElastiCacheService.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/services/PagedList.h"

#include <nlohmann/json.hpp>

namespace pelko {

namespace {

using aws::QueryParams;
using aws::QueryWriter;

// Every ElastiCache list but the serverless caches' hands its page token back in Marker.
constexpr TokenMembers kMarker{"Marker", "Marker"};

QueryWriter writer(QueryParams& params) { return QueryWriter(params, aws::Protocol::query); }

// T needs a static from that takes an XmlNode. The lambda around it lets from be overloaded or
// have defaulted parameters, which a plain pointer to it would not allow.
template <typename T>
std::vector<T> collect(aws::AwsClient& client, std::string_view action, const QueryParams& params,
                       std::string_view listName, TokenMembers tokens = kMarker) {
    return collectQueryList<T>(client, action, params, listName, [](const aws::XmlNode& record) { return T::from(record); },
                               tokens);
}

// A delete of the resource named by `member`.
void deleteNaming(aws::AwsClient& client, std::string_view action, std::string_view member, const std::string& value) {
    QueryParams params;
    writer(params).add(std::string(member), value);
    client.callQuery(action, params, aws::kDeletionCall);
}

// `sourceMember` is the parameter that tells AWS whether `sourceId` is a cluster or a replication
// group. The call is marked as not idempotent: once a first attempt has succeeded, a repeat would
// ask for a snapshot name already taken.
void createSnapshotOf(aws::AwsClient& client, std::string_view sourceMember, const std::string& sourceId,
                      const std::string& snapshotName) {
    QueryParams params;
    writer(params).add(std::string(sourceMember), sourceId).add("SnapshotName", snapshotName);
    client.callQuery("CreateSnapshot", params, aws::kNotIdempotentCall);
}

}  // namespace

ElastiCacheService::ElastiCacheService() : RegionalService(aws::services::elasticache()) {}

std::vector<ElastiCacheCluster> ElastiCacheService::describeCacheClusters() const {
    // The handle stays in scope until the last page is read, since collect gets a mere reference
    // to the client behind it.
    auto handle = client();
    QueryParams params;
    writer(params).add("ShowCacheNodeInfo", "true");
    return collect<ElastiCacheCluster>(*handle, "DescribeCacheClusters", params, "CacheClusters");
}

void ElastiCacheService::deleteCacheCluster(const std::string& cacheClusterId) const {
    auto handle = client();
    deleteNaming(*handle, "DeleteCacheCluster", "CacheClusterId", cacheClusterId);
}

std::vector<ElastiCacheReplicationGroup> ElastiCacheService::describeReplicationGroups() const {
    auto handle = client();
    return collect<ElastiCacheReplicationGroup>(*handle, "DescribeReplicationGroups", {}, "ReplicationGroups");
}

void ElastiCacheService::deleteReplicationGroup(const std::string& replicationGroupId) const {
    auto handle = client();
    QueryParams params;
    writer(params).add("ReplicationGroupId", replicationGroupId).add("RetainPrimaryCluster", "false");
    handle->callQuery("DeleteReplicationGroup", params, aws::kDeletionCall);
}

std::vector<ElastiCacheSnapshot> ElastiCacheService::describeSnapshots() const {
    auto handle = client();
    return collect<ElastiCacheSnapshot>(*handle, "DescribeSnapshots", {}, "Snapshots");
}

void ElastiCacheService::deleteSnapshot(const std::string& snapshotName) const {
    auto handle = client();
    deleteNaming(*handle, "DeleteSnapshot", "SnapshotName", snapshotName);
}

void ElastiCacheService::createSnapshot(const std::string& sourceId, const std::string& snapshotName) const {
    auto handle = client();
    // The id's shape only suggests which it names: a replication group may be called "myredis" and a
    // cluster "cache-1". The likelier member goes first; only its "no such thing" sends the other one,
    // since access denied, an invalid state or a quota would be hidden behind the second request's
    // unrelated error.
    const bool namesCluster = sourceId.find('-') == std::string::npos || sourceId.starts_with("elasticache-");
    // Pairs a request parameter with the error code that says no such resource exists. The codes
    // are spelled out because they do not follow one pattern: the group's ends in "Fault", the
    // cluster's does not.
    struct Source {
        std::string_view member;
        std::string_view notFound;
    };
    constexpr Source cluster{"CacheClusterId", "CacheClusterNotFound"};
    constexpr Source group{"ReplicationGroupId", "ReplicationGroupNotFoundFault"};
    // "myredis" and "elasticache-a" go first as clusters; "my-group" and "cache-1" go first as
    // replication groups, so a cluster called "cache-1" is reached by the second request.
    const Source first = namesCluster ? cluster : group;
    const Source second = namesCluster ? group : cluster;
    try {
        createSnapshotOf(*handle, first.member, sourceId, snapshotName);
    } catch (const aws::AwsServiceError& e) {
        // The bare throw passes the first error on unchanged. An error of the second request
        // leaves this handler in its place, so an id that names neither kind ends with the second
        // kind's not-found error.
        if (e.code() != first.notFound) throw;
        createSnapshotOf(*handle, second.member, sourceId, snapshotName);
    }
}

std::vector<ElastiCacheServerlessCache> ElastiCacheService::describeServerlessCaches() const {
    auto handle = client();
    return collect<ElastiCacheServerlessCache>(*handle, "DescribeServerlessCaches", {}, "ServerlessCaches",
                                               TokenMembers{"NextToken", "NextToken"});
}

void ElastiCacheService::deleteServerlessCache(const std::string& serverlessCacheName) const {
    auto handle = client();
    deleteNaming(*handle, "DeleteServerlessCache", "ServerlessCacheName", serverlessCacheName);
}

std::vector<ElastiCacheSubnetGroup> ElastiCacheService::describeCacheSubnetGroups() const {
    auto handle = client();
    return collect<ElastiCacheSubnetGroup>(*handle, "DescribeCacheSubnetGroups", {}, "CacheSubnetGroups");
}

}  // namespace pelko

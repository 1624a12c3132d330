#pragma once
// One ElastiCache cache cluster, built from a CacheCluster record of DescribeCacheClusters, and the
// states that clusters and replication groups share. Every missing text is "-", every missing
// number 0 and every missing flag false.

#include "Pelko/aws/Xml.h"
#include "Pelko/models/StateTable.h"

#include <array>
#include <cstdint>
#include <string>

namespace pelko {

// The states of a cache cluster or a replication group. AWS sends more (rebooting, incompatible
// network, ...), and in any letter case: the lower-cased text is looked up, anything else is `other`.
enum class ElastiCacheClusterStatus { available, creating, modifying, deleting, snapshotting, other };

inline constexpr std::array<StateRow<ElastiCacheClusterStatus>, 6> kElastiCacheClusterStatusRows{{
    {ElastiCacheClusterStatus::available, "available", "Available", NamedColor::green},
    {ElastiCacheClusterStatus::creating, "creating", "Creating", NamedColor::blue},
    {ElastiCacheClusterStatus::modifying, "modifying", "Modifying", NamedColor::orange},
    {ElastiCacheClusterStatus::deleting, "deleting", "Deleting", NamedColor::red},
    {ElastiCacheClusterStatus::snapshotting, "snapshotting", "Snapshotting", NamedColor::purple},
    {ElastiCacheClusterStatus::other, "other", "Unknown", NamedColor::gray},
}};

inline const StateRow<ElastiCacheClusterStatus>& stateRowOf(ElastiCacheClusterStatus status) {
    return stateRowOrLast(kElastiCacheClusterStatusRows, status);
}

struct ElastiCacheCluster {
    using ClusterStatus = ElastiCacheClusterStatus;

    std::string cacheClusterId{"-"};
    std::string arn{"-"};
    ClusterStatus status = ClusterStatus::other;
    std::string engine{"-"};
    std::string engineVersion{"-"};
    std::string cacheNodeType{"-"};
    std::int64_t numCacheNodes = 0;
    std::string preferredAvailabilityZone{"-"};
    std::string cacheSubnetGroupName{"-"};
    std::string replicationGroupId{"-"};
    // Host of the configuration endpoint, else of the first node's endpoint; "-" and 0 when none.
    std::string endpoint{"-"};
    std::int64_t port = 0;
    bool atRestEncryptionEnabled = false;
    bool transitEncryptionEnabled = false;
    std::int64_t snapshotRetentionLimit = 0;

    const std::string& id() const { return cacheClusterId; }
    bool operator==(const ElastiCacheCluster&) const = default;

    static ElastiCacheCluster from(const aws::XmlNode& record);
};

}  // namespace pelko

#pragma once
// One ElastiCache snapshot of a cache cluster or a replication group, built from a Snapshot record
// of DescribeSnapshots. Every missing text is "-" and every missing number 0.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/models/StateTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pelko {

// Looked up lower-cased; every other text is `other`.
enum class ElastiCacheSnapshotStatus { available, creating, restoring, copying, deleting, other };

inline constexpr std::array<StateRow<ElastiCacheSnapshotStatus>, 6> kElastiCacheSnapshotStatusRows{{
    {ElastiCacheSnapshotStatus::available, "available", "Available", NamedColor::green},
    {ElastiCacheSnapshotStatus::creating, "creating", "Creating", NamedColor::blue},
    {ElastiCacheSnapshotStatus::restoring, "restoring", "Restoring", NamedColor::orange},
    {ElastiCacheSnapshotStatus::copying, "copying", "Copying", NamedColor::purple},
    {ElastiCacheSnapshotStatus::deleting, "deleting", "Deleting", NamedColor::red},
    {ElastiCacheSnapshotStatus::other, "other", "Unknown", NamedColor::gray},
}};

inline const StateRow<ElastiCacheSnapshotStatus>& stateRowOf(ElastiCacheSnapshotStatus status) {
    return stateRowOrLast(kElastiCacheSnapshotStatusRows, status);
}

struct ElastiCacheSnapshot {
    using SnapshotStatus = ElastiCacheSnapshotStatus;

    std::string snapshotName{"-"};
    std::string arn{"-"};
    SnapshotStatus status = SnapshotStatus::other;
    std::string source{"-"};  // "manual" or "automated", as AWS writes it
    std::string engine{"-"};
    std::string engineVersion{"-"};
    std::string cacheNodeType{"-"};
    std::string cacheClusterId{"-"};
    std::string replicationGroupId{"-"};
    std::string replicationGroupDescription{"-"};
    std::string vpcId{"-"};
    std::int64_t numCacheNodes = 0;
    std::int64_t numNodeGroups = 0;
    std::int64_t port = 0;
    std::string preferredAvailabilityZone{"-"};
    std::int64_t snapshotRetentionLimit = 0;
    std::string snapshotWindow{"-"};
    std::optional<aws::TimePoint> cacheClusterCreateTime;

    const std::string& id() const { return snapshotName; }
    // The replication group it was taken of, else the cluster.
    const std::string& sourceResource() const { return replicationGroupId == "-" ? cacheClusterId : replicationGroupId; }
    bool operator==(const ElastiCacheSnapshot&) const = default;

    static ElastiCacheSnapshot from(const aws::XmlNode& record);
};

}  // namespace pelko

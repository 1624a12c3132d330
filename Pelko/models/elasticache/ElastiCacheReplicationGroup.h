#pragma once
// One ElastiCache replication group, built from a ReplicationGroup record of
// DescribeReplicationGroups, with its shards and their nodes. Every missing text is "-", every
// missing number 0, every missing flag false and every missing list empty; endpoints of shards and
// nodes are "host:port" texts.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/models/elasticache/ElastiCacheCluster.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

struct ElastiCacheReplicationGroup {
    using GroupStatus = ElastiCacheClusterStatus;

    // One node of a shard.
    struct NodeGroupMember {
        std::string cacheClusterId{"-"};
        std::string cacheNodeId{"-"};
        std::string currentRole{"-"};  // as AWS writes it
        std::string availabilityZone{"-"};
        std::string readEndpoint{"-"};

        std::string id() const { return cacheClusterId + "-" + cacheNodeId; }
        // Only the role "primary" (in any letter case) is the primary; everything else a replica.
        bool isPrimary() const;
        bool operator==(const NodeGroupMember&) const = default;
        static NodeGroupMember from(const aws::XmlNode& record);
    };

    // One shard.
    struct NodeGroup {
        std::string nodeGroupId{"-"};
        std::string status{"-"};  // as AWS writes it
        std::string primaryEndpoint{"-"};
        std::string readerEndpoint{"-"};
        std::string slotRange{"-"};  // the key slots ("slots" is a Qt keyword)
        std::vector<NodeGroupMember> members;

        const std::string& id() const { return nodeGroupId; }
        bool operator==(const NodeGroup&) const = default;
        static NodeGroup from(const aws::XmlNode& record);
    };

    std::string replicationGroupId{"-"};
    std::string arn{"-"};
    std::string description{"-"};
    GroupStatus status = GroupStatus::other;
    // "Redis" while the group has member clusters, else "-": the record's own Engine is not read.
    std::string engine{"-"};
    std::string cacheNodeType{"-"};
    bool clusterEnabled = false;
    std::string automaticFailover{"-"};  // "enabled", "disabled", "enabling", "disabling" or another word
    std::string multiAZ{"-"};            // "enabled", "disabled" or another word
    std::vector<std::string> memberClusters;
    std::vector<NodeGroup> nodeGroups;
    bool atRestEncryptionEnabled = false;
    bool transitEncryptionEnabled = false;
    std::int64_t snapshotRetentionLimit = 0;
    std::optional<aws::TimePoint> createdTime;

    const std::string& id() const { return replicationGroupId; }
    bool operator==(const ElastiCacheReplicationGroup&) const = default;

    static ElastiCacheReplicationGroup from(const aws::XmlNode& record);
};

}  // namespace pelko

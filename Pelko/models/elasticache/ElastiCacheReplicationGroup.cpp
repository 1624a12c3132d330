/*
 * Builds a replication group from its XML record, going down three levels: the group's from calls
 * NodeGroup::from for each shard, which calls NodeGroupMember::from for each node. Each level
 * copies its own texts and appends its children in record order. Endpoints are flattened to one
 * text on the way.
 */
#include "Pelko/models/elasticache/ElastiCacheReplicationGroup.h"

#include "Pelko/models/elasticache/ElastiCacheMapping.h"

namespace pelko {

using elasticache::endpointText;
using elasticache::flagOrFalse;
using elasticache::intOrZero;
using elasticache::textOrDash;

// Only a lower-cased copy is compared, so currentRole keeps AWS's spelling. A node without a role
// holds "-" and therefore counts as a replica.
bool ElastiCacheReplicationGroup::NodeGroupMember::isPrimary() const {
    return aws::asciiLower(currentRole) == "primary";
}

ElastiCacheReplicationGroup::NodeGroupMember ElastiCacheReplicationGroup::NodeGroupMember::from(
    const aws::XmlNode& record) {
    NodeGroupMember m;
    m.cacheClusterId = textOrDash(record, "CacheClusterId");
    m.cacheNodeId = textOrDash(record, "CacheNodeId");
    m.currentRole = textOrDash(record, "CurrentRole");
    m.availabilityZone = textOrDash(record, "PreferredAvailabilityZone");
    // The child is passed on without a check, since endpointText itself answers "-" for an absent
    // record.
    m.readEndpoint = endpointText(record.child("ReadEndpoint"));
    return m;
}

ElastiCacheReplicationGroup::NodeGroup ElastiCacheReplicationGroup::NodeGroup::from(const aws::XmlNode& record) {
    NodeGroup g;
    g.nodeGroupId = textOrDash(record, "NodeGroupId");
    // A shard's status stays plain text, unlike the group's own, which is mapped to a case of the
    // shared state table.
    g.status = textOrDash(record, "Status");
    g.primaryEndpoint = endpointText(record.child("PrimaryEndpoint"));
    g.readerEndpoint = endpointText(record.child("ReaderEndpoint"));
    g.slotRange = textOrDash(record, "Slots");
    for (const aws::XmlNode& member : aws::members(record, "NodeGroupMembers")) g.members.push_back(NodeGroupMember::from(member));
    return g;
}

ElastiCacheReplicationGroup ElastiCacheReplicationGroup::from(const aws::XmlNode& record) {
    ElastiCacheReplicationGroup g;
    g.replicationGroupId = textOrDash(record, "ReplicationGroupId");
    g.arn = textOrDash(record, "ARN");
    g.description = textOrDash(record, "Description");
    g.status = elasticache::stateOf(kElastiCacheClusterStatusRows, record, "Status");
    g.memberClusters = aws::memberTexts(record, "MemberClusters");
    // Must come after memberClusters is filled, as it tests that list; with no member clusters,
    // engine keeps its default "-".
    if (!g.memberClusters.empty()) g.engine = "Redis";
    g.cacheNodeType = textOrDash(record, "CacheNodeType");
    g.clusterEnabled = flagOrFalse(record, "ClusterEnabled");
    g.automaticFailover = textOrDash(record, "AutomaticFailover");
    g.multiAZ = textOrDash(record, "MultiAZ");
    // Shards are appended in the order of the record; an empty list leaves nodeGroups empty.
    for (const aws::XmlNode& group : aws::members(record, "NodeGroups")) g.nodeGroups.push_back(NodeGroup::from(group));
    g.atRestEncryptionEnabled = flagOrFalse(record, "AtRestEncryptionEnabled");
    g.transitEncryptionEnabled = flagOrFalse(record, "TransitEncryptionEnabled");
    g.snapshotRetentionLimit = intOrZero(record, "SnapshotRetentionLimit");
    g.createdTime = aws::optionalTime(record, "ReplicationGroupCreateTime");
    return g;
}

}  // namespace pelko

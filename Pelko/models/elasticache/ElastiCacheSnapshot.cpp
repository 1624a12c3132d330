/*
 * Builds one snapshot from its XML record, a flat copy with no nested records. The status is
 * looked up in the snapshot's own state table, which has cases for restoring and copying, and the
 * other texts are kept as AWS sends them.
 */
#include "Pelko/models/elasticache/ElastiCacheSnapshot.h"

#include "Pelko/models/elasticache/ElastiCacheMapping.h"

namespace pelko {

using elasticache::intOrZero;
using elasticache::textOrDash;

ElastiCacheSnapshot ElastiCacheSnapshot::from(const aws::XmlNode& record) {
    ElastiCacheSnapshot s;
    s.snapshotName = textOrDash(record, "SnapshotName");
    s.arn = textOrDash(record, "ARN");
    s.status = elasticache::stateOf(kElastiCacheSnapshotStatusRows, record, "SnapshotStatus");
    s.source = textOrDash(record, "SnapshotSource");
    s.engine = textOrDash(record, "Engine");
    s.engineVersion = textOrDash(record, "EngineVersion");
    s.cacheNodeType = textOrDash(record, "CacheNodeType");
    s.cacheClusterId = textOrDash(record, "CacheClusterId");
    // The "-" fallback matters here: sourceResource() compares this member with "-" to decide
    // whether to answer with the cluster instead. Another placeholder would be returned as if it
    // were a group's id.
    s.replicationGroupId = textOrDash(record, "ReplicationGroupId");
    s.replicationGroupDescription = textOrDash(record, "ReplicationGroupDescription");
    s.vpcId = textOrDash(record, "VpcId");
    s.numCacheNodes = intOrZero(record, "NumCacheNodes");
    s.numNodeGroups = intOrZero(record, "NumNodeGroups");
    s.port = intOrZero(record, "Port");
    s.preferredAvailabilityZone = textOrDash(record, "PreferredAvailabilityZone");
    s.snapshotRetentionLimit = intOrZero(record, "SnapshotRetentionLimit");
    s.snapshotWindow = textOrDash(record, "SnapshotWindow");
    // Stays empty when the record has no such time, as there is no placeholder date.
    s.cacheClusterCreateTime = aws::optionalTime(record, "CacheClusterCreateTime");
    return s;
}

}  // namespace pelko

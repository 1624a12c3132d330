/*
 * Builds one cache cluster from its XML record in a single pass, with a default standing in for
 * each member the record lacks. The status goes through the state table that replication groups
 * use too, and host and port come from whichever of two endpoint records is found first.
 */
#include "Pelko/models/elasticache/ElastiCacheCluster.h"

#include "Pelko/models/elasticache/ElastiCacheMapping.h"

namespace pelko {

using elasticache::flagOrFalse;
using elasticache::intOrZero;
using elasticache::textOrDash;

ElastiCacheCluster ElastiCacheCluster::from(const aws::XmlNode& record) {
    ElastiCacheCluster c;
    c.cacheClusterId = textOrDash(record, "CacheClusterId");
    c.arn = textOrDash(record, "ARN");
    c.status = elasticache::stateOf(kElastiCacheClusterStatusRows, record, "CacheClusterStatus");
    c.engine = textOrDash(record, "Engine");
    c.engineVersion = textOrDash(record, "EngineVersion");
    c.cacheNodeType = textOrDash(record, "CacheNodeType");
    c.numCacheNodes = intOrZero(record, "NumCacheNodes");
    c.preferredAvailabilityZone = textOrDash(record, "PreferredAvailabilityZone");
    c.cacheSubnetGroupName = textOrDash(record, "CacheSubnetGroupName");
    c.replicationGroupId = textOrDash(record, "ReplicationGroupId");

    // A cluster-mode cluster answers at its configuration endpoint, even one without an address;
    // a single-node cluster at its first node's.
    aws::XmlNode endpoint = record.child("ConfigurationEndpoint");
    // The node list is read only when there is no configuration endpoint, and only its first node
    // counts. With an empty list `endpoint` stays absent.
    if (!endpoint) {
        const auto nodes = aws::members(record, "CacheNodes");
        if (!nodes.empty()) endpoint = nodes.front().child("Endpoint");
    }
    // Host and port are taken from the same record, so they belong together; without one they keep
    // "-" and 0.
    if (endpoint) {
        c.endpoint = textOrDash(endpoint, "Address");
        c.port = intOrZero(endpoint, "Port");
    }

    c.atRestEncryptionEnabled = flagOrFalse(record, "AtRestEncryptionEnabled");
    c.transitEncryptionEnabled = flagOrFalse(record, "TransitEncryptionEnabled");
    c.snapshotRetentionLimit = intOrZero(record, "SnapshotRetentionLimit");
    return c;
}

}  // namespace pelko

/*
 * Builds one subnet group from its XML record, reducing each nested subnet record to an id and a
 * zone name.
 */
#include "Pelko/models/elasticache/ElastiCacheSubnetGroup.h"

#include "Pelko/models/elasticache/ElastiCacheMapping.h"

namespace pelko {

using elasticache::textOrDash;

ElastiCacheSubnetGroup ElastiCacheSubnetGroup::from(const aws::XmlNode& record) {
    ElastiCacheSubnetGroup g;
    g.cacheSubnetGroupName = textOrDash(record, "CacheSubnetGroupName");
    g.cacheSubnetGroupDescription = textOrDash(record, "CacheSubnetGroupDescription");
    g.arn = textOrDash(record, "ARN");
    g.vpcId = textOrDash(record, "VpcId");
    for (const aws::XmlNode& subnet : aws::members(record, "Subnets")) {
        // The braces fill SubnetInfo by position, id first and zone second. Both are strings, so a
        // swap or a reordering of the struct's members would still compile.
        g.subnets.push_back({textOrDash(subnet, "SubnetIdentifier"),
                             textOrDash(subnet.child("SubnetAvailabilityZone"), "Name")});
    }
    return g;
}

}  // namespace pelko

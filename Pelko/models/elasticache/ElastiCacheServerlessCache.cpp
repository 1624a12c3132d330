/*
 * Builds one serverless cache from its XML record. Plain members are copied with their defaults,
 * the status is looked up in this model's own state table, and the nested endpoint and usage-limit
 * records are flattened into members of the cache.
 */
#include "Pelko/models/elasticache/ElastiCacheServerlessCache.h"

#include "Pelko/models/elasticache/ElastiCacheMapping.h"

namespace pelko {

using elasticache::intOrZero;
using elasticache::textOrDash;

ElastiCacheServerlessCache ElastiCacheServerlessCache::from(const aws::XmlNode& record) {
    ElastiCacheServerlessCache c;
    c.serverlessCacheName = textOrDash(record, "ServerlessCacheName");
    c.arn = textOrDash(record, "ARN");
    c.status = elasticache::stateOf(kElastiCacheServerlessCacheStatusRows, record, "Status");
    c.engine = textOrDash(record, "Engine");
    c.majorEngineVersion = textOrDash(record, "MajorEngineVersion");
    c.fullEngineVersion = textOrDash(record, "FullEngineVersion");
    c.description = textOrDash(record, "Description");
    c.createTime = aws::optionalTime(record, "CreateTime");
    c.dailySnapshotTime = textOrDash(record, "DailySnapshotTime");
    c.snapshotRetentionLimit = intOrZero(record, "SnapshotRetentionLimit");
    c.kmsKeyId = textOrDash(record, "KmsKeyId");
    c.subnetIds = aws::memberTexts(record, "SubnetIds");
    c.securityGroupIds = aws::memberTexts(record, "SecurityGroupIds");
    // Neither endpoint is checked for presence: the lookups fall back to "-" and 0. Host and port
    // stay separate members here, not one joined text.
    const aws::XmlNode reader = record.child("ReaderEndpoint");
    c.readerEndpoint = textOrDash(reader, "Address");
    c.readerPort = intOrZero(reader, "Port");
    // The record's plain "Endpoint" is the one kept as the writer's.
    const aws::XmlNode writer = record.child("Endpoint");
    c.writerEndpoint = textOrDash(writer, "Address");
    c.writerPort = intOrZero(writer, "Port");

    // Each limit has its own check, so one can be set while the other keeps "-". Without
    // CacheUsageLimits neither child is found and both keep it.
    const aws::XmlNode limits = record.child("CacheUsageLimits");
    if (const aws::XmlNode storage = limits.child("DataStorage"))
        c.maxDataStorage = std::to_string(intOrZero(storage, "Maximum")) + " " + aws::textOr(storage, "Unit", "GB");
    // The bare number without a unit: a Maximum of 5000 gives "5000".
    if (const aws::XmlNode ecpu = limits.child("ECPUPerSecond")) c.maxEcpuPerSecond = std::to_string(intOrZero(ecpu, "Maximum"));
    return c;
}

}  // namespace pelko

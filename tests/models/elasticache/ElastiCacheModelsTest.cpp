// The ElastiCache models from recorded records: every field with its "-" and 0 defaults, the
// lower-cased state lookup with its catch-all, the endpoint rules of clusters, shards and nodes,
// the group's engine from its members, and the serverless usage-limit texts.

#include "Pelko/models/elasticache/ElastiCacheCluster.h"
#include "Pelko/models/elasticache/ElastiCacheReplicationGroup.h"
#include "Pelko/models/elasticache/ElastiCacheServerlessCache.h"
#include "Pelko/models/elasticache/ElastiCacheSnapshot.h"
#include "Pelko/models/elasticache/ElastiCacheSubnetGroup.h"

#include "Pelko/aws/XmlRecord.h"
#include "support/FakeTransport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelko {
namespace {

// The records of the wrapped list `listName` of a recorded answer, mapped by T::from.
template <typename T>
std::vector<T> recorded(const std::string& fixtureName, const std::string& listName) {
    // The document stays in a local until the function ends, because the nodes walked below are
    // taken from it. What is returned holds finished models.
    const auto doc = aws::XmlDocument::parse(test::fixture("elasticache/" + fixtureName));
    // <ActionResponse><ActionResult>...
    std::string action(doc.root().name());
    // The result element is named after the action: "DescribeCacheClustersResponse" loses its last
    // eight letters and gets "Result", which gives "DescribeCacheClustersResult". The ending is
    // cut by length and not compared, so a fixture's root element has to end in "Response".
    action.resize(action.size() - std::string_view("Response").size());
    const aws::XmlNode result = doc.root().child(action + "Result");
    std::vector<T> out;
    // The records are mapped in document order, and the tests below rely on that when they pick
    // them by index.
    for (const aws::XmlNode& record : aws::members(result, listName)) out.push_back(T::from(record));
    return out;
}

TEST(ElastiCacheCluster, FieldsEndpointsAndStates) {
    // The two pages are joined in order, so the indexes below run on from the first page into the
    // second.
    auto clusters = recorded<ElastiCacheCluster>("DescribeCacheClusters-page1.xml", "CacheClusters");
    const auto more = recorded<ElastiCacheCluster>("DescribeCacheClusters-page2.xml", "CacheClusters");
    clusters.insert(clusters.end(), more.begin(), more.end());
    // This has to be an ASSERT, because the table below has seven rows and is matched to the
    // clusters by index.
    ASSERT_EQ(clusters.size(), 7u);

    const ElastiCacheCluster& full = clusters[0];
    EXPECT_EQ(full.cacheClusterId, "orders-cache-0001-001");
    EXPECT_EQ(full.arn, "arn:aws:elasticache:eu-west-1:123456789012:cluster:orders-cache-0001-001");
    EXPECT_EQ(full.engine, "redis");
    EXPECT_EQ(full.engineVersion, "7.1.0");
    EXPECT_EQ(full.cacheNodeType, "cache.r7g.large");
    EXPECT_EQ(full.numCacheNodes, 1);
    EXPECT_EQ(full.preferredAvailabilityZone, "eu-west-1a");
    EXPECT_EQ(full.cacheSubnetGroupName, "orders-subnets");
    EXPECT_EQ(full.replicationGroupId, "orders-cache");
    EXPECT_TRUE(full.atRestEncryptionEnabled);
    // The two encryption flags differ in this record, so a mapping that swaps them fails here.
    EXPECT_FALSE(full.transitEncryptionEnabled);
    EXPECT_EQ(full.snapshotRetentionLimit, 5);

    struct Case {
        std::string endpoint;
        std::int64_t port;
        ElastiCacheClusterStatus status;
        std::string label;
        NamedColor color;
    };
    using S = ElastiCacheClusterStatus;
    // Each row belongs to the cluster at the same index. A configuration endpoint record is taken
    // whenever there is one, and without it the first node's endpoint is. Address and port fall
    // back separately: "lonely.example" has no port and reads 0, while the third row has port
    // 11211 and no address. States outside the table become other, which shows as "Unknown" in
    // gray.
    const std::vector<Case> cases = {
        // The first node's endpoint; "AVAILABLE" read lower-cased.
        {"orders-cache-0001-001.abc123.0001.euw1.cache.amazonaws.com", 6379, S::available, "Available", NamedColor::green},
        // The configuration endpoint wins over the nodes; a state of several words is unknown.
        {"sessions.abc123.cfg.euw1.cache.amazonaws.com", 11211, S::other, "Unknown", NamedColor::gray},
        // A configuration endpoint without an address is still the one: the nodes are not asked.
        {"-", 11211, S::snapshotting, "Snapshotting", NamedColor::purple},
        // Only the first node counts, even when a later one has an endpoint.
        {"-", 0, S::creating, "Creating", NamedColor::blue},
        {"lonely.example", 0, S::modifying, "Modifying", NamedColor::orange},
        {"-", 0, S::deleting, "Deleting", NamedColor::red},
        {"-", 0, S::other, "Unknown", NamedColor::gray},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(clusters[i].cacheClusterId);
        EXPECT_EQ(clusters[i].endpoint, cases[i].endpoint);
        EXPECT_EQ(clusters[i].port, cases[i].port);
        EXPECT_EQ(clusters[i].status, cases[i].status);
        EXPECT_EQ(stateRowOf(clusters[i].status).label, cases[i].label);
        EXPECT_EQ(stateRowOf(clusters[i].status).color, cases[i].color);
    }

    // A record without members takes every default.
    EXPECT_EQ(clusters[6], ElastiCacheCluster{});
    // The comparison with a default-built cluster would still hold if the defaults themselves
    // changed, so the "-" is also checked as a text.
    EXPECT_EQ(clusters[6].cacheClusterId, "-");
    EXPECT_EQ(clusters[6].replicationGroupId, "-");
}

TEST(ElastiCacheReplicationGroup, MembersShardsAndEndpointTexts) {
    const auto groups = recorded<ElastiCacheReplicationGroup>("DescribeReplicationGroups.xml", "ReplicationGroups");
    ASSERT_EQ(groups.size(), 2u);

    // The first group is the full record and the second the bare one. Together they show each rule
    // with its value present and missing.
    const ElastiCacheReplicationGroup& g = groups[0];
    EXPECT_EQ(g.replicationGroupId, "orders-cache");
    EXPECT_EQ(g.description, "Orders & carts");
    EXPECT_EQ(g.status, ElastiCacheClusterStatus::available);
    EXPECT_EQ(g.engine, "Redis") << "members make the engine, whatever the record's Engine says";
    EXPECT_TRUE(g.clusterEnabled);
    EXPECT_EQ(g.automaticFailover, "enabled");
    EXPECT_EQ(g.multiAZ, "enabled");
    // The members keep the order of the answer.
    EXPECT_EQ(g.memberClusters, (std::vector<std::string>{"orders-cache-0001-001", "orders-cache-0001-002"}));
    EXPECT_TRUE(g.atRestEncryptionEnabled && g.transitEncryptionEnabled);
    EXPECT_EQ(g.snapshotRetentionLimit, 7);
    // The expected time goes through the same parser, so this line checks which element was read,
    // fraction of a second included, and not the parsing itself.
    EXPECT_EQ(g.createdTime, aws::parseAwsTimestamp("2026-03-01T12:30:45.123Z"));

    ASSERT_EQ(g.nodeGroups.size(), 1u);
    // A shard holds its endpoints as one "address:port" text, where a cluster has two fields. With
    // one half missing, that half gets its own default: "-:6379" without an address, ":0" at the
    // end without a port. With no endpoint record at all the text is a plain "-".
    const auto& shard = g.nodeGroups[0];
    EXPECT_EQ(shard.nodeGroupId, "0001");
    EXPECT_EQ(shard.status, "available") << "a shard's state stays as AWS wrote it";
    EXPECT_EQ(shard.primaryEndpoint, "orders.abc123.ng.0001.euw1.cache.amazonaws.com:6379");
    EXPECT_EQ(shard.readerEndpoint, "-:6379") << "a port without an address";
    EXPECT_EQ(shard.slotRange, "0-16383");
    ASSERT_EQ(shard.members.size(), 2u);
    // The id is longer than the member's cluster id: "orders-cache-0001-001" is followed by
    // "-0001".
    EXPECT_EQ(shard.members[0].id(), "orders-cache-0001-001-0001");
    EXPECT_EQ(shard.members[0].readEndpoint, "orders-001.example:6379");
    EXPECT_EQ(shard.members[0].availabilityZone, "eu-west-1a");
    EXPECT_EQ(shard.members[1].readEndpoint, "orders-002.example:0") << "an address without a port";

    const ElastiCacheReplicationGroup& bare = groups[1];
    EXPECT_EQ(bare.engine, "-") << "no member clusters, no engine";
    EXPECT_EQ(bare.status, ElastiCacheClusterStatus::other);
    EXPECT_EQ(bare.automaticFailover, "-");
    // The texts of this group are treated differently from its state: an unfamiliar multiAZ word
    // is kept, while an unfamiliar state would be lost in other.
    EXPECT_EQ(bare.multiAZ, "pending") << "an unknown word passes through";
    EXPECT_EQ(bare.description, "-");
    EXPECT_FALSE(bare.createdTime);
    // at() throws when the list is empty, which fails the test cleanly, where operator[] would
    // read past the end. The shard and its member are records with nothing in them and are still
    // kept as entries.
    const auto& emptyShard = bare.nodeGroups.at(0);
    EXPECT_EQ(emptyShard.status, "-");
    EXPECT_EQ(emptyShard.primaryEndpoint, "-") << "no endpoint record";
    EXPECT_EQ(emptyShard.slotRange, "-");
    EXPECT_EQ(emptyShard.members.at(0).cacheClusterId, "-");
    EXPECT_EQ(emptyShard.members.at(0).readEndpoint, "-");
}

TEST(ElastiCacheReplicationGroup, OnlyThePrimaryRoleIsPrimary) {
    // Case does not matter but blanks do: "PRIMARY" counts and "primary " with its trailing blank
    // does not. The "-" of a missing role is not primary either.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"primary", true}, {"Primary", true}, {"PRIMARY", true}, {"replica", false}, {"-", false}, {"primary ", false},
    };
    for (const auto& [role, primary] : cases) {
        // The member is default-built and gets just its role, so the answer depends on that text
        // alone.
        ElastiCacheReplicationGroup::NodeGroupMember member;
        member.currentRole = role;
        EXPECT_EQ(member.isPrimary(), primary) << role;
    }
}

TEST(ElastiCacheServerlessCache, UsageLimitsEndpointsAndStates) {
    const auto caches = recorded<ElastiCacheServerlessCache>("DescribeServerlessCaches.xml", "ServerlessCaches");
    ASSERT_EQ(caches.size(), 4u);

    const ElastiCacheServerlessCache& c = caches[0];
    EXPECT_EQ(c.serverlessCacheName, "carts");
    EXPECT_EQ(c.status, ElastiCacheServerlessCacheStatus::available);
    EXPECT_EQ(c.engine, "valkey");
    EXPECT_EQ(c.majorEngineVersion, "8");
    EXPECT_EQ(c.fullEngineVersion, "8.0");
    EXPECT_EQ(c.description, "Shopping carts");
    EXPECT_EQ(c.createTime, aws::parseAwsTimestamp("2026-02-10T08:00:00Z"));
    EXPECT_EQ(c.dailySnapshotTime, "04:00");
    EXPECT_EQ(c.snapshotRetentionLimit, 1);
    EXPECT_EQ(c.kmsKeyId, "arn:aws:kms:eu-west-1:123456789012:key/abcd");
    EXPECT_EQ(c.securityGroupIds, (std::vector<std::string>{"sg-0a", "sg-0b"}));
    EXPECT_EQ(c.subnetIds, (std::vector<std::string>{"subnet-1"}));
    EXPECT_EQ(c.writerEndpoint, "carts-abc123.serverless.euw1.cache.amazonaws.com");
    EXPECT_EQ(c.writerPort, 6379);
    // Writer and reader have different ports here, which would show if one were read for the
    // other.
    EXPECT_EQ(c.readerPort, 6380);

    // The limits are texts because "-" for no limit has to fit beside "10 GB" and "0".
    struct Case {
        std::string storage;
        std::string ecpu;
        ElastiCacheServerlessCacheStatus status;
        std::string reader;
        std::int64_t readerPort;
    };
    using S = ElastiCacheServerlessCacheStatus;
    // The third and fourth rows mark the difference between a limit without its maximum and no
    // limit at all: the first reads "0 GB" and "0", the second "-" for both. The second row shows
    // that the reader's port is kept, 6380, when its address is missing.
    const std::vector<Case> cases = {
        {"5 GB", "5000", S::available, "carts-abc123.serverless.euw1.cache.amazonaws.com", 6380},
        // A maximum without a unit is in GB; no ECPU record, no ECPU limit; create-failed is unknown.
        {"10 GB", "-", S::other, "-", 6380},
        // Records without their maximum read 0.
        {"0 GB", "0", S::modifying, "-", 0},
        {"-", "-", S::other, "-", 0},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(caches[i].serverlessCacheName);
        EXPECT_EQ(caches[i].maxDataStorage, cases[i].storage);
        EXPECT_EQ(caches[i].maxEcpuPerSecond, cases[i].ecpu);
        EXPECT_EQ(caches[i].status, cases[i].status);
        EXPECT_EQ(caches[i].readerEndpoint, cases[i].reader);
        EXPECT_EQ(caches[i].readerPort, cases[i].readerPort);
    }
    // The last record has no members, so each compared field must equal that of a default-built
    // cache.
    EXPECT_EQ(caches[3], ElastiCacheServerlessCache{});
    EXPECT_EQ(stateRowOf(S::other).label, "Unknown");
}

TEST(ElastiCacheSnapshot, SourcesAndStates) {
    // The three snapshots stand for the three kinds of source: a replication group, a single
    // cluster, and neither.
    const auto snapshots = recorded<ElastiCacheSnapshot>("DescribeSnapshots.xml", "Snapshots");
    ASSERT_EQ(snapshots.size(), 3u);

    const ElastiCacheSnapshot& group = snapshots[0];
    EXPECT_EQ(group.status, ElastiCacheSnapshotStatus::restoring);
    EXPECT_EQ(stateRowOf(group.status).color, NamedColor::orange);
    EXPECT_EQ(group.source, "automated");
    EXPECT_EQ(group.replicationGroupId, "orders-cache");
    EXPECT_EQ(group.replicationGroupDescription, "Orders & carts");
    EXPECT_EQ(group.cacheClusterId, "-");
    // The source is the replication group's id when there is one. The cluster id is "-" in this
    // snapshot, so a lookup that tried the cluster first and took its text unchecked would show
    // here.
    EXPECT_EQ(group.sourceResource(), "orders-cache");
    EXPECT_EQ(group.vpcId, "vpc-0abc");
    EXPECT_EQ(group.numNodeGroups, 2);
    // A group's snapshot counts shards in numNodeGroups, and the missing node count reads 0.
    EXPECT_EQ(group.numCacheNodes, 0);
    EXPECT_EQ(group.port, 6379);
    EXPECT_EQ(group.snapshotWindow, "03:00-04:00");
    EXPECT_EQ(group.cacheClusterCreateTime, aws::parseAwsTimestamp("2026-01-05T10:00:00Z"));

    const ElastiCacheSnapshot& cluster = snapshots[1];
    EXPECT_EQ(cluster.status, ElastiCacheSnapshotStatus::copying);
    EXPECT_EQ(cluster.replicationGroupId, "-");
    // With the group id at "-", the source falls back to the cluster id. The "-" therefore has to
    // be treated as missing, not as a name.
    EXPECT_EQ(cluster.sourceResource(), "sessions");
    EXPECT_EQ(cluster.engineVersion, "-");
    // A missing time is an empty optional, not a zero time that would be shown as a date.
    EXPECT_FALSE(cluster.cacheClusterCreateTime);

    EXPECT_EQ(snapshots[2].status, ElastiCacheSnapshotStatus::other);
    // With neither id present the source is "-" as well, so a screen can print it without a check
    // of its own.
    EXPECT_EQ(snapshots[2].sourceResource(), "-");
    EXPECT_EQ(stateRowOf(snapshots[2].status).label, "Unknown");
}

TEST(ElastiCacheSubnetGroup, SubnetsWithTheirZones) {
    const auto groups = recorded<ElastiCacheSubnetGroup>("DescribeCacheSubnetGroups.xml", "CacheSubnetGroups");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].cacheSubnetGroupDescription, "Private subnets");
    EXPECT_EQ(groups[0].vpcId, "vpc-0abc");
    // The order and number of the subnets are kept. The second has no zone and the third has
    // nothing at all, and both stay in the list with "-" in the open places.
    EXPECT_EQ(groups[0].subnets,
              (std::vector<ElastiCacheSubnetGroup::SubnetInfo>{{"subnet-1", "eu-west-1a"}, {"subnet-2", "-"}, {"-", "-"}}));
    EXPECT_EQ(groups[1].cacheSubnetGroupName, "default");
    EXPECT_EQ(groups[1].arn, "-");
    // A group without subnets gives an empty list, not a list with one "-" entry.
    EXPECT_TRUE(groups[1].subnets.empty());
}

}  // namespace
}  // namespace pelko

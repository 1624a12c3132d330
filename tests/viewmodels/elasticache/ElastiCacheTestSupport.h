/*
 * Puts together the XML answers by joining strings. A spec describes one resource, a builder turns
 * each spec into a record, and listAnswer() wraps the records in the envelope of the action; only
 * the actions' empty results and the errors have envelopes of their own. Texts are inserted as
 * they are, without XML escaping, so a spec must not contain characters such as < or &. Record and
 * list element names have to match what the client's parser looks for, since a wrong name would
 * just look like a missing value.
 */
#pragma once
// Answers of the ElastiCache API for the view-model and screen tests, built from short specs.

#include "support/ui/RoutedFakeAws.h"

#include <string>
#include <vector>

namespace pelko::test::elasticache {

// <ActionResponse><ActionResult><List>records</List><Marker/></ActionResult></ActionResponse>
inline std::string listAnswer(const std::string& action, const std::string& list, const std::vector<std::string>& records,
                              const std::string& marker = "", const std::string& tokenMember = "Marker") {
    // The action name appears in two nested elements: "DescribeSnapshots" gives
    // DescribeSnapshotsResponse around DescribeSnapshotsResult. With no records the list element
    // is still written, only empty.
    std::string xml = "<" + action + "Response><" + action + "Result><" + list + ">";
    for (const std::string& record : records) xml += record;
    xml += "</" + list + ">";
    // An empty marker writes no token at all, which stands for the last page. The token's element
    // name can be changed for actions that don't call it Marker.
    if (!marker.empty()) xml += "<" + tokenMember + ">" + marker + "</" + tokenMember + ">";
    return xml + "</" + action + "Result></" + action + "Response>";
}

// An empty text leaves the element out completely, so a test can build a record that lacks an
// optional field by leaving that field of the spec empty.
inline std::string element(const std::string& name, const std::string& text) {
    return text.empty() ? std::string() : "<" + name + ">" + text + "</" + name + ">";
}

// Only the id has to be given. The specs are aggregates filled by position, so inserting or moving
// a field changes the meaning of existing initialisers.
struct ClusterSpec {
    std::string id;
    std::string status = "available";
    std::string engine = "redis";
    std::string nodeType = "cache.t3.micro";
    std::string group = "";
    std::string address = "";
};

// Engine version, node count and zone are the same for every cluster. An empty group omits
// ReplicationGroupId, which describes a cluster outside any replication group.
inline std::string clusterXml(const ClusterSpec& c) {
    std::string xml = "<CacheCluster>" + element("CacheClusterId", c.id) + element("CacheClusterStatus", c.status) +
                      element("Engine", c.engine) + "<EngineVersion>7.1</EngineVersion>" +
                      element("CacheNodeType", c.nodeType) + "<NumCacheNodes>1</NumCacheNodes>" +
                      "<PreferredAvailabilityZone>eu-west-1a</PreferredAvailabilityZone>" +
                      element("ReplicationGroupId", c.group) +
                      "<ARN>arn:aws:elasticache:eu-west-1:123456789012:cluster:" + c.id + "</ARN>";
    // The whole nested block depends on the address, because element() would drop only the
    // innermost tag and leave an endpoint with a port but no address.
    if (!c.address.empty())
        xml += "<CacheNodes><CacheNode><Endpoint><Address>" + c.address + "</Address><Port>6379</Port></Endpoint></CacheNode></CacheNodes>";
    return xml + "</CacheCluster>";
}

// The marker is passed on so that a test can split the clusters over several pages; the other list
// builders give a single page.
inline std::string clustersXml(const std::vector<ClusterSpec>& clusters, const std::string& marker = "") {
    std::vector<std::string> records;
    for (const ClusterSpec& c : clusters) records.push_back(clusterXml(c));
    return listAnswer("DescribeCacheClusters", "CacheClusters", records, marker);
}

// The members are plain cluster ids. They aren't checked against any ClusterSpec, so a test that
// shows both has to keep them in step.
struct GroupSpec {
    std::string id;
    std::string description;
    std::string status = "available";
    std::string nodeType = "cache.r7g.large";
    std::vector<std::string> members = {};
    bool clusterEnabled = false;
};

inline std::string groupsXml(const std::vector<GroupSpec>& groups) {
    std::vector<std::string> records;
    for (const GroupSpec& g : groups) {
        // Failover and multi-AZ are fixed and can't be set through the spec; ClusterEnabled is
        // written even when false.
        std::string xml = "<ReplicationGroup>" + element("ReplicationGroupId", g.id) + element("Description", g.description) +
                          element("Status", g.status) + element("CacheNodeType", g.nodeType) + "<ClusterEnabled>" +
                          (g.clusterEnabled ? "true" : "false") + "</ClusterEnabled><AutomaticFailover>enabled" +
                          "</AutomaticFailover><MultiAZ>disabled</MultiAZ><MemberClusters>";
        // A group without members still gets an empty MemberClusters element.
        for (const std::string& m : g.members) xml += "<ClusterId>" + m + "</ClusterId>";
        records.push_back(xml + "</MemberClusters></ReplicationGroup>");
    }
    return listAnswer("DescribeReplicationGroups", "ReplicationGroups", records);
}

struct ServerlessSpec {
    std::string name;
    std::string description = "";
    std::string status = "available";
    std::string engine = "valkey";
};

// Records here are called member, unlike the other lists, whose records carry a type name. Each
// cache has a storage limit of 5 GB.
inline std::string serverlessXml(const std::vector<ServerlessSpec>& caches) {
    std::vector<std::string> records;
    for (const ServerlessSpec& c : caches) {
        records.push_back("<member>" + element("ServerlessCacheName", c.name) + element("Description", c.description) +
                          element("Status", c.status) + element("Engine", c.engine) +
                          "<MajorEngineVersion>8</MajorEngineVersion><CacheUsageLimits><DataStorage><Maximum>5</Maximum>"
                          "<Unit>GB</Unit></DataStorage></CacheUsageLimits></member>");
    }
    return listAnswer("DescribeServerlessCaches", "ServerlessCaches", records);
}

// A snapshot names its origin through cluster or group; the one left empty doesn't appear in the
// record.
struct SnapshotSpec {
    std::string name;
    std::string cluster = "";
    std::string group = "";
    std::string status = "available";
    std::string engine = "redis";
    std::string source = "manual";
    std::string nodeType = "cache.t3.micro";
};

inline std::string snapshotsXml(const std::vector<SnapshotSpec>& snapshots) {
    std::vector<std::string> records;
    for (const SnapshotSpec& s : snapshots) {
        records.push_back("<Snapshot>" + element("SnapshotName", s.name) + element("CacheClusterId", s.cluster) +
                          element("ReplicationGroupId", s.group) + element("SnapshotStatus", s.status) +
                          element("Engine", s.engine) + "<EngineVersion>7.1</EngineVersion>" +
                          element("SnapshotSource", s.source) + element("CacheNodeType", s.nodeType) + "</Snapshot>");
    }
    return listAnswer("DescribeSnapshots", "Snapshots", records);
}

struct SubnetGroupSpec {
    std::string name;
    std::string description;
    std::string vpc;
    std::vector<std::string> subnets = {};
};

inline std::string subnetGroupsXml(const std::vector<SubnetGroupSpec>& groups) {
    std::vector<std::string> records;
    for (const SubnetGroupSpec& g : groups) {
        std::string xml = "<CacheSubnetGroup>" + element("CacheSubnetGroupName", g.name) +
                          element("CacheSubnetGroupDescription", g.description) + element("VpcId", g.vpc) +
                          "<ARN>arn:aws:elasticache:eu-west-1:123456789012:subnetgroup:" + g.name + "</ARN><Subnets>";
        // Declared inside the loop, so each group starts again at zone a. The post-increment uses
        // the letter before advancing it: subnets s1 and s2 get eu-west-1a and eu-west-1b. The
        // letters stay valid for up to 26 subnets.
        char zone = 'a';
        for (const std::string& s : g.subnets)
            xml += "<Subnet><SubnetIdentifier>" + s + "</SubnetIdentifier><SubnetAvailabilityZone><Name>eu-west-1" +
                   std::string(1, zone++) + "</Name></SubnetAvailabilityZone></Subnet>";
        records.push_back(xml + "</Subnets></CacheSubnetGroup>");
    }
    return listAnswer("DescribeCacheSubnetGroups", "CacheSubnetGroups", records);
}

// The result element is present but has no content, for actions whose answer carries nothing a
// test reads.
inline std::string emptyAnswer(const std::string& action) {
    return "<" + action + "Response><" + action + "Result/></" + action + "Response>";
}

// Used with an error status such as 400 in place of a result. The type and the request id are
// constant; only the code and the message vary.
inline std::string errorXml(const std::string& code, const std::string& message) {
    return "<ErrorResponse><Error><Type>Sender</Type><Code>" + code + "</Code><Message>" + message +
           "</Message></Error><RequestId>r-1</RequestId></ErrorResponse>";
}

// Every action of the five screens answers with an empty result.
inline void answerActions(RoutedFakeAws& aws) {
    // Call this before setting a special answer for one of these actions, since a later answer for
    // the same action replaces the earlier one.
    for (const char* action : {"DeleteCacheCluster", "DeleteReplicationGroup", "DeleteServerlessCache", "DeleteSnapshot",
                               "CreateSnapshot"})
        aws.answer(action, 200, emptyAnswer(action));
}

}  // namespace pelko::test::elasticache

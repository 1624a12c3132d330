/*
 * Turns short spec structs into the XML bodies RDS would send, and arms a RoutedFakeAws with them.
 * A test fills specs, passes them to the matching builder and hands the string to aws.answer or a
 * route. List builders that take a marker add it only when it is non-empty, which is how a test
 * makes a further page follow. Values go into the markup unescaped, so specs must hold text that
 * is valid inside an XML element. The ARN helpers serve builders and tests alike, so an ARN given
 * to a tag action matches its row.
 */
#pragma once
// Recorded-style answers of the RDS API for the view-model and screen tests, built from short specs.

#include "support/ui/RoutedFakeAws.h"

#include <map>
#include <string>
#include <vector>

namespace pelko::test {

// Tests fill this by position and stop early, so the field order is part of its use: {"archive",
// "stopping", "mariadb"} sets the first three and the rest keep their defaults. A new field
// belongs at the end, with a default.
struct DBSpec {
    std::string id;
    std::string status = "available";
    std::string engine = "postgres";
    std::map<std::string, std::string> tags = {};
    // An empty address leaves out the whole Endpoint, and the port with it; a port of 0 leaves out
    // only Port.
    std::string address = "";
    int port = 0;
    bool multiAZ = false;
    std::string instanceClass = "db.t3.micro";
    int storage = 20;
    std::string storageType = "";
};

inline std::string arnOf(const std::string& id) { return "arn:aws:rds:eu-west-1:123456789012:db:" + id; }

inline std::string dbInstancesXml(const std::vector<DBSpec>& dbs, const std::string& marker = "") {
    std::string xml = "<DescribeDBInstancesResponse><DescribeDBInstancesResult><DBInstances>";
    for (const DBSpec& db : dbs) {
        xml += "<DBInstance><DBInstanceIdentifier>" + db.id + "</DBInstanceIdentifier><Engine>" + db.engine +
               "</Engine><DBInstanceStatus>" + db.status + "</DBInstanceStatus><DBInstanceClass>" + db.instanceClass + "</DBInstanceClass>" +
               "<AllocatedStorage>" + std::to_string(db.storage) + "</AllocatedStorage><MultiAZ>" + (db.multiAZ ? "true" : "false") + "</MultiAZ>";
        if (!db.storageType.empty()) xml += "<StorageType>" + db.storageType + "</StorageType>";
        if (!db.address.empty()) {
            xml += "<Endpoint><Address>" + db.address + "</Address>";
            if (db.port) xml += "<Port>" + std::to_string(db.port) + "</Port>";
            xml += "</Endpoint>";
        }
        // TagList is written even with no tags inside. The map hands the tags over sorted by key,
        // whatever order the spec gave them.
        xml += "<DBInstanceArn>" + arnOf(db.id) + "</DBInstanceArn><TagList>";
        for (const auto& [k, v] : db.tags) xml += "<Tag><Key>" + k + "</Key><Value>" + v + "</Value></Tag>";
        xml += "</TagList></DBInstance>";
    }
    xml += "</DBInstances>";
    if (!marker.empty()) xml += "<Marker>" + marker + "</Marker>";
    return xml + "</DescribeDBInstancesResult></DescribeDBInstancesResponse>";
}

// For StopDBInstance this gives a StopDBInstanceResponse element holding an empty
// StopDBInstanceResult, so the action name must be spelled exactly as the API has it.
inline std::string emptyAnswer(const std::string& action) {
    return "<" + action + "Response><" + action + "Result/></" + action + "Response>";
}

// The HTTP status is not part of the body; the caller passes it to the fake next to this text. The
// message is what the tests expect back in errorMessage.
inline std::string errorXml(const std::string& code, const std::string& message) {
    return "<ErrorResponse><Error><Type>Sender</Type><Code>" + code + "</Code><Message>" + message +
           "</Message></Error><RequestId>r-1</RequestId></ErrorResponse>";
}

// The marker is written in the last portion too: the end of a log is told by pending being false,
// not by a missing marker as in the paged lists.
inline std::string logPortionXml(const std::string& data, bool pending, const std::string& marker) {
    return "<DownloadDBLogFilePortionResponse><DownloadDBLogFilePortionResult><LogFileData>" + data +
           "</LogFileData><AdditionalDataPending>" + (pending ? "true" : "false") + "</AdditionalDataPending><Marker>" +
           marker + "</Marker></DownloadDBLogFilePortionResult></DownloadDBLogFilePortionResponse>";
}

inline std::string logFilesXml(const std::vector<std::pair<std::string, long long>>& files) {
    std::string xml = "<DescribeDBLogFilesResponse><DescribeDBLogFilesResult><DescribeDBLogFiles>";
    for (const auto& [name, written] : files) {
        xml += "<DescribeDBLogFilesDetails><LogFileName>" + name + "</LogFileName><Size>1500</Size>";
        // A time of 0 stands for a file with no LastWritten element, such as undated.log in the
        // log file test.
        if (written) xml += "<LastWritten>" + std::to_string(written) + "</LastWritten>";
        xml += "</DescribeDBLogFilesDetails>";
    }
    return xml + "</DescribeDBLogFiles></DescribeDBLogFilesResult></DescribeDBLogFilesResponse>";
}

// Points keep the order given, so a test can send the newest first and check the sorting.
// std::to_string writes six decimals: 2.0 becomes 2.000000.
inline std::string datapointsXml(const std::vector<std::pair<std::string, double>>& points) {
    std::string xml = "<GetMetricStatisticsResponse><GetMetricStatisticsResult><Datapoints>";
    for (const auto& [time, value] : points)
        xml += "<member><Timestamp>" + time + "</Timestamp><Average>" + std::to_string(value) + "</Average></member>";
    return xml + "</Datapoints><Label>x</Label></GetMetricStatisticsResult></GetMetricStatisticsResponse>";
}

// The instance actions all answer with an empty result.
inline void answerInstanceActions(RoutedFakeAws& aws, const std::vector<DBSpec>& dbs) {
    // The actions change nothing in this answer, so a row that differs after an action, with no
    // new load, comes from the view model's own follow-up.
    aws.answer("DescribeDBInstances", 200, dbInstancesXml(dbs));
    for (const char* action : {"StartDBInstance", "StopDBInstance", "RebootDBInstance", "AddTagsToResource",
                               "RemoveTagsFromResource", "DeleteDBInstance", "ModifyDBInstance", "CreateDBInstance"})
        aws.answer(action, 200, emptyAnswer(action));
    // CreateDBSnapshot gets a body with a DBSnapshot in it, not the empty result. Its identifier
    // is s whatever name the request carries.
    aws.answer("CreateDBSnapshot", 200,
               "<CreateDBSnapshotResponse><CreateDBSnapshotResult><DBSnapshot><DBSnapshotIdentifier>s</DBSnapshotIdentifier>"
               "</DBSnapshot></CreateDBSnapshotResult></CreateDBSnapshotResponse>");
}

// Filled by position like DBSpec; an id and a source instance suffice, and the snapshot is then an
// available postgres one.
struct DBSnapshotSpec {
    std::string id;
    std::string instance;
    std::string status = "available";
    std::string engine = "postgres";
    std::map<std::string, std::string> tags = {};
    // False leaves out SnapshotCreateTime. Otherwise each snapshot gets the same fixed time, so
    // these answers cannot tell snapshots apart by age.
    bool withCreateTime = true;
    std::string zone = "eu-west-1a";
};

inline std::string snapshotArnOf(const std::string& id) {
    return "arn:aws:rds:eu-west-1:123456789012:snapshot:" + id;
}

inline std::string dbSnapshotsXml(const std::vector<DBSnapshotSpec>& snapshots, const std::string& marker = "") {
    std::string xml = "<DescribeDBSnapshotsResponse><DescribeDBSnapshotsResult><DBSnapshots>";
    for (const DBSnapshotSpec& s : snapshots) {
        xml += "<DBSnapshot><DBSnapshotIdentifier>" + s.id + "</DBSnapshotIdentifier><DBInstanceIdentifier>" +
               s.instance + "</DBInstanceIdentifier><DBSnapshotArn>" + snapshotArnOf(s.id) + "</DBSnapshotArn><Engine>" +
               s.engine + "</Engine><EngineVersion>16.3</EngineVersion><Status>" + s.status +
               "</Status><AllocatedStorage>20</AllocatedStorage><SnapshotType>manual</SnapshotType>"
               "<Encrypted>false</Encrypted>";
        if (!s.zone.empty()) xml += "<AvailabilityZone>" + s.zone + "</AvailabilityZone>";
        if (s.withCreateTime) xml += "<SnapshotCreateTime>2026-03-02T08:00:00Z</SnapshotCreateTime>";
        xml += "<TagList>";
        for (const auto& [k, v] : s.tags) xml += "<Tag><Key>" + k + "</Key><Value>" + v + "</Value></Tag>";
        xml += "</TagList></DBSnapshot>";
    }
    xml += "</DBSnapshots>";
    if (!marker.empty()) xml += "<Marker>" + marker + "</Marker>";
    return xml + "</DescribeDBSnapshotsResult></DescribeDBSnapshotsResponse>";
}

struct ParameterGroupSpec {
    std::string name;
    std::string family;
    std::string description;
    std::string arn = "";
};

inline std::string parameterGroupsXml(const std::vector<ParameterGroupSpec>& groups) {
    std::string xml = "<DescribeDBParameterGroupsResponse><DescribeDBParameterGroupsResult><DBParameterGroups>";
    for (const ParameterGroupSpec& g : groups) {
        xml += "<DBParameterGroup><DBParameterGroupName>" + g.name + "</DBParameterGroupName><DBParameterGroupFamily>" +
               g.family + "</DBParameterGroupFamily><Description>" + g.description + "</Description>";
        // A group without an ARN gets no element at all rather than an empty one.
        if (!g.arn.empty()) xml += "<DBParameterGroupArn>" + g.arn + "</DBParameterGroupArn>";
        xml += "</DBParameterGroup>";
    }
    return xml + "</DBParameterGroups></DescribeDBParameterGroupsResult></DescribeDBParameterGroupsResponse>";
}

struct ParameterSpec {
    std::string name;
    std::string value = "";  // none sent when empty
    std::string description = "";
    std::string source = "engine-default";
};

inline std::string parametersXml(const std::vector<ParameterSpec>& parameters, const std::string& marker = "") {
    std::string xml = "<DescribeDBParametersResponse><DescribeDBParametersResult><Parameters>";
    for (const ParameterSpec& p : parameters) {
        xml += "<Parameter><ParameterName>" + p.name + "</ParameterName>";
        // An empty value drops the element, whereas an empty description is still written as an
        // empty element, so the two reach the parser differently.
        if (!p.value.empty()) xml += "<ParameterValue>" + p.value + "</ParameterValue>";
        xml += "<Description>" + p.description + "</Description><Source>" + p.source +
               "</Source><ApplyType>dynamic</ApplyType><DataType>string</DataType><IsModifiable>true</IsModifiable>"
               "</Parameter>";
    }
    xml += "</Parameters>";
    if (!marker.empty()) xml += "<Marker>" + marker + "</Marker>";
    return xml + "</DescribeDBParametersResult></DescribeDBParametersResponse>";
}

struct SubnetGroupSpec {
    std::string name;
    std::string vpc;
    std::string description;
    std::vector<std::string> subnets = {};
    std::vector<std::string> networkTypes = {};
    std::string arn = "";
};

inline std::string subnetGroupsXml(const std::vector<SubnetGroupSpec>& groups) {
    std::string xml = "<DescribeDBSubnetGroupsResponse><DescribeDBSubnetGroupsResult><DBSubnetGroups>";
    for (const SubnetGroupSpec& g : groups) {
        xml += "<DBSubnetGroup><DBSubnetGroupName>" + g.name + "</DBSubnetGroupName><DBSubnetGroupDescription>" +
               g.description + "</DBSubnetGroupDescription><VpcId>" + g.vpc +
               "</VpcId><SubnetGroupStatus>Complete</SubnetGroupStatus><Subnets>";
        // Zones restart at a for each group and advance per subnet: subnet-1 and subnet-2 of one
        // group land in eu-west-1a and eu-west-1b. A list longer than 26 would run past z.
        char zone = 'a';
        for (const std::string& subnet : g.subnets)
            xml += "<Subnet><SubnetIdentifier>" + subnet + "</SubnetIdentifier><SubnetAvailabilityZone><Name>eu-west-1" +
                   std::string(1, zone++) + "</Name></SubnetAvailabilityZone><SubnetStatus>Active</SubnetStatus></Subnet>";
        xml += "</Subnets>";
        if (!g.arn.empty()) xml += "<DBSubnetGroupArn>" + g.arn + "</DBSubnetGroupArn>";
        // Written even when there are no types, like Subnets above; only the ARN element depends
        // on being set.
        xml += "<SupportedNetworkTypes>";
        for (const std::string& type : g.networkTypes) xml += "<member>" + type + "</member>";
        xml += "</SupportedNetworkTypes></DBSubnetGroup>";
    }
    return xml + "</DBSubnetGroups></DescribeDBSubnetGroupsResult></DescribeDBSubnetGroupsResponse>";
}

}  // namespace pelko::test

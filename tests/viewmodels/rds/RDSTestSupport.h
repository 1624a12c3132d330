#pragma once
// Recorded-style answers of the RDS API for the view-model and screen tests, built from short specs.

#include "support/ui/RoutedFakeAws.h"

#include <map>
#include <string>
#include <vector>

namespace pelko::test {

struct DBSpec {
    std::string id;
    std::string status = "available";
    std::string engine = "postgres";
    std::map<std::string, std::string> tags = {};
    std::string address = "";
    int port = 0;
    bool multiAZ = false;
};

inline std::string arnOf(const std::string& id) { return "arn:aws:rds:eu-west-1:123456789012:db:" + id; }

inline std::string dbInstancesXml(const std::vector<DBSpec>& dbs, const std::string& marker = "") {
    std::string xml = "<DescribeDBInstancesResponse><DescribeDBInstancesResult><DBInstances>";
    for (const DBSpec& db : dbs) {
        xml += "<DBInstance><DBInstanceIdentifier>" + db.id + "</DBInstanceIdentifier><Engine>" + db.engine +
               "</Engine><DBInstanceStatus>" + db.status + "</DBInstanceStatus><DBInstanceClass>db.t3.micro</DBInstanceClass>" +
               "<AllocatedStorage>20</AllocatedStorage><MultiAZ>" + (db.multiAZ ? "true" : "false") + "</MultiAZ>";
        if (!db.address.empty()) {
            xml += "<Endpoint><Address>" + db.address + "</Address>";
            if (db.port) xml += "<Port>" + std::to_string(db.port) + "</Port>";
            xml += "</Endpoint>";
        }
        xml += "<DBInstanceArn>" + arnOf(db.id) + "</DBInstanceArn><TagList>";
        for (const auto& [k, v] : db.tags) xml += "<Tag><Key>" + k + "</Key><Value>" + v + "</Value></Tag>";
        xml += "</TagList></DBInstance>";
    }
    xml += "</DBInstances>";
    if (!marker.empty()) xml += "<Marker>" + marker + "</Marker>";
    return xml + "</DescribeDBInstancesResult></DescribeDBInstancesResponse>";
}

inline std::string emptyAnswer(const std::string& action) {
    return "<" + action + "Response><" + action + "Result/></" + action + "Response>";
}

inline std::string errorXml(const std::string& code, const std::string& message) {
    return "<ErrorResponse><Error><Type>Sender</Type><Code>" + code + "</Code><Message>" + message +
           "</Message></Error><RequestId>r-1</RequestId></ErrorResponse>";
}

inline std::string logPortionXml(const std::string& data, bool pending, const std::string& marker) {
    return "<DownloadDBLogFilePortionResponse><DownloadDBLogFilePortionResult><LogFileData>" + data +
           "</LogFileData><AdditionalDataPending>" + (pending ? "true" : "false") + "</AdditionalDataPending><Marker>" +
           marker + "</Marker></DownloadDBLogFilePortionResult></DownloadDBLogFilePortionResponse>";
}

inline std::string logFilesXml(const std::vector<std::pair<std::string, long long>>& files) {
    std::string xml = "<DescribeDBLogFilesResponse><DescribeDBLogFilesResult><DescribeDBLogFiles>";
    for (const auto& [name, written] : files) {
        xml += "<DescribeDBLogFilesDetails><LogFileName>" + name + "</LogFileName><Size>1500</Size>";
        if (written) xml += "<LastWritten>" + std::to_string(written) + "</LastWritten>";
        xml += "</DescribeDBLogFilesDetails>";
    }
    return xml + "</DescribeDBLogFiles></DescribeDBLogFilesResult></DescribeDBLogFilesResponse>";
}

inline std::string datapointsXml(const std::vector<std::pair<std::string, double>>& points) {
    std::string xml = "<GetMetricStatisticsResponse><GetMetricStatisticsResult><Datapoints>";
    for (const auto& [time, value] : points)
        xml += "<member><Timestamp>" + time + "</Timestamp><Average>" + std::to_string(value) + "</Average></member>";
    return xml + "</Datapoints><Label>x</Label></GetMetricStatisticsResult></GetMetricStatisticsResponse>";
}

// The instance actions all answer with an empty result.
inline void answerInstanceActions(RoutedFakeAws& aws, const std::vector<DBSpec>& dbs) {
    aws.answer("DescribeDBInstances", 200, dbInstancesXml(dbs));
    for (const char* action : {"StartDBInstance", "StopDBInstance", "RebootDBInstance", "AddTagsToResource",
                               "RemoveTagsFromResource", "DeleteDBInstance", "ModifyDBInstance", "CreateDBInstance"})
        aws.answer(action, 200, emptyAnswer(action));
    aws.answer("CreateDBSnapshot", 200,
               "<CreateDBSnapshotResponse><CreateDBSnapshotResult><DBSnapshot><DBSnapshotIdentifier>s</DBSnapshotIdentifier>"
               "</DBSnapshot></CreateDBSnapshotResult></CreateDBSnapshotResponse>");
}

}  // namespace pelko::test

// RDSService against recorded query-protocol answers: the requests it sends (named list members,
// optional members left out) and the models it maps.

#include "Pelko/services/RDSService.h"

#include "Pelko/aws/AwsError.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace pelko {
namespace {

using aws::AwsServiceError;
using test::fixture;
using test::RecordedRequest;
using ::testing::ElementsAre;
using Form = std::vector<std::pair<std::string, std::string>>;
using Status = RDSInstance::StatusCase;

// Decodes the body into an ordered list of pairs. Form is a vector, so comparing two of them
// checks the order of the members, repeated names and extra ones, not just that a member is
// present.
Form formOf(const RecordedRequest& request) { return test::decodeForm(request.body); }

// Builds the expected form: Action and Version come first, then the members in the order given.
// With "StartDBInstance" and one identifier it holds three pairs, and a request that sends the
// same three in another order does not equal it.
Form withAction(const std::string& action, Form members) {
    Form form{{"Action", action}, {"Version", "2014-10-31"}};
    form.insert(form.end(), members.begin(), members.end());
    return form;
}

// Tests queue their recorded answers with respondWith, make the call through configured(), and
// then read the requests back from transport_. An answer has to be queued before the call that
// consumes it.
class RDSServiceTest : public test::ProfileServiceTest<RDSService> {
protected:
    void SetUp() override {
        ProfileServiceTest::SetUp();
        // The profile's region differs on purpose from the eu-west-1 that configured() passes. The
        // host checked in the first listing test therefore shows that the region given to
        // configure is the one used.
        writeProfile("work", "AKIDRDS", "us-east-1");
    }

    // Queues one answer and sends nothing itself. Answers are handed out in the order they were
    // queued, so a paged call needs one respondWith for each page, first page first. Refusals pass
    // their own status, such as 400.
    void respondWith(const std::string& fixtureName, int status = 200) {
        transport_->respond(status, fixture("rds/" + fixtureName), {{"Content-Type", "text/xml"}});
    }

    // Configures anew on each call and replaces what bound_ holds. The reference points into
    // bound_, so a test that makes several calls on one service keeps the reference from a single
    // configured() call.
    const RDSService& configured() {
        bound_ = service_.configure("work", "eu-west-1");
        return *bound_;
    }
};

TEST_F(RDSServiceTest, EveryOperationNeedsAClient) {
    // The operations are kept as functions over a const service so that one loop can check them
    // all the same way. A new operation is covered here once it gets an entry in this list.
    const std::vector<std::function<void(const RDSService&)>> calls = {
        [](const RDSService& s) { s.describeDBInstances(); },
        [](const RDSService& s) { s.startDBInstance("a"); },
        [](const RDSService& s) { s.stopDBInstance("a"); },
        [](const RDSService& s) { s.rebootDBInstance("a"); },
        [](const RDSService& s) { s.addTagsToResource("arn", {{"k", "v"}}); },
        [](const RDSService& s) { s.removeTagsFromResource("arn", {"k"}); },
        [](const RDSService& s) { s.createDBSnapshot("s", "a"); },
        [](const RDSService& s) { s.deleteDBInstance("a", true, std::nullopt); },
        [](const RDSService& s) { s.downloadDBLogFile("a", "f", 100); },
        [](const RDSService& s) { s.createDBInstance({}); },
        [](const RDSService& s) { s.modifyDBInstance("a", "db.t3.micro", std::nullopt, false, false); },
        [](const RDSService& s) { s.describeDBEngineVersions("mysql"); },
    };
    // The arguments do not matter, not even the blank parameters given to createDBInstance: the
    // missing configuration has to be reported with this error and sentence before anything else
    // is looked at.
    for (const auto& call : calls) {
        expectNotConfigured(call, RDSServiceError::notConfigured(),
                            "RDS service is not configured. Please select a profile and region.");
    }
}

// A single call has to walk all three queued pages, sending the marker of each answer with the
// next request, and return the records as one list in the order received.
TEST_F(RDSServiceTest, DescribeDBInstancesFollowsMarkersAndMapsEveryRecord) {
    respondWith("DescribeDBInstances-page1.xml");
    respondWith("DescribeDBInstances-page2.xml");
    respondWith("DescribeDBInstances-page3.xml");

    const std::vector<RDSInstance> dbs = configured().describeDBInstances();

    const auto requests = transport_->requests();
    // An ASSERT and not an EXPECT, because the lines below index into the list: with fewer
    // requests the test has to stop here instead of reading past the end.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].host(), "rds.eu-west-1.amazonaws.com");
    // No MaxRecords, filters or identifier: only the marker from the second page on.
    EXPECT_EQ(formOf(requests[0]), withAction("DescribeDBInstances", {}));
    EXPECT_EQ(formOf(requests[1]), withAction("DescribeDBInstances", {{"Marker", "page-2"}}));
    EXPECT_EQ(formOf(requests[2]), withAction("DescribeDBInstances", {{"Marker", "page-3"}}));

    ASSERT_EQ(dbs.size(), 4u);
    const RDSInstance& full = dbs[0];
    EXPECT_EQ(full.dbInstanceIdentifier, "orders-db");
    EXPECT_EQ(full.engine, "postgres");
    EXPECT_EQ(full.engineVersion, "15.4");
    EXPECT_EQ(full.dbInstanceClass, "db.t3.micro");
    EXPECT_TRUE(full.status.is(Status::available));
    EXPECT_EQ(full.endpointDisplay(), "orders-db.abc123.eu-west-1.rds.amazonaws.com:5432");
    EXPECT_EQ(full.allocatedStorage, 20);
    EXPECT_TRUE(full.multiAZ);
    EXPECT_EQ(full.availabilityZone, "eu-west-1a");
    EXPECT_EQ(full.vpcId, "vpc-0abc");
    EXPECT_EQ(full.masterUsername, "admin");
    EXPECT_EQ(full.dbName, "orders");
    EXPECT_EQ(full.storageType, "gp3");
    // The expected value is made by the AWS timestamp parser and not by hand, so this line checks
    // which text the record's time is taken from.
    EXPECT_EQ(full.createdAt, aws::parseAwsTimestamp("2026-03-01T12:30:45.123Z"));
    EXPECT_EQ(full.dbInstanceArn, "arn:aws:rds:eu-west-1:123456789012:db:orders-db");
    // The later of two equal keys wins; tags without key or value are skipped.
    EXPECT_EQ(full.tags, (TagMap{{"env", "prod"}, {"team", "a & b"}}));

    // An address without a port: the endpoint is kept, the display is "-".
    EXPECT_EQ(dbs[1].endpoint, "reports.abc123.eu-west-1.rds.amazonaws.com");
    EXPECT_EQ(dbs[1].port, std::nullopt);
    EXPECT_EQ(dbs[1].endpointDisplay(), "-");
    // This status keeps its wording in otherText, and label() shows that same wording.
    EXPECT_EQ(dbs[1].status.label(), "Modifying");
    EXPECT_EQ(dbs[1].status.otherText, "Modifying");

    // A record without members takes every default.
    const RDSInstance& empty = dbs[2];
    // The placeholders differ by member: identifier and engine fall back to "unknown", version and
    // class to "-", and the status to the label "Unknown". Code that tests for a missing value has
    // to use the right one.
    EXPECT_EQ(empty.dbInstanceIdentifier, "unknown");
    EXPECT_EQ(empty.engine, "unknown");
    EXPECT_EQ(empty.engineVersion, "-");
    EXPECT_EQ(empty.dbInstanceClass, "-");
    EXPECT_EQ(empty.status.label(), "Unknown");
    // Members that can be unset stay unset and take no placeholder, so a caller can tell a missing
    // one from a real value. One set member is enough to fail this line. Storage has no unset
    // state, which is why a missing size reads as 0 below.
    EXPECT_FALSE(empty.endpoint || empty.port || empty.availabilityZone || empty.vpcId || empty.createdAt);
    EXPECT_EQ(empty.allocatedStorage, 0);
    EXPECT_FALSE(empty.multiAZ);
    EXPECT_EQ(empty.dbInstanceArn, "");
    EXPECT_TRUE(empty.tags.empty());

    // Upper-case status texts are looked up lower-cased.
    EXPECT_TRUE(dbs[3].status.is(Status::stopped));
}

// Two good pages come before the error. The call must throw and not return the records gathered so
// far, since a caller could not tell a shortened list from a complete one.
TEST_F(RDSServiceTest, AFailingThirdPageFailsTheWholeList) {
    respondWith("DescribeDBInstances-page1.xml");
    respondWith("DescribeDBInstances-page2.xml");
    respondWith("error-InvalidParameterValue.xml", 400);
    try {
        configured().describeDBInstances();
        // Reached if the call returns a list. FAIL records the failure and leaves the test, so it
        // does not end up in the handler below.
        FAIL() << "the third page's error must reach the caller";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "InvalidParameterValue");
        EXPECT_EQ(e.message(), "Invalid marker: page-3");
    }
}

// One row of the table below: what to call and what exactly has to be sent for it.
struct ActionCase {
    const char* name;
    std::function<void(const RDSService&)> call;
    // Used twice: as the Action member of the expected form and as the name of the recorded
    // answer, so "StopDBInstance" is answered from StopDBInstance.xml.
    std::string action;
    // The members after Action and Version, in the order in which they are sent.
    Form members;
};

TEST_F(RDSServiceTest, ActionsSendExactlyTheirMembers) {
    RDSService::CreateDBInstanceParams minimal;
    minimal.dbInstanceIdentifier = "new-db";
    minimal.engine = "mysql";
    minimal.dbInstanceClass = "db.t3.micro";
    minimal.allocatedStorage = 20;
    minimal.masterUsername = "admin";
    // Eight spaces, which must reach the request unchanged: a service that trimmed the password or
    // took it for blank would fail both create cases.
    minimal.masterUserPassword = "        ";
    // A copy of the minimal parameters with the remaining members filled in. Comparing the two
    // create cases shows what each of these adds to the form and where it goes.
    RDSService::CreateDBInstanceParams full = minimal;
    full.engineVersion = "8.0.35";
    full.storageType = "gp3";
    full.dbName = "shop";
    full.multiAZ = true;
    full.publiclyAccessible = true;
    full.dbSubnetGroupName = "main";
    full.vpcSecurityGroupIds = std::vector<std::string>{"sg-1", "sg-2"};

    // Some rows pin down a choice. With the final snapshot skipped, the name "ignored" is not
    // sent. A storage of 0 is sent as "0", while an unset storage leaves AllocatedStorage out. The
    // flags are sent as "false" and not dropped. The snapshot row also checks, inside its call,
    // that the identifier comes back. The create rows capture their parameters by copy.
    const std::vector<ActionCase> cases = {
        {"start", [](const RDSService& s) { s.startDBInstance("orders-db"); }, "StartDBInstance",
         {{"DBInstanceIdentifier", "orders-db"}}},
        {"stop", [](const RDSService& s) { s.stopDBInstance("orders-db"); }, "StopDBInstance",
         {{"DBInstanceIdentifier", "orders-db"}}},
        {"reboot", [](const RDSService& s) { s.rebootDBInstance("orders-db"); }, "RebootDBInstance",
         {{"DBInstanceIdentifier", "orders-db"}}},
        {"add tag", [](const RDSService& s) { s.addTagsToResource("arn:db", {{"env", "a&b=c"}}); }, "AddTagsToResource",
         {{"ResourceName", "arn:db"}, {"Tags.Tag.1.Key", "env"}, {"Tags.Tag.1.Value", "a&b=c"}}},
        {"remove tag", [](const RDSService& s) { s.removeTagsFromResource("arn:db", {"env"}); },
         "RemoveTagsFromResource", {{"ResourceName", "arn:db"}, {"TagKeys.member.1", "env"}}},
        {"snapshot", [](const RDSService& s) { EXPECT_EQ(s.createDBSnapshot("nightly-1", "orders-db"), "nightly-1"); },
         "CreateDBSnapshot", {{"DBSnapshotIdentifier", "nightly-1"}, {"DBInstanceIdentifier", "orders-db"}}},
        {"delete skipping", [](const RDSService& s) { s.deleteDBInstance("orders-db", true, "ignored"); },
         "DeleteDBInstance",
         {{"DBInstanceIdentifier", "orders-db"}, {"SkipFinalSnapshot", "true"}, {"DeleteAutomatedBackups", "true"}}},
        {"delete with final snapshot", [](const RDSService& s) { s.deleteDBInstance("orders-db", false, "orders-final"); },
         "DeleteDBInstance",
         {{"DBInstanceIdentifier", "orders-db"},
          {"SkipFinalSnapshot", "false"},
          {"FinalDBSnapshotIdentifier", "orders-final"},
          {"DeleteAutomatedBackups", "true"}}},
        {"modify without storage",
         [](const RDSService& s) { s.modifyDBInstance("orders-db", "db.r5.large", std::nullopt, true, false); },
         "ModifyDBInstance",
         {{"DBInstanceIdentifier", "orders-db"},
          {"DBInstanceClass", "db.r5.large"},
          {"MultiAZ", "true"},
          {"ApplyImmediately", "false"}}},
        {"modify with storage", [](const RDSService& s) { s.modifyDBInstance("orders-db", "db.t3.micro", 0, false, true); },
         "ModifyDBInstance",
         {{"DBInstanceIdentifier", "orders-db"},
          {"DBInstanceClass", "db.t3.micro"},
          {"AllocatedStorage", "0"},
          {"MultiAZ", "false"},
          {"ApplyImmediately", "true"}}},
        {"create minimal", [minimal](const RDSService& s) { s.createDBInstance(minimal); }, "CreateDBInstance",
         {{"DBInstanceIdentifier", "new-db"},
          {"Engine", "mysql"},
          {"DBInstanceClass", "db.t3.micro"},
          {"AllocatedStorage", "20"},
          {"MasterUsername", "admin"},
          {"MasterUserPassword", "        "},
          {"MultiAZ", "false"},
          {"PubliclyAccessible", "false"}}},
        {"create full", [full](const RDSService& s) { s.createDBInstance(full); }, "CreateDBInstance",
         {{"DBInstanceIdentifier", "new-db"},
          {"Engine", "mysql"},
          {"EngineVersion", "8.0.35"},
          {"DBInstanceClass", "db.t3.micro"},
          {"AllocatedStorage", "20"},
          {"StorageType", "gp3"},
          {"MasterUsername", "admin"},
          {"MasterUserPassword", "        "},
          {"DBName", "shop"},
          {"MultiAZ", "true"},
          {"PubliclyAccessible", "true"},
          {"DBSubnetGroupName", "main"},
          {"VpcSecurityGroupIds.VpcSecurityGroupId.1", "sg-1"},
          {"VpcSecurityGroupIds.VpcSecurityGroupId.2", "sg-2"}}},
        {"restore",
         [](const RDSService& s) { s.restoreDBInstanceFromDBSnapshot("orders-snap", "orders-2", "db.t3.small", false, true); },
         "RestoreDBInstanceFromDBSnapshot",
         {{"DBSnapshotIdentifier", "orders-snap"},
          {"DBInstanceIdentifier", "orders-2"},
          {"DBInstanceClass", "db.t3.small"},
          {"MultiAZ", "false"},
          {"PubliclyAccessible", "true"}}},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the requests of the previous row, so that the count of one below is about this row
        // alone.
        transport_->clearRequests();
        respondWith(c.action + ".xml");
        c.call(configured());
        ASSERT_EQ(transport_->requestCount(), 1u);
        // Equality of the whole form also catches a member that should have been left out, which
        // looking up single members would miss.
        EXPECT_EQ(formOf(transport_->lastRequest()), withAction(c.action, c.members));
    }
}

TEST_F(RDSServiceTest, LogFilesComeNewestFirstAndUndatedLast) {
    respondWith("DescribeDBLogFiles.xml");
    const auto files = configured().describeDBLogFiles("orders-db");
    EXPECT_EQ(formOf(transport_->lastRequest()), withAction("DescribeDBLogFiles", {{"DBInstanceIdentifier", "orders-db"}}));
    ASSERT_EQ(files.size(), 4u);
    // The last member is the time that decides the order, latest first, so 5000 leads the list.
    EXPECT_EQ(files[0], (DBLogFile{"error/mysql-error-running.log", 1500000, 5000}));
    // Equal times keep the order received.
    EXPECT_EQ(files[1].logFileName, "error/mysql-error-running.log.1");
    EXPECT_EQ(files[2].logFileName, "slowquery/mysql-slowquery.log");
    // A file without a time gets 0, and that puts it behind every dated file when sorting
    // downwards.
    EXPECT_EQ(files[3], (DBLogFile{"error/undated.log", 10, 0}));
}

TEST_F(RDSServiceTest, LogPortionsAreJoinedFollowingTheirMarkers) {
    respondWith("DownloadDBLogFilePortion-1.xml");
    respondWith("DownloadDBLogFilePortion-2.xml");
    respondWith("DownloadDBLogFilePortion-3.xml");
    // The limit is 50 * 1,048,576 = 52,428,800, far above these four lines, so the download ends
    // because the portions do.
    const auto file = configured().downloadDBLogFile("orders-db", "error/mysql.log", 50u << 20);
    EXPECT_EQ(file.text, "line 1\nline 2\nline 3 <b>\nline 4");
    EXPECT_FALSE(file.truncated);
    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 3u);
    const Form first{{"DBInstanceIdentifier", "orders-db"}, {"LogFileName", "error/mysql.log"}, {"NumberOfLines", "500"}};
    EXPECT_EQ(formOf(requests[0]), withAction("DownloadDBLogFilePortion", first));
    // The marker goes between the file name and the number of lines. Its place matters, since the
    // forms are compared in order.
    EXPECT_EQ(formOf(requests[1]),
              withAction("DownloadDBLogFilePortion", {{"DBInstanceIdentifier", "orders-db"},
                                                      {"LogFileName", "error/mysql.log"},
                                                      {"Marker", "m-1"},
                                                      {"NumberOfLines", "500"}}));
    EXPECT_EQ(requests[2].form("Marker"), "m-2");
}

TEST_F(RDSServiceTest, LogDownloadStopsAtItsLimitAndSaysSo) {
    respondWith("DownloadDBLogFilePortion-1.xml");
    respondWith("DownloadDBLogFilePortion-2.xml");
    // The limit is checked between portions and does not cut one. The text comes to 7 + 7 + 11 =
    // 25 characters, past the limit of 20, and is still returned whole up to the end of the second
    // portion.
    const auto file = configured().downloadDBLogFile("orders-db", "error/mysql.log", 20);
    EXPECT_EQ(file.text, "line 1\nline 2\nline 3 <b>\n");
    EXPECT_TRUE(file.truncated);
    // The third portion is never asked for, although the second answer carries a marker for it.
    EXPECT_EQ(transport_->requestCount(), 2u);
}

TEST_F(RDSServiceTest, AnEmptyLogFileIsAnEmptyText) {
    respondWith("DownloadDBLogFilePortion-empty.xml");
    const auto file = configured().downloadDBLogFile("orders-db", "error/mysql.log", 100);
    EXPECT_EQ(file.text, "");
    // Tells an empty file from one whose text was cut at the limit.
    EXPECT_FALSE(file.truncated);
}

TEST_F(RDSServiceTest, EngineVersionsAreSortedAsText) {
    respondWith("DescribeDBEngineVersions.xml");
    respondWith("DescribeDBEngineVersions-page2.xml");
    const auto versions = configured().describeDBEngineVersions("mysql");
    // The engine is named in the request, but the answer is not filtered again: the PostgreSQL
    // entries of the recorded pages come through as well.
    EXPECT_EQ(formOf(transport_->requests()[0]), withAction("DescribeDBEngineVersions", {{"Engine", "mysql"}}));
    EXPECT_EQ(transport_->requests()[1].form("Marker"), "v-2");
    using V = RDSService::EngineVersion;
    // Compared character by character, "10.4" comes before "5.7.44" because '1' is less than '5',
    // and "9.6" comes last. The order runs over the entries of both pages. Version 8.0.32 shows
    // its number in place of a description.
    EXPECT_THAT(versions, ElementsAre(V{"10.4", "PostgreSQL 10.4"}, V{"5.7.44", "MySQL 5.7.44"}, V{"8.0.32", "8.0.32"},
                                      V{"8.0.35", "MySQL 8.0.35"}, V{"9.6", "PostgreSQL 9.6"}));
}

TEST_F(RDSServiceTest, SubnetGroupsSnapshotsAndParametersMapWithTheirDefaults) {
    // All three answers are queued up front, so the calls below have to stay in this same order.
    respondWith("DescribeDBSubnetGroups.xml");
    respondWith("DescribeDBSnapshots.xml");
    respondWith("DescribeDBParameters.xml");
    const RDSService& rds = configured();

    const auto groups = rds.describeDBSubnetGroups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].dbSubnetGroupName, "main");
    EXPECT_EQ(groups[0].vpcId, "vpc-0abc");
    // The second subnet shows that defaults are taken member by member: its zone falls back to "-"
    // while its status is still "Active".
    EXPECT_THAT(groups[0].subnets, ElementsAre(RDSSubnetGroup::SubnetEntry{"subnet-1", "eu-west-1a", "Active"},
                                               RDSSubnetGroup::SubnetEntry{"", "-", "Active"}));
    EXPECT_THAT(groups[0].supportedNetworkTypes, ElementsAre("IPV4", "DUAL"));

    const auto snapshots = rds.describeDBSnapshots();
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_TRUE(snapshots[0].status.is(RDSSnapshot::StatusCase::available));
    EXPECT_TRUE(snapshots[0].encrypted);
    // A snapshot without an engine shows "-", unlike an instance, which shows "unknown".
    EXPECT_EQ(snapshots[1].engine, "-");
    EXPECT_EQ(snapshots[1].status.label(), "Unknown");
    EXPECT_FALSE(snapshots[1].encrypted);

    const auto parameters = rds.describeDBParameters("default.mysql8.0");
    EXPECT_EQ(formOf(transport_->lastRequest()),
              withAction("DescribeDBParameters", {{"DBParameterGroupName", "default.mysql8.0"}}));
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters[0], (DBParameter{"max_connections", "100", "Max", "dynamic", "integer", true, "user"}));
    // Equal to a default-built parameter: a record without members leaves every member at its
    // initial value.
    EXPECT_EQ(parameters[1], DBParameter{});
}

}  // namespace
}  // namespace pelko

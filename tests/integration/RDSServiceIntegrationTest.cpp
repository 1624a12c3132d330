// RDSService over real HTTP against moto, through a profile whose endpoint_url points at the
// emulator: an instance's whole life (create, list, stop, start, reboot, snapshot, tags, modify,
// delete), a list of more than one page, the stock log file, and the "AWS/RDS" metrics the
// monitoring tab reads. moto answers DownloadDBLogFilePortion and DescribeDBEngineVersions with
// HTTP 500, so those are covered by recorded answers in the unit tests.

#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/services/CloudWatchService.h"
#include "Pelko/services/RDSService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace pelko::test {
namespace {

using ::testing::Contains;

// Runs the RDS service and the CloudWatch reader through real calls, then checks the result by
// reading it back with a separate listing, so the assertions look at the emulator's state and not
// at what a changing call returned. Set-up binds one service object to the test profile and
// us-east-1; the paging test makes its own for another region. Each test works on instances with
// fresh names and builds them from the same basic parameters. The lookup by identifier returns a
// pointer into the vector it was given, or null when nothing matches, so that vector must outlive
// the pointer.
const RDSInstance* find(const std::vector<RDSInstance>& dbs, const std::string& id) {
    auto it = std::find_if(dbs.begin(), dbs.end(), [&](const RDSInstance& db) { return db.dbInstanceIdentifier == id; });
    return it == dbs.end() ? nullptr : &*it;
}

class RDSIntegration : public MotoTest {
protected:
    void SetUp() override {
        MotoTest::SetUp();
        // A fatal assertion only leaves the function it stands in, so a failed base set-up still
        // returns here; without this check the service would be configured for an emulator that is
        // not ready.
        if (HasFatalFailure()) return;
        rds = RDSService().configure(kProfile, "us-east-1");
    }

    // Returned by value, so a test can add to its own copy, as the life-cycle test does with
    // dbName and multiAZ.
    RDSService::CreateDBInstanceParams paramsFor(const std::string& id) {
        RDSService::CreateDBInstanceParams p;
        p.dbInstanceIdentifier = id;
        p.engine = "mysql";
        p.dbInstanceClass = "db.t3.micro";
        p.allocatedStorage = 20;
        p.storageType = "gp2";
        p.masterUsername = "admin";
        p.masterUserPassword = "correct-horse";
        return p;
    }

    // Empty until SetUp assigns it. GoogleTest builds a new fixture object for each test, so no
    // test inherits another's service.
    std::shared_ptr<const RDSService> rds;
};

TEST_F(RDSIntegration, AnInstanceFromCreationToDeletion) {
    const std::string id = uniqueName("pelko-db");
    auto params = paramsFor(id);
    params.dbName = "shop";
    params.multiAZ = true;
    rds->createDBInstance(params);

    auto dbs = rds->describeDBInstances();
    // db points into dbs, so the list needs a name of its own: the checks below read through the
    // pointer.
    const RDSInstance* db = find(dbs, id);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->engine, "mysql");
    EXPECT_EQ(db->dbInstanceClass, "db.t3.micro");
    EXPECT_EQ(db->allocatedStorage, 20);
    EXPECT_TRUE(db->multiAZ);
    EXPECT_EQ(db->dbName, "shop");
    // There is no polling: the next listing must already show the settled state, here and after
    // the stop and the start.
    EXPECT_TRUE(db->status.is(RDSInstance::StatusCase::available));
    EXPECT_NE(db->endpointDisplay(), "-");
    // Tagging goes by ARN and not by identifier, so a copy is kept that does not depend on db or
    // dbs.
    const std::string arn = db->dbInstanceArn;
    ASSERT_FALSE(arn.empty());

    rds->stopDBInstance(id);
    // The temporary list lives until the end of the full expression, which is long enough for the
    // pointer into it.
    EXPECT_TRUE(find(rds->describeDBInstances(), id)->status.is(RDSInstance::StatusCase::stopped));
    rds->startDBInstance(id);
    EXPECT_TRUE(find(rds->describeDBInstances(), id)->status.is(RDSInstance::StatusCase::available));
    rds->rebootDBInstance(id);

    const std::string snapshot = id + "-snap";
    EXPECT_EQ(rds->createDBSnapshot(snapshot, id), snapshot);
    const auto snapshots = rds->describeDBSnapshots();
    auto snap = std::find_if(snapshots.begin(), snapshots.end(),
                             [&](const RDSSnapshot& s) { return s.dbSnapshotIdentifier == snapshot; });
    ASSERT_NE(snap, snapshots.end());
    EXPECT_EQ(snap->dbInstanceIdentifier, id);

    // "&" and "=" also separate parameters in a form-encoded body: sent unescaped, this value
    // would arrive as "a" followed by a parameter b with the value "c".
    rds->addTagsToResource(arn, {{"env", "a&b=c"}});
    rds->addTagsToResource(arn, {{"team", "data"}});
    // Both tags are expected, so the second call must add to the first one's tags and not replace
    // them.
    EXPECT_EQ(find(rds->describeDBInstances(), id)->tags, (TagMap{{"env", "a&b=c"}, {"team", "data"}}));
    rds->removeTagsFromResource(arn, {"env"});
    EXPECT_EQ(find(rds->describeDBInstances(), id)->tags, (TagMap{{"team", "data"}}));

    rds->modifyDBInstance(id, "db.r5.large", 40, false, true);
    // Assigning to dbs invalidates the element db points to, so the pointer is cleared first and
    // looked up again afterwards.
    db = nullptr;
    dbs = rds->describeDBInstances();
    db = find(dbs, id);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->dbInstanceClass, "db.r5.large");
    EXPECT_EQ(db->allocatedStorage, 40);

    // With false and a name the deletion leaves a final snapshot behind, which the last check
    // finds; the other tests pass true and no name.
    rds->deleteDBInstance(id, false, id + "-final-snapshot");
    EXPECT_EQ(find(rds->describeDBInstances(), id), nullptr);
    const auto afterDelete = rds->describeDBSnapshots();
    EXPECT_TRUE(std::any_of(afterDelete.begin(), afterDelete.end(),
                            [&](const RDSSnapshot& s) { return s.dbSnapshotIdentifier == id + "-final-snapshot"; }));
}

TEST_F(RDSIntegration, AnUnknownInstanceIsTheServicesError) {
    try {
        rds->stopDBInstance(uniqueName("pelko-missing"));
        // FAIL records the failure and returns, so a call that succeeds cannot pass the test by
        // skipping the handler.
        FAIL() << "moto must refuse an unknown instance";
    } catch (const aws::AwsServiceError& e) {
        EXPECT_EQ(e.code(), "DBInstanceNotFound");
    }
}

TEST_F(RDSIntegration, TheListFollowsTheMarkerPastOnePage) {
    // moto pages at 100; a region of its own keeps other tests' instances out.
    auto regional = RDSService().configure(kProfile, "ap-southeast-2");
    std::vector<std::string> created;
    for (int i = 0; i < 105; ++i) {
        created.push_back(uniqueName("pelko-page"));
        regional->createDBInstance(paramsFor(created.back()));
    }
    const auto dbs = regional->describeDBInstances();
    // 105 instances at 100 to a page leave five for the second page, so a listing that stopped
    // early would miss some of these names.
    for (const std::string& id : created) EXPECT_NE(find(dbs, id), nullptr) << id;
    // The lookups above are EXPECTs, which do not end the test, so this clean-up runs even when
    // one of them fails.
    for (const std::string& id : created) regional->deleteDBInstance(id, true, std::nullopt);
}

TEST_F(RDSIntegration, TheStockLogFileIsListed) {
    const std::string id = uniqueName("pelko-logs");
    rds->createDBInstance(paramsFor(id));
    const auto files = rds->describeDBLogFiles(id);
    ASSERT_FALSE(files.empty());
    EXPECT_THAT(files, Contains(::testing::Field(&DBLogFile::logFileName, "error/mysql.log")));
    // moto writes LastWritten in seconds where AWS writes milliseconds; either is a positive time.
    EXPECT_GT(files[0].lastWritten, 0);
    rds->deleteDBInstance(id, true, std::nullopt);
}

TEST_F(RDSIntegration, RDSMetricsArePutAndReadBack) {
    const std::string id = uniqueName("pelko-metrics");
    auto raw = client(aws::services::cloudwatch());
    const auto now = std::chrono::system_clock::now();
    // Ten minutes back lies well inside the one-hour window read below.
    const auto at = std::chrono::floor<std::chrono::seconds>(now - std::chrono::minutes(10));
    aws::QueryParams put;
    aws::QueryWriter(put, aws::Protocol::query)
        .add("Namespace", "AWS/RDS")
        .addList("MetricData", std::vector<int>{42}, [&](aws::QueryWriter& datum, int value) {
            datum.add("MetricName", "CPUUtilization")
                .add("Value", std::to_string(value))
                .add("Timestamp", aws::formatRfc3339(at))
                .addList("Dimensions", std::vector<int>{0}, [&](aws::QueryWriter& dimension, int) {
                    // The one-element list only makes the callback run once, for one dimension;
                    // its integer is not used.
                    dimension.add("Name", "DBInstanceIdentifier").add("Value", id);
                });
        });
    raw.callQuery("PutMetricData", put);

    auto cloudWatch = CloudWatchService().configure(kProfile, "us-east-1");
    const auto points = cloudWatch->getMetricStatistics("AWS/RDS", "CPUUtilization", {{"DBInstanceIdentifier", id}},
                                                        now - std::chrono::hours(1), now, 300);
    // One datum falls into one 300-second period, so there is one point and its average is the
    // value itself, 42 / 1.
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].average, 42.0);
}

}  // namespace
}  // namespace pelko::test

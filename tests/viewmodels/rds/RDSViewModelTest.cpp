// RDSViewModel against a fake AWS: the load and its failures, the search, the actions with their
// local follow-ups and the action rule before any load, the metrics, the log files and a log
// file's text, the create form's choices, and a change of account dropping what belonged to the
// old one.

#include "Pelko/viewmodels/rds/RDSViewModel.h"

#include "viewmodels/ec2/ResourceViewModelTestSupport.h"
#include "viewmodels/rds/RDSTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

namespace pelko {
namespace {

using test::act;
using test::DBSpec;
using test::ids;
using test::RoutedFakeAws;
using test::waitUntil;

// The limit handed to each waitUntil in this file.
constexpr int kWait = 20000;

// The rows differ in what they lack: orders-db has an endpoint with a port, reports an endpoint
// without one, archive neither. The statuses stopped and stopping share a stem, so one search can
// find both.
const std::vector<DBSpec> kDatabases = {
    {"orders-db", "available", "postgres", {{"env", "dev"}}, "orders.rds.amazonaws.com", 5432},
    {"reports", "stopped", "mysql", {}, "reports.rds.amazonaws.com"},
    {"archive", "stopping", "mariadb"},
};

// The region is fixed, so only the profile can change the account between loads. A failed
// ASSERT_TRUE leaves this helper alone, not the test that called it, so after a timeout the test
// goes on with its own checks.
void loadAndWait(RDSViewModel& vm, const QString& profile = "work") {
    vm.load(profile, "eu-west-1");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }, kWait)) << "load did not finish";
}

TEST(RDSViewModel, LoadsEveryInstanceAndKeepsTheSelectionThroughReloads) {
    RoutedFakeAws aws;
    test::answerInstanceActions(aws, kDatabases);
    RDSViewModel vm;
    vm.setSelectedId("reports");
    loadAndWait(vm);
    EXPECT_EQ(ids(vm.databases()), (std::vector<std::string>{"orders-db", "reports", "archive"}));
    ASSERT_NE(vm.selectedDatabase(), nullptr);
    EXPECT_EQ(vm.selectedDatabase()->engine, "mysql");

    // The second answer holds orders-db alone. The id reports stays, so selectedDatabase must
    // return null once no row matches it.
    aws.answer("DescribeDBInstances", 200, test::dbInstancesXml({kDatabases[0]}));
    loadAndWait(vm);
    EXPECT_EQ(vm.selectedId(), "reports") << "a load never changes the selection";
    EXPECT_EQ(vm.selectedDatabase(), nullptr);
}

TEST(RDSViewModel, AFailedLoadEmptiesTheListAndShowsAccessDenialOrTheMessage) {
    RoutedFakeAws aws;
    test::answerInstanceActions(aws, kDatabases);
    RDSViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("orders-db");

    // A denial sets the flag and leaves the message empty; the 400 below does the reverse and
    // resets the flag. Either way the old rows go, so a stale list is not left beside an error.
    aws.answer("DescribeDBInstances", 403, test::errorXml("AccessDenied", "not allowed"));
    loadAndWait(vm);
    EXPECT_TRUE(vm.databases().empty());
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_FALSE(vm.errorMessage().has_value());

    aws.answer("DescribeDBInstances", 400, test::errorXml("InvalidParameterValue", "bad marker"));
    loadAndWait(vm);
    EXPECT_TRUE(vm.databases().empty());
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("bad marker"));
    EXPECT_EQ(vm.selectedId(), "orders-db");
}

TEST(RDSViewModel, SearchesIdentifierEngineStatusAndEndpoint) {
    RoutedFakeAws aws;
    test::answerInstanceActions(aws, kDatabases);
    RDSViewModel vm;
    loadAndWait(vm);
    // The text stop finds stopped and stopping, and 5432 finds orders-db by its port. db.t3 begins
    // the class each row gets by default and dev is the value of a tag; both find nothing, so
    // neither field is searched here.
    const std::vector<std::pair<QString, std::vector<std::string>>> cases = {
        {"", {"orders-db", "reports", "archive"}},
        {"MYSQL", {"reports"}},
        {"stop", {"reports", "archive"}},
        {"5432", {"orders-db"}},
        // "-": a missing endpoint or port, or a hyphen anywhere searched.
        {"-", {"orders-db", "reports", "archive"}},
        {"db.t3", {}},
        {"dev", {}},
    };
    for (const auto& [search, expected] : cases) {
        vm.setSearchText(search);
        EXPECT_EQ(ids(vm.filteredDatabases()), expected) << search.toStdString();
    }
    vm.setSelectedId("archive");
    vm.setSearchText("orders");
    ASSERT_NE(vm.selectedDatabase(), nullptr) << "a row the search hides stays selected";
}

TEST(RDSViewModel, ActionsBeforeAnyLoadFailWithoutSendingAnything) {
    RoutedFakeAws aws;
    test::answerInstanceActions(aws, kDatabases);
    RDSViewModel vm;
    // These take different arguments but end in the same callback, so wrapping them as functions
    // of done lets one loop check them. createInstance gets an empty request: the missing service
    // has to be reported whatever the request holds.
    const std::vector<std::function<void(ListViewModelBase::ActionDone<void>)>> actions = {
        [&](auto done) { vm.startInstance("orders-db", done); },
        [&](auto done) { vm.stopInstance("orders-db", done); },
        [&](auto done) { vm.rebootInstance("orders-db", done); },
        [&](auto done) { vm.createSnapshot("s", "orders-db", done); },
        [&](auto done) { vm.deleteInstance("orders-db", true, std::nullopt, done); },
        [&](auto done) { vm.addTag(QString::fromStdString(test::arnOf("orders-db")), "k", "v", done); },
        [&](auto done) { vm.removeTag(QString::fromStdString(test::arnOf("orders-db")), "k", done); },
        [&](auto done) { vm.modifyInstance("orders-db", "db.t3.micro", std::nullopt, false, false, done); },
        [&](auto done) { vm.createInstance({}, done); },
    };
    for (const auto& action : actions) {
        EXPECT_FALSE(act(action));
        EXPECT_EQ(vm.errorMessage(), QStringLiteral("RDS service is not configured. Please select a profile and region."));
        EXPECT_FALSE(vm.isPerformingAction());
    }
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

TEST(RDSViewModel, TagChangesEditTheRowWithThatArnInPlace) {
    RoutedFakeAws aws;
    test::answerInstanceActions(aws, kDatabases);
    RDSViewModel vm;
    loadAndWait(vm);
    const QString arn = QString::fromStdString(test::arnOf("orders-db"));

    ASSERT_TRUE(act([&](auto done) { vm.addTag(arn, "env", "prod", done); }));
    EXPECT_EQ(vm.databases()[0].tags, (TagMap{{"env", "prod"}}));
    const auto added = aws.requestsOf("AddTagsToResource");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].form("ResourceName"), test::arnOf("orders-db"));
    EXPECT_EQ(added[0].form("Tags.Tag.1.Key"), "env");
    EXPECT_EQ(added[0].form("Tags.Tag.1.Value"), "prod");

    // Removing a key the row lacks still succeeds and leaves the tags as they are. Further down,
    // back() picks the latest removal, the one for env.
    ASSERT_TRUE(act([&](auto done) { vm.removeTag(arn, "missing", done); }));
    EXPECT_EQ(vm.databases()[0].tags, (TagMap{{"env", "prod"}}));
    ASSERT_TRUE(act([&](auto done) { vm.removeTag(arn, "env", done); }));
    EXPECT_TRUE(vm.databases()[0].tags.empty());
    EXPECT_EQ(aws.requestsOf("RemoveTagsFromResource").back().form("TagKeys.member.1"), "env");

    // An ARN the list no longer holds: the request goes, no row changes.
    int changes = 0;
    // Connected only now, so the earlier tag changes are not counted; the count covers just the
    // request for the unknown ARN.
    QObject::connect(&vm, &ListViewModelBase::itemsChanged, [&] { ++changes; });
    ASSERT_TRUE(act([&](auto done) { vm.addTag("arn:gone", "k", "v", done); }));
    EXPECT_EQ(changes, 0);
}

TEST(RDSViewModel, DeletingRemovesTheRowAndItsSelectionOnlyOnSuccess) {
    RoutedFakeAws aws;
    test::answerInstanceActions(aws, kDatabases);
    RDSViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("orders-db");

    // The refusal comes first: the row and the selection must still be there afterwards, which
    // shows that a row is removed on a successful answer and not when the request leaves.
    aws.answer("DeleteDBInstance", 400, test::errorXml("InvalidDBInstanceState", "not now"));
    EXPECT_FALSE(act([&](auto done) { vm.deleteInstance("orders-db", false, QStringLiteral("final-1"), done); }));
    EXPECT_EQ(vm.databases().size(), 3u);
    EXPECT_EQ(vm.selectedId(), "orders-db");
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("not now"));

    aws.answer("DeleteDBInstance", 200, test::emptyAnswer("DeleteDBInstance"));
    // With true as the second argument the final snapshot is skipped, so the name "ignored" is not
    // sent; the refused call passed false and did send final-1. Automated backups are deleted in
    // both cases.
    ASSERT_TRUE(act([&](auto done) { vm.deleteInstance("reports", true, QStringLiteral("ignored"), done); }));
    EXPECT_EQ(ids(vm.databases()), (std::vector<std::string>{"orders-db", "archive"}));
    EXPECT_EQ(vm.selectedId(), "orders-db") << "another row's deletion leaves the selection";
    const auto sent = aws.requestsOf("DeleteDBInstance");
    EXPECT_EQ(sent[0].form("FinalDBSnapshotIdentifier"), "final-1");
    EXPECT_FALSE(sent[1].formParam("FinalDBSnapshotIdentifier").has_value());
    for (const auto& request : sent) EXPECT_EQ(request.form("DeleteAutomatedBackups"), "true");

    // Here the deleted row is the selected one, and the selection goes with it.
    ASSERT_TRUE(act([&](auto done) { vm.deleteInstance("orders-db", true, std::nullopt, done); }));
    EXPECT_TRUE(vm.selectedId().isEmpty());
}

TEST(RDSViewModel, StartStopAndRebootChangeNoRow) {
    RoutedFakeAws aws;
    test::answerInstanceActions(aws, kDatabases);
    RDSViewModel vm;
    loadAndWait(vm);
    ASSERT_TRUE(act([&](auto done) { vm.stopInstance("orders-db", done); }));
    ASSERT_TRUE(act([&](auto done) { vm.startInstance("reports", done); }));
    ASSERT_TRUE(act([&](auto done) { vm.rebootInstance("orders-db", done); }));
    // orders-db was stopped and rebooted, yet still reads available: the status waits for the next
    // load. The single DescribeDBInstances request is that of loadAndWait.
    EXPECT_TRUE(vm.databases()[0].status.is(RDSInstance::StatusCase::available));
    EXPECT_EQ(aws.requestsOf("StopDBInstance")[0].body, "Action=StopDBInstance&Version=2014-10-31&DBInstanceIdentifier=orders-db");
    EXPECT_EQ(aws.requestsOf("DescribeDBInstances").size(), 1u) << "no action reloads";
}

TEST(RDSViewModel, AFailingSecondMetricKeepsTheNewFirstAndTheOldOthers) {
    RoutedFakeAws aws;
    test::answerInstanceActions(aws, kDatabases);
    // The test moves this from 0 to 1 between the two loads while the handler reads it; the atomic
    // allows for a handler that runs on another thread.
    std::atomic<int> round{0};
    aws.route("GetMetricStatistics", [&](const test::RecordedRequest& request) {
        const std::string metric = request.form("MetricName");
        if (round == 1 && metric == "DatabaseConnections")
            return aws::HttpResponse{400, {}, test::errorXml("InvalidParameterValue", "no connections")};
        const double value = round == 0 ? 1.0 : 2.0;
        // Both points come newest first, so the oldest-first check further down fails unless they
        // are sorted.
        return aws::HttpResponse{200, {}, test::datapointsXml({{"2026-03-01T12:05:00Z", value}, {"2026-03-01T12:00:00Z", value}})};
    });
    RDSViewModel vm;
    loadAndWait(vm);
    MetricsPanel& metrics = vm.metrics();

    ASSERT_TRUE(act([&](auto done) { vm.loadMetrics("orders-db", 3600, 300, done); }));
    const auto sent = aws.requestsOf("GetMetricStatistics");
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& request : sent) {
        EXPECT_EQ(request.form("Namespace"), "AWS/RDS");
        EXPECT_EQ(request.form("Dimensions.member.1.Name"), "DBInstanceIdentifier");
        EXPECT_EQ(request.form("Dimensions.member.1.Value"), "orders-db");
        EXPECT_EQ(request.form("Period"), "300");
        EXPECT_EQ(request.form("Statistics.member.1"), "Average");
    }
    EXPECT_LT(metrics.points(0)[0].timestamp, metrics.points(0)[1].timestamp) << "oldest first";

    round = 1;
    // In round 1 the fake has 2.0 ready for the other metrics. The first is already stored as 2.0
    // when DatabaseConnections fails; from there on nothing is replaced, so series 1 and 2 keep
    // the 1.0 of the first round. The loading flag has to drop on this path too.
    EXPECT_FALSE(act([&](auto done) { vm.loadMetrics("orders-db", 3600, 300, done); }));
    EXPECT_EQ(metrics.points(0)[0].average, 2.0);
    EXPECT_EQ(metrics.points(1)[0].average, 1.0);
    EXPECT_EQ(metrics.points(2)[0].average, 1.0);
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("no connections"));
    EXPECT_FALSE(metrics.isLoading());
}

TEST(RDSViewModel, LogFilesAndALogFileFollowingItsMarkers) {
    RoutedFakeAws aws;
    test::answerInstanceActions(aws, kDatabases);
    // Sent neither sorted nor fully dated. The list is expected newest first: new.log with 5000,
    // old.log with 3000, then undated.log, whose 0 makes logFilesXml leave the time out.
    aws.answer("DescribeDBLogFiles", 200, test::logFilesXml({{"old.log", 3000}, {"undated.log", 0}, {"new.log", 5000}}));
    // Each marker leads to the next portion. The last one still returns m3, but with nothing
    // pending, so the read must stop there and not ask again.
    aws.route("DownloadDBLogFilePortion", [](const test::RecordedRequest& request) {
        const std::string marker = request.form("Marker");
        if (marker.empty()) return aws::HttpResponse{200, {}, test::logPortionXml("a\n", true, "m1")};
        if (marker == "m1") return aws::HttpResponse{200, {}, test::logPortionXml("b\n", true, "m2")};
        return aws::HttpResponse{200, {}, test::logPortionXml("c", false, "m3")};
    });
    RDSViewModel vm;
    loadAndWait(vm);

    vm.loadLogFiles("orders-db");
    ASSERT_TRUE(waitUntil([&] { return !vm.logFiles().isLoading(); }, kWait));
    ASSERT_EQ(vm.logFiles().value().size(), 3u);
    EXPECT_EQ(vm.logFiles().value()[0].logFileName, "new.log");
    EXPECT_EQ(vm.logFiles().value()[2].logFileName, "undated.log");

    ASSERT_TRUE(act([&](auto done) { vm.loadLogContent("orders-db", "new.log", done); }));
    EXPECT_EQ(vm.selectedLogFileName(), QStringLiteral("new.log"));
    ASSERT_TRUE(vm.logContent().value().has_value());
    // The portions are joined as they come, with nothing put between them; the line breaks are
    // those the first two portions end with.
    EXPECT_EQ(vm.logContent().value()->text, QStringLiteral("a\nb\nc"));
    EXPECT_FALSE(vm.logContent().value()->truncated);
    const auto portions = aws.requestsOf("DownloadDBLogFilePortion");
    ASSERT_EQ(portions.size(), 3u);
    EXPECT_EQ(portions[1].form("Marker"), "m1");
    EXPECT_EQ(portions[2].form("Marker"), "m2");
    for (const auto& portion : portions) EXPECT_EQ(portion.form("NumberOfLines"), "500");

    // A failure in the third portion drops the text; the name stays.
    aws.route("DownloadDBLogFilePortion", [](const test::RecordedRequest& request) {
        const std::string marker = request.form("Marker");
        // The requests without a marker and with m1 succeed, so two portions are in hand when m2
        // fails. They are thrown away, and the earlier text of new.log is gone as well, while the
        // selected name is already old.log.
        if (marker == "m2") return aws::HttpResponse{400, {}, test::errorXml("DBLogFileNotFoundFault", "rotated")};
        return aws::HttpResponse{200, {}, test::logPortionXml("x\n", true, marker.empty() ? "m1" : "m2")};
    });
    EXPECT_FALSE(act([&](auto done) { vm.loadLogContent("orders-db", "old.log", done); }));
    EXPECT_FALSE(vm.logContent().value().has_value());
    EXPECT_EQ(vm.selectedLogFileName(), QStringLiteral("old.log"));
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("rotated"));
}

TEST(RDSViewModel, ALogThatKeepsGrowingStopsAtFiftyMegabytes) {
    RoutedFakeAws aws;
    test::answerInstanceActions(aws, kDatabases);
    // Every portion is 1 MiB and AWS always has more.
    const std::string megabyte(1u << 20, 'x');
    const std::string portion = test::logPortionXml(megabyte, true, "next");
    // Counts the portions asked for and makes each marker new (m1, m2 and so on), so the read
    // cannot end merely because a marker repeats.
    std::atomic<int> counter{0};
    aws.route("DownloadDBLogFilePortion", [&](const test::RecordedRequest&) {
        ++counter;
        return aws::HttpResponse{200, {}, test::logPortionXml(megabyte, true, "m" + std::to_string(counter))};
    });
    RDSViewModel vm;
    loadAndWait(vm);
    ASSERT_TRUE(act([&](auto done) { vm.loadLogContent("orders-db", "growing.log", done); }));
    ASSERT_TRUE(vm.logContent().value().has_value());
    EXPECT_TRUE(vm.logContent().value()->truncated);
    // Each x is one byte and one character, so the text's size can be compared with the byte limit
    // directly. Fifty portions of 1,048,576 bytes make 52,428,800; the count of 50 shows that the
    // fiftieth was still needed and that no further one was requested.
    EXPECT_EQ(vm.logContent().value()->text.size(), qsizetype(RDSViewModel::kLogByteLimit));
    EXPECT_EQ(counter.load(), 50);
}

TEST(RDSViewModel, CreateOptionsAndEngineVersionsReportNothingWhenTheyFail) {
    RoutedFakeAws aws;
    test::answerInstanceActions(aws, kDatabases);
    // Three lookups with three outcomes: subnet groups denied, security groups answered, engine
    // versions failing with a 500. Each must settle by itself; a failure shows only as an empty
    // list, with no message raised.
    aws.answer("DescribeDBSubnetGroups", 403, test::errorXml("AccessDenied", "no"));
    aws.answer("DescribeSecurityGroups", 200,
               "<DescribeSecurityGroupsResponse><securityGroupInfo><item><groupId>sg-1</groupId><groupName>web</groupName>"
               "<vpcId>vpc-1</vpcId></item><item><groupId>sg-2</groupId><groupName>db</groupName><vpcId>vpc-2</vpcId></item>"
               "</securityGroupInfo></DescribeSecurityGroupsResponse>");
    aws.answer("DescribeDBEngineVersions", 500, test::errorXml("InternalFailure", "engine versions unavailable"));
    RDSViewModel vm;
    loadAndWait(vm);
    vm.loadCreateOptions();
    vm.loadEngineVersions("mysql");
    ASSERT_TRUE(waitUntil([&] {
        return !vm.subnetGroups().isLoading() && !vm.securityGroups().isLoading() && !vm.engineVersions().isLoading();
    }, kWait));
    EXPECT_TRUE(vm.subnetGroups().value().empty());
    EXPECT_EQ(vm.securityGroups().value().size(), 2u) << "every VPC's groups, despite the failed subnet groups";
    EXPECT_TRUE(vm.engineVersions().value().empty());
    EXPECT_FALSE(vm.errorMessage().has_value());
    // The exact body shows that no VPC filter is sent; the fake would return both groups either
    // way, so the count above cannot prove it.
    EXPECT_EQ(aws.requestsOf("DescribeSecurityGroups")[0].body, "Action=DescribeSecurityGroups&Version=2016-11-15&MaxResults=1000");
}

TEST(RDSViewModel, AContextChangeDropsWhatBelongedToTheOldAccount) {
    RoutedFakeAws aws;
    test::answerInstanceActions(aws, kDatabases);
    test::Gate gate;
    aws.answer("DescribeDBLogFiles", 200, test::logFilesXml({{"a.log", 1000}}));
    RDSViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("orders-db");
    vm.loadLogFiles("orders-db");
    ASSERT_TRUE(waitUntil([&] { return !vm.logFiles().value().empty(); }, kWait));

    // A log file list on its way when the account changes never lands.
    aws.answerAfter("DescribeDBLogFiles", gate, 200, test::logFilesXml({{"old-account.log", 1000}}));
    vm.loadLogFiles("orders-db");
    // The old read is still held here. The three checks that follow run without waiting, so load
    // must drop the rows, the selection and the log files itself before the new answer arrives.
    vm.load("other", "eu-west-1");
    EXPECT_TRUE(vm.databases().empty());
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_TRUE(vm.logFiles().value().empty());
    // The old answer gets out only after the switch, and drainAsync then gives it the chance to be
    // handled, so the last check tells a dropped answer from one that is merely late.
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }, kWait));
    test::drainAsync();
    EXPECT_TRUE(vm.logFiles().value().empty());

    // The actions now go to the new account.
    ASSERT_TRUE(act([&](auto done) { vm.stopInstance("orders-db", done); }));
    // The Authorization header names the access key the request was signed with, so finding
    // AKIDOTHER shows that the action used the credentials of the profile other.
    EXPECT_NE(aws.requestsOf("StopDBInstance")[0].header("Authorization").find("AKIDOTHER"), std::string::npos);
}

}  // namespace
}  // namespace pelko

// RDSSnapshotViewModel against a fake AWS: the load and its failures, the search, deletion and tag
// changes with their local effect, the restore request, and the action rule before any load.

#include "Pelko/viewmodels/rds/RDSSnapshotViewModel.h"

#include "viewmodels/ec2/ResourceViewModelTestSupport.h"
#include "viewmodels/rds/RDSTestSupport.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::act;
using test::ids;
using test::RoutedFakeAws;
using test::DBSnapshotSpec;

// The first three hold "prod" in the identifier, the source instance and the Name tag in turn;
// manual-2 has it only in a team tag, where the search must miss it. The fifth identifier holds a
// space, for the search that is a single space.
const std::vector<DBSnapshotSpec> kSnapshots = {
    {"prod-nightly", "orders-db"},
    {"weekly", "prod-reports", "creating", "mysql"},
    {"manual-1", "billing", "deleting", "postgres", {{"Name", "Prod copy"}}},
    {"manual-2", "billing", "copying", "mariadb", {{"team", "prod"}}},
    {"with space", "misc", "available", "postgres"},
};

// Arms the calls these tests make with success as the answer. A test that needs a refusal calls
// aws.answer again for that action, and the later answer takes over.
void answerSnapshotActions(RoutedFakeAws& aws) {
    aws.answer("DescribeDBSnapshots", 200, test::dbSnapshotsXml(kSnapshots));
    for (const char* action : {"DeleteDBSnapshot", "AddTagsToResource", "RemoveTagsFromResource",
                               "RestoreDBInstanceFromDBSnapshot"})
        aws.answer(action, 200, test::emptyAnswer(action));
}

TEST(RDSSnapshotViewModel, LoadsAndReportsAccessDenialOrTheMessage) {
    RoutedFakeAws aws;
    answerSnapshotActions(aws);
    RDSSnapshotViewModel vm;
    // Selecting before the load is allowed: the id is merely kept, and selectedSnapshot resolves
    // it once the rows are there.
    vm.setSelectedId("weekly");
    test::loadAndWait(vm);
    EXPECT_EQ(ids(vm.snapshots()), (std::vector<std::string>{"prod-nightly", "weekly", "manual-1", "manual-2", "with space"}));
    ASSERT_NE(vm.selectedSnapshot(), nullptr);
    EXPECT_EQ(vm.selectedSnapshot()->status.label(), "Creating");

    aws.answer("DescribeDBSnapshots", 403, test::errorXml("AccessDenied", "no"));
    test::loadAndWait(vm);
    EXPECT_TRUE(vm.snapshots().empty());
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_FALSE(vm.errorMessage().has_value());

    // This load follows a denied one, so it also shows that the access-denied flag is reset and
    // does not linger beside the new message.
    aws.answer("DescribeDBSnapshots", 400, test::errorXml("InvalidParameterValue", "bad request"));
    test::loadAndWait(vm);
    EXPECT_TRUE(vm.snapshots().empty());
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("bad request"));
    EXPECT_EQ(vm.selectedId(), "weekly") << "a load never changes the selection";
}

TEST(RDSSnapshotViewModel, ReadsEveryPageInTheServicesOrder) {
    RoutedFakeAws aws;
    // Five snapshots are split two, one and two over pages linked by m1 and m2. The last answer
    // has no marker, so exactly three requests go out and the third sends m2.
    aws.route("DescribeDBSnapshots", [](const test::RecordedRequest& request) {
        const std::string marker = request.form("Marker");
        if (marker.empty()) return aws::HttpResponse{200, {}, test::dbSnapshotsXml({kSnapshots[0], kSnapshots[1]}, "m1")};
        if (marker == "m1") return aws::HttpResponse{200, {}, test::dbSnapshotsXml({kSnapshots[2]}, "m2")};
        return aws::HttpResponse{200, {}, test::dbSnapshotsXml({kSnapshots[3], kSnapshots[4]})};
    });
    RDSSnapshotViewModel vm;
    test::loadAndWait(vm);
    EXPECT_EQ(ids(vm.snapshots()), (std::vector<std::string>{"prod-nightly", "weekly", "manual-1", "manual-2", "with space"}));
    EXPECT_EQ(aws.requestsOf("DescribeDBSnapshots").size(), 3u);
    EXPECT_EQ(aws.requestsOf("DescribeDBSnapshots")[2].form("Marker"), "m2");
}

TEST(RDSSnapshotViewModel, SearchesIdentifiersNameTagEngineAndStatusLabel) {
    RoutedFakeAws aws;
    answerSnapshotActions(aws);
    RDSSnapshotViewModel vm;
    test::loadAndWait(vm);
    // The searched status is the label, so avail matches rows that are available. copy finds
    // manual-1 by its Name tag "Prod copy" and manual-2 by Copying; the space finds the same tag
    // and the identifier "with space". The text snapshot: is part of each ARN that dbSnapshotsXml
    // writes, yet finds nothing, so ARNs are not searched.
    const std::vector<std::pair<QString, std::vector<std::string>>> cases = {
        {"", {"prod-nightly", "weekly", "manual-1", "manual-2", "with space"}},
        // Identifier, source instance and the Name tag; not another tag's value.
        {"PROD", {"prod-nightly", "weekly", "manual-1"}},
        {"avail", {"prod-nightly", "with space"}},
        {"Deleting", {"manual-1"}},
        {"copy", {"manual-1", "manual-2"}},
        {"MARIADB", {"manual-2"}},
        {" ", {"manual-1", "with space"}},
        {"snapshot:", {}},
    };
    for (const auto& [search, expected] : cases) {
        vm.setSearchText(search);
        EXPECT_EQ(ids(vm.filteredSnapshots()), expected) << "search \"" << search.toStdString() << "\"";
    }
    vm.setSelectedId("weekly");
    vm.setSearchText("billing");
    EXPECT_NE(vm.selectedSnapshot(), nullptr) << "a snapshot the search hides stays selected";
}

TEST(RDSSnapshotViewModel, DeletionLeavesTheRowAndTagChangesEditItInPlace) {
    RoutedFakeAws aws;
    answerSnapshotActions(aws);
    RDSSnapshotViewModel vm;
    test::loadAndWait(vm);
    vm.setSelectedId("weekly");

    // The row and the selection remain after a successful delete, unlike in RDSViewModel, which
    // removes the row of a deleted instance.
    ASSERT_TRUE(act([&](auto done) { vm.deleteSnapshot("weekly", done); }));
    EXPECT_EQ(aws.requestsOf("DeleteDBSnapshot")[0].body,
              "Action=DeleteDBSnapshot&Version=2014-10-31&DBSnapshotIdentifier=weekly");
    EXPECT_EQ(vm.snapshots().size(), 5u) << "a deleted snapshot stays listed until the next load";
    EXPECT_EQ(vm.selectedId(), "weekly");

    aws.answer("DeleteDBSnapshot", 400, test::errorXml("InvalidDBSnapshotState", "not now"));
    EXPECT_FALSE(act([&](auto done) { vm.deleteSnapshot("weekly", done); }));
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("not now"));
    EXPECT_FALSE(vm.isAccessDenied());

    // Tag changes find their row by ARN, so the ARN must come from the same snapshotArnOf that
    // filled the answer. Row 2 is manual-1: its Name goes from "Prod copy" to "renamed" in place,
    // with no second entry.
    const QString arn = QString::fromStdString(test::snapshotArnOf("manual-1"));
    ASSERT_TRUE(act([&](auto done) { vm.addTag(arn, "Name", "renamed", done); }));
    EXPECT_EQ(vm.snapshots()[2].tags, (TagMap{{"Name", "renamed"}}));
    EXPECT_EQ(aws.requestsOf("AddTagsToResource")[0].form("Tags.Tag.1.Key"), "Name");
    // Removing a key the row does not have still counts as success and leaves the other tag alone.
    ASSERT_TRUE(act([&](auto done) { vm.removeTag(arn, "absent", done); }));
    EXPECT_EQ(vm.snapshots()[2].tags.size(), 1u);
    ASSERT_TRUE(act([&](auto done) { vm.removeTag(arn, "Name", done); }));
    EXPECT_TRUE(vm.snapshots()[2].tags.empty());

    // A refused tag change keeps the local copy.
    aws.answer("AddTagsToResource", 400, test::errorXml("InvalidParameterValue", "bad key"));
    EXPECT_FALSE(act([&](auto done) { vm.addTag(arn, "aws:x", "v", done); }));
    EXPECT_TRUE(vm.snapshots()[2].tags.empty());
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("bad key"));
}

TEST(RDSSnapshotViewModel, RestoreSendsBothFlagsAndTheClassAsGiven) {
    RoutedFakeAws aws;
    answerSnapshotActions(aws);
    RDSSnapshotViewModel vm;
    test::loadAndWait(vm);
    ASSERT_TRUE(act([&](auto done) { vm.restoreInstance("weekly", "orders-restored", "db.serverless", false, false, done); }));
    // Comparing the decoded list as a whole fixes the order of the fields and rules out extra
    // ones. Both flags are sent as false rather than left out.
    EXPECT_EQ(test::decodeForm(aws.requestsOf("RestoreDBInstanceFromDBSnapshot")[0].body),
              (std::vector<std::pair<std::string, std::string>>{{"Action", "RestoreDBInstanceFromDBSnapshot"},
                                                                {"Version", "2014-10-31"},
                                                                {"DBSnapshotIdentifier", "weekly"},
                                                                {"DBInstanceIdentifier", "orders-restored"},
                                                                {"DBInstanceClass", "db.serverless"},
                                                                {"MultiAZ", "false"},
                                                                {"PubliclyAccessible", "false"}}));
    // The one DescribeDBSnapshots request is that of the load at the start.
    EXPECT_EQ(aws.requestsOf("DescribeDBSnapshots").size(), 1u) << "a restore reloads nothing";
}

TEST(RDSSnapshotViewModel, ActionsBeforeAnyLoadFailWithoutSendingAnything) {
    RoutedFakeAws aws;
    answerSnapshotActions(aws);
    RDSSnapshotViewModel vm;
    const QString arn = QString::fromStdString(test::snapshotArnOf("weekly"));
    // The four actions end in the same callback, so one loop can hold them to one rule: report
    // failure, set the message and leave no action marked as running, or isPerformingAction would
    // stay true with nothing under way.
    const std::vector<std::function<void(ListViewModelBase::ActionDone<void>)>> actions = {
        [&](auto done) { vm.deleteSnapshot("weekly", done); },
        [&](auto done) { vm.addTag(arn, "k", "v", done); },
        [&](auto done) { vm.removeTag(arn, "k", done); },
        [&](auto done) { vm.restoreInstance("weekly", "x", "db.t3.micro", false, false, done); },
    };
    for (const auto& action : actions) {
        EXPECT_FALSE(act(action));
        EXPECT_EQ(vm.errorMessage(), QStringLiteral("RDS service is not configured. Please select a profile and region."));
        EXPECT_FALSE(vm.isPerformingAction());
    }
    // Answers are armed for all four actions, so a stray request would succeed; a count of zero
    // shows that the refusal comes from the view model itself.
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

}  // namespace
}  // namespace pelko

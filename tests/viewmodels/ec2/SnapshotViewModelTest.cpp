// SnapshotViewModel against a fake EC2: the paged load of the account's own snapshots, the search
// rules, deleting and tagging with their local follow-ups.

#include "Pelko/viewmodels/ec2/SnapshotViewModel.h"

#include "viewmodels/ec2/EBSTestSupport.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::answerSnapshotActions;
using test::failAction;
using test::act;
using test::ids;
using test::loadAndWait;
using test::RoutedFakeAws;
using test::SnapshotSpec;
using test::snapshotsXml;
using test::waitUntil;

using Form = std::vector<std::pair<std::string, std::string>>;

// The rows differ in the fields the search cases tell apart: snap-0a and snap-0c share a volume,
// two states begin with the same letters, snap-0b sets a description, and the tag of snap-0c has a
// key other than Name.
const std::vector<SnapshotSpec> kSnapshots = {
    {.id = "snap-0a", .volumeId = "vol-0one", .state = "completed", .tags = {{"Name", "nightly"}}},
    {.id = "snap-0b", .volumeId = "vol-0two", .state = "recoverable", .description = "before upgrade"},
    {.id = "snap-0c", .volumeId = "vol-0one", .state = "recovering", .tags = {{"env", "prod"}}},
    {.id = "snap-0d", .volumeId = "vol-0three", .state = "archived"},
};

TEST(SnapshotViewModel, LoadsTheAccountsOwnSnapshotsThroughEveryPage) {
    RoutedFakeAws aws;
    aws.route("DescribeSnapshots", [](const test::RecordedRequest& request) {
        // A request without a token is the first page. The answer with "page-2" makes the view
        // model ask again, and the second answer has no token, which ends the load after two
        // requests.
        if (request.form("NextToken").empty())
            return aws::HttpResponse{200, {}, snapshotsXml({kSnapshots[0], kSnapshots[1]}, "page-2")};
        return aws::HttpResponse{200, {}, snapshotsXml({kSnapshots[2], kSnapshots[3]})};
    });
    SnapshotViewModel vm;
    loadAndWait(vm);
    EXPECT_EQ(ids(vm.snapshots()), (std::vector<std::string>{"snap-0a", "snap-0b", "snap-0c", "snap-0d"}));
    const auto sent = aws.requestsOf("DescribeSnapshots");
    ASSERT_EQ(sent.size(), 2u);
    // The whole body is compared, pair by pair and in order, so an extra parameter such as a page
    // size would fail here too.
    EXPECT_EQ(test::decodeForm(sent[0].body),
              (Form{{"Action", "DescribeSnapshots"}, {"Version", "2016-11-15"}, {"Owner.1", "self"}}));
    // The owner filter has to go out with every page, not just the first one.
    EXPECT_EQ(sent[1].form("Owner.1"), "self");
    EXPECT_EQ(sent[1].form("NextToken"), "page-2");

    // A failing last page empties the list and shows its text.
    aws.route("DescribeSnapshots", [](const test::RecordedRequest& request) {
        // Page one succeeds, so snap-0a has already arrived when the second request fails; the
        // list must still end up empty, with neither that row nor the four from the load before.
        if (request.form("NextToken").empty()) return aws::HttpResponse{200, {}, snapshotsXml({kSnapshots[0]}, "p2")};
        return test::ec2Error(503, "Unavailable", "Try later");
    });
    loadAndWait(vm);
    EXPECT_TRUE(vm.snapshots().empty());
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "Try later");
    EXPECT_FALSE(vm.isAccessDenied());
}

TEST(SnapshotViewModel, SearchesIdVolumeNameStateLabelAndDescription) {
    RoutedFakeAws aws;
    answerSnapshotActions(aws, kSnapshots);
    SnapshotViewModel vm;
    loadAndWait(vm);
    struct Case {
        QString search;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"", {"snap-0a", "snap-0b", "snap-0c", "snap-0d"}},
        {"SNAP-0B", {"snap-0b"}},             // the id, any case
        {"vol-0one", {"snap-0a", "snap-0c"}},  // the volume id
        {"nightly", {"snap-0a"}},              // the Name tag
        {"recover", {"snap-0b", "snap-0c"}},   // both state labels
        {"COMPLETED", {"snap-0a"}},
        {"archived", {"snap-0d"}},             // another state by its label
        {" ", {"snap-0b"}},                    // not trimmed: the two-word description
        {"upgrade", {"snap-0b"}},              // the description
        {"prod", {}},                          // not another tag
        {"100%", {}},                          // nor the progress
        {"111122223333", {}},                  // nor the owner
    };
    // One view model runs through the cases, so each new text replaces the last one, and the
    // filtered list is read right after it is set, without a wait.
    for (const Case& c : cases) {
        vm.setSearchText(c.search);
        EXPECT_EQ(ids(vm.filteredSnapshots()), c.found) << "search \"" << c.search.toStdString() << "\"";
    }
}

TEST(SnapshotViewModel, DeletingAndTaggingChangeTheRowsWithoutAnotherLoad) {
    RoutedFakeAws aws;
    answerSnapshotActions(aws, kSnapshots);
    SnapshotViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("snap-0b");

    // snap-0a goes first while snap-0b is selected: deleting another row must leave the selection
    // alone, and deleting the selected row must clear it.
    EXPECT_TRUE(act([&](auto done) { vm.deleteSnapshot("snap-0a", done); }));
    EXPECT_EQ(vm.selectedId(), "snap-0b");
    EXPECT_TRUE(act([&](auto done) { vm.deleteSnapshot("snap-0b", done); }));
    EXPECT_EQ(ids(vm.snapshots()), (std::vector<std::string>{"snap-0c", "snap-0d"}));
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_EQ(test::decodeForm(aws.requestsOf("DeleteSnapshot")[1].body),
              (Form{{"Action", "DeleteSnapshot"}, {"Version", "2016-11-15"}, {"SnapshotId", "snap-0b"}}));

    // snap-0c starts with env=prod, so this overwrites a value. The next call removes a key
    // snap-0d was not given, which still counts as success.
    EXPECT_TRUE(act([&](auto done) { vm.addTag("snap-0c", "env", "test", done); }));
    EXPECT_TRUE(act([&](auto done) { vm.removeTag("snap-0d", "missing", done); }));
    EXPECT_EQ(vm.itemWithId("snap-0c")->tags.at("env"), "test") << "an existing key gets the new value";
    // The one load is the one at the start; two deletions and two tag changes have added none.
    EXPECT_EQ(aws.requestsOf("DescribeSnapshots").size(), 1u);

    failAction(aws, "DeleteSnapshot", 400, "InvalidSnapshot.InUse", "The snapshot is in use by ami-0a");
    EXPECT_FALSE(act([&](auto done) { vm.deleteSnapshot("snap-0c", done); }));
    // Four rows less the two deleted above; the refused deletion takes nothing away.
    EXPECT_EQ(vm.snapshots().size(), 2u);
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "The snapshot is in use by ami-0a");
}

}  // namespace
}  // namespace pelko

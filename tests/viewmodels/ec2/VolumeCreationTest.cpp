// What the volume and snapshot view models do for the create-volume sheet, against a fake EC2: the
// zone lookup (one request, names ascending) and its failure, which the volume screen swallows and
// the snapshot screen shows; CreateVolume with the form's members, the volume screen's reload after
// it, and both in the context of the newest load.

#include "Pelko/viewmodels/ec2/SnapshotViewModel.h"
#include "Pelko/viewmodels/ec2/VolumeViewModel.h"

#include "viewmodels/ec2/EBSTestSupport.h"
#include "viewmodels/ec2/ResourceViewModelTestSupport.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::act;
using test::answerSnapshotActions;
using test::answerVolumeActions;
using test::failAction;
using test::loadAndWait;
using test::RoutedFakeAws;
using test::waitUntil;

using Form = std::vector<std::pair<std::string, std::string>>;

// Starts a lookup and waits for its end. Loading must already be reported when the call returns,
// even when no request can be sent. The ASSERT needs a void function and leaves only this helper,
// so a timeout doesn't stop the calling test.
template <typename ViewModel>
void lookUpZones(ViewModel& vm) {
    vm.loadAvailabilityZones();
    EXPECT_TRUE(vm.availabilityZones().isLoading());
    ASSERT_TRUE(waitUntil([&] { return !vm.availabilityZones().isLoading(); })) << "the zone lookup never ended";
}

const QStringList kZones = {"eu-west-1a", "eu-west-1b", "eu-west-1c"};

TEST(VolumeCreation, ZonesAreOneRequestInTheLoadsContextNamesAscending) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, {});
    VolumeViewModel vm;
    // The lookup takes no profile or region of its own, so the key and host checked below can only
    // come from this load.
    loadAndWait(vm, "other", "eu-west-1");
    lookUpZones(vm);
    EXPECT_EQ(vm.availabilityZones().value(), kZones);
    const auto sent = aws.requestsOf("DescribeAvailabilityZones");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(test::decodeForm(sent[0].body), (Form{{"Action", "DescribeAvailabilityZones"}, {"Version", "2016-11-15"}}));
    // A Signature Version 4 header names the access key id followed by a slash, so this text shows
    // which profile's credentials signed the request.
    EXPECT_NE(sent[0].header("Authorization").find("AKIDOTHER/"), std::string::npos) << "the profile of the load";
    EXPECT_NE(sent[0].host().find("eu-west-1"), std::string::npos);

    // Each lookup asks anew; a change of account drops the zones of the old one.
    lookUpZones(vm);
    EXPECT_EQ(aws.requestsOf("DescribeAvailabilityZones").size(), 2u);
    // The region stays the same, so the change of profile alone has to drop the zones, and at
    // once: nothing is awaited before the check.
    vm.switchContext("work", "eu-west-1");
    EXPECT_TRUE(vm.availabilityZones().value().isEmpty());
}

TEST(VolumeCreation, AFailedLookupEmptiesTheVolumeScreensZonesWithoutAMessage) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, {});
    VolumeViewModel vm;
    loadAndWait(vm);
    lookUpZones(vm);
    // The zones have to be there first, or the empty list after the failure would prove nothing.
    ASSERT_EQ(vm.availabilityZones().value(), kZones);

    failAction(aws, "DescribeAvailabilityZones", 403, "UnauthorizedOperation", "not allowed to describe zones");
    lookUpZones(vm);
    EXPECT_TRUE(vm.availabilityZones().value().isEmpty());
    EXPECT_FALSE(vm.errorMessage().has_value()) << "no banner";
    // When a load of the volumes is refused with this code the flag is set; a refused lookup
    // leaves it alone.
    EXPECT_FALSE(vm.isAccessDenied());
}

TEST(VolumeCreation, AFailedLookupKeepsTheSnapshotScreensZonesAndShowsTheBanner) {
    RoutedFakeAws aws;
    answerSnapshotActions(aws, {});
    SnapshotViewModel vm;
    loadAndWait(vm);
    lookUpZones(vm);
    ASSERT_EQ(vm.availabilityZones().value(), kZones);

    failAction(aws, "DescribeAvailabilityZones", 403, "UnauthorizedOperation", "not allowed to describe zones");
    lookUpZones(vm);
    EXPECT_EQ(vm.availabilityZones().value(), kZones) << "the zones of the lookup before";
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "not allowed to describe zones");
    EXPECT_FALSE(vm.isAccessDenied()) << "a zone lookup never switches to the access-denied state";
}

TEST(VolumeCreation, CreatingSendsTheRequestsMembersAndReloadsOnlyTheVolumeScreen) {
    RoutedFakeAws aws;
    // One fake answers both view models, so the CreateVolume requests of the two are counted
    // together, while the list requests tell the screens apart: DescribeVolumes belongs to one,
    // DescribeSnapshots to the other.
    answerVolumeActions(aws, {{.id = "vol-0old"}});
    answerSnapshotActions(aws, {{.id = "snap-0a"}});
    VolumeViewModel volumes;
    SnapshotViewModel snapshots;
    loadAndWait(volumes);
    loadAndWait(snapshots);

    const CreateVolumeRequest empty{.availabilityZone = "eu-west-1b", .volumeType = "io2", .size = 20, .iops = 4000,
                                    .throughput = std::nullopt, .encrypted = false, .snapshotId = std::nullopt};
    ASSERT_TRUE(act([&](auto done) { volumes.createVolume(empty, done); }));
    auto sent = aws.requestsOf("CreateVolume");
    ASSERT_EQ(sent.size(), 1u);
    Form members = test::decodeForm(sent[0].body);
    // The token is only checked for presence below, so it is taken out before the exact
    // comparison.
    std::erase_if(members, [](const auto& m) { return m.first == "ClientToken"; });
    // Throughput and SnapshotId are nullopt and must be missing altogether, while encrypted =
    // false is sent as a value.
    EXPECT_EQ(members, (Form{{"Action", "CreateVolume"}, {"Version", "2016-11-15"}, {"AvailabilityZone", "eu-west-1b"},
                             {"VolumeType", "io2"}, {"Encrypted", "false"}, {"Size", "20"}, {"Iops", "4000"}}));
    EXPECT_FALSE(sent[0].form("ClientToken").empty()) << "a retried request makes no second volume";
    // One request from the first load and one from the reload, which has already gone out when the
    // action reports its end.
    EXPECT_EQ(aws.requestsOf("DescribeVolumes").size(), 2u) << "the volume screen reloads";
    EXPECT_FALSE(volumes.isPerformingAction());

    const CreateVolumeRequest restored{.availabilityZone = "eu-west-1a", .volumeType = "gp3", .size = std::nullopt,
                                       .iops = 3000, .throughput = 125, .encrypted = true, .snapshotId = "snap-0a"};
    ASSERT_TRUE(act([&](auto done) { snapshots.createVolume(restored, done); }));
    sent = aws.requestsOf("CreateVolume");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].form("SnapshotId"), "snap-0a");
    // A nullopt size is left out, so EC2 takes the size of the snapshot. formParam gives an
    // optional, which tells a missing parameter from an empty one.
    EXPECT_FALSE(sent[1].formParam("Size").has_value());
    EXPECT_EQ(sent[1].form("Throughput"), "125");
    EXPECT_EQ(sent[1].form("Encrypted"), "true");
    EXPECT_EQ(aws.requestsOf("DescribeSnapshots").size(), 1u) << "the snapshot list stays as loaded";

    // A refusal reaches the caller and the banner; nothing reloads.
    failAction(aws, "CreateVolume", 400, "InvalidParameterValue", "Iops too high");
    EXPECT_FALSE(act([&](auto done) { volumes.createVolume(empty, done); }));
    EXPECT_EQ(volumes.errorMessage().value_or("<none>"), "Iops too high");
    // Still the two requests counted above.
    EXPECT_EQ(aws.requestsOf("DescribeVolumes").size(), 2u);
}

TEST(VolumeCreation, BeforeAnyLoadNothingIsSent) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, {});
    VolumeViewModel vm;
    // With no account loaded the action fails in the view model itself, yet it still calls done;
    // otherwise act would wait in vain.
    EXPECT_FALSE(act([&](auto done) { vm.createVolume(CreateVolumeForm{}.request(), done); }));
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "EC2 service is not configured. Please select a profile and region.");
    lookUpZones(vm);
    EXPECT_TRUE(vm.availabilityZones().value().isEmpty());
    // Covers the creation and the lookup: neither may reach the transport.
    EXPECT_TRUE(aws.transport().requests().empty());
}

}  // namespace
}  // namespace pelko

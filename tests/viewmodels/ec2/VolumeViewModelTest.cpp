// VolumeViewModel against a fake EC2: the paged load and its failures, the search rules, deleting,
// detaching and tagging with their local follow-ups.

#include "Pelko/viewmodels/ec2/VolumeViewModel.h"

#include "viewmodels/ec2/EBSTestSupport.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::answerVolumeActions;
using test::failAction;
using test::act;
using test::ids;
using test::loadAndWait;
using test::RoutedFakeAws;
using test::VolumeSpec;
using test::volumesXml;
using test::waitUntil;

using Form = std::vector<std::pair<std::string, std::string>>;

// The volumes carry what the search must find or pass over: a Name with a blank in it, a second
// attachment, a tag that is not the name, and an empty Name. The state "in-use" differs from its
// label "In Use", so the tests can tell which of the two is searched.
const std::vector<VolumeSpec> kVolumes = {
    {.id = "vol-0aaa", .state = "available", .type = "gp3", .tags = {{"Name", "data disk"}}},
    {.id = "vol-0bbb",
     .state = "in-use",
     .type = "io2",
     .attachments = {{"i-0first"}, {"i-0second", "/dev/sdg"}}},
    {.id = "vol-0ccc", .state = "deleted", .type = "standard", .tags = {{"env", "prod"}}},
    {.id = "vol-0ddd", .state = "creating", .type = "st1", .tags = {{"Name", ""}}},
};

// Three pages: the first two chained by their tokens, the third as `last` says.
void answerPages(RoutedFakeAws& aws, aws::HttpResponse last) {
    // The answer is captured by value because the handler runs after this function has returned.
    aws.route("DescribeVolumes", [last](const test::RecordedRequest& request) {
        const std::string token = request.form("NextToken");
        if (token.empty()) return aws::HttpResponse{200, {}, volumesXml({kVolumes[0], kVolumes[1]}, "page-2")};
        if (token == "page-2") return aws::HttpResponse{200, {}, volumesXml({kVolumes[2]}, "page-3")};
        // Reached with "page-3", so the caller decides whether the load ends well or fails after
        // three volumes have arrived.
        return last;
    });
}

TEST(VolumeViewModel, LoadsEveryPageInTheServicesOrder) {
    RoutedFakeAws aws;
    answerPages(aws, {200, {}, volumesXml({kVolumes[3]})});
    VolumeViewModel vm;
    // vol-0ccc comes with the second page, and at this point the list is still empty: the id is
    // kept and looked up once the rows are there.
    vm.setSelectedId("vol-0ccc");
    loadAndWait(vm);
    EXPECT_EQ(ids(vm.volumes()), (std::vector<std::string>{"vol-0aaa", "vol-0bbb", "vol-0ccc", "vol-0ddd"}));
    const auto sent = aws.requestsOf("DescribeVolumes");
    ASSERT_EQ(sent.size(), 3u);
    // The first request has neither filter nor token; the exact comparison would catch both.
    EXPECT_EQ(test::decodeForm(sent[0].body), (Form{{"Action", "DescribeVolumes"}, {"Version", "2016-11-15"}}));
    // The third request must carry the token of the second answer, not repeat the first one.
    EXPECT_EQ(sent[2].form("NextToken"), "page-3");
    ASSERT_NE(vm.selectedVolume(), nullptr) << "a selection made before the load finds its volume";
    EXPECT_FALSE(vm.errorMessage().has_value());
}

TEST(VolumeViewModel, AFailedPageOrDenialEmptiesTheListAndKeepsTheSelectedId) {
    // message is the banner expected; nullopt means none, because a denial shows as its own state
    // instead.
    struct Case {
        int status;
        const char* code;
        bool denied;
        std::optional<QString> message;
    };
    // Both errors carry the same text, so the first case proves that a denial keeps its text off
    // the banner.
    const Case cases[] = {
        {403, "UnauthorizedOperation", true, std::nullopt},
        {503, "Unavailable", false, QString("Please try again")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A new fake and view model for each case, so the second doesn't start with the state the
        // first one left.
        RoutedFakeAws aws;
        answerVolumeActions(aws, kVolumes);
        VolumeViewModel vm;
        loadAndWait(vm);
        vm.setSelectedId("vol-0aaa");

        // The first pages answer; the last one fails, and nothing of the earlier pages shows.
        answerPages(aws, test::ec2Error(c.status, c.code, "Please try again"));
        // A full load came before, so there are four old rows as well as the three new ones that
        // must not show.
        loadAndWait(vm);
        EXPECT_EQ(vm.isAccessDenied(), c.denied);
        EXPECT_EQ(vm.errorMessage(), c.message);
        EXPECT_TRUE(vm.volumes().empty());
        EXPECT_EQ(vm.selectedVolume(), nullptr);
        // The id outlives its row; selectedVolume is null until a load brings the volume back, so
        // callers have to check it.
        EXPECT_EQ(vm.selectedId(), "vol-0aaa");

        // One page without a token takes the place of the paged route, so this load succeeds and
        // has to reset both the denial and the banner.
        aws.answer("DescribeVolumes", 200, volumesXml(kVolumes));
        loadAndWait(vm);
        EXPECT_FALSE(vm.isAccessDenied());
        EXPECT_FALSE(vm.errorMessage().has_value());
        EXPECT_NE(vm.selectedVolume(), nullptr) << "the volume that comes back is selected again";
    }
}

TEST(VolumeViewModel, SearchesIdNameTypeStateLabelAndTheFirstAttachmentsInstance) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, kVolumes);
    VolumeViewModel vm;
    loadAndWait(vm);
    struct Case {
        QString search;
        std::vector<std::string> found;
    };
    // The expected ids stand in list order, since filtering drops rows but doesn't reorder them.
    const Case cases[] = {
        {"", {"vol-0aaa", "vol-0bbb", "vol-0ccc", "vol-0ddd"}},
        {"VOL-0B", {"vol-0bbb"}},     // the id, any case
        {"data disk", {"vol-0aaa"}},  // the Name tag
        {" ", {"vol-0aaa", "vol-0bbb"}},  // not trimmed: a blank finds "data disk" and "In Use"
        {"io2", {"vol-0bbb"}},        // the type
        {"in use", {"vol-0bbb"}},     // the state label, not the AWS text
        {"in-use", {}},
        {"deleted", {"vol-0ccc"}},    // another state by its capitalised label
        {"i-0first", {"vol-0bbb"}},   // the first attachment's instance...
        {"i-0second", {}},            // ...not a later one
        {"/dev/sdf", {}},             // nor the device
        {"prod", {}},                 // nor another tag
        {"eu-west", {}},              // nor the zone
    };
    for (const Case& c : cases) {
        vm.setSearchText(c.search);
        EXPECT_EQ(ids(vm.filteredVolumes()), c.found) << "search \"" << c.search.toStdString() << "\"";
    }
}

TEST(VolumeViewModel, DeletingRemovesTheRowAndItsSelectionWithoutAnotherLoad) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, kVolumes);
    VolumeViewModel vm;
    loadAndWait(vm);
    // The selection sits on a volume that survives the first deletion and goes with the second.
    vm.setSelectedId("vol-0aaa");

    EXPECT_TRUE(act([&](auto done) { vm.deleteVolume("vol-0ccc", done); }));
    EXPECT_EQ(ids(vm.volumes()), (std::vector<std::string>{"vol-0aaa", "vol-0bbb", "vol-0ddd"}));
    EXPECT_EQ(vm.selectedId(), "vol-0aaa") << "another volume's deletion keeps the selection";

    EXPECT_TRUE(act([&](auto done) { vm.deleteVolume("vol-0aaa", done); }));
    EXPECT_EQ(ids(vm.volumes()), (std::vector<std::string>{"vol-0bbb", "vol-0ddd"}));
    EXPECT_TRUE(vm.selectedId().isEmpty());
    const auto sent = aws.requestsOf("DeleteVolume");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(test::decodeForm(sent[1].body),
              (Form{{"Action", "DeleteVolume"}, {"Version", "2016-11-15"}, {"VolumeId", "vol-0aaa"}}));
    EXPECT_EQ(aws.requestsOf("DescribeVolumes").size(), 1u) << "the list is not loaded again";

    failAction(aws, "DeleteVolume", 400, "VolumeInUse", "vol-0bbb is attached");
    // The volume to be refused is selected, so a follow-up that ran despite the failure would show
    // in the selection as well as in the list.
    vm.setSelectedId("vol-0bbb");
    EXPECT_FALSE(act([&](auto done) { vm.deleteVolume("vol-0bbb", done); }));
    EXPECT_EQ(vm.volumes().size(), 2u);
    EXPECT_EQ(vm.selectedId(), "vol-0bbb");
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "vol-0bbb is attached");
}

TEST(VolumeViewModel, DetachingSendsTheVolumeIdAloneAndLeavesTheListAsLoaded) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, kVolumes);
    // What AWS answers: the attachment in its detaching state.
    aws.answer("DetachVolume", 200,
               "<DetachVolumeResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><requestId>r</requestId>"
               "<volumeId>vol-0bbb</volumeId><instanceId>i-0first</instanceId><device>/dev/sdf</device>"
               "<status>detaching</status></DetachVolumeResponse>");
    VolumeViewModel vm;
    loadAndWait(vm);
    EXPECT_TRUE(act([&](auto done) { vm.detachVolume("vol-0bbb", done); }));
    const auto sent = aws.requestsOf("DetachVolume");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(test::decodeForm(sent[0].body),
              (Form{{"Action", "DetachVolume"}, {"Version", "2016-11-15"}, {"VolumeId", "vol-0bbb"}}))
        << "no instance, no device, not forced";
    const EBSVolume* volume = vm.itemWithId("vol-0bbb");
    // Guards the two reads below, as the lookup gives a pointer that may be null.
    ASSERT_NE(volume, nullptr);
    // The answer says detaching and names i-0first, yet neither the state nor the attachments are
    // touched; the row shows the old picture until the next load.
    EXPECT_TRUE(volume->state.is(EBSVolume::StateCase::inUse));
    EXPECT_EQ(volume->attachments.size(), 2u);
    EXPECT_EQ(aws.requestsOf("DescribeVolumes").size(), 1u);
}

TEST(VolumeViewModel, TagsChangeInTheVolumeItselfWithoutAnotherLoad) {
    RoutedFakeAws aws;
    answerVolumeActions(aws, kVolumes);
    VolumeViewModel vm;
    loadAndWait(vm);

    EXPECT_TRUE(act([&](auto done) { vm.addTag("vol-0aaa", "Name", "renamed", done); }));
    EXPECT_TRUE(act([&](auto done) { vm.removeTag("vol-0ccc", "env", done); }));
    // A volume that is no longer listed: the call still goes out, nothing changes locally.
    EXPECT_TRUE(act([&](auto done) { vm.addTag("vol-0gone", "team", "core", done); }));
    // name() has to follow the Name tag, so renaming through the tag replaces "data disk".
    EXPECT_EQ(vm.itemWithId("vol-0aaa")->name(), "renamed");
    EXPECT_TRUE(vm.itemWithId("vol-0ccc")->tags.empty());
    // Tagging vol-0gone must not add a row for it.
    EXPECT_EQ(vm.volumes().size(), 4u);

    const auto created = aws.requestsOf("CreateTags");
    // One for vol-0aaa and one for the unlisted vol-0gone.
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(test::decodeForm(created[0].body),
              (Form{{"Action", "CreateTags"}, {"Version", "2016-11-15"}, {"ResourceId.1", "vol-0aaa"},
                    {"Tag.1.Key", "Name"}, {"Tag.1.Value", "renamed"}}));
    const auto deleted = aws.requestsOf("DeleteTags");
    ASSERT_EQ(deleted.size(), 1u);
    // Only the key is sent. EC2 then deletes the tag whatever its value is.
    EXPECT_EQ(test::decodeForm(deleted[0].body),
              (Form{{"Action", "DeleteTags"}, {"Version", "2016-11-15"}, {"ResourceId.1", "vol-0ccc"},
                    {"Tag.1.Key", "env"}}));

    failAction(aws, "CreateTags", 400, "TagLimitExceeded", "Too many tags");
    EXPECT_FALSE(act([&](auto done) { vm.addTag("vol-0aaa", "team", "core", done); }));
    // The local change waits for the service's success, so a refused tag never appears in the
    // volume.
    EXPECT_EQ(vm.itemWithId("vol-0aaa")->tags.count("team"), 0u);
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "Too many tags");
}

}  // namespace
}  // namespace pelko

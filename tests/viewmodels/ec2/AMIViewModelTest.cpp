// AMIViewModel against a fake EC2: the load and its failures, the search rules, deregistering and
// tagging with their local follow-ups, the action rule before any load, and loads that overlap.

#include "Pelko/viewmodels/ec2/AMIViewModel.h"

#include "viewmodels/ec2/AMITestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace pelko {
namespace {

using test::answerImageActions;
using test::failAction;
using test::Gate;
using test::ImageSpec;
using test::imagesXml;
using test::act;
using test::ids;
using test::loadAndWait;
using test::RoutedFakeAws;
using test::waitUntil;

// The rows differ in where their display name comes from: the first two have a name, the third
// only a Name tag, the fourth neither, so its id stands in. The ids are out of order on purpose:
// sorted, ami-077777 would come first. Fields left out take the defaults of ImageSpec.
const std::vector<ImageSpec> kImages = {
    {"ami-0a1b2c", "web-server", "available", "x86_64", "Linux/UNIX"},
    {"ami-0d4e5f", "builder", "pending", "arm64", "Windows with SQL Server Standard"},
    {"ami-077777", "", "deregistered", "x86_64", "Linux/UNIX", {{"Name", "Tagged Name"}, {"env", "prod"}}},
    {"ami-088888", "", "failed", "i386", "Red Hat Enterprise Linux", {}, "golden image of the team",
     "2023-12-24T08:00:00.000Z"},
};

TEST(AMIViewModel, LoadsTheAccountsOwnImagesInTheServicesOrderWithOneRequest) {
    RoutedFakeAws aws;
    answerImageActions(aws, kImages);
    AMIViewModel vm;
    // The id is set while there are no rows at all. It is kept as a plain id and matched with an
    // image once the load has brought one.
    vm.setSelectedId("ami-0d4e5f");
    loadAndWait(vm);
    // This is the order in which the fake lists the images. Sorting by id or by name would change
    // it.
    EXPECT_EQ(ids(vm.amis()), (std::vector<std::string>{"ami-0a1b2c", "ami-0d4e5f", "ami-077777", "ami-088888"}));
    const auto sent = aws.requestsOf("DescribeImages");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(test::decodeForm(sent[0].body),
              (std::vector<std::pair<std::string, std::string>>{
                  {"Action", "DescribeImages"}, {"Version", "2016-11-15"}, {"Owner.1", "self"}}))
        << "only the owner, no filter, page size or token";
    ASSERT_NE(vm.selectedImage(), nullptr) << "a selection made before the load finds its image";
    EXPECT_EQ(vm.selectedImage()->name, "builder");
    EXPECT_FALSE(vm.errorMessage().has_value());
}

TEST(AMIViewModel, SearchesIdDisplayNameStateLabelArchitectureAndPlatform) {
    RoutedFakeAws aws;
    answerImageActions(aws, kImages);
    AMIViewModel vm;
    loadAndWait(vm);
    struct Case {
        QString search;
        std::vector<std::string> found;
    };
    // Each text is picked to hit one field. The blank finds three rows through "Windows with SQL
    // Server Standard", "Tagged Name" and "Red Hat Enterprise Linux"; the first row has no blank
    // in any searched field. The texts that find nothing do occur in the answer, in fields the
    // search must leave out: "golden", for example, is in the description of ami-088888.
    const Case cases[] = {
        {"", {"ami-0a1b2c", "ami-0d4e5f", "ami-077777", "ami-088888"}},
        {"AMI-0D4", {"ami-0d4e5f"}},                      // a part of the id, any case
        {"pend", {"ami-0d4e5f"}},                         // the first letters of the state label
        {"DEREGISTERED", {"ami-077777"}},                 // another state, by its capitalised label
        {"arm64", {"ami-0d4e5f"}},                        // architecture
        {"sql", {"ami-0d4e5f"}},                          // a word of the platform
        {"tagged name", {"ami-077777"}},                  // the Name tag...
        {"web-server", {"ami-0a1b2c"}},                   // ...else the name...
        {"ami-0888", {"ami-088888"}},                     // ...else the id, also as display name
        {" ", {"ami-0d4e5f", "ami-077777", "ami-088888"}},  // not trimmed: blanks look for blanks
        {"golden", {}},                                   // not the description
        {"machine", {}},                                  // nor the image type
        {"2023-12", {}},                                  // nor the creation date
        {"111122223333", {}},                             // nor the owner
        {"prod", {}},                                     // nor another tag
    };
    // All cases run on one loaded view model. Each new text must replace the one before it, and
    // the filter always starts from the full list, or a narrow case would spoil the next.
    for (const Case& c : cases) {
        vm.setSearchText(c.search);
        EXPECT_EQ(ids(vm.filteredImages()), c.found) << "search \"" << c.search.toStdString() << "\"";
    }

    // The selected image is found among all images, also while the search hides it.
    vm.setSelectedId("ami-0a1b2c");
    // This text matches only ami-0d4e5f, so the selected row is no longer among the filtered ones.
    vm.setSearchText("arm64");
    ASSERT_NE(vm.selectedImage(), nullptr);
    EXPECT_EQ(vm.selectedImage()->imageId, "ami-0a1b2c");
}

TEST(AMIViewModel, AFailedLoadShowsTheDenialOrTheBannerAndEmptiesTheList) {
    struct Case {
        int status;
        const char* code;
        bool denied;
        std::optional<QString> message;
    };
    // All three failures carry the same message, so only the status and the code can decide how
    // they are shown. AuthFailure marks the border: a problem with the credentials is an ordinary
    // error with a banner, not a denial.
    const Case cases[] = {
        {403, "UnauthorizedOperation", true, std::nullopt},
        {400, "AuthFailure", false, QString("AWS was not able to validate the provided access credentials")},
        {503, "Unavailable", false, QString("AWS was not able to validate the provided access credentials")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A new fake and a new view model for each case, so that no flag, message or row of one
        // failure is carried into the next.
        RoutedFakeAws aws;
        answerImageActions(aws, kImages);
        AMIViewModel vm;
        // A good load and a selection come first; otherwise the empty list and the null image
        // below would hold even if the failure did nothing.
        loadAndWait(vm);
        vm.setSelectedId("ami-0a1b2c");

        failAction(aws, "DescribeImages", c.status, c.code, "AWS was not able to validate the provided access credentials");
        loadAndWait(vm);
        EXPECT_EQ(vm.isAccessDenied(), c.denied);
        EXPECT_EQ(vm.errorMessage(), c.message) << "a denial shows no banner text, anything else its message";
        EXPECT_TRUE(vm.amis().empty());
        // The image is looked up among the loaded rows, so it is gone with them, while the id
        // itself survives.
        EXPECT_EQ(vm.selectedImage(), nullptr);
        EXPECT_EQ(vm.selectedImageId(), "ami-0a1b2c") << "a load never changes the selected id";

        aws.answer("DescribeImages", 200, imagesXml(kImages));
        // A success has to undo both kinds of failure. The selection is not set again here: the
        // kept id finds its row as soon as the rows are back.
        loadAndWait(vm);
        EXPECT_FALSE(vm.isAccessDenied());
        EXPECT_FALSE(vm.errorMessage().has_value());
        ASSERT_NE(vm.selectedImage(), nullptr) << "the image that comes back is selected again";
    }
}

TEST(AMIViewModel, DeregisteringRemovesTheRowAndItsSelectionWithoutAnotherLoad) {
    RoutedFakeAws aws;
    answerImageActions(aws, kImages);
    AMIViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("ami-0d4e5f");

    // Another image: the selection stays.
    EXPECT_TRUE(act([&](auto done) { vm.deregisterImage("ami-077777", done); }));
    // The fake would still list all four images if it were asked, so the missing row is the view
    // model's own doing. The other rows keep their order.
    EXPECT_EQ(ids(vm.amis()), (std::vector<std::string>{"ami-0a1b2c", "ami-0d4e5f", "ami-088888"}));
    EXPECT_EQ(vm.selectedImageId(), "ami-0d4e5f");

    // The selected image: row and selection go.
    QSignalSpy performing(&vm, &ListViewModelBase::isPerformingActionChanged);
    // The spy was made after the first deregistration, so it sees this action alone: one change to
    // busy and one back, 2 in all.
    EXPECT_TRUE(act([&](auto done) { vm.deregisterImage("ami-0d4e5f", done); }));
    EXPECT_EQ(ids(vm.amis()), (std::vector<std::string>{"ami-0a1b2c", "ami-088888"}));
    EXPECT_TRUE(vm.selectedImageId().isEmpty());
    EXPECT_FALSE(vm.isPerformingAction());
    EXPECT_EQ(performing.count(), 2) << "busy while it ran, idle afterwards";

    const auto sent = aws.requestsOf("DeregisterImage");
    ASSERT_EQ(sent.size(), 2u);
    // Index 1 is the request for the selected image; the one for ami-077777 went out before it.
    EXPECT_EQ(test::decodeForm(sent[1].body),
              (std::vector<std::pair<std::string, std::string>>{
                  {"Action", "DeregisterImage"}, {"Version", "2016-11-15"}, {"ImageId", "ami-0d4e5f"}}))
        << "the id alone: the image's snapshots stay";
    EXPECT_EQ(aws.requestsOf("DescribeImages").size(), 1u) << "the list is not loaded again";
}

TEST(AMIViewModel, AFailedDeregistrationKeepsListAndSelectionAndShowsItsText) {
    RoutedFakeAws aws;
    answerImageActions(aws, kImages);
    // Must come after answerImageActions, which sets a success for the same action; the later
    // setting is the one that counts.
    failAction(aws, "DeregisterImage", 400, "InvalidAMIID.Unavailable", "The image is in use");
    AMIViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("ami-0a1b2c");
    EXPECT_FALSE(act([&](auto done) { vm.deregisterImage("ami-0a1b2c", done); }));
    // Unlike a failed load, a failed action leaves the rows alone: all 4 stay, and so does the
    // selection, because both are changed only on success.
    EXPECT_EQ(vm.amis().size(), 4u);
    EXPECT_EQ(vm.selectedImageId(), "ami-0a1b2c");
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "The image is in use");
    EXPECT_FALSE(vm.isAccessDenied());
}

TEST(AMIViewModel, TagsChangeInTheImageItselfWithoutAnotherLoad) {
    RoutedFakeAws aws;
    answerImageActions(aws, kImages);
    AMIViewModel vm;
    loadAndWait(vm);
    // The search is set before the tags change and is not touched again. The row that appears
    // later therefore shows that a tag change also renews the filtered list.
    vm.setSearchText("release");
    ASSERT_TRUE(vm.filteredImages().empty());

    // A new tag; then the same key with another value replaces it.
    EXPECT_TRUE(act([&](auto done) { vm.addTag("ami-0a1b2c", "team", "a&Action=DeleteVolume", done); }));
    EXPECT_TRUE(act([&](auto done) { vm.addTag("ami-0a1b2c", "team", "core", done); }));
    // "Name" changes the display name, and with it what the search finds.
    EXPECT_TRUE(act([&](auto done) { vm.addTag("ami-0a1b2c", "Name", "release-1", done); }));
    const AMI* image = vm.itemWithId("ami-0a1b2c");
    ASSERT_NE(image, nullptr);
    // Three calls leave two tags, since the second value of team took the place of the first.
    EXPECT_EQ(image->tags, (TagMap{{"Name", "release-1"}, {"team", "core"}}));
    EXPECT_EQ(ids(vm.filteredImages()), std::vector<std::string>{"ami-0a1b2c"});

    EXPECT_TRUE(act([&](auto done) { vm.removeTag("ami-077777", "env", done); }));
    // Only the key that was named goes; the Name tag, and with it the display name, stays.
    EXPECT_EQ(vm.itemWithId("ami-077777")->tags, (TagMap{{"Name", "Tagged Name"}}));
    EXPECT_EQ(ids(vm.amis()), (std::vector<std::string>{"ami-0a1b2c", "ami-0d4e5f", "ami-077777", "ami-088888"}))
        << "the rows keep their order";

    // An image that is no longer listed: the service is still asked, nothing changes here.
    const std::vector<AMI> before = vm.amis();
    EXPECT_TRUE(act([&](auto done) { vm.addTag("ami-gone", "k", "v", done); }));
    EXPECT_TRUE(act([&](auto done) { vm.removeTag("ami-gone", "k", done); }));
    EXPECT_EQ(vm.amis(), before);

    const auto created = aws.requestsOf("CreateTags");
    // Two calls for team, one for Name and one for ami-gone make 4: the image that is not listed
    // was still sent to the service.
    ASSERT_EQ(created.size(), 4u);
    // The first value contains '&' and '=' to test the encoding of the form. Sent unescaped, it
    // would split into a shorter value and a second Action pair, and the decoded list would not
    // match.
    EXPECT_EQ(test::decodeForm(created[0].body),
              (std::vector<std::pair<std::string, std::string>>{{"Action", "CreateTags"},
                                                                {"Version", "2016-11-15"},
                                                                {"ResourceId.1", "ami-0a1b2c"},
                                                                {"Tag.1.Key", "team"},
                                                                {"Tag.1.Value", "a&Action=DeleteVolume"}}));
    const auto deleted = aws.requestsOf("DeleteTags");
    // One request for env and one for ami-gone.
    ASSERT_EQ(deleted.size(), 2u);
    EXPECT_EQ(test::decodeForm(deleted[0].body),
              (std::vector<std::pair<std::string, std::string>>{
                  {"Action", "DeleteTags"}, {"Version", "2016-11-15"}, {"ResourceId.1", "ami-077777"}, {"Tag.1.Key", "env"}}))
        << "a key without a value removes the tag whatever its value";
    EXPECT_EQ(aws.requestsOf("DescribeImages").size(), 1u);
}

TEST(AMIViewModel, ATagAddedWhileAnotherActionFailsStillShows) {
    RoutedFakeAws aws;
    answerImageActions(aws, kImages);
    Gate tagAnswer;
    // Replaces the immediate success that answerImageActions set, so the tag action stays open
    // until the gate does.
    aws.answerAfter("CreateTags", tagAnswer, 200, test::ec2Ok("CreateTags"));
    failAction(aws, "DeregisterImage", 400, "InvalidAMIID.Unavailable", "The image is in use");
    AMIViewModel vm;
    loadAndWait(vm);

    // Empty means that the action has not ended yet, which a plain bool could not tell apart from
    // a failure.
    std::optional<bool> tagged;
    // Called directly and not through act(), which waits for the outcome and would be stuck behind
    // the closed gate.
    vm.addTag("ami-0a1b2c", "team", "core", [&](AsyncResult<void> r) { tagged = r.ok(); });
    EXPECT_FALSE(act([&](auto done) { vm.deregisterImage("ami-0d4e5f", done); }));
    ASSERT_TRUE(vm.errorMessage().has_value());
    // One of two overlapping actions has ended. The busy state must last until the last one is
    // done, so the end of the deregistration alone may not clear it; it is down only after the
    // tag's answer, at the end of the test.
    EXPECT_TRUE(vm.isPerformingAction()) << "the tag is still on its way";
    tagAnswer.open();
    ASSERT_TRUE(waitUntil([&] { return tagged.has_value(); }));
    EXPECT_TRUE(*tagged);
    EXPECT_EQ(vm.itemWithId("ami-0a1b2c")->tags.count("team"), 1u)
        << "the tag's own outcome decides, not the other action's banner text";
    // The tag's success does not wipe the message that the other action left.
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "The image is in use");
    EXPECT_FALSE(vm.isPerformingAction());
}

TEST(AMIViewModel, ActionsBeforeAnyLoadFailWithTheNotConfiguredTextAndSendNothing) {
    RoutedFakeAws aws;
    answerImageActions(aws, kImages);
    AMIViewModel vm;
    // Each entry takes the view model as a parameter and passes `done` on, so one loop can run all
    // three actions through the same checks.
    const std::function<void(AMIViewModel&, ListViewModelBase::ActionDone<void>)> actions[] = {
        [](AMIViewModel& v, auto done) { v.deregisterImage("ami-0a1b2c", done); },
        [](AMIViewModel& v, auto done) { v.addTag("ami-0a1b2c", "k", "v", done); },
        [](AMIViewModel& v, auto done) { v.removeTag("ami-0a1b2c", "k", done); },
    };
    for (const auto& action : actions) {
        // The text is the same for all three actions. Without clearing it, the message of the
        // first would satisfy the check for the other two.
        vm.dismissError();
        EXPECT_FALSE(act([&](auto done) { action(vm, done); }));
        EXPECT_EQ(vm.errorMessage().value_or("<none>"),
                  "EC2 service is not configured. Please select a profile and region.");
    }
    EXPECT_TRUE(aws.transport().requests().empty()) << "nothing may reach AWS";
}

TEST(AMIViewModel, ASupersededLoadIsDroppedAndAContextChangeDropsRowsAndSelectionFirst) {
    RoutedFakeAws aws;
    Gate firstAnswer;
    // Both loads use the same profile and region, so the requests look alike and only their count
    // tells them apart. The counter goes up before the wait, so the second request already sees 2
    // and is answered at once.
    int describes = 0;
    aws.route("DescribeImages", [&, opened = firstAnswer.future()](const test::RecordedRequest&) {
        // The first request waits and then answers with an image the second one no longer has.
        if (++describes == 1) {
            opened.wait();
            return aws::HttpResponse{200, {}, imagesXml({{"ami-old", "old"}})};
        }
        return aws::HttpResponse{200, {}, imagesXml({{"ami-new", "new"}})};
    });
    AMIViewModel vm;
    vm.load("work", "eu-west-1");
    // The first request has to reach the fake before the second load starts. Otherwise the newer
    // load's request could be counted as the first and be the one held back.
    ASSERT_TRUE(waitUntil([&] { return describes == 1; }));
    vm.load("work", "eu-west-1");
    // The newer load ends the loading state by itself, although the older request is still waiting
    // behind its gate.
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    firstAnswer.open();
    // Gives the released older answer the chance to arrive; only then does the next check show
    // that it was dropped.
    test::drainAsync();
    EXPECT_EQ(ids(vm.amis()), std::vector<std::string>{"ami-new"}) << "the older answer came last and is dropped";

    // Another region: the rows and the selection of the old one go before the new load answers.
    vm.setSelectedId("ami-new");
    Gate regionAnswer;
    // This takes the place of the counting route above. The answer has the same id as the selected
    // image, which makes it possible to see whether the old selection leaks into the new region.
    aws.answerAfter("DescribeImages", regionAnswer, 200, imagesXml({{"ami-new", "same id elsewhere"}}));
    vm.load("work", "us-east-1");
    // Checked while the gate is still shut, so the rows and the selection must go when load() is
    // called and not when its answer comes.
    EXPECT_TRUE(vm.amis().empty());
    EXPECT_TRUE(vm.selectedImageId().isEmpty()) << "an id of one region must not select an image of another";
    regionAnswer.open();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    EXPECT_EQ(ids(vm.amis()), std::vector<std::string>{"ami-new"});
    // The new region does list ami-new, so a leftover id would have found it. Null shows that the
    // selection was really cleared, unlike after a reload of the same profile and region, where
    // the id is kept.
    EXPECT_EQ(vm.selectedImage(), nullptr);
}

}  // namespace
}  // namespace pelko

// CloudFrontViewModel against a fake CloudFront: the load for a profile alone, the search, the
// selection's invalidations and tags (and answers of an older selection dropped), the actions with
// their follow-ups, the action rule before any load, access denial and a change of profile.

#include "Pelko/viewmodels/cloudfront/CloudFrontViewModel.h"

#include "viewmodels/cloudfront/CloudFrontTestSupport.h"
#include "viewmodels/ec2/ResourceViewModelTestSupport.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::act;
using test::answerCloudFront;
using test::Gate;
using test::RoutedFakeAws;
using test::waitUntil;

// Keeps the order of the list, so comparing the result checks the order of the rows as well as
// which ones are there.
std::vector<std::string> ids(const std::vector<CloudFrontDistribution>& list) {
    std::vector<std::string> out;
    for (const auto& d : list) out.push_back(d.distributionId);
    return out;
}

// The wait relies on load raising isLoading before it returns. A failed ASSERT leaves only this
// helper, not the test that called it, so the test goes on to its own checks.
void loadAndWait(CloudFrontViewModel& vm, const QString& profile = "work") {
    vm.load(profile, "us-east-1");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); })) << "load did not finish";
}

// Both flags are in one condition because the tags are read after the invalidations: waiting for
// the invalidations alone would return with the tags still under way.
void selectAndWait(CloudFrontViewModel& vm, const QString& id) {
    vm.setSelectedId(id);
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingInvalidations() && !vm.isLoadingTags(); }));
}

TEST(CloudFrontViewModel, LoadsForTheProfileInUsEast1InTheServicesOrder) {
    RoutedFakeAws aws;
    answerCloudFront(aws);
    CloudFrontViewModel vm;
    vm.load("work", "eu-west-1");  // the region plays no part
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    EXPECT_EQ(ids(vm.distributions()), (std::vector<std::string>{"E1WEB", "E2API", "E3OLD"}));
    const auto sent = aws.requestsOf("ListDistributions");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].host(), "cloudfront.amazonaws.com");
    // The credential scope in a signature reads date/region/service, so this piece shows that the
    // request was signed for us-east-1 although load was given eu-west-1.
    EXPECT_NE(sent[0].header("Authorization").find("/us-east-1/cloudfront/"), std::string::npos);
    EXPECT_FALSE(vm.errorMessage());
}

TEST(CloudFrontViewModel, SearchesIdDomainAliasesOriginsAndComment) {
    RoutedFakeAws aws;
    answerCloudFront(aws);
    CloudFrontViewModel vm;
    loadAndWait(vm);
    struct Case {
        QString search;
        std::vector<std::string> found;
    };
    // Each row aims at one searched field, or at one that must not be searched. "deployed" is the
    // status of two sample rows and "arn:aws" begins the ARN of all three, so an empty result
    // means that those fields are left out.
    const Case cases[] = {
        {"", {"E1WEB", "E2API", "E3OLD"}},
        {"e2a", {"E2API"}},                    // the id, any case
        {"D0.CLOUDFRONT", {"E3OLD"}},          // the domain name
        {"marketing site", {"E1WEB"}},         // the comment in capitals
        {"shop.example", {"E3OLD"}},           // an alias (and the comment "legacy shop" does not hold it)
        {"api.example.org", {"E2API"}},        // an origin's domain
        {"origin-web", {"E1WEB"}},             // an origin's id
        {" site", {"E1WEB"}},                  // not trimmed
        {"deployed", {}},                      // not the status
        {"arn:aws", {}},                       // nor the ARN
    };
    // One loaded model serves all cases: each search text replaces the one before and filters the
    // full list, not the previous result.
    for (const Case& c : cases) {
        vm.setSearchText(c.search);
        EXPECT_EQ(ids(vm.filteredDistributions()), c.found) << c.search.toStdString();
    }
    vm.setSelectedId("E2API");
    // "E1" matches E1WEB alone, so the selected E2API is now hidden from the filtered list.
    vm.setSearchText("E1");
    ASSERT_NE(vm.selectedDistribution(), nullptr) << "the search hides, it does not unselect";
    EXPECT_EQ(vm.selectedDistribution()->distributionId, "E2API");
}

TEST(CloudFrontViewModel, ASelectionReadsInvalidationsThenTagsAndClearingItKeepsThem) {
    RoutedFakeAws aws;
    answerCloudFront(aws);
    CloudFrontViewModel vm;
    loadAndWait(vm);
    selectAndWait(vm, "E2API");
    ASSERT_EQ(vm.invalidations().size(), 2u);
    EXPECT_EQ(vm.invalidations()[0].invalidationId, "I-E2API");
    // The fake puts the id it was asked about into the tag, so this shows whose tags were read and
    // not merely that some arrived.
    EXPECT_EQ(vm.distributionTags(), (TagMap{{"arn", "E2API"}}));
    // The transport's record holds the requests of every operation, so turning it into names
    // checks the sequence and also that nothing else was sent.
    const auto all = aws.transport().requests();
    std::vector<std::string> order;
    for (const auto& r : all) order.push_back(test::cloudFrontOperation(r));
    EXPECT_EQ(order, (std::vector<std::string>{"ListDistributions", "ListInvalidations", "ListTagsForResource"}));
    EXPECT_EQ(aws.requestsOf("ListInvalidations")[0].path(), "/2020-05-31/distribution/E2API/invalidation");

    vm.clearSelection();
    // Gives a request wrongly started by clearing the selection the time to show up; counting at
    // once could miss it.
    test::drainAsync();
    // The three are the list, the invalidations and the tags of E2API, all sent before the
    // selection was cleared.
    EXPECT_EQ(aws.transport().requestCount(), 3u) << "no selection loads nothing";
    EXPECT_EQ(vm.distributionTags(), (TagMap{{"arn", "E2API"}}));
}

TEST(CloudFrontViewModel, TagsOfAnEarlierSelectionNeverLand) {
    RoutedFakeAws aws;
    answerCloudFront(aws);
    Gate gate;
    // Replaces the route set by answerCloudFront. Only the answer for E1WEB waits for the gate;
    // those for other distributions come at once, which lets a later selection overtake it.
    aws.route("ListTagsForResource", [opened = gate.future()](const test::RecordedRequest& r) {
        const std::string arn = r.queryParam("Resource").value_or("");
        if (arn.ends_with("E1WEB")) opened.wait();
        return aws::HttpResponse{200, {}, test::tagsXml({{"arn", arn.substr(arn.rfind('/') + 1)}})};
    });
    CloudFrontViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("E1WEB");
    // The request for E1WEB must be on its way before the selection changes. Otherwise there might
    // be no late answer to drop, and the test would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListTagsForResource").size() == 1; }));
    EXPECT_TRUE(vm.isLoadingTags());
    // This wait ends while the answer for E1WEB is still held back, so isLoadingTags has to follow
    // the newest selection and not the number of open requests.
    selectAndWait(vm, "E3OLD");
    gate.open();
    // Lets the released answer run its course before the checks; without this they could pass
    // simply because it had not arrived yet.
    test::drainAsync();
    EXPECT_EQ(vm.distributionTags(), (TagMap{{"arn", "E3OLD"}}));
    EXPECT_EQ(vm.invalidations()[0].invalidationId, "I-E3OLD");
}

TEST(CloudFrontViewModel, FailedReadsEmptyTheirListsWithoutAMessage) {
    RoutedFakeAws aws;
    answerCloudFront(aws);
    CloudFrontViewModel vm;
    loadAndWait(vm);
    selectAndWait(vm, "E1WEB");
    // The lists must hold something first: only then does finding them empty later show that a
    // failed read clears the rows of the earlier selection.
    ASSERT_FALSE(vm.distributionTags().empty());
    aws.answer("ListInvalidations", 403, "<ErrorResponse><Error><Code>AccessDenied</Code><Message>no</Message></Error></ErrorResponse>");
    aws.answer("ListTagsForResource", 403, "<ErrorResponse><Error><Code>AccessDenied</Code><Message>no</Message></Error></ErrorResponse>");
    selectAndWait(vm, "E2API");
    EXPECT_TRUE(vm.invalidations().empty());
    EXPECT_TRUE(vm.distributionTags().empty());
    // The refused reads belong to the details of a row, so they leave no message, unlike a refused
    // action such as the delete further down.
    EXPECT_FALSE(vm.errorMessage());
}

TEST(CloudFrontViewModel, AnActionBeforeAnyLoadSendsNothing) {
    RoutedFakeAws aws;
    answerCloudFront(aws);
    CloudFrontViewModel vm;
    // act hands the action a completion to call and gives back whether it succeeded; here the
    // completion must come although there is no profile to send with.
    EXPECT_FALSE(act([&](auto done) { vm.enableDistribution("E1WEB", done); }));
    // Checked before the second action, so the text is known to come from enableDistribution.
    EXPECT_EQ(vm.errorMessage(), QString("CloudFront service is not configured. Please select a profile."));
    EXPECT_FALSE(act([&](auto done) { vm.addTag("arn", "k", "v", done); }));
    // Zero requests also means that the configuration was not read, which is the first step of
    // enabling a distribution.
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

TEST(CloudFrontViewModel, AccessDeniedIsAFlagAndTheNextLoadClearsIt) {
    RoutedFakeAws aws;
    answerCloudFront(aws);
    aws.answer("ListDistributions", 403,
               "<ErrorResponse><Error><Type>Sender</Type><Code>AccessDenied</Code><Message>User is not authorized"
               "</Message></Error></ErrorResponse>");
    CloudFrontViewModel vm;
    loadAndWait(vm);
    EXPECT_TRUE(vm.isAccessDenied());
    // The refusal carries a message of its own, "User is not authorized", but for a list it is
    // shown by the flag alone.
    EXPECT_FALSE(vm.errorMessage());
    EXPECT_TRUE(vm.distributions().empty());
    aws.answer("ListDistributions", 200, test::distributionsXml(test::sampleDistributions()));
    loadAndWait(vm);
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_EQ(vm.distributions().size(), 3u);
}

TEST(CloudFrontViewModel, EnableChangesNothingLocallyAndDeleteRemovesTheRowByItsOwnSuccess) {
    RoutedFakeAws aws;
    answerCloudFront(aws);
    CloudFrontViewModel vm;
    loadAndWait(vm);
    // Disabling takes two requests: the configuration is read, then sent back with Enabled
    // changed. The fake's configuration says true, so the false found in the body below was put
    // there by the action.
    ASSERT_TRUE(act([&](auto done) { vm.disableDistribution("E3OLD", done); }));
    const auto updates = aws.requestsOf("UpdateDistribution");
    ASSERT_EQ(updates.size(), 1u);
    // The ETag came with the configuration; CloudFront takes an update only with the ETag of the
    // version it is based on.
    EXPECT_EQ(updates[0].header("If-Match"), "ETAG1");
    EXPECT_NE(updates[0].body.find("<Enabled>false</Enabled>"), std::string::npos);
    // Index 2 is E3OLD in the service's order.
    EXPECT_TRUE(vm.distributions()[2].enabled) << "the row keeps its state until the next load";

    // Refused: the row stays, the refusal shows.
    aws.answer("DeleteDistribution", 409,
               "<ErrorResponse><Error><Code>DistributionNotDisabled</Code><Message>The distribution you are trying "
               "to delete has not been disabled.</Message></Error></ErrorResponse>");
    // Selected so that the deletion below has a selection to clear. Nothing waits for its
    // invalidations and tags, as they play no part here.
    vm.setSelectedId("E3OLD");
    EXPECT_FALSE(act([&](auto done) { vm.deleteDistribution("E3OLD", done); }));
    EXPECT_EQ(vm.errorMessage(), QString("The distribution you are trying to delete has not been disabled."));
    EXPECT_EQ(vm.distributions().size(), 3u);

    // Replaces the refusal, so the same call on the same row now succeeds.
    aws.answer("DeleteDistribution", 204, "");
    ASSERT_TRUE(act([&](auto done) { vm.deleteDistribution("E3OLD", done); }));
    EXPECT_EQ(ids(vm.distributions()), (std::vector<std::string>{"E1WEB", "E2API"}));
    EXPECT_TRUE(vm.selectedId().isEmpty());
    // The refused attempt was recorded too; back() takes the one that was accepted.
    EXPECT_EQ(aws.requestsOf("DeleteDistribution").back().header("If-Match"), "ETAG1");
    // The only list request is the one from loadAndWait, so the row was taken out of the local
    // list.
    EXPECT_EQ(aws.requestsOf("ListDistributions").size(), 1u) << "no reload";
}

TEST(CloudFrontViewModel, ATagChangeIsOneKeyAndReadsTheTagsAgainBeforeItEnds) {
    RoutedFakeAws aws;
    answerCloudFront(aws);
    CloudFrontViewModel vm;
    loadAndWait(vm);
    selectAndWait(vm, "E1WEB");
    const QString arn = "arn:aws:cloudfront::123456789012:distribution/E1WEB";
    ASSERT_TRUE(act([&](auto done) {
        vm.addTag(arn, "team", "web", [&vm, done](AsyncResult<void> r) {
            // Runs inside the action's own completion: the busy flag must already be down when the
            // caller is told, so that it can start another action from there.
            EXPECT_EQ(vm.isPerformingAction(), false);
            done(std::move(r));
        });
    }));
    const auto tagged = aws.requestsOf("TagResource");
    ASSERT_EQ(tagged.size(), 1u);
    EXPECT_NE(tagged[0].body.find("<Tag><Key>team</Key><Value>web</Value></Tag>"), std::string::npos);
    // One read came from the selection and one from the change. No wait stands between act and
    // this count, so the second read must have been sent before the action reported its end.
    EXPECT_EQ(aws.requestsOf("ListTagsForResource").size(), 2u) << "read again after the change";

    ASSERT_TRUE(act([&](auto done) { vm.removeTag(arn, "team", done); }));
    const auto untagged = aws.requestsOf("UntagResource");
    ASSERT_EQ(untagged.size(), 1u);
    EXPECT_NE(untagged[0].body.find("<Items><Key>team</Key></Items>"), std::string::npos);
    EXPECT_EQ(aws.requestsOf("ListTagsForResource").size(), 3u);
}

TEST(CloudFrontViewModel, AProfileChangeDropsRowsSelectionInvalidationsAndTags) {
    RoutedFakeAws aws;
    answerCloudFront(aws);
    CloudFrontViewModel vm;
    loadAndWait(vm);
    selectAndWait(vm, "E1WEB");
    Gate gate;
    // Holds back the new profile's list, so that the state between the two lists can be looked at.
    aws.answerAfter("ListDistributions", gate, 200, test::distributionsXml({{"E9NEW", "d9.cloudfront.net"}}));
    vm.load("other", "us-east-1");
    // Checked right after load returns, with no wait: the old account's rows and details have to
    // go within the call itself, not when the new answer arrives.
    EXPECT_TRUE(vm.distributions().empty());
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_TRUE(vm.invalidations().empty());
    EXPECT_TRUE(vm.distributionTags().empty());
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    EXPECT_EQ(ids(vm.distributions()), (std::vector<std::string>{"E9NEW"}));
    // The key in the signature is that of the profile "other", so the second list was not fetched
    // with the credentials of "work".
    EXPECT_EQ(aws.requestsOf("ListDistributions").back().header("Authorization").find("AKIDOTHER") != std::string::npos,
              true);
}

}  // namespace
}  // namespace pelko

// The group, role and policy operations of IAMViewModel against a fake IAM: the paired detail loads
// (either failure stores nothing), a late detail dropped, a change then its reload, createGroup's
// re-read, deletes by name or ARN with the selection rule, and the creates before any load.

#include "Pelko/viewmodels/iam/IAMViewModel.h"

#include "viewmodels/ec2/ResourceViewModelTestSupport.h"
#include "viewmodels/iam/IAMTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::act;
using test::failIAM;
using test::Gate;
using test::iamAnswer;
using test::RoutedFakeAws;
using test::waitUntil;
using ::testing::IsEmpty;

// Takes the id apart from the name, unlike the shared groupsXml, so a test that selects by id and
// reads requests by name can't mix up the two: "devs" has the id "AGPAD".
std::string groupMember(const std::string& name, const std::string& id) {
    return "<member><GroupName>" + name + "</GroupName><GroupId>" + id + "</GroupId><Path>/</Path><Arn>arn:aws:iam::1:group/" +
           name + "</Arn></member>";
}

// Two groups and two policies, with the answers their details and changes need. The answers are
// fixed: a create or delete doesn't alter what a later list returns, so a row that goes after a
// delete was not removed by the fake.
void answerGroupsAndPolicies(RoutedFakeAws& aws) {
    aws.answer("ListGroups", 200, iamAnswer("ListGroups", "<Groups>" + groupMember("devs", "AGPAD") +
                                                              groupMember("ops", "AGPAO") + "</Groups>"));
    // The member is named after the requested group, "devs" giving "devs-member", so a test can
    // tell whose detail it sees.
    aws.route("GetGroup", [](const test::RecordedRequest& r) {
        const std::string group = r.form("GroupName");
        return aws::HttpResponse{200, {}, iamAnswer("GetGroup", test::usersXml({{group + "-member", "AIDA" + group}}))};
    });
    aws.answer("ListAttachedGroupPolicies", 200,
               iamAnswer("ListAttachedGroupPolicies", test::attachedXml({{"ReadOnlyAccess", "arn:aws:iam::aws:policy/ReadOnlyAccess"}})));
    aws.answer("ListPolicies", 200,
               iamAnswer("ListPolicies", test::policiesXml({{"A", "arn:aws:iam::1:policy/A"}, {"B", "arn:aws:iam::1:policy/B"}})));
    // The document is sent URL-encoded; the policy test expects it decoded, as "{}".
    aws.answer("GetPolicyVersion", 200,
               iamAnswer("GetPolicyVersion", "<PolicyVersion><Document>%7B%7D</Document></PolicyVersion>"));
    aws.answer("ListEntitiesForPolicy", 200, iamAnswer("ListEntitiesForPolicy"));
    for (const char* action : {"CreateGroup", "AttachGroupPolicy", "DeletePolicy", "ListPolicyVersions", "CreateRole",
                               "CreatePolicy"})
        aws.answer(action, 200, iamAnswer(action));
}

// An ASSERT leaves only the function it stands in. If the wait fails here, the test is marked as
// failed but its body still goes on after the call.
void loadGroups(IAMViewModel& vm) {
    vm.groups()->loadContext({QStringLiteral("work"), QStringLiteral("eu-west-1")});
    ASSERT_TRUE(waitUntil([&] { return !vm.groups()->isLoading(); }));
}

// The group detail takes two requests, the members and the attached policies. The first round lets
// both succeed, and each later round fails one of them; the half that did arrive must then not
// show either.
TEST(IAMGroupRolePolicyViewModel, AGroupDetailArrivesWholeOrNotAtAll) {
    for (const char* failing : {"", "GetGroup", "ListAttachedGroupPolicies"}) {
        SCOPED_TRACE(failing);
        RoutedFakeAws aws;
        answerGroupsAndPolicies(aws);
        // The empty name of the first round ends at its first character, so nothing fails there.
        // The failure is set after the ordinary answers because it replaces one of them.
        if (*failing) failIAM(aws, failing, 500, "ServiceFailure", "boom");
        IAMViewModel vm;
        loadGroups(vm);
        vm.groups()->setSelectedId("AGPAD");
        // This wait means something only if the selection raises the loading flag before
        // setSelectedId returns; otherwise it would end at once, before the detail came.
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingGroupDetail(); }));
        EXPECT_EQ(vm.groupMembers().size(), *failing ? 0u : 1u);
        EXPECT_EQ(vm.groupPolicies().size(), *failing ? 0u : 1u);
        EXPECT_FALSE(vm.groups()->errorMessage()) << "a detail load reports nothing";
    }
}

TEST(IAMGroupRolePolicyViewModel, AGroupDetailThatLandsAfterAnotherGroupWasSelectedIsDropped) {
    RoutedFakeAws aws;
    answerGroupsAndPolicies(aws);
    Gate gate;
    // Holds back the answer for "devs" alone, while "ops" is answered at once. The handler has to
    // run off the test's thread, since the gate is opened by the test further down.
    aws.route("GetGroup", [opened = gate.future()](const test::RecordedRequest& r) {
        const std::string group = r.form("GroupName");
        if (group == "devs") opened.wait();
        return aws::HttpResponse{200, {}, iamAnswer("GetGroup", test::usersXml({{group + "-member", "AIDA" + group}}))};
    });
    IAMViewModel vm;
    loadGroups(vm);
    vm.groups()->setSelectedId("AGPAD");
    vm.groups()->setSelectedId("AGPAO");
    // Waits for the member itself rather than the loading flag, so the detail of "ops" is known to
    // be stored before the gate opens and the "devs" answer is sure to be the late one.
    ASSERT_TRUE(waitUntil([&] { return vm.groupMembers().size() == 1; }));
    gate.open();
    // Gives the late answer time to be handled. Without this the checks could pass merely because
    // it had not landed yet.
    test::drainAsync();
    ASSERT_EQ(vm.groupMembers().size(), 1u);
    EXPECT_EQ(vm.groupMembers()[0].userName, "ops-member");
}

TEST(IAMGroupRolePolicyViewModel, AWriteReloadsTheDetailAndCreateGroupRereadsTheList) {
    RoutedFakeAws aws;
    answerGroupsAndPolicies(aws);
    IAMViewModel vm;
    loadGroups(vm);
    vm.groups()->setSelectedId("AGPAD");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingGroupDetail(); }));
    EXPECT_TRUE(act([&](auto done) { vm.attachGroupPolicies("devs", "arn:aws:iam::1:policy/A", done); }));
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingGroupDetail(); }));
    // One request came from the selection and one from the reload after the attach.
    EXPECT_EQ(aws.requestsOf("GetGroup").size(), 2u);
    EXPECT_EQ(aws.requestsOf("AttachGroupPolicy")[0].form("GroupName"), "devs");

    EXPECT_TRUE(act([&](auto done) { vm.createGroup("qa", done); }));
    EXPECT_EQ(aws.requestsOf("CreateGroup")[0].form("GroupName"), "qa");
    // The path is left out of the request altogether, not sent as an empty value or as "/".
    EXPECT_FALSE(aws.requestsOf("CreateGroup")[0].formParam("Path").has_value());
    // One read from loadContext and one from the create. The attach before it adds none, as it
    // reloads only the detail.
    EXPECT_EQ(aws.requestsOf("ListGroups").size(), 2u);
    EXPECT_EQ(vm.groups()->selectedId(), "AGPAD") << "the selection stays";
}

// Deletes the policy that is not selected first, then the selected one, so both sides of the
// selection rule are seen on the same list.
TEST(IAMGroupRolePolicyViewModel, DeletingAPolicyGoesByARNAndClearsTheSelectionOnlyWhenItsRowWent) {
    RoutedFakeAws aws;
    answerGroupsAndPolicies(aws);
    IAMViewModel vm;
    vm.policies()->loadContext({QStringLiteral("work"), QStringLiteral("eu-west-1")});
    ASSERT_TRUE(waitUntil([&] { return !vm.policies()->isLoading(); }));
    vm.policies()->setSelectedId("ANPAA");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingPolicyDetail(); }));
    EXPECT_EQ(vm.policyDocument(), "{}");
    // The fake names no entities, yet the optional is set: a loaded but empty result differs from
    // one that was not loaded.
    EXPECT_TRUE(vm.policyEntities().has_value());

    EXPECT_TRUE(act([&](auto done) { vm.deletePolicy("arn:aws:iam::1:policy/B", done); }));
    // ListPolicies would still answer with both A and B, so a single row shows that the view model
    // took the deleted one out itself instead of reading the list again.
    ASSERT_EQ(vm.policies()->items().size(), 1u);
    EXPECT_EQ(vm.policies()->selectedId(), "ANPAA");
    EXPECT_TRUE(act([&](auto done) { vm.deletePolicy("arn:aws:iam::1:policy/A", done); }));
    EXPECT_THAT(vm.policies()->items(), IsEmpty());
    EXPECT_TRUE(vm.policies()->selectedId().isEmpty());
    EXPECT_EQ(aws.requestsOf("DeletePolicy")[0].form("PolicyArn"), "arn:aws:iam::1:policy/B");
}

// No context is loaded, so there is no profile to send for. Each create has to report failure
// through its callback, and the request count at the end shows that none of them reached the
// transport.
TEST(IAMGroupRolePolicyViewModel, CreatesBeforeAnyLoadFailWithTheNotConfiguredTextAndSendNothing) {
    RoutedFakeAws aws;
    answerGroupsAndPolicies(aws);
    IAMViewModel vm;
    EXPECT_FALSE(act([&](auto done) { vm.createRole("r", "{}", std::nullopt, done); }));
    EXPECT_EQ(vm.roles()->errorMessage().value_or(""), "IAM service is not configured. Please select a profile.");
    EXPECT_FALSE(act([&](auto done) { vm.createPolicy("p", "{}", QStringLiteral("d"), done); }));
    EXPECT_FALSE(act([&](auto done) { vm.createGroup("g", done); }));
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

// A create reads the new policy by its ARN only in the account told for the profile it runs for:
// another profile's account (the lists loaded for another since) is never named, and without an
// account the policies are listed.
TEST(IAMGroupRolePolicyViewModel, ACreateReadsByARNOnlyInTheAccountOfItsOwnProfile) {
    // The account is told for toldFor, while the list is always loaded for "work". A null
    // partition means none is told, and the ARN then reads "arn:aws:". readFirst is the action of
    // the first request, followed by the ARN when it is GetPolicy.
    struct Case {
        const char* name;
        const char* toldFor;
        const char* partition;
        std::string readFirst;
    };
    const Case cases[] = {
        {"the account of the profile", "work", nullptr, "GetPolicy arn:aws:iam::123456789012:policy/p"},
        {"in the partition its ARN names", "work", "aws-cn", "GetPolicy arn:aws-cn:iam::123456789012:policy/p"},
        {"the account of another profile", "other", nullptr, "ListPolicies"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoutedFakeAws aws;
        answerGroupsAndPolicies(aws);
        // The lookup by ARN finds no such policy. That must not fail the create, which is still
        // expected to succeed below.
        aws.answer("GetPolicy", 404, test::fixture("iam/error-NoSuchEntity.xml"));
        IAMViewModel vm;
        vm.policies()->loadContext({QStringLiteral("work"), QStringLiteral("eu-west-1")});
        ASSERT_TRUE(waitUntil([&] { return !vm.policies()->isLoading(); }));
        vm.setAccount(c.toldFor, QStringLiteral("123456789012"),
                      c.partition ? std::optional<QString>(c.partition) : std::nullopt);
        // Marks the end of the requests made by the list load. The one at this index is the first
        // that createPolicy sends, so the lookup has to go out before CreatePolicy itself.
        const std::size_t from = aws.transport().requestCount();
        EXPECT_TRUE(act([&](auto done) { vm.createPolicy("p", "{}", std::nullopt, done); }));
        const auto requests = aws.transport().requests();
        ASSERT_GT(requests.size(), from);
        const std::string first = aws.classify(requests[from]);
        EXPECT_EQ(first == "GetPolicy" ? first + " " + requests[from].form("PolicyArn") : first, c.readFirst);
    }
}

}  // namespace
}  // namespace pelko

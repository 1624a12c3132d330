// IAMViewModel against a fake IAM: the users list and its search, the user's details (together, or
// nothing after a first failure, and never those of a user no longer selected), the follow-ups of
// the user actions, the action rule before any load, and what a change of profile or region does.

#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/iam/IAMUserRows.h"

#include "viewmodels/ec2/ResourceViewModelTestSupport.h"
#include "viewmodels/iam/IAMTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::act;
using test::answerIAM;
using test::failIAM;
using test::Gate;
using test::RoutedFakeAws;
using test::UserDetailSpec;
using test::UserSpec;
using test::waitUntil;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The order is not alphabetical: "admin-ops" stands after "alice", so a list sorted by name would
// fail the order checks below. The third value is the user's path; one user has it, which lets a
// search on part of the ARN find that user alone.
const std::vector<UserSpec> kUsers = {
    {"alice", "AIDAALICE"},
    {"admin-ops", "AIDAADMIN", "/ops/"},
    {"bob", "AIDABOB"},
};

// Each entry holds, in order, the groups, the policies by group, the directly attached policies,
// the access keys and the MFA devices. Ops is among alice's groups but has no entry in the policy
// map, which covers the group without policies. Alice has two keys and bob has one, so a key count
// tells whose details are on screen.
const std::map<std::string, UserDetailSpec> kDetails = {
    {"alice",
     {{"Admins", "Dev", "Ops"},
      {{"Admins", {{"AdministratorAccess", "arn:aws:iam::aws:policy/AdministratorAccess"}}},
       {"Dev", {{"DevTools", "arn:aws:iam::123456789012:policy/DevTools"}}}},
      {{"ReadOnlyAccess", "arn:aws:iam::aws:policy/ReadOnlyAccess"}},
      {{"AKIA1", "Active"}, {"AKIA2", "Inactive"}},
      {"arn:aws:iam::123456789012:mfa/alice"}}},
    {"bob", {{}, {}, {}, {{"AKIABOB", "Active"}}, {}}},
};

// The helper returns void because ASSERT_TRUE needs it; a failed assertion leaves the helper, not
// the test that called it. The wait has a meaning only as long as loadContext raises isLoading
// before it returns.
void loadUsers(IAMViewModel& vm, const QString& profile = "work") {
    vm.users()->loadContext({profile, QStringLiteral("eu-west-1")});
    ASSERT_TRUE(waitUntil([&] { return !vm.users()->isLoading(); })) << "load did not finish";
}

// Takes the user's id, such as "AIDAALICE", while the actions of the view model take the user
// name, "alice". Setting the selection is enough to start the detail load, and the wait covers all
// its requests, the policies of each group included.
void select(IAMViewModel& vm, const QString& userId) {
    vm.users()->setSelectedId(userId);
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingUserDetail(); })) << "details did not load";
}

std::vector<std::string> names(const std::vector<IAMUser>& users) {
    std::vector<std::string> out;
    for (const IAMUser& u : users) out.push_back(u.userName);
    return out;
}

TEST(IAMViewModel, LoadsUsersInTheServicesOrderAndSearchesNameIdAndArn) {
    RoutedFakeAws aws;
    answerIAM(aws, kUsers);
    IAMViewModel vm;
    loadUsers(vm);
    EXPECT_THAT(names(vm.users()->items()), ElementsAre("alice", "admin-ops", "bob"));
    // One load sends one ListUsers, so the count would also show a list asked for twice.
    const auto sent = aws.requestsOf("ListUsers");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].host(), "iam.amazonaws.com") << "IAM is global, whatever region is selected";
    struct Case {
        QString search;
        std::vector<std::string> found;
    };
    // "ADMIN" and "aidabob" show that case is ignored in the name and in the id. "user/ops/"
    // occurs in one ARN, through the path of admin-ops. A single space is not trimmed away, so it
    // matches nothing, while the empty text keeps every row. "/" is part of each user's ARN and
    // finds all three.
    const Case cases[] = {
        {"", {"alice", "admin-ops", "bob"}},
        {"ADMIN", {"admin-ops"}},
        {"aidabob", {"bob"}},
        {"user/ops/", {"admin-ops"}},
        {" ", {}},
        {"/", {"alice", "admin-ops", "bob"}},
    };
    for (const Case& c : cases) {
        vm.users()->setSearchText(c.search);
        EXPECT_EQ(names(vm.users()->filteredItems()), c.found) << c.search.toStdString();
    }
}

TEST(IAMViewModel, AUserDetailArrivesWholeWithEveryGroupsPolicies) {
    RoutedFakeAws aws;
    answerIAM(aws, kUsers, kDetails);
    IAMViewModel vm;
    loadUsers(vm);
    select(vm, "AIDAALICE");
    EXPECT_THAT(vm.userGroups(), ElementsAre("Admins", "Dev", "Ops"));
    // Three entries, although the fixture gives policies for two groups: a group without policies
    // still gets its key, with an empty list. Callers can therefore use at() for each group in
    // userGroups(), which would throw on a missing key.
    EXPECT_EQ(vm.userGroupPolicies().size(), 3u);
    EXPECT_THAT(vm.userGroupPolicies().at("Ops"), IsEmpty());
    EXPECT_EQ(vm.userGroupPolicies().at("Dev")[0].policyName, "DevTools");
    ASSERT_EQ(vm.userPolicies().size(), 1u);
    EXPECT_EQ(vm.userAccessKeys().size(), 2u);
    EXPECT_EQ(vm.userMFADevices().size(), 1u);
    // The policies are asked for group by group, so alice's three groups cost three requests on
    // top of the lists for the user.
    EXPECT_EQ(aws.requestsOf("ListAttachedGroupPolicies").size(), 3u);
}

TEST(IAMViewModel, AFailedGroupPolicyRequestLeavesThatGroupEmptyOnly) {
    RoutedFakeAws aws;
    answerIAM(aws, kUsers, kDetails);
    // The route takes the place of the answer set by answerIAM, so it must come after that call.
    // Admins is refused with a 403, while Dev and Ops each get a list with the one policy "P".
    aws.route("ListAttachedGroupPolicies", [](const test::RecordedRequest& r) {
        if (r.form("GroupName") == "Admins") return test::iamError(403, "AccessDenied", "no");
        return aws::HttpResponse{200, {}, test::iamAnswer("ListAttachedGroupPolicies",
                                                          test::attachedXml({{"P", "arn:aws:iam::1:policy/P"}}))};
    });
    IAMViewModel vm;
    loadUsers(vm);
    select(vm, "AIDAALICE");
    // The refused group keeps its key with an empty list, so here it looks the same as a group
    // without policies. The error does not reach the list's message either, as the last check
    // shows.
    EXPECT_THAT(vm.userGroupPolicies().at("Admins"), IsEmpty());
    EXPECT_EQ(vm.userGroupPolicies().at("Dev").size(), 1u);
    EXPECT_EQ(vm.userAccessKeys().size(), 2u);
    EXPECT_FALSE(vm.users()->errorMessage());
}

TEST(IAMViewModel, AFirstFailureAmongTheFourListsPublishesNothing) {
    RoutedFakeAws aws;
    answerIAM(aws, kUsers, kDetails);
    // Set after answerIAM so that it replaces the good answer. The groups, attached policies and
    // MFA devices still answer well, which makes the empty results below a matter of the one
    // failure and not of missing data.
    failIAM(aws, "ListAccessKeys", 403, "AccessDenied", "not allowed");
    IAMViewModel vm;
    loadUsers(vm);
    select(vm, "AIDAALICE");
    // The lists are published together or not at all: showing three of them would present alice as
    // a user without access keys. The group policies fall away too, since they depend on the
    // groups.
    EXPECT_THAT(vm.userGroups(), IsEmpty());
    EXPECT_THAT(vm.userGroupPolicies(), IsEmpty());
    EXPECT_THAT(vm.userPolicies(), IsEmpty());
    EXPECT_THAT(vm.userMFADevices(), IsEmpty());
    EXPECT_FALSE(vm.users()->errorMessage()) << "a detail load reports nothing";
    EXPECT_FALSE(vm.users()->isAccessDenied());
}

TEST(IAMViewModel, DetailsOfAUserNoLongerSelectedAreDropped) {
    RoutedFakeAws aws;
    answerIAM(aws, kUsers, kDetails);
    Gate gate;
    // Alice's request waits on the gate while bob's is answered at once, so the answers come back
    // in the reverse order of the selections. The group is named after the user in the request,
    // for example "bob-group", which shows whose answer was published.
    aws.route("ListGroupsForUser", [&gate, opened = gate.future()](const test::RecordedRequest& r) {
        if (r.form("UserName") == "alice") opened.wait();
        return aws::HttpResponse{200, {}, test::iamAnswer("ListGroupsForUser", test::groupsXml({r.form("UserName") + "-group"}))};
    });
    IAMViewModel vm;
    loadUsers(vm);
    vm.users()->setSelectedId("AIDAALICE");
    vm.users()->setSelectedId("AIDABOB");
    // The gate is still closed here, so the one group that appears can only be bob's.
    ASSERT_TRUE(waitUntil([&] { return vm.userGroups().size() == 1; }));
    gate.open();
    // Alice's held answer must have been handled before the checks run. Without this step they
    // would pass merely because her answer had not arrived yet.
    test::drainAsync();
    EXPECT_THAT(vm.userGroups(), ElementsAre("bob-group"));
    EXPECT_EQ(vm.userAccessKeys().size(), 1u);

    // The details go at once with the selection: no wait stands between this call and the check.
    vm.users()->clearSelection();
    EXPECT_THAT(vm.userAccessKeys(), IsEmpty());
}

TEST(IAMViewModel, ActionsBeforeAnyLoadFailWithTheNotConfiguredTextAndSendNothing) {
    RoutedFakeAws aws;
    answerIAM(aws, kUsers, kDetails);
    IAMViewModel vm;
    // Has three states: unset until the callback runs, an empty text after success, and the
    // user-facing message after a failure. The wait needs the first one, and the comparison below
    // tells the other two apart.
    std::optional<QString> error;
    vm.attachUserPolicies("alice", "arn:p", [&](AsyncResult<void> r) { if (!r.ok()) error = userFacingMessage(r.error()); else error = QString(); });
    ASSERT_TRUE(waitUntil([&] { return error.has_value(); }));
    EXPECT_EQ(*error, "IAM service is not configured. Please select a profile.");
    // The failure is reported twice with the same text: to the caller through the result, and on
    // the users list as its error message.
    EXPECT_EQ(vm.users()->errorMessage(), error);
    // Counts at the transport and not by operation name, so a request of any kind would be
    // noticed.
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

TEST(IAMViewModel, KeyChangesEditTheKeysInPlaceAndOtherChangesReloadTheDetail) {
    RoutedFakeAws aws;
    answerIAM(aws, kUsers, kDetails);
    IAMViewModel vm;
    loadUsers(vm);
    select(vm, "AIDAALICE");
    // The selection has already read the groups, so the later checks compare with this count and
    // not with zero. ListGroupsForUser is part of every detail load here, which makes it a good
    // sign of a reload.
    const size_t groupLoads = aws.requestsOf("ListGroupsForUser").size();

    EXPECT_TRUE(act([&](auto done) { vm.deactivateAccessKey("alice", "AKIA1", done); }));
    EXPECT_EQ(vm.userAccessKeys()[0].status, "Inactive");
    // AKIA2 was inactive from the start; the change to AKIA1 must leave its neighbour as it is.
    EXPECT_EQ(vm.userAccessKeys()[1].status, "Inactive");
    EXPECT_TRUE(act([&](auto done) { vm.activateAccessKey("alice", "AKIA2", done); }));
    EXPECT_EQ(vm.userAccessKeys()[1].status, "Active");
    // The key is not in the list, so there is no row to edit, yet the request is sent and its
    // success is passed on. It is the third UpdateAccessKey counted below, after the changes to
    // AKIA1 and AKIA2.
    EXPECT_TRUE(act([&](auto done) { vm.activateAccessKey("alice", "AKIA-NOT-LISTED", done); }));
    EXPECT_TRUE(act([&](auto done) { vm.deleteAccessKey("alice", "AKIA1", done); }));
    ASSERT_EQ(vm.userAccessKeys().size(), 1u);
    // With AKIA1 gone, AKIA2 moves up to index 0.
    EXPECT_EQ(vm.userAccessKeys()[0].accessKeyId, "AKIA2");
    EXPECT_EQ(aws.requestsOf("ListGroupsForUser").size(), groupLoads) << "key changes reload nothing";
    const auto update = aws.requestsOf("UpdateAccessKey");
    ASSERT_EQ(update.size(), 3u);
    EXPECT_EQ(update[0].form("Status"), "Inactive");
    EXPECT_EQ(update[0].form("UserName"), "alice");

    EXPECT_TRUE(act([&](auto done) { vm.attachUserPolicies("alice", "arn:aws:iam::1:policy/X", done); }));
    // The action reports its result before the reload it starts has ended, so the detail flag
    // needs a wait of its own.
    EXPECT_TRUE(waitUntil([&] { return !vm.isLoadingUserDetail(); }));
    EXPECT_EQ(aws.requestsOf("ListGroupsForUser").size(), groupLoads + 1) << "an attach reloads the user's details";
    // The create hands over a value, while act expects a callback without one; withoutValue keeps
    // the outcome and drops the new key.
    EXPECT_TRUE(act([&](auto done) {
        vm.createAccessKey("alice", [done](AsyncResult<IAMNewAccessKey> r) { done(withoutValue(r)); });
    }));
    EXPECT_TRUE(waitUntil([&] { return !vm.isLoadingUserDetail(); }));
    // The four reads are the selection, the reload after the attach, the listing before the create
    // and the reload after it. The key changes above add none.
    EXPECT_EQ(aws.requestsOf("ListAccessKeys").size(), 4u) << "the create lists the keys before it, and reloads them";
}

TEST(IAMViewModel, CreatingAnAccessKeyHandsItsSecretToTheCallerAndReloadsTheKeys) {
    RoutedFakeAws aws;
    answerIAM(aws, kUsers, kDetails);
    IAMViewModel vm;
    loadUsers(vm);
    select(vm, "AIDAALICE");
    std::optional<AsyncResult<IAMNewAccessKey>> outcome;
    // The result is kept whole, because the secret is in it and in none of the other results the
    // view model is asked for here.
    vm.createAccessKey("alice", [&](AsyncResult<IAMNewAccessKey> r) { outcome.emplace(std::move(r)); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    ASSERT_TRUE(outcome->ok());
    EXPECT_EQ(outcome->value().key.accessKeyId, "AKIANEW");
    EXPECT_EQ(outcome->value().secretAccessKey, "shown-once-secret");
    ASSERT_EQ(aws.requestsOf("CreateAccessKey").size(), 1u);
    EXPECT_EQ(aws.requestsOf("CreateAccessKey")[0].form("UserName"), "alice");
    EXPECT_TRUE(waitUntil([&] { return !vm.isLoadingUserDetail(); }));
    // One read for the selection, one before the create and one after it. The wait above is needed
    // so that the last one has been sent and answered.
    EXPECT_EQ(aws.requestsOf("ListAccessKeys").size(), 3u) << "the keys are listed before the create, and read again";
}

TEST(IAMViewModel, AKeyChangeThatEndsWhileAnotherUsersDetailsLoadLeavesThem) {
    RoutedFakeAws aws;
    answerIAM(aws, kUsers, kDetails);
    IAMViewModel vm;
    loadUsers(vm);
    select(vm, "AIDAALICE");

    // Both kinds of key change run through the same steps, because each edits the key list when it
    // ends and could edit the wrong user's list. The gates are made anew in each round, as an
    // opened gate would hold nothing back.
    for (const char* change : {"UpdateAccessKey", "DeleteAccessKey"}) {
        SCOPED_TRACE(change);
        Gate changeGate;
        Gate bobGate;
        aws.answerAfter(change, changeGate, 200, test::iamAnswer(change));
        // Holds bob's groups, so his detail load stays unfinished while alice's key change ends.
        // Requests for alice pass without a wait.
        aws.route("ListGroupsForUser", [opened = bobGate.future()](const test::RecordedRequest& r) {
            if (r.form("UserName") == "bob") opened.wait();
            return aws::HttpResponse{200, {}, test::iamAnswer("ListGroupsForUser", test::groupsXml({}))};
        });
        std::optional<bool> ok;
        auto done = [&](AsyncResult<void> r) { ok = r.ok(); };
        if (std::string(change) == "UpdateAccessKey") vm.deactivateAccessKey("alice", "AKIA1", done);
        else vm.deleteAccessKey("alice", "AKIA1", done);
        // The busy veil keeps the mouse off the table, but the arrow keys still move the selection.
        vm.users()->setSelectedId("AIDABOB");
        // The selection has moved and bob's load is running before the key change is answered;
        // without this the test would not cover the overlap.
        ASSERT_TRUE(vm.isLoadingUserDetail());
        // The order matters: the key change ends first, while bob's load is still held, and then
        // bob's load is let go. If the change restarted alice's load or cancelled bob's, the one
        // key expected below would not be AKIABOB.
        changeGate.open();
        ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
        EXPECT_TRUE(*ok);
        bobGate.open();
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingUserDetail(); }));
        ASSERT_EQ(vm.userAccessKeys().size(), 1u) << "bob's details landed";
        EXPECT_EQ(vm.userAccessKeys()[0].accessKeyId, "AKIABOB");
        // The request names the user given to the action, not the one selected when the answer
        // arrives.
        EXPECT_EQ(aws.requestsOf(change).back().form("UserName"), "alice");
        EXPECT_EQ(aws.requestsOf(change).back().form("AccessKeyId"), "AKIA1");

        // Back on alice, her keys are read anew.
        answerIAM(aws, kUsers, kDetails);
        // The normal answers are set again before this, so nothing waits on a gate of this round.
        // Both keys come back even after the delete, because the fake answers from the fixture and
        // does not carry out the change.
        select(vm, "AIDAALICE");
        EXPECT_EQ(vm.userAccessKeys().size(), 2u);
    }
}

TEST(IAMViewModel, AKeyChangeThatEndsWhileTheSameUsersDetailsReloadAsksAgain) {
    RoutedFakeAws aws;
    answerIAM(aws, kUsers, kDetails);
    IAMViewModel vm;
    loadUsers(vm);
    select(vm, "AIDAALICE");
    Gate changeGate;
    // Holding the answer keeps the change open while the reload below starts, so that the two
    // overlap.
    aws.answerAfter("UpdateAccessKey", changeGate, 200, test::iamAnswer("UpdateAccessKey"));
    std::optional<bool> ok;
    vm.deactivateAccessKey("alice", "AKIA1", [&](AsyncResult<void> r) { ok = r.ok(); });
    vm.loadUserDetail("alice");  // a reload asked before AWS took the change
    const size_t keyReads = aws.requestsOf("ListAccessKeys").size();
    changeGate.open();
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingUserDetail(); }));
    // The running reload may have read the keys before or after AWS took the change, and its
    // answer does not tell which. An edit in place could be overwritten by older data, so the keys
    // have to be asked for again.
    EXPECT_GT(aws.requestsOf("ListAccessKeys").size(), keyReads) << "the keys are read after the change";
    EXPECT_EQ(vm.userAccessKeys().size(), 2u);
}

TEST(IAMViewModel, AListLoadReloadsTheSelectedUsersDetails) {
    RoutedFakeAws aws;
    answerIAM(aws, kUsers, kDetails);
    IAMViewModel vm;
    loadUsers(vm);
    select(vm, "AIDABOB");
    // Bob starts without an MFA device, so the one found later can only come from the reload.
    EXPECT_THAT(vm.userMFADevices(), IsEmpty());

    // Elsewhere, bob enables an MFA device and gets a policy attached.
    auto details = kDetails;
    details["bob"].mfaDevices = {"arn:aws:iam::123456789012:mfa/bob"};
    details["bob"].policies = {{"ReadOnlyAccess", "arn:aws:iam::aws:policy/ReadOnlyAccess"}};
    answerIAM(aws, kUsers, details);
    // The selection is not touched: the list load itself has to bring the new details of the user
    // who stays selected.
    vm.users()->reload();
    // Both flags are checked, because the details follow the list and may still be loading when
    // the list is done.
    ASSERT_TRUE(waitUntil([&] { return !vm.users()->isLoading() && !vm.isLoadingUserDetail(); }));
    EXPECT_EQ(vm.users()->selectedId(), "AIDABOB");
    ASSERT_EQ(vm.userMFADevices().size(), 1u);
    EXPECT_EQ(vm.userPolicies().size(), 1u);
    EXPECT_EQ(aws.requestsOf("ListMFADevices").back().form("UserName"), "bob");

    // A load that fails, or one without the selected user, reads no details.
    const size_t reads = aws.requestsOf("ListMFADevices").size();
    // A failed list says nothing new about the selected user, so the details on screen stay and
    // are not asked for again.
    failIAM(aws, "ListUsers", 500, "ServiceFailure", "down");
    vm.users()->reload();
    ASSERT_TRUE(waitUntil([&] { return !vm.users()->isLoading(); }));
    // Gives a detail read that was started by mistake the time to reach the fake, so that the
    // count below would show it.
    test::drainAsync();
    EXPECT_EQ(aws.requestsOf("ListMFADevices").size(), reads);
}

TEST(IAMViewModel, ADeleteRefusedHalfWaySaysWhatWasRemovedAndReloadsTheUser) {
    RoutedFakeAws aws;
    answerIAM(aws, kUsers, kDetails);
    // The delete of a user is a cascade of requests. This failure puts the stop in its middle,
    // after the groups, the attached policies and the console password, and before the user
    // itself.
    failIAM(aws, "DeleteAccessKey", 403, "AccessDenied", "not allowed: iam:DeleteAccessKey");
    IAMViewModel vm;
    loadUsers(vm);
    select(vm, "AIDAALICE");
    const size_t groupReads = aws.requestsOf("ListGroupsForUser").size();

    EXPECT_FALSE(act([&](auto done) { vm.deleteUser("alice", done); }));
    // The message names the step that failed with the key concerned, then AWS's own reason, then
    // what is already gone. The last part matters because nothing is rolled back: alice still
    // exists, but without her groups, policy and password.
    EXPECT_EQ(vm.users()->errorMessage(),
              QStringLiteral("Could not delete user \"alice\": deleting access key AKIA1 failed: not allowed: "
                             "iam:DeleteAccessKey. Already removed: group memberships Admins, Dev, Ops; attached "
                             "policies ReadOnlyAccess; console password."));
    // The cascade ends at the first refusal, so neither the inline policies nor the user are asked
    // to be deleted after it.
    EXPECT_THAT(aws.requestsOf("DeleteUserPolicy"), IsEmpty());
    EXPECT_THAT(aws.requestsOf("DeleteUser"), IsEmpty());
    EXPECT_EQ(vm.users()->items().size(), 3u) << "the user is still there";
    // The cascade adds one group read to find the memberships, so a single new read would prove
    // nothing. With one read from the selection, the wait ends at the third.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListGroupsForUser").size() > groupReads + 1; }))
        << "the user's details are read again (the cascade's own listing is one read)";
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingUserDetail(); }));
}

TEST(IAMViewModel, AFailedChangeLeavesTheDetailAndSaysWhy) {
    RoutedFakeAws aws;
    answerIAM(aws, kUsers, kDetails);
    // A refusal that is not about permissions, so its text is expected to reach the user as AWS
    // wrote it.
    failIAM(aws, "AttachUserPolicy", 409, "LimitExceeded", "Cannot exceed quota for PoliciesPerUser: 10");
    IAMViewModel vm;
    loadUsers(vm);
    select(vm, "AIDAALICE");
    EXPECT_FALSE(act([&](auto done) { vm.attachUserPolicies("alice", "arn:p", done); }));
    EXPECT_EQ(vm.users()->errorMessage(), QStringLiteral("Cannot exceed quota for PoliciesPerUser: 10"));
    // Still the one policy from the selection: the new policy is not added ahead of AWS's answer.
    EXPECT_EQ(vm.userPolicies().size(), 1u);
    // The busy flag must fall after a failure as well, or the screen would stay blocked.
    EXPECT_FALSE(vm.users()->isPerformingAction());
}

TEST(IAMViewModel, DeletingAUserRemovesItsRowAndTheSelectionOnlyWhenItWasSelected) {
    RoutedFakeAws aws;
    answerIAM(aws, kUsers, kDetails);
    IAMViewModel vm;
    loadUsers(vm);
    select(vm, "AIDAALICE");
    // Bob is not selected, so his row goes while alice's selection stays. The action gets a name
    // and the selection holds an id, so the view model has to match the two through the row.
    EXPECT_TRUE(act([&](auto done) { vm.deleteUser("bob", done); }));
    EXPECT_THAT(names(vm.users()->items()), ElementsAre("alice", "admin-ops"));
    EXPECT_EQ(vm.users()->selectedId(), "AIDAALICE");
    EXPECT_TRUE(act([&](auto done) { vm.deleteUser("alice", done); }));
    EXPECT_THAT(names(vm.users()->items()), ElementsAre("admin-ops"));
    EXPECT_TRUE(vm.users()->selectedId().isEmpty());
    EXPECT_EQ(aws.requestsOf("DeleteUser").size(), 2u);
}

TEST(IAMViewModel, CreatingAUserLoadsTheListAgain) {
    RoutedFakeAws aws;
    answerIAM(aws, kUsers, kDetails);
    IAMViewModel vm;
    loadUsers(vm);
    EXPECT_TRUE(act([&](auto done) { vm.createUser("carol", done); }));
    EXPECT_EQ(aws.requestsOf("CreateUser")[0].form("UserName"), "carol");
    // The list is read once by loadUsers and once after the create. The count is the proof, since
    // the fake's fixed answer does not gain "carol".
    EXPECT_EQ(aws.requestsOf("ListUsers").size(), 2u);
}

TEST(IAMViewModel, AProfileChangeDropsUsersSelectionDetailsAndChoicesButARegionChangeNothing) {
    RoutedFakeAws aws;
    answerIAM(aws, kUsers, kDetails);
    aws.answer("ListGroups", 200, test::iamAnswer("ListGroups", test::groupsXml({"Admins", "Dev"})));
    IAMViewModel vm;
    loadUsers(vm);
    select(vm, "AIDAALICE");
    vm.loadAllGroups();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingAllGroups(); }));
    ASSERT_EQ(vm.allGroups().size(), 2u);

    // The same profile with another region. IAM's data does not depend on the region, so the
    // checks run straight after the call, before the new load can have brought anything back.
    vm.users()->loadContext({QStringLiteral("work"), QStringLiteral("ap-south-1")});
    EXPECT_EQ(vm.users()->selectedId(), "AIDAALICE") << "a region change keeps everything";
    EXPECT_EQ(vm.allGroups().size(), 2u);
    ASSERT_TRUE(waitUntil([&] { return !vm.users()->isLoading(); }));

    Gate gate;
    // The new profile's list is held, so the empty lists below come from the change of profile
    // itself and not from a fast answer. They are checked without a wait: data of the former
    // account must be gone as soon as loadContext returns.
    aws.answerAfter("ListUsers", gate, 200, test::iamAnswer("ListUsers", test::usersXml({{"zed", "AIDAZED"}})));
    vm.users()->loadContext({QStringLiteral("other"), QStringLiteral("eu-west-1")});
    EXPECT_THAT(vm.users()->items(), IsEmpty());
    EXPECT_TRUE(vm.users()->selectedId().isEmpty());
    EXPECT_THAT(vm.userAccessKeys(), IsEmpty());
    EXPECT_THAT(vm.allGroups(), IsEmpty());
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !vm.users()->isLoading(); }));
    EXPECT_THAT(names(vm.users()->items()), ElementsAre("zed"));
}

TEST(IAMUserRows, PolicyRowsDirectFirstThenByGroupSortedByNameStably) {
    const std::vector<IAMAttachedPolicy> direct = {{"arn:aws:iam::aws:policy/Alpha", "Alpha"},
                                                   {"arn:aws:iam::123456789012:policy/beta", "beta"}};
    // Alpha is attached both directly and through Dev, which gives two rows with the same name and
    // ARN.
    const std::map<std::string, std::vector<IAMAttachedPolicy>> byGroup = {
        {"Dev", {{"arn:aws:iam::aws:policy/Alpha", "Alpha"}, {"arn:aws:iam::123456789012:policy/Gamma", "Gamma"}}},
        {"Ops", {{"arn:aws:iam::123456789012:policy/alpha2", "alpha2"}}},
    };
    const auto rows = userPolicyRows(direct, byGroup);
    std::vector<std::string> lines;
    for (const IAMUserPolicyRow& r : rows) lines.push_back(r.policyName + "|" + r.type + "|" + r.attachedVia + "|" + utf8(r.id()));
    // Names are ordered without regard to case: alpha2, beta, Gamma, where a plain byte order
    // would put Gamma before alpha2. The two Alpha rows tie, and the direct one stays first. The
    // type follows the account part of the ARN, "aws" or an account number. The id joins the ARN
    // and the way of attachment, so both Alpha rows keep an id of their own.
    EXPECT_THAT(lines, ElementsAre("Alpha|AWS managed|User|arn:aws:iam::aws:policy/Alpha:User",
                                   "Alpha|AWS managed|Dev|arn:aws:iam::aws:policy/Alpha:Dev",
                                   "alpha2|Customer managed|Ops|arn:aws:iam::123456789012:policy/alpha2:Ops",
                                   "beta|Customer managed|User|arn:aws:iam::123456789012:policy/beta:User",
                                   "Gamma|Customer managed|Dev|arn:aws:iam::123456789012:policy/Gamma:Dev"));
    EXPECT_TRUE(rows[0].isDirect);
    EXPECT_FALSE(rows[1].isDirect);
}

TEST(IAMUserRows, GroupRowsAndWhatTheSheetsOffer) {
    const std::map<std::string, std::vector<IAMAttachedPolicy>> byGroup = {{"Dev", {{"arn:a", "A"}, {"arn:b", "B"}}}};
    // Ops has no entry in the map; its row is still made, with no policies.
    const auto groups = userGroupRows({"Dev", "Ops"}, byGroup);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_THAT(groups[0].policies, ElementsAre("A", "B"));
    EXPECT_THAT(groups[1].policies, IsEmpty());

    std::vector<IAMPolicy> all(3);
    all[0].arn = "arn:a";
    all[1].arn = "arn:b";
    all[2].arn = "arn:c";
    // Policies are left out by ARN: arn:b is attached already, so arn:a and arn:c remain in their
    // order and arn:c is found at index 1.
    const auto offered = policiesToAttach(all, {{"arn:b", "B"}});
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[1].arn, "arn:c");

    std::vector<IAMGroup> allGroups(3);
    allGroups[0].groupName = "Dev";
    allGroups[1].groupName = "dev";
    allGroups[2].groupName = "Ops";
    // Dev is left out as already joined, while "dev" counts as another group and stays on offer
    // beside Ops.
    const auto joinable = groupsToJoin(allGroups, {"Dev"});
    ASSERT_EQ(joinable.size(), 2u);
    EXPECT_EQ(joinable[0].groupName, "dev") << "names compare exactly";
}

}  // namespace
}  // namespace pelko

// CloudWatchLogGroupViewModel against a fake CloudWatch Logs: search by name and ARN, selection,
// deleting a group (the row goes without a reload) and setting or removing its retention.

#include "Pelko/viewmodels/cloudwatch/CloudWatchLogGroupViewModel.h"

#include "viewmodels/cloudwatch/CloudWatchTestSupport.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using nlohmann::json;
using test::FakeCloudWatch;
using test::GroupSpec;
using test::groupsJson;
using test::logsError;
using test::waitUntil;

// Keeps the list order, so one comparison with an expected vector checks both which groups are
// present and how they are sorted.
std::vector<std::string> names(const std::vector<CloudWatchLogGroup>& groups) {
    std::vector<std::string> result;
    for (const auto& g : groups) result.push_back(g.logGroupName);
    return result;
}

// The order counts, because the tests compare whole name lists. The capitals in "Orders-API" let
// the lower-case search "orders" show that case is ignored, and the empty retention makes
// groupsJson leave that field out.
const std::vector<GroupSpec> kGroups = {
    {"/aws/lambda/Orders-API", 14, 2048, 1},
    {"app/audit", 365, 900, 0},
    {"/ecs/billing", std::nullopt, 10, 2},
};

// Relies on load() raising isLoading before it returns; otherwise the wait would end at once. A
// failing ASSERT_TRUE leaves only this helper, not the test that called it.
void loadAndWait(CloudWatchLogGroupViewModel& vm) {
    vm.load("work", "eu-west-1");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); })) << "load did not finish";
}

// Turns a callback action into a plain bool. The optional separates "no answer yet" from "answered
// with a failure"; a timeout is recorded as a test failure and also returned as false.
bool runAction(const std::function<void(CloudWatchLogGroupViewModel::ActionDone<void>)>& start) {
    std::optional<bool> outcome;
    start([&](AsyncResult<void> r) { outcome = r.ok(); });
    EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); })) << "action did not finish";
    return outcome.value_or(false);
}

TEST(CloudWatchLogGroupViewModel, SearchesNameThenArnAndFindsTheSelectionBehindTheSearch) {
    FakeCloudWatch aws;
    aws.answer("DescribeLogGroups", 200, groupsJson(kGroups));
    CloudWatchLogGroupViewModel vm;
    loadAndWait(vm);
    ASSERT_EQ(names(vm.logGroups()), (std::vector<std::string>{"/aws/lambda/Orders-API", "app/audit", "/ecs/billing"}));

    vm.setSearchText("orders");
    EXPECT_EQ(names(vm.filteredLogGroups()), (std::vector<std::string>{"/aws/lambda/Orders-API"}));
    // The builder makes the ARN "arn:aws:logs:eu-west-1:1:log-group:app/audit:*", so this text
    // matches one group there and no group by name.
    vm.setSearchText("log-group:app");  // only in the ARN
    EXPECT_EQ(names(vm.filteredLogGroups()), (std::vector<std::string>{"app/audit"}));
    vm.setSearchText(" ");  // not trimmed: no name holds a blank
    EXPECT_TRUE(vm.filteredLogGroups().empty());

    // The selection is held by name and looked up in the full list. The search "orders" hides
    // "/ecs/billing" from the filtered list, yet selectedLogGroup() must still find it.
    vm.setSelectedId("/ecs/billing");
    vm.setSearchText("orders");
    // A fatal check, because the next line dereferences the pointer; it is null when the selected
    // name is not in the loaded list.
    ASSERT_NE(vm.selectedLogGroup(), nullptr);
    EXPECT_EQ(vm.selectedLogGroup()->logGroupName, "/ecs/billing");

    // A reload without the selected group: the name stays, the group is gone.
    aws.answer("DescribeLogGroups", 200, groupsJson({kGroups[0]}));
    loadAndWait(vm);
    EXPECT_EQ(vm.selectedLogGroupName(), "/ecs/billing");
    EXPECT_EQ(vm.selectedLogGroup(), nullptr);
}

TEST(CloudWatchLogGroupViewModel, DeleteRemovesTheRowWithoutReloadAndClearsItsSelection) {
    FakeCloudWatch aws;
    aws.answer("DescribeLogGroups", 200, groupsJson(kGroups));
    aws.answer("DeleteLogGroup", 200, "");
    CloudWatchLogGroupViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("app/audit");

    EXPECT_TRUE(runAction([&](auto done) { vm.deleteLogGroup("app/audit", done); }));
    const auto sent = aws.requestsOf("DeleteLogGroup");
    ASSERT_EQ(sent.size(), 1u);
    // Compares the whole body, so an extra field in the request would fail the test too.
    EXPECT_EQ(sent[0].json(), json({{"logGroupName", "app/audit"}}));
    EXPECT_EQ(names(vm.logGroups()), (std::vector<std::string>{"/aws/lambda/Orders-API", "/ecs/billing"}));
    EXPECT_TRUE(vm.selectedLogGroupName().isEmpty());
    // The one request counted here is the one from loadAndWait.
    EXPECT_EQ(aws.requestsOf("DescribeLogGroups").size(), 1u) << "a deletion must not reload";
    EXPECT_FALSE(vm.isPerformingAction());

    // A failed delete keeps the row and the selection and only sets the message.
    aws.answer("DeleteLogGroup", 400, logsError("AccessDeniedException", "not allowed to delete"));
    vm.setSelectedId("/ecs/billing");
    // The callback reports the failure as well. Although the code is AccessDeniedException,
    // isAccessDenied stays false, since a refused action must not hide a list that did load. Two
    // rows remain: three loaded, less the one deleted above.
    EXPECT_FALSE(runAction([&](auto done) { vm.deleteLogGroup("/ecs/billing", done); }));
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "not allowed to delete");
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_EQ(vm.logGroups().size(), 2u);
    EXPECT_EQ(vm.selectedLogGroupName(), "/ecs/billing");
}

TEST(CloudWatchLogGroupViewModel, RetentionPutsOrDeletesThePolicyThenReloads) {
    // One retention choice with the operation and the exact body it must send; empty days means
    // the policy is to be removed.
    struct Case {
        std::optional<int> days;
        const char* operation;
        json body;
    };
    // The first case sets 365 days on a group that already has 365, so an unchanged value must
    // still be sent.
    const std::vector<Case> cases = {
        {365, "PutRetentionPolicy", json{{"logGroupName", "app/audit"}, {"retentionInDays", 365}}},
        {1, "PutRetentionPolicy", json{{"logGroupName", "app/audit"}, {"retentionInDays", 1}}},
        {std::nullopt, "DeleteRetentionPolicy", json{{"logGroupName", "app/audit"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // A fresh fake and view model for each case, so the request counts below start from zero.
        FakeCloudWatch aws;
        aws.answer("DescribeLogGroups", 200, groupsJson(kGroups));
        aws.answer("PutRetentionPolicy", 200, "");
        aws.answer("DeleteRetentionPolicy", 200, "");
        CloudWatchLogGroupViewModel vm;
        loadAndWait(vm);
        // Filled in at the moment the action flag falls, as a check made after the action could
        // not tell whether the reload came before or after that change. Expected is 2, the first
        // load plus the reload; 0 would mean that the flag never fell.
        size_t loadsWhenIdle = 0;
        QObject::connect(&vm, &ListViewModelBase::isPerformingActionChanged, &vm, [&] {
            if (!vm.isPerformingAction()) loadsWhenIdle = aws.requestsOf("DescribeLogGroups").size();
        });
        EXPECT_TRUE(runAction([&](auto done) { vm.setRetention("app/audit", c.days, done); }));
        const auto sent = aws.requestsOf(c.operation);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].json(), c.body);
        // Asks for the opposite operation, so setting a policy must not also delete one, nor the
        // other way round.
        EXPECT_EQ(aws.requestsOf(c.days ? "DeleteRetentionPolicy" : "PutRetentionPolicy").size(), 0u);
        EXPECT_EQ(loadsWhenIdle, 2u) << "the reload must finish before isPerformingAction turns false";
    }
}

TEST(CloudWatchLogGroupViewModel, AReloadThatFailsAfterARetentionChangeEmptiesTheListAndEndsTheAction) {
    FakeCloudWatch aws;
    aws.answer("DescribeLogGroups", 200, groupsJson(kGroups));
    // The list answer is swapped while the retention request is being served. The first load
    // therefore succeeds, and the reload that follows the change is the first to meet the
    // throttling error.
    aws.route("PutRetentionPolicy", [&](const test::RecordedRequest&) {
        aws.answer("DescribeLogGroups", 400, logsError("ThrottlingException", "Rate exceeded"));
        return aws::HttpResponse{200, {}, ""};
    });
    CloudWatchLogGroupViewModel vm;
    loadAndWait(vm);
    // The result stays true because the retention change itself worked; the failed reload shows
    // only in the emptied list and the message.
    EXPECT_TRUE(runAction([&](auto done) { vm.setRetention("app/audit", 7, done); }));
    EXPECT_TRUE(vm.logGroups().empty());
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "Rate exceeded");
    EXPECT_FALSE(vm.isPerformingAction());
}

}  // namespace
}  // namespace pelko

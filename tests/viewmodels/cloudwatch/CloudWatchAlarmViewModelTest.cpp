// CloudWatchAlarmViewModel against a fake CloudWatch: loads, search, selection, the two alarm
// actions and their failures, and answers that come too late.

#include "Pelko/viewmodels/cloudwatch/CloudWatchAlarmViewModel.h"

#include "viewmodels/cloudwatch/CloudWatchTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace pelko {
namespace {

using test::AlarmSpec;
using test::alarmsXml;
using test::FakeCloudWatch;
using test::Gate;
using test::queryError;
using test::queryOk;
using test::waitUntil;

// Gives the names in list order, so that a comparison also notices rows that changed places.
std::vector<std::string> names(const std::vector<CloudWatchAlarm>& alarms) {
    std::vector<std::string> result;
    for (const auto& a : alarms) result.push_back(a.alarmName);
    return result;
}

// The order is not alphabetical, so a list that had been sorted would be noticed. The rows differ
// in where a search text occurs: "cpu" is in the name and metric of web-CPU-high, but only in the
// namespace of credits.
const std::vector<AlarmSpec> kAlarms = {
    {"web-CPU-high", "CPUUtilization", "AWS/EC2", "ALARM", true},
    {"orders-depth", "ApproximateNumberOfMessagesVisible", "AWS/SQS", "OK", false},
    {"credits", "BurstBalance", "Custom/Cpu", "INSUFFICIENT_DATA", true},
    {"latency", "TargetResponseTime", "AWS/ApplicationELB", "OK", true},
};

// For a single load: it returns when isLoading is down again. Tests that need two loads under way
// at once call load themselves.
void loadAndWait(CloudWatchAlarmViewModel& vm, const QString& profile = "work") {
    vm.load(profile, "eu-west-1");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); })) << "load did not finish";
}

TEST(CloudWatchAlarmViewModel, LoadsSearchesAndSelectsAcrossTheSearch) {
    FakeCloudWatch aws;
    aws.answer("DescribeAlarms", 200, alarmsXml(kAlarms));
    CloudWatchAlarmViewModel vm;
    loadAndWait(vm);
    EXPECT_EQ(names(vm.alarms()),
              (std::vector<std::string>{"web-CPU-high", "orders-depth", "credits", "latency"}))
        << "alarms keep the service's order";

    // Name (any case), metric name or namespace; the order of the list stays.
    vm.setSearchText("cpu");
    // web-CPU-high is found by its name and credits by its namespace "Custom/Cpu". Both are
    // spelled differently from "cpu", so the match ignores case.
    EXPECT_EQ(names(vm.filteredAlarms()), (std::vector<std::string>{"web-CPU-high", "credits"}));
    vm.setSearchText("SQS");
    // Only the namespace "AWS/SQS" holds this text; neither the name nor the metric of
    // orders-depth does.
    EXPECT_EQ(names(vm.filteredAlarms()), (std::vector<std::string>{"orders-depth"}));
    vm.setSearchText("Average");  // the statistic is not searched
    EXPECT_TRUE(vm.filteredAlarms().empty());
    vm.setSearchText("");
    EXPECT_EQ(vm.filteredAlarms().size(), 4u);

    // The selected alarm is found even while the search hides it.
    vm.setSelectedId("latency");
    // No field of the latency alarm contains "cpu", so from here on the selected alarm is missing
    // from the filtered list.
    vm.setSearchText("cpu");
    ASSERT_NE(vm.selectedAlarm(), nullptr);
    EXPECT_EQ(vm.selectedAlarm()->alarmName, "latency");

    // A reload keeps selection and search.
    loadAndWait(vm);
    // The reload replaces the alarms, so the selection has to be kept as a name and looked up in
    // the new list.
    EXPECT_EQ(vm.selectedAlarmName(), "latency");
    EXPECT_EQ(vm.searchText(), "cpu");
    EXPECT_EQ(aws.requestsOf("DescribeAlarms").size(), 2u);
}

TEST(CloudWatchAlarmViewModel, FailedLoadsShowDenialOrMessageAndEmptyTheList) {
    FakeCloudWatch aws;
    aws.answer("DescribeAlarms", 200, alarmsXml(kAlarms));
    CloudWatchAlarmViewModel vm;
    loadAndWait(vm);
    // Makes sure there is a list to lose; otherwise the empty list after the failure would say
    // nothing.
    ASSERT_EQ(vm.alarms().size(), 4u);

    aws.answer("DescribeAlarms", 403, queryError("AccessDenied", "not authorized to describe alarms"));
    loadAndWait(vm);
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_FALSE(vm.errorMessage().has_value()) << "a denial shows no banner text";
    EXPECT_TRUE(vm.alarms().empty());

    // A failure of another kind follows the denial without a good load between them, so the flag
    // must be cleared by the load itself and not by its success.
    aws.answer("DescribeAlarms", 400, queryError("InvalidNextToken", "The token is bad"));
    loadAndWait(vm);
    EXPECT_FALSE(vm.isAccessDenied()) << "the next load must clear the denial";
    // value_or puts a readable text into the failure report when there is no message at all.
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "The token is bad");
    EXPECT_TRUE(vm.alarms().empty());
}

TEST(CloudWatchAlarmViewModel, ActionsSendTheNameThenReloadBeforeTheBusyFlagDrops) {
    struct Case {
        bool enable;
        const char* action;
    };
    for (const Case& c : {Case{true, "EnableAlarmActions"}, Case{false, "DisableAlarmActions"}}) {
        SCOPED_TRACE(c.action);
        // A new fake and a new model for each case, so that the request counts start from zero.
        FakeCloudWatch aws;
        aws.answer("DescribeAlarms", 200, alarmsXml(kAlarms));
        aws.answer(c.action, 200, queryOk(c.action));
        CloudWatchAlarmViewModel vm;
        loadAndWait(vm);

        size_t loadsWhenIdle = 0;
        // Records how many lists had been requested at the moment the busy flag drops; the signal
        // also comes when the flag rises, which the condition skips. The first load makes 1 and
        // the reload 2, so a flag dropped before the reload would leave 1 here.
        QObject::connect(&vm, &ListViewModelBase::isPerformingActionChanged, &vm, [&] {
            if (!vm.isPerformingAction()) loadsWhenIdle = aws.requestsOf("DescribeAlarms").size();
        });
        std::optional<bool> outcome;
        // Writes to a local by reference, so the test must wait for the outcome before this scope
        // ends.
        auto done = [&](AsyncResult<void> r) { outcome = r.ok(); };
        if (c.enable) vm.enableAlarmActions("orders-depth", done);
        else vm.disableAlarmActions("orders-depth", done);
        // Checked before any event is processed: the flag has to rise within the call, so that a
        // second click finds the model busy.
        EXPECT_TRUE(vm.isPerformingAction());
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        EXPECT_TRUE(*outcome);

        const auto sent = aws.requestsOf(c.action);
        ASSERT_EQ(sent.size(), 1u);
        // CloudWatch's query protocol sends a list as numbered form fields counted from 1, so a
        // single name is member.1.
        EXPECT_EQ(sent[0].form("AlarmNames.member.1"), "orders-depth");
        EXPECT_EQ(loadsWhenIdle, 2u) << "the list must be reloaded before isPerformingAction turns false";
        EXPECT_FALSE(vm.errorMessage().has_value());
    }
}

TEST(CloudWatchAlarmViewModel, AFailedActionShowsItsMessageAndKeepsTheList) {
    FakeCloudWatch aws;
    aws.answer("DescribeAlarms", 200, alarmsXml(kAlarms));
    aws.answer("DisableAlarmActions", 403, queryError("AccessDenied", "not allowed to disable"));
    CloudWatchAlarmViewModel vm;
    loadAndWait(vm);
    // Gives the failed action a selection it could lose; it is checked again below.
    vm.setSelectedId("web-CPU-high");

    std::optional<bool> outcome;
    vm.disableAlarmActions("web-CPU-high", [&](AsyncResult<void> r) { outcome = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(*outcome) << "the caller must learn of the failure";
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "not allowed to disable")
        << "an action failure is a message, never the access-denied view";
    // The same AccessDenied code on a load sets this flag. On an action it must not, or the view
    // would replace a list that can still be read.
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_EQ(vm.alarms().size(), 4u);
    EXPECT_EQ(vm.selectedAlarmName(), "web-CPU-high");
    // The one request is the load at the start. After a success there would be two, as the reload
    // is part of a successful action.
    EXPECT_EQ(aws.requestsOf("DescribeAlarms").size(), 1u) << "no reload after a failed action";
    EXPECT_FALSE(vm.isPerformingAction());
}

TEST(CloudWatchAlarmViewModel, AnActionAnsweredWithoutABodyNamesWhatFailed) {
    FakeCloudWatch aws;
    aws.answer("DescribeAlarms", 200, alarmsXml(kAlarms));
    // An empty body holds neither an error code nor a message, so the text shown has to be made
    // from the operation's name and the HTTP status.
    aws.answer("EnableAlarmActions", 500, "");
    CloudWatchAlarmViewModel vm;
    loadAndWait(vm);

    std::optional<bool> outcome;
    vm.enableAlarmActions("web-CPU-high", [&](AsyncResult<void> r) { outcome = r.ok(); });
    // The outcome comes once, after the last attempt: the first request and two retries all get
    // the same 500.
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(*outcome);
    EXPECT_EQ(vm.errorMessage().value_or("<none>"),
              "CloudWatch EnableAlarmActions failed: the server answered HTTP 500 (Internal Server Error) without details.");
    EXPECT_EQ(aws.requestsOf("EnableAlarmActions").size(), 3u) << "a 500 is retried as the standard mode does";
}

// An action runs in the context of the newest load, with no profile or region of its own; before
// any load, and while no profile is selected, it fails with the service's not-configured text.
TEST(CloudWatchAlarmViewModel, AnActionRunsInTheNewestLoadsContextOrIsNotConfigured) {
    // loads are carried out in order before the action is tried. accessKey and host are both set
    // or both null, and null means that the action has to fail without a request.
    struct Case {
        const char* name;
        std::vector<AccountContext> loads;
        const char* accessKey;  // none: the action must fail unsent
        const char* host;
    };
    const Case cases[] = {
        {"no load yet", {}, nullptr, nullptr},
        {"no profile selected", {AccountContext{std::nullopt, "eu-west-1"}}, nullptr, nullptr},
        {"one load", {AccountContext{"work", "eu-west-1"}}, "AKIDWORK", "monitoring.eu-west-1.amazonaws.com"},
        {"the newest of two loads",
         {AccountContext{"work", "eu-west-1"}, AccountContext{"other", "ap-southeast-2"}},
         "AKIDOTHER", "monitoring.ap-southeast-2.amazonaws.com"},
        {"a profile, then none",
         {AccountContext{"work", "eu-west-1"}, AccountContext{std::nullopt, "eu-west-1"}}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCloudWatch aws;
        aws.answer("DescribeAlarms", 200, alarmsXml(kAlarms));
        aws.answer("EnableAlarmActions", 200, queryOk("EnableAlarmActions"));
        CloudWatchAlarmViewModel vm;
        // Each load ends before the next begins, so the cases are about which context is the
        // newest and not about answers that overlap.
        for (const AccountContext& context : c.loads) {
            bool finished = false;
            // The completion must be called for a context without a profile as well, or the wait
            // below would run into its limit.
            vm.loadContext(context, [&] { finished = true; });
            ASSERT_TRUE(waitUntil([&] { return finished; }));
        }
        // Keeps the whole result and not just ok(), because the error's text is checked after the
        // callback has returned.
        std::optional<AsyncResult<void>> outcome;
        vm.enableAlarmActions("orders-depth", [&](AsyncResult<void> r) { outcome = std::move(r); });
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        const auto sent = aws.requestsOf("EnableAlarmActions");
        if (!c.accessKey) {
            EXPECT_FALSE(outcome->ok());
            // The caller's error and the model's own message are checked separately: both have to
            // carry the same text.
            EXPECT_EQ(userFacingMessage(outcome->error()),
                      "CloudWatch service is not configured. Please select a profile and region.");
            EXPECT_EQ(vm.errorMessage().value_or("<none>"),
                      "CloudWatch service is not configured. Please select a profile and region.");
            EXPECT_TRUE(sent.empty()) << "nothing may be sent without a configured context";
            // The checks below need a request to look at and a key that is not null, and this case
            // has neither.
            continue;
        }
        EXPECT_TRUE(outcome->ok());
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].host(), c.host);
        // The slash closes the key inside the Credential field, so a longer key that merely begins
        // the same way would not match.
        EXPECT_NE(sent[0].header("Authorization").find(std::string("Credential=") + c.accessKey + "/"),
                  std::string::npos);
    }
}

TEST(CloudWatchAlarmViewModel, AListOfAProfileNoLongerSelectedNeverLands) {
    FakeCloudWatch aws;
    Gate slow;
    // Both loads send the same operation to the same region, so the access key in the signature is
    // what tells the two accounts apart.
    aws.route("DescribeAlarms", [&, opened = slow.future()](const test::RecordedRequest& request) {
        // The old profile's answer waits; the new one's comes at once.
        if (request.header("Authorization").find("AKIDWORK") != std::string::npos) {
            opened.wait();
            // An alarm given by its name alone; the other fields keep their defaults, as only the
            // name is compared.
            return aws::HttpResponse{200, {}, alarmsXml({{"old-account-alarm"}})};
        }
        return aws::HttpResponse{200, {}, alarmsXml({{"new-account-alarm"}})};
    });
    CloudWatchAlarmViewModel vm;
    vm.load("work", "eu-west-1");
    // Started without waiting for the first load, so that the answer for "work" belongs to a
    // profile already left when it arrives.
    vm.load("other", "eu-west-1");
    // The answer for "work" cannot have come yet, as its gate is still closed, so isLoading has to
    // follow the newest load alone.
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    slow.open();
    // Lets the old answer go all the way through; without this the check below could pass before
    // it had a chance to overwrite the list.
    test::drainAsync();
    EXPECT_EQ(names(vm.alarms()), (std::vector<std::string>{"new-account-alarm"}));
}

}  // namespace
}  // namespace pelko

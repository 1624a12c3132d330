// The single-instance actions the action row and the change-type sheet start: which requests go
// out, in which order, and what the first failure stops.
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/viewmodels/ec2/LaunchInstanceViewModel.h"

#include "viewmodels/ec2/EC2FakeWorld.h"
#include "support/ui/EventLoopWaits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace pelko {
namespace {

using test::FakeEC2Environment;
using test::FakeInstance;
using test::waitUntil;

// Writes a list on one line, so a failed comparison prints both whole sequences: {"a", "b"} gives
// "[a, b]" and an empty list gives "[]".
std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
    return "[" + out + "]";
}

FakeInstance fake(std::string id, std::string name, std::string state) {
    FakeInstance instance;
    instance.id = std::move(id);
    instance.name = std::move(name);
    instance.state = std::move(state);
    return instance;
}

class EC2InstanceActionsTest : public ::testing::Test {
protected:
    // Drops each delay the view model schedules, so the polling that follows an action never
    // refreshes here. A refresh would send its own DescribeInstances and spoil the exact request
    // sequences below.
    void SetUp() override {
        vm.setScheduler([](std::chrono::milliseconds, QObject*, std::function<void()>) {});
    }

    // Clears the request log after the load, so a test sees only what its own action sent. A
    // failed ASSERT returns from this helper alone: the test body goes on, with the load's
    // requests still in the log.
    void loadAndWait() {
        bool finished = false;
        vm.load("test", "us-east-1", [&] { finished = true; });
        ASSERT_TRUE(waitUntil([&] { return finished; })) << "the load did not finish";
        env.transport->clearRequests();
    }

    // Declared before vm, so it is built first and still exists while vm is destroyed.
    FakeEC2Environment env;
    EC2ViewModel vm;
};

// Runs modifyInstanceType through its whole path: stop, up to 60 looks at the state, modify,
// start. The first failed request ends the path. An instance never seen stopped does not: after
// the 60th look the change goes ahead.
TEST_F(EC2InstanceActionsTest, TypeChangeSequence) {
    struct Case {
        std::string name;
        std::string initialState;
        // Passed for both bool arguments of modifyInstanceType, so a row either stops and starts
        // the instance or does neither.
        bool stopFirst;
        // The look (1-based) after which the instance reports "stopped"; 0: never.
        int stoppedAfterLook;
        // False takes i-1 out of the fake after the load: the view model has listed it, but no
        // look finds it.
        bool instanceListed;
        std::string failingAction;  // "" for none
        std::vector<std::string> expectedActions;
        // One sleep comes before each look, so this equals the number of DescribeInstances
        // expected, a failing one included.
        int expectedSleeps;
        bool expectSuccess;
    };
    // Puts the looks between the two ends: a head of StopInstances, 3 looks and a tail of two give
    // six actions.
    auto withLooks = [](std::vector<std::string> head, int looks, std::vector<std::string> tail) {
        head.insert(head.end(), static_cast<size_t>(looks), "DescribeInstances");
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const std::vector<Case> cases{
        {"stopped instance: type only", "stopped", false, 0, true, "",
         {"ModifyInstanceAttribute"}, 0, true},
        {"running: stop, wait, modify, start", "running", true, 3, true, "",
         withLooks({"StopInstances"}, 3, {"ModifyInstanceAttribute", "StartInstances"}), 3, true},
        {"never stopped: 60 looks then modify anyway", "running", true, 0, true, "",
         withLooks({"StopInstances"}, 60, {"ModifyInstanceAttribute", "StartInstances"}), 60, true},
        {"missing from every answer: 60 looks", "running", true, 0, false, "",
         withLooks({"StopInstances"}, 60, {"ModifyInstanceAttribute", "StartInstances"}), 60, true},
        {"stop fails: nothing else", "running", true, 1, true, "StopInstances",
         {"StopInstances"}, 0, false},
        {"look fails: no modify, no start", "running", true, 0, true, "DescribeInstances",
         {"StopInstances", "DescribeInstances"}, 1, false},
        {"modify fails: no start", "running", true, 1, true, "ModifyInstanceAttribute",
         {"StopInstances", "DescribeInstances", "ModifyInstanceAttribute"}, 1, false},
        {"start fails after the change", "running", true, 1, true, "StartInstances",
         {"StopInstances", "DescribeInstances", "ModifyInstanceAttribute", "StartInstances"}, 1, false},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before the load, because a DescribeInstances failure left by the row before would
        // break the load itself.
        env.ec2.clearFailures();
        env.ec2.setInstances({fake("i-1", "web", c.initialState)});
        loadAndWait();
        if (!c.instanceListed) env.ec2.setInstances({fake("i-other", "", "running")});
        // Set only after the load, since the load sends DescribeInstances too and would meet the
        // failure meant for the look.
        if (!c.failingAction.empty()) env.ec2.failAction(c.failingAction, {400, "IncorrectInstanceState", "nope"});

        std::atomic<int> sleeps{0};
        // Stands in for the real wait and returns at once, so 60 looks, 180 seconds by the delays
        // asked for, cost no waiting. It also moves the fake's state along, because each call
        // comes right before a look.
        vm.setSleeper([&](std::chrono::milliseconds delay) {
            EXPECT_EQ(delay.count(), 3000) << "each look waits 3 seconds";
            // Counts from 1. With stoppedAfterLook 3 the first sleep sets "stopping", the second
            // changes nothing and the third sets "stopped", so the third look is the last. With 1
            // the "stopped" branch is tested first and wins.
            const int look = ++sleeps;
            // The stop lands (as EC2 reports it) just before the look that should see it.
            if (c.instanceListed && c.stoppedAfterLook > 0 && look == c.stoppedAfterLook)
                env.ec2.setState("i-1", "stopped");
            else if (c.instanceListed && look == 1)
                env.ec2.setState("i-1", "stopping");
        });
        std::optional<AsyncResult<void>> outcome;
        vm.modifyInstanceType("i-1", "m7i.xlarge", c.stopFirst, c.stopFirst,
                              [&](AsyncResult<void> r) { outcome = std::move(r); });
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }, 10000)) << "the change did not finish";

        EXPECT_EQ(joined(env.actions()), joined(c.expectedActions));
        EXPECT_EQ(sleeps.load(), c.expectedSleeps);
        EXPECT_EQ(outcome->ok(), c.expectSuccess);
        EXPECT_FALSE(vm.isPerformingAction()) << "the action flag drops when the change ends";
        if (!c.expectSuccess) {
            EXPECT_EQ(userFacingMessage(outcome->error()), "nope");
            EXPECT_EQ(vm.errorMessage().value_or("(none)"), "nope");
        } else {
            EXPECT_FALSE(vm.errorMessage().has_value());
        }
        // Rows that end before the modify step have no such request and skip this loop. Action and
        // Version belong to the call itself; with them left out, any further parameter would break
        // the comparison.
        for (const auto& r : env.requestsOf("ModifyInstanceAttribute")) {
            const auto params = test::decodeForm(r.body);
            std::vector<std::string> keys;
            for (const auto& [key, value] : params) {
                if (key != "Action" && key != "Version") keys.push_back(key + "=" + value);
            }
            EXPECT_EQ(joined(keys), "[InstanceId=i-1, InstanceType.Value=m7i.xlarge]");
        }
    }
}

TEST_F(EC2InstanceActionsTest, SingleActionsSendOneInstanceAndNothingElse) {
    env.ec2.setInstances({fake("i-1", "web", "running")});
    loadAndWait();
    struct Case {
        std::string action;
        std::function<void(EC2ViewModel&, EC2ViewModel::ActionDone<void>)> start;
    };
    const std::vector<Case> cases{
        {"StartInstances", [](EC2ViewModel& vm, auto done) { vm.startInstance("i-1", std::move(done)); }},
        {"StopInstances", [](EC2ViewModel& vm, auto done) { vm.stopInstance("i-1", std::move(done)); }},
        {"RebootInstances", [](EC2ViewModel& vm, auto done) { vm.rebootInstance("i-1", std::move(done)); }},
        {"TerminateInstances", [](EC2ViewModel& vm, auto done) { vm.terminateInstance("i-1", std::move(done)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        env.transport->clearRequests();
        std::optional<AsyncResult<void>> outcome;
        c.start(vm, [&](AsyncResult<void> r) { outcome = std::move(r); });
        // Read before any waiting, so the flag has to rise inside the call itself.
        EXPECT_TRUE(vm.isPerformingAction()) << "the flag rises when the action starts";
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        EXPECT_TRUE(outcome->ok());
        const auto sent = env.requestsOf(c.action);
        ASSERT_EQ(sent.size(), 1u);
        std::vector<std::string> keys;
        for (const auto& [key, value] : test::decodeForm(sent[0].body)) {
            if (key != "Action" && key != "Version") keys.push_back(key + "=" + value);
        }
        EXPECT_EQ(joined(keys), "[InstanceId.1=i-1]");
    }
}

TEST_F(EC2InstanceActionsTest, BeforeAnyLoadActionsFailNotConfiguredAndSendNothing) {
    std::optional<AsyncResult<void>> outcome;
    vm.startInstance("i-1", [&](AsyncResult<void> r) { outcome = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(outcome->ok());
    EXPECT_EQ(vm.errorMessage().value_or("(none)"),
              "EC2 service is not configured. Please select a profile and region.");
    EXPECT_EQ(env.transport->requestCount(), 0u);
    EXPECT_FALSE(vm.isPerformingAction());
    EXPECT_FALSE(vm.isPolling()) << "no polling after a failure";
}

TEST_F(EC2InstanceActionsTest, BeforeAnyLoadTheSheetsFetchesAndTheLaunchFailNotConfiguredAndSendNothing) {
    using Start = std::function<void(std::function<void(bool)>)>;
    // The four calls answer with different result types; each entry reduces its result to ok(), so
    // one loop can check them all. report is captured by copy because the callback can run after
    // the entry has returned.
    const std::pair<const char*, Start> calls[] = {
        {"launch data", [&](auto report) { vm.loadLaunchData([report](AsyncResult<void> r) { report(r.ok()); }); }},
        {"image search",
         [&](auto report) { vm.searchAMIs(amiQuery(AMIOS::ubuntu), [report](auto r) { report(r.ok()); }); }},
        {"Elastic IPs", [&](auto report) { vm.loadElasticIPs([report](AsyncResult<void> r) { report(r.ok()); }); }},
        {"launch",
         [&](auto report) { vm.launchInstances(RunInstancesParams{}, [report](auto r) { report(r.ok()); }); }},
    };
    for (const auto& [name, start] : calls) {
        SCOPED_TRACE(name);
        // Cleared in each round, so the message checked below must come from this call and not
        // from the one before.
        vm.setErrorMessage(std::nullopt);
        std::optional<bool> succeeded;
        start([&](bool ok) { succeeded = ok; });
        ASSERT_TRUE(waitUntil([&] { return succeeded.has_value(); }));
        EXPECT_FALSE(*succeeded);
        EXPECT_EQ(vm.errorMessage().value_or("(none)"),
                  "EC2 service is not configured. Please select a profile and region.");
        EXPECT_EQ(env.transport->requestCount(), 0u);
    }
}

}  // namespace
}  // namespace pelko

/*
 * Drives EC2ViewModel through loads, filters, polling, actions, selection, tag edits and metrics,
 * with a fake EC2 behind the transport and a hand-fired clock in place of timers. A typical test
 * sets the fake's world, loads, acts, waits for the callback, then reads the view model and the
 * recorded requests. Polling moves on only when a test fires a delay, so each refresh happens at a
 * known point. Tests of filters and selection hand their rows to setItems and need no service. The
 * filter choices are compared with those of a new view model given the same rows.
 */
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"

#include "viewmodels/ec2/EC2FakeWorld.h"
#include "support/ui/EventLoopWaits.h"

#include <gtest/gtest.h>

#include <random>

#include <QSignalSpy>

#include <deque>
#include <future>

namespace pelko {
namespace {

using test::FakeEC2Environment;
using test::FakeInstance;
using test::waitUntil;

// Keeps the polling task's delays so a test fires them itself.
struct ManualScheduler {
    struct Call {
        std::chrono::milliseconds delay;
        std::function<void()> fire;
    };
    std::deque<Call> calls;

    // The returned function holds this object's address, so the ManualScheduler must outlive the
    // view model that keeps the function.
    EC2ViewModel::Scheduler scheduler() {
        // The QObject is ignored, so nothing withdraws a delay once it is queued. The delay of a
        // stopped or replaced polling task stays here and can still fire, which lets a test show
        // that such a task then does nothing.
        return [this](std::chrono::milliseconds delay, QObject*, std::function<void()> fire) {
            calls.push_back({delay, std::move(fire)});
        };
    }
    // Fires the oldest pending delay; false when there is none.
    bool fireNext() {
        if (calls.empty()) return false;
        // Taken off the queue before it fires, because the callback may queue the next delay.
        // Afterwards an empty queue means that no further refresh is planned.
        auto call = std::move(calls.front());
        calls.pop_front();
        call.fire();
        return true;
    }
};

EC2Instance instance(std::string id, std::string name, EC2InstanceState state) {
    EC2Instance i;
    i.instanceId = std::move(id);
    i.name = std::move(name);
    i.state = state;
    return i;
}

class EC2ViewModelTest : public ::testing::Test {
protected:
    void SetUp() override { vm.setScheduler(clock.scheduler()); }

    // Keeps the request log, so the load's own requests stay in it; later checks pick requests by
    // action or compare with an earlier count. A failed ASSERT leaves only this helper, not the
    // test that called it.
    void loadAndWait(const QString& profile = "test", const QString& region = "us-east-1") {
        bool finished = false;
        vm.load(profile, region, [&] { finished = true; });
        ASSERT_TRUE(waitUntil([&] { return finished; })) << "the load did not finish";
    }
    // Fires the next polling delay and waits until that refresh has been handled.
    void pollOnce() {
        // Counted before the delay fires, so the wait below ends on the request of this refresh
        // and not on an older one.
        const size_t before = env.requestsOf("DescribeInstances").size();
        ASSERT_TRUE(clock.fireNext()) << "no polling delay was pending";
        ASSERT_TRUE(waitUntil([&] { return env.requestsOf("DescribeInstances").size() > before; }));
        // The higher count shows only that the request went out. Draining lets its answer reach
        // the list, the notice and the next delay before the test looks at them.
        test::drainAsync();
    }
    QStringList ids() const {
        QStringList out;
        for (const auto& i : vm.instances()) out << QString::fromStdString(i.instanceId);
        return out;
    }

    FakeEC2Environment env;
    // Declared before vm, whose scheduler points to it, so it is destroyed after vm.
    ManualScheduler clock;
    EC2ViewModel vm;
};

// The fake lists i-b "web" before i-a "db", so sorting by id or by name would swap the rows and
// fail. The status checks come from a second request and have to land on the row with the same
// instance id.
TEST_F(EC2ViewModelTest, LoadListsInstancesInServiceOrderAndMergesStatusChecks) {
    FakeInstance a{"i-b", "web"};
    a.systemStatus = "ok";
    a.instanceStatus = "initializing";
    a.ebsStatus = "impaired";
    FakeInstance b{"i-a", "db", "stopped"};  // no status record
    env.ec2.setInstances({a, b});

    QSignalSpy loading(&vm, &ListViewModelBase::isLoadingChanged);
    loadAndWait();

    EXPECT_EQ(ids(), (QStringList{"i-b", "i-a"})) << "the service's order, unsorted";
    EXPECT_EQ(vm.instances()[0].systemStatus, std::optional<std::string>("ok"));
    EXPECT_EQ(vm.instances()[0].instanceStatus, std::optional<std::string>("initializing"));
    EXPECT_EQ(vm.instances()[0].attachedEbsStatus, std::optional<std::string>("impaired"));
    EXPECT_FALSE(vm.instances()[1].systemStatus.has_value()) << "an instance without a status record keeps none";
    EXPECT_FALSE(vm.isLoading());
    // One change when the load starts and one when it ends. More would mean that the flag
    // flickered between the two requests of a single load.
    EXPECT_EQ(loading.count(), 2);
    ASSERT_EQ(env.requestsOf("DescribeInstanceStatus").size(), 1u);
    // Without this parameter EC2 reports the status of running instances only, and the others
    // would look as if they had no record.
    EXPECT_EQ(env.requestsOf("DescribeInstanceStatus")[0].form("IncludeAllInstances"), "true");
    EXPECT_EQ(vm.currentProfile(), std::optional<QString>("test"));
    EXPECT_EQ(vm.currentRegion(), std::optional<QString>("us-east-1"));
}

TEST_F(EC2ViewModelTest, LoadFailuresEmptyTheListAndReportDenialOrText) {
    // A row expects either the denied mark or a text, not both: a 403 UnauthorizedOperation sets
    // the mark and leaves the message empty, while a 500 puts the service's own text in the
    // message.
    struct Case {
        const char* action;
        test::FakeEC2::Failure failure;
        bool denied;
        std::optional<QString> message;
    };
    const Case cases[] = {
        {"DescribeInstances", {403, "UnauthorizedOperation", "You are not authorized"}, true, std::nullopt},
        {"DescribeInstanceStatus", {500, "InternalError", "Status failed"}, false, QString("Status failed")},
        {"DescribeInstanceStatus", {403, "UnauthorizedOperation", "nope"}, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.failure.code);
        // The failure of the row before has to go first, so that the good load can fill the list.
        // Only then does an empty list after the failing load prove that the load emptied it.
        env.ec2.clearFailures();
        env.ec2.setInstances({FakeInstance{"i-1", "web"}});
        loadAndWait();
        ASSERT_EQ(vm.instances().size(), 1u);
        env.ec2.failAction(c.action, c.failure);
        loadAndWait();
        EXPECT_TRUE(vm.instances().empty()) << "a failed load must empty the list";
        EXPECT_EQ(vm.isAccessDenied(), c.denied);
        EXPECT_EQ(vm.errorMessage(), c.message);
        EXPECT_FALSE(vm.isLoading());
    }
    // The next load clears both marks when it starts.
    env.ec2.clearFailures();
    // The last row left the denied mark set. Holding the answer keeps this load under way, so the
    // checks see what its start cleared and not what its result changed.
    env.ec2.holdAction("DescribeInstances");
    vm.load("test", "us-east-1");
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_FALSE(vm.errorMessage().has_value());
    // Lets the held load finish, so that no request is still waiting when the fixture is torn
    // down.
    env.ec2.release();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
}

TEST_F(EC2ViewModelTest, FiltersAndSearchNarrowTheListInOrder) {
    // Builds a row whose group id is "sg-" plus the group name, so a filter that compared ids
    // instead of names would find nothing. The type is the same for each row, which is why a
    // search by type matches all four.
    auto make = [](std::string id, std::string name, EC2InstanceState state, std::optional<std::string> vpc,
                   std::vector<std::string> groups, TagMap tags,
                   std::optional<std::string> publicIP = {}, std::optional<std::string> privateIP = {}) {
        EC2Instance i = instance(std::move(id), std::move(name), state);
        i.vpcId = std::move(vpc);
        for (auto& g : groups) i.securityGroups.push_back({"sg-" + g, g});
        i.tags = std::move(tags);
        i.publicIP = std::move(publicIP);
        i.privateIP = std::move(privateIP);
        i.instanceType = "t3.micro";
        return i;
    };
    // Each row has a gap or a twist that a case below needs: i-2 spells its tag key "Env", i-3 has
    // no name, VPC or address, and i-4 has no groups or tags. The "Run" in the name of i-1
    // contradicts its stopped state on purpose of the search cases.
    vm.setItems({
        make("i-1", "web-Run", EC2InstanceState::stopped, "vpc-a", {"web", "ssh"}, {{"env", "prod"}}, "54.1.2.3", "10.0.0.1"),
        make("i-2", "db", EC2InstanceState::running, "vpc-b", {"db"}, {{"Env", "prod"}}, std::nullopt, "10.0.1.5"),
        make("i-3", "", EC2InstanceState::pending, std::nullopt, {"web"}, {{"env", "dev"}}),
        make("i-4", "batch", EC2InstanceState::running, "vpc-a", {}, {}),
    });

    struct Case {
        const char* what;
        std::function<void(EC2ViewModel&)> set;
        QStringList expected;
    };
    // The expected ids keep list order. "RUN" finds i-1 by its name and i-2 and i-4 by their
    // state, whatever the case of the letters. "runi-1" would match i-1 if its name "web-Run" and
    // its id were simply joined, so it must find nothing. The key "env" skips i-2 because tag
    // keys, unlike search texts, are compared with their case.
    const std::vector<Case> cases = {
        {"nothing set", [](EC2ViewModel&) {}, {"i-1", "i-2", "i-3", "i-4"}},
        {"search RUN: running state and a name with Run", [](EC2ViewModel& v) { v.setSearchText("RUN"); }, {"i-1", "i-2", "i-4"}},
        {"search 10.0.: public or private address", [](EC2ViewModel& v) { v.setSearchText("10.0."); }, {"i-1", "i-2"}},
        {"search of blanks is not trimmed", [](EC2ViewModel& v) { v.setSearchText(" "); }, {}},
        {"search by state label", [](EC2ViewModel& v) { v.setSearchText("pend"); }, {"i-3"}},
        {"search by type", [](EC2ViewModel& v) { v.setSearchText("t3.MI"); }, {"i-1", "i-2", "i-3", "i-4"}},
        {"a match never spans two fields", [](EC2ViewModel& v) { v.setSearchText("runi-1"); }, {}},
        {"tags are not searched", [](EC2ViewModel& v) { v.setSearchText("prod"); }, {}},
        {"state", [](EC2ViewModel& v) { v.setFilterState(EC2InstanceState::running); }, {"i-2", "i-4"}},
        {"state no instance has", [](EC2ViewModel& v) { v.setFilterState(EC2InstanceState::terminated); }, {}},
        {"vpc drops instances without one", [](EC2ViewModel& v) { v.setFilterVpcId(QString("vpc-a")); }, {"i-1", "i-4"}},
        {"security group by name", [](EC2ViewModel& v) { v.setFilterSecurityGroup(QString("web")); }, {"i-1", "i-3"}},
        {"tag key, any value, case-sensitive", [](EC2ViewModel& v) { v.setFilterTagKey("env"); }, {"i-1", "i-3"}},
        {"tag key and value", [](EC2ViewModel& v) { v.setFilterTagKey("env"); v.setFilterTagValue("dev"); }, {"i-3"}},
        {"tag value without key filters nothing", [](EC2ViewModel& v) { v.setFilterTagValue("dev"); }, {"i-1", "i-2", "i-3", "i-4"}},
        {"filters and search combine", [](EC2ViewModel& v) { v.setFilterVpcId(QString("vpc-a")); v.setSearchText("batch"); }, {"i-4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filters and search text are reset one by one, so each row starts from the whole list
        // whatever the row before had set.
        vm.clearFilters();
        vm.setSearchText("");
        c.set(vm);
        QStringList got;
        for (const auto& i : vm.filteredInstances()) got << QString::fromStdString(i.instanceId);
        EXPECT_EQ(got, c.expected);
    }

    // A new list is searched by its own texts.
    vm.clearFilters();
    // The search runs once on the old rows and finds nothing. If texts kept from those rows were
    // used again, the renamed row would still be missed after setItems.
    vm.setSearchText("renamed");
    EXPECT_TRUE(vm.filteredInstances().empty());
    auto renamed = vm.instances();
    renamed[3].name = "renamed";
    vm.setItems(renamed);
    ASSERT_EQ(vm.filteredInstances().size(), 1u);
    EXPECT_EQ(vm.filteredInstances()[0].instanceId, "i-4");
    vm.setItems({make("i-1", "web-Run", EC2InstanceState::stopped, "vpc-a", {"web", "ssh"}, {{"env", "prod"}}, "54.1.2.3", "10.0.0.1"),
                 make("i-2", "db", EC2InstanceState::running, "vpc-b", {"db"}, {{"Env", "prod"}}, std::nullopt, "10.0.1.5"),
                 make("i-3", "", EC2InstanceState::pending, std::nullopt, {"web"}, {{"env", "dev"}}),
                 make("i-4", "batch", EC2InstanceState::running, "vpc-a", {}, {})});

    vm.clearFilters();
    vm.setSearchText("");
    EXPECT_FALSE(vm.hasActiveFilters());
    // The table above shows that a value without a key narrows nothing, yet it still counts as
    // active here. The two answers differ, so hasActiveFilters() does not mean that rows are
    // hidden.
    vm.setFilterTagValue("x");
    EXPECT_TRUE(vm.hasActiveFilters()) << "a tag value alone counts as an active filter";
    vm.clearFilters();
    vm.setSearchText("web");
    EXPECT_FALSE(vm.hasActiveFilters()) << "the search text is not a filter";

    // Only states that some row has are offered, each once although two rows are running, and not
    // in row order, which would begin with stopped.
    std::vector<EC2InstanceState> states = vm.filterStateOptions();
    EXPECT_EQ(states, (std::vector<EC2InstanceState>{EC2InstanceState::pending, EC2InstanceState::running,
                                                      EC2InstanceState::stopped}));
    // i-3 has no VPC and adds no entry, and the two rows in "vpc-a" give a single one.
    EXPECT_EQ(vm.filterVpcOptions(), (QStringList{"vpc-a", "vpc-b"}));
    EXPECT_EQ(vm.filterSecurityGroupOptions(), (QStringList{"db", "ssh", "web"}));

    // Equal values notify nobody; clearing filters that are clear notifies nobody.
    vm.setFilterState(EC2InstanceState::running);
    // Attached after the filter is set, so that first change is not counted. Of the three calls
    // that follow, the equal set gives no signal, the first clear gives one and the second clear
    // none, which makes 1.
    QSignalSpy filters(&vm, &EC2ViewModel::filtersChanged);
    vm.setFilterState(EC2InstanceState::running);
    vm.clearFilters();
    vm.clearFilters();
    EXPECT_EQ(filters.count(), 1) << "only the one real change should notify";
}

// The filters read the rows' states, VPCs and tag values from columns made of the rows: a new list
// of as many rows, or an edited row, is filtered by its own fields, not by the columns of the rows
// before it.
TEST(EC2ViewModelFilters, ANewListOfAsManyRowsIsFilteredByItsOwnFields) {
    auto make = [](std::string id, EC2InstanceState state, std::string vpc, std::string env) {
        EC2Instance i = instance(std::move(id), "web", state);
        i.vpcId = std::move(vpc);
        i.tags = {{"env", std::move(env)}};
        return i;
    };
    // The two lists mirror each other: under each filter below exactly i-1 matches in the first
    // and exactly i-2 in the second. Ids and row count stay the same, so neither of them can tell
    // the view model that the rows have changed.
    const std::vector<EC2Instance> before = {make("i-1", EC2InstanceState::running, "vpc-a", "prod"),
                                             make("i-2", EC2InstanceState::stopped, "vpc-b", "dev")};
    // The same instances a moment later: i-1 stopped, moved and retagged, i-2 the other way round.
    const std::vector<EC2Instance> after = {make("i-1", EC2InstanceState::stopped, "vpc-b", "dev"),
                                            make("i-2", EC2InstanceState::running, "vpc-a", "prod")};
    struct Case {
        const char* what;
        std::function<void(EC2ViewModel&)> set;
    };
    const Case cases[] = {
        {"state", [](EC2ViewModel& v) { v.setFilterState(EC2InstanceState::running); }},
        {"vpc", [](EC2ViewModel& v) { v.setFilterVpcId(QString("vpc-a")); }},
        {"tag key and value", [](EC2ViewModel& v) { v.setFilterTagKey("env"); v.setFilterTagValue("prod"); }},
    };
    const auto filtered = [](const EC2ViewModel& vm) {
        QStringList ids;
        for (const auto& i : vm.filteredInstances()) ids << QString::fromStdString(i.instanceId);
        return ids;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EC2ViewModel vm;
        vm.setItems(before);
        c.set(vm);
        // This first reading is part of the test: it makes the view model filter the old rows, so
        // anything kept from them exists before the list is replaced.
        ASSERT_EQ(filtered(vm), QStringList{"i-1"});
        vm.setItems(after);
        EXPECT_EQ(filtered(vm), QStringList{"i-2"}) << "a refresh of as many rows";
        // One row edited in place: i-1 matches again.
        vm.editItem("i-1", [&](EC2Instance& i) { i = before[0]; });
        // The edit gives i-1 its first fields back while i-2 keeps matching, so both are expected,
        // in list order.
        EXPECT_EQ(filtered(vm), (QStringList{"i-1", "i-2"})) << "an edited row";
    }
}

// A refresh counts only its changed rows into the filter bar's choices: after any series of
// refreshes and edits the choices are those of the list counted afresh.
TEST(EC2ViewModelFilterChoices, FollowEveryRefreshAsAFreshCountWould) {
    // The fixed seed repeats the same series of edits in each run, so a round number in a failure
    // message can be reproduced.
    std::mt19937 random(3);
    auto randomInstance = [&](int id) {
        static const EC2InstanceState states[] = {EC2InstanceState::running, EC2InstanceState::stopped,
                                                  EC2InstanceState::pending};
        EC2Instance i = instance("i-" + std::to_string(id), "web", states[random() % 3]);
        // About three in four rows get one of six VPCs. With some 40 rows most VPCs are shared, so
        // losing one row usually lowers a count without removing the choice.
        if (random() % 4) i.vpcId = "vpc-" + std::to_string(random() % 6);
        // Gives a row none, one or two groups out of eight names. The same name can come up twice
        // on one row, so the counting has to add and remove such a row evenly.
        for (unsigned g = random() % 3; g > 0; --g) i.securityGroups.push_back({"sg", "group-" + std::to_string(random() % 8)});
        return i;
    };
    std::vector<EC2Instance> rows;
    // Grows with each inserted row and never goes back, so an id that was erased is not used again
    // for another instance.
    int nextId = 0;
    for (; nextId < 40; ++nextId) rows.push_back(randomInstance(nextId));
    EC2ViewModel vm;
    vm.setItems(rows);
    for (int round = 0; round < 60; ++round) {
        ASSERT_FALSE(vm.filterStateOptions().empty());  // counted, so the next change is counted on top
        for (unsigned edit = random() % 3 + 1; edit > 0; --edit) {
            const size_t at = random() % rows.size();
            switch (random() % 3) {
            // The last row is never erased: random() % rows.size() and rows.front() both need at
            // least one row, and so does the check that the state choices are not empty.
            case 0: if (rows.size() > 1) rows.erase(rows.begin() + long(at)); break;
            case 1: rows.insert(rows.begin() + long(at), randomInstance(nextId++)); break;
            // Replaces the content under the same id, as when a refresh finds an instance changed.
            // substr(2) cuts off the "i-", so "i-17" gives 17 and the new row is "i-17" again.
            default: rows[at] = randomInstance(std::stoi(rows[at].instanceId.substr(2))); break;
            }
        }
        vm.setItems(rows);
        // Rounds 0, 7, 14 and so on also change a row through editItem, so edits in place and
        // whole new lists are mixed on the same running counts.
        if (round % 7 == 0) {
            (void)vm.filterOptions();
            vm.editItem(QString::fromStdString(rows.front().instanceId), [](EC2Instance& i) { i.vpcId = "vpc-edited"; });
            // The same edit in the test's own copy. Without it the fresh view model would count a
            // different list, and the next setItems would undo the edit.
            rows.front().vpcId = "vpc-edited";
        }
        // Has no earlier counts to build on, so its choices are the reference for those that vm
        // carried through all the rounds.
        EC2ViewModel fresh;
        fresh.setItems(rows);
        ASSERT_EQ(vm.filterOptions(), fresh.filterOptions()) << "round " << round;
    }
}

// The choices are one object for as long as no choice comes or goes, whether a list arrives
// prepared on a worker or is set on the UI thread: an instance alone in its VPC that only changes
// state leaves the VPC among the choices (its count drops to zero and comes back), so the screen
// has nothing to refill; a VPC or group that really goes or comes, or a first state, makes new ones.
TEST(EC2ViewModelFilterChoices, StayTheSameObjectUntilAChoiceComesOrGoes) {
    // Puts each instance alone in its own VPC, while the group names are shared: for 0 to 5, the
    // odd numbers hold "web-sg" and the even ones "db-sg", three rows each.
    const auto own = [](int n, EC2InstanceState state) {
        EC2Instance i = instance("i-" + std::to_string(n), "web", state);
        i.vpcId = "vpc-own-" + std::to_string(n);
        i.securityGroups = {{"sg-own-" + std::to_string(n), n % 2 ? "web-sg" : "db-sg"}};
        return i;
    };
    std::vector<EC2Instance> start;
    // Rows 0 to 2 run and rows 3 to 5 are stopped, so one row changing between these two states
    // leaves both among the choices.
    for (int n = 0; n < 6; ++n) start.push_back(own(n, n < 3 ? EC2InstanceState::running : EC2InstanceState::stopped));
    struct Case {
        const char* what;
        std::function<void(std::vector<EC2Instance>&)> change;
        bool sameChoices;
        QStringList vpcs;
    };
    const QStringList all{"vpc-own-0", "vpc-own-1", "vpc-own-2", "vpc-own-3", "vpc-own-4", "vpc-own-5"};
    // Only the set of choices counts, not who holds them. When rows 0 and 1 swap group names, both
    // names still have three holders and nothing is new. Stopping all three running rows takes
    // "running" away. Moving row 5 into "vpc-own-4" removes "vpc-own-5", which had no other
    // holder. "new-sg" on row 4 adds a name, though "db-sg" stays with rows 0 and 2.
    const Case cases[] = {
        {"the same list again", [](auto&) {}, true, all},
        {"an instance alone in its VPC stops", [](auto& rows) { rows[1].state = EC2InstanceState::stopped; }, true, all},
        {"two trade their states",
         [](auto& rows) {
             rows[0].state = EC2InstanceState::stopped;
             rows[3].state = EC2InstanceState::running;
         },
         true, all},
        {"one renamed", [](auto& rows) { rows[2].name = "renamed"; }, true, all},
        {"two swap their groups' names",
         [](auto& rows) {
             rows[0].securityGroups[0].groupName = "web-sg";
             rows[1].securityGroups[0].groupName = "db-sg";
         },
         true, all},
        {"the first one stopping", [](auto& rows) { rows[0].state = EC2InstanceState::stopping; }, false, all},
        {"every running one stopped",
         [](auto& rows) { rows[0].state = rows[1].state = rows[2].state = EC2InstanceState::stopped; }, false, all},
        {"one moves into another's VPC", [](auto& rows) { rows[5].vpcId = "vpc-own-4"; }, false,
         {"vpc-own-0", "vpc-own-1", "vpc-own-2", "vpc-own-3", "vpc-own-4"}},
        {"one gone", [](auto& rows) { rows.erase(rows.begin() + 3); }, false,
         {"vpc-own-0", "vpc-own-1", "vpc-own-2", "vpc-own-4", "vpc-own-5"}},
        {"one launched", [&](auto& rows) { rows.push_back(own(9, EC2InstanceState::running)); }, false,
         {"vpc-own-0", "vpc-own-1", "vpc-own-2", "vpc-own-3", "vpc-own-4", "vpc-own-5", "vpc-own-9"}},
        {"a group name no other holds", [](auto& rows) { rows[4].securityGroups[0].groupName = "new-sg"; }, false, all},
    };
    // Each change goes in both ways, because a list prepared on a worker and one set directly
    // enter through different calls and must end with the same choices.
    for (const bool prepared : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (prepared ? ", prepared on a worker" : ", set on the UI thread"));
            EC2ViewModel vm;
            vm.setItems(start);
            // The same instances once more, so the choices before the change are those of a refresh.
            vm.setPreparedItems(vm.preparer()(start));
            const auto before = vm.filterChoices();
            std::vector<EC2Instance> next = start;
            c.change(next);
            if (prepared) {
                // preparer() is called in the capture, on this thread, and only the function it
                // returned runs on the worker. get() waits for the result, so next, captured by
                // reference, outlives its use, and the answer is handed in on this thread again.
                auto answer = std::async(std::launch::async, [&next, prepare = vm.preparer()] { return prepare(next); }).get();
                vm.setPreparedItems(std::move(answer));
            } else {
                vm.setItems(next);
            }
            // Asks whether the choices are still the object taken before the change. What they
            // contain is checked separately below, against a fresh count.
            EXPECT_EQ(vm.filterChoices() == before, c.sameChoices);
            EXPECT_EQ(vm.filterVpcOptions(), c.vpcs);
            EC2ViewModel fresh;
            fresh.setItems(next);
            EXPECT_EQ(vm.filterOptions(), fresh.filterOptions());
        }
    }
}

TEST(EC2ViewModelNotice, TextsForSettledInstances) {
    using S = EC2InstanceState;
    struct Case {
        std::vector<std::pair<std::string, S>> settled;
        QString expected;
    };
    // No settled instance gives an empty text, one is named, and from two on only the number
    // appears. A terminated instance has its own wording in place of "is now".
    const Case cases[] = {
        {{}, ""},
        {{{"web", S::stopped}}, "'web' is now stopped"},
        {{{"web", S::terminated}}, "'web' has been terminated"},
        {{{"i-0abc", S::running}}, "'i-0abc' is now running"},
        {{{"web", S::unknown}}, "'web' is now unknown"},
        {{{"a", S::stopped}, {"b", S::running}}, "2 instances have finished transitioning"},
        {{{"a", S::stopped}, {"b", S::running}, {"c", S::terminated}}, "3 instances have finished transitioning"},
    };
    for (const Case& c : cases) EXPECT_EQ(EC2ViewModel::transitionNotice(c.settled), c.expected);
    // An instance without a name is called by its id, which is how a notice can come to say
    // 'i-0abc'.
    EXPECT_EQ(EC2ViewModel::label(instance("i-9", "", S::running)), "i-9");
    EXPECT_EQ(EC2ViewModel::label(instance("i-9", "web", S::running)), "web");
}

// An instance counts as settled when the list before showed it in transition and the refresh no
// longer does. The three refreshes cover none, one and two settled instances. Polling outlives the
// first two because i-2 and i-3 are still pending, and ends with the third, when none is left in
// transition.
TEST_F(EC2ViewModelTest, PollingRefreshesUntilInstancesSettleAndAnnouncesThem) {
    vm.startPollingIfNeeded();
    EXPECT_FALSE(vm.isPolling()) << "before any load there is nothing to poll";
    EXPECT_TRUE(clock.calls.empty());

    env.ec2.setInstances({FakeInstance{"i-1", "web", "stopping"}, FakeInstance{"i-2", "", "pending"},
                          FakeInstance{"i-3", "db", "stopped"}});
    loadAndWait();
    vm.startPollingIfNeeded();
    EXPECT_TRUE(vm.isPolling());
    ASSERT_EQ(clock.calls.size(), 1u);
    EXPECT_EQ(clock.calls.front().delay, std::chrono::milliseconds(5000));

    // First refresh: nothing settled, one instance starts moving: no notice, polling goes on.
    env.ec2.setState("i-3", "pending");
    pollOnce();
    EXPECT_FALSE(vm.toastMessage().has_value());
    EXPECT_TRUE(vm.isPolling());
    ASSERT_EQ(clock.calls.size(), 1u) << "the next refresh is scheduled 5 seconds after the last one";

    // Second refresh: web stopped alone.
    env.ec2.setState("i-1", "stopped");
    pollOnce();
    EXPECT_EQ(vm.toastMessage(), std::optional<QString>("'web' is now stopped"));

    // Third: the other two settle together; the instance without a name is not named.
    env.ec2.setState("i-2", "running");
    env.ec2.setState("i-3", "running");
    pollOnce();
    EXPECT_EQ(vm.toastMessage(), std::optional<QString>("2 instances have finished transitioning"));
    EXPECT_FALSE(vm.isPolling()) << "nothing transitional any more";
    EXPECT_TRUE(clock.calls.empty());
    EXPECT_FALSE(vm.isLoading()) << "a silent refresh never shows the loading state";
}

TEST_F(EC2ViewModelTest, PollingStopsAfter24RefreshesAndSwallowsErrors) {
    env.ec2.setInstances({FakeInstance{"i-1", "web", "pending"}});
    loadAndWait();
    vm.startPollingIfNeeded();
    // Set after the load, so that only the refreshes meet it. i-1 stays pending throughout, which
    // leaves the limit on refreshes as the only thing that can end the polling: 24 refreshes with
    // a 5 second delay before each are 120 seconds.
    env.ec2.failAction("DescribeInstanceStatus", {500, "InternalError", "status down"});
    int refreshes = 0;
    while (!clock.calls.empty()) {
        pollOnce();
        ++refreshes;
        // Stops the test if the limit fails to work; the loop would otherwise go on as long as
        // each refresh queues another delay.
        ASSERT_LE(refreshes, 24);
    }
    EXPECT_EQ(refreshes, 24);
    EXPECT_FALSE(vm.isPolling());
    EXPECT_FALSE(vm.errorMessage().has_value()) << "refresh errors are swallowed";
    ASSERT_EQ(vm.instances().size(), 1u) << "a failed status call keeps the refreshed list";
    EXPECT_FALSE(vm.instances()[0].systemStatus.has_value());
}

TEST_F(EC2ViewModelTest, StopAndRestartCancelThePendingRefresh) {
    env.ec2.setInstances({FakeInstance{"i-1", "web", "pending"}});
    loadAndWait();
    vm.startPollingIfNeeded();
    vm.startPollingIfNeeded();  // replaces the first task
    EXPECT_TRUE(vm.isPolling());
    // Two delays are queued by now, one from each start, and the clock fires the older one first.
    // The count is taken here so that any request of the replaced task shows up as a difference.
    const size_t before = env.requestsOf("DescribeInstances").size();
    ASSERT_TRUE(clock.fireNext());  // the first task's delay
    test::drainAsync();
    EXPECT_EQ(env.requestsOf("DescribeInstances").size(), before) << "a replaced task makes no refresh";
    EXPECT_TRUE(vm.isPolling()) << "the successor owns isPolling";

    vm.stopPolling();
    EXPECT_FALSE(vm.isPolling());
    // Fires the second task's delay, which is still in the clock's queue although the polling has
    // been stopped.
    ASSERT_TRUE(clock.fireNext());
    test::drainAsync();
    EXPECT_EQ(env.requestsOf("DescribeInstances").size(), before) << "a stopped task makes no refresh";
}

TEST_F(EC2ViewModelTest, CancelledOrSupersededRefreshPublishesNothing) {
    env.ec2.setInstances({FakeInstance{"i-1", "web", "stopping"}});
    loadAndWait();

    // Cancelled while its answer is in flight.
    vm.startPollingIfNeeded();
    // Held only after the load has finished, so the request that waits is the refresh and not the
    // load.
    env.ec2.holdAction("DescribeInstances");
    ASSERT_TRUE(clock.fireNext());
    // Makes sure that the refresh is really under way. Stopping before its request went out would
    // test the pending delay, not an answer in flight.
    ASSERT_TRUE(waitUntil([&] { return env.ec2.heldWaiting() == 1; }));
    env.ec2.setState("i-1", "stopped");
    vm.stopPolling();
    env.ec2.release();
    // Gives the late answer its chance to be handled. Without this the checks below could pass
    // simply because the answer had not arrived yet.
    test::drainAsync();
    EXPECT_EQ(vm.instances()[0].state, EC2InstanceState::stopping) << "a cancelled refresh must not publish";
    EXPECT_FALSE(vm.toastMessage().has_value());

    // Superseded by a load of another region that started while it was under way.
    env.ec2.setState("i-1", "stopping");
    loadAndWait();
    vm.startPollingIfNeeded();
    env.ec2.holdAction("DescribeInstances");
    ASSERT_TRUE(clock.fireNext());
    ASSERT_TRUE(waitUntil([&] { return env.ec2.heldWaiting() == 1; }));
    // The other region holds a different instance, so a row left over from the old refresh would
    // show up in ids().
    env.ec2.setInstances({FakeInstance{"i-eu", "other-region", "running"}});
    vm.load("test", "eu-west-1");
    env.ec2.release();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    // The end of the load does not show that the older refresh has been handled too, so the queue
    // is drained before the list is checked.
    test::drainAsync();
    EXPECT_EQ(ids(), QStringList{"i-eu"});
    EXPECT_FALSE(vm.isPolling()) << "a change of region ends the old region's polling";
    EXPECT_FALSE(vm.toastMessage().has_value());
}

TEST_F(EC2ViewModelTest, BatchActionsSendOneRequestReportTheirOutcomeAndStartPolling) {
    env.ec2.setInstances({FakeInstance{"i-1", "web", "running"}, FakeInstance{"i-2", "db", "stopped"}});

    // Before any load the service has no context: nothing is sent.
    std::optional<AsyncResult<void>> outcome;
    vm.startSelectedInstances({"i-1", "i-2"}, [&](AsyncResult<void> r) { outcome = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(outcome->ok());
    EXPECT_EQ(vm.errorMessage(), std::optional<QString>("EC2 service is not configured. Please select a profile and region."));
    EXPECT_TRUE(env.requestsOf("StartInstances").empty());
    EXPECT_FALSE(vm.isPolling());

    loadAndWait();
    vm.setSelectedIds({"i-1", "i-2"});
    struct Case {
        const char* action;
        std::function<void(EC2ViewModel&, const QStringList&, EC2ViewModel::ActionDone<void>)> run;
    };
    const Case cases[] = {
        {"StartInstances", [](auto& v, auto& ids, auto done) { v.startSelectedInstances(ids, done); }},
        {"StopInstances", [](auto& v, auto& ids, auto done) { v.stopSelectedInstances(ids, done); }},
        {"TerminateInstances", [](auto& v, auto& ids, auto done) { v.terminateSelectedInstances(ids, done); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        vm.stopPolling();
        // stopPolling() leaves its delays in the clock's queue. Emptying it and stopping the old
        // polling give each row a fresh start, so the isPolling() check below speaks for this
        // action alone.
        clock.calls.clear();
        outcome.reset();
        c.run(vm, vm.selectedIds(), [&](AsyncResult<void> r) { outcome = std::move(r); });
        EXPECT_TRUE(vm.isPerformingAction());
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        EXPECT_TRUE(outcome->ok());
        EXPECT_FALSE(vm.isPerformingAction());
        const auto sent = env.requestsOf(c.action);
        ASSERT_EQ(sent.size(), 1u) << "one request for the whole selection";
        // Compared as a set, because the order of the ids within the request is left open.
        std::set<std::string> idsSent{sent[0].form("InstanceId.1"), sent[0].form("InstanceId.2")};
        EXPECT_EQ(idsSent, (std::set<std::string>{"i-1", "i-2"}));
        EXPECT_FALSE(sent[0].formParam("InstanceId.3").has_value());
        EXPECT_FALSE(sent[0].formParam("DryRun").has_value());
        EXPECT_TRUE(vm.isPolling()) << "a successful action starts polling";
        EXPECT_EQ(vm.selectedIds(), (QStringList{"i-1", "i-2"})) << "the selection survives";
    }

    // A rejected request: its text in the banner, the outcome to the caller, no polling.
    vm.stopPolling();
    env.ec2.failAction("StopInstances", {400, "IncorrectInstanceState", "The instance is not in a state from which it can be stopped."});
    outcome.reset();
    vm.stopSelectedInstances(vm.selectedIds(), [&](AsyncResult<void> r) { outcome = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(outcome->ok());
    EXPECT_EQ(vm.errorMessage(), std::optional<QString>("The instance is not in a state from which it can be stopped."));
    // Tells something only because the polling begun by the last row was stopped before this call.
    EXPECT_FALSE(vm.isPolling());
    EXPECT_EQ(vm.instances().size(), 2u);
}

TEST_F(EC2ViewModelTest, ActionsGoToTheRegionOfTheNewestLoad) {
    env.ec2.setInstances({FakeInstance{"i-1", "web"}});
    loadAndWait("test", "us-east-1");
    bool done = false;
    vm.rebootInstance("i-1", [&](AsyncResult<void>) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    loadAndWait("other", "eu-west-1");
    done = false;
    vm.rebootInstance("i-1", [&](AsyncResult<void>) { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    const auto sent = env.requestsOf("RebootInstances");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].host().find("us-east-1"), std::string::npos) << sent[0].host();
    EXPECT_NE(sent[1].host().find("eu-west-1"), std::string::npos) << sent[1].host();
    // The credential in a Signature Version 4 Authorization header names the access key, so the
    // header shows which profile signed the request. The host alone would show only the region.
    EXPECT_NE(sent[1].header("Authorization").find("AKIDOTHER"), std::string::npos)
        << "the action must be signed with the profile on screen";
}

// selectedInstance() gives a row only when a single id is selected and that id is still listed;
// otherwise it is null. selectedInstances() walks the list instead, so {"i-2", "i-1", "i-gone"}
// gives i-1 and then i-2.
TEST_F(EC2ViewModelTest, SelectionPropertiesFollowTheSelectedIds) {
    vm.setItems({instance("i-1", "a", EC2InstanceState::running), instance("i-2", "b", EC2InstanceState::stopped)});
    vm.setSelectedIds({"i-2"});
    ASSERT_NE(vm.selectedInstance(), nullptr);
    EXPECT_EQ(vm.selectedInstance()->instanceId, "i-2");
    vm.setSelectedIds({"i-2", "i-1", "i-gone"});
    EXPECT_EQ(vm.selectedInstance(), nullptr) << "several ids: no single instance";
    const auto selected = vm.selectedInstances();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0].instanceId, "i-1") << "list order, vanished ids skipped";
    vm.setSelectedIds({"i-gone"});
    EXPECT_EQ(vm.selectedInstance(), nullptr);
}

TEST_F(EC2ViewModelTest, TagEditsChangTheLoadedInstanceInPlace) {
    FakeInstance web{"i-1", "web"};
    web.tags = {{"env", "dev"}};
    env.ec2.setInstances({web, FakeInstance{"i-2", "db"}});
    loadAndWait();
    std::optional<AsyncResult<void>> outcome;
    vm.addTag("i-1", "team", "blue", [&](AsyncResult<void> r) { outcome = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    ASSERT_TRUE(outcome->ok());
    // Read from the list without another load, so the edit itself has to have brought the new tag
    // into the row.
    EXPECT_EQ(vm.instances()[0].tags.at("team"), "blue");
    const auto created = env.requestsOf("CreateTags");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].form("ResourceId.1"), "i-1");
    EXPECT_EQ(created[0].form("Tag.1.Key"), "team");

    outcome.reset();
    vm.deleteTag("i-1", "env", [&](AsyncResult<void> r) { outcome = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(vm.instances()[0].tags.count("env"), 0u);
    EXPECT_EQ(vm.instances()[1].instanceId, "i-2") << "the other rows are untouched";

    // Set only now, so the first addTag above succeeds and the failure hits just the next one.
    env.ec2.failAction("CreateTags", {400, "InvalidParameterValue", "bad tag"});
    outcome.reset();
    vm.addTag("i-1", "x", "y", [&](AsyncResult<void> r) { outcome = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(outcome->ok());
    EXPECT_EQ(vm.instances()[0].tags.count("x"), 0u) << "a failed tag edit changes nothing";
}

TEST_F(EC2ViewModelTest, ModifyTypeStopsWaitsAndStartsWithTheInjectedSleeper) {
    env.ec2.setInstances({FakeInstance{"i-1", "web", "running"}});
    loadAndWait();
    std::atomic<int> sleeps{0};
    // The second sleep sets the instance to stopped, so the first look still finds it not stopped
    // and the second look ends the wait: two sleeps and two DescribeInstances.
    vm.setSleeper([&](std::chrono::milliseconds delay) {
        EXPECT_EQ(delay, std::chrono::milliseconds(3000));
        if (++sleeps == 2) env.ec2.setState("i-1", "stopped");
    });
    std::optional<AsyncResult<void>> outcome;
    vm.modifyInstanceType("i-1", "t3.large", true, true, [&](AsyncResult<void> r) { outcome = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(outcome->ok());
    EXPECT_EQ(sleeps.load(), 2) << "the wait ends as soon as the instance is seen stopped";
    std::vector<std::string> actions;
    for (const auto& r : env.transport->requests()) actions.push_back(r.form("Action"));
    // The log still begins with the load's requests, so only the last five are compared: stop, two
    // looks, modify, start. The hand-fired clock keeps polling refreshes out of this tail. Taking
    // end() - 5 needs at least five recorded requests.
    const std::vector<std::string> tail(actions.end() - 5, actions.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"StopInstances", "DescribeInstances", "DescribeInstances",
                                              "ModifyInstanceAttribute", "StartInstances"}));
}

}  // namespace
}  // namespace pelko

namespace pelko {
namespace {

TEST_F(EC2ViewModelTest, MetricsKeepWhatArrivedBeforeAFailureAndOnlyTheNewestRequestLands) {
    // Atomic, so the test can change it while the handler may be reading it on another thread.
    std::atomic<bool> networkInFails{true};
    // Answers the metric requests itself and passes everything else to the fake EC2, so loads
    // still work. Only NetworkIn can fail; CPUUtilization gets 12.5 and any other metric 2048,
    // each as a single data point.
    env.transport->setHandler([&](const test::RecordedRequest& request) -> aws::HttpResponse {
        if (request.form("Action") != "GetMetricStatistics") return env.ec2.handle(request);
        const std::string metric = request.form("MetricName");
        if (metric == "NetworkIn" && networkInFails)
            return {400, {}, "<ErrorResponse><Error><Type>Sender</Type><Code>InvalidParameterValue</Code>"
                             "<Message>NetworkIn is not available</Message></Error><RequestId>x</RequestId></ErrorResponse>"};
        const std::string average = metric == "CPUUtilization" ? "12.5" : "2048";
        return {200, {}, "<GetMetricStatisticsResponse xmlns=\"http://monitoring.amazonaws.com/doc/2010-08-01/\">"
                         "<GetMetricStatisticsResult><Label>" + metric + "</Label><Datapoints><member>"
                         "<Timestamp>2026-12-17T19:00:00Z</Timestamp><Average>" + average + "</Average>"
                         "<Unit>Percent</Unit></member></Datapoints></GetMetricStatisticsResult>"
                         "<ResponseMetadata><RequestId>x</RequestId></ResponseMetadata></GetMetricStatisticsResponse>"};
    });
    // Before the first load there is no account to ask: the load fails and sends nothing.
    std::optional<AsyncResult<void>> outcome;
    vm.loadMetrics("i-1", 3600, 300, [&](AsyncResult<void> r) { outcome = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(outcome->ok());
    EXPECT_TRUE(env.requestsOf("GetMetricStatistics").empty());

    loadAndWait();
    // Clears the text left by the attempt before the load, so the message checked below belongs to
    // this request for metrics.
    vm.setErrorMessage(std::nullopt);
    outcome.reset();
    vm.loadMetrics("i-1", 3600, 300, [&](AsyncResult<void> r) { outcome = std::move(r); });
    EXPECT_TRUE(vm.isLoadingMetrics());
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(outcome->ok());
    EXPECT_FALSE(vm.isLoadingMetrics());
    EXPECT_EQ(vm.errorMessage(), std::optional<QString>("NetworkIn is not available"));
    // The failure of one metric does not throw away the points of another: the CPU points stay,
    // while the network-in list is empty.
    ASSERT_EQ(vm.cpuDataPoints().size(), 1u) << "the CPU points arrived before the failure";
    EXPECT_EQ(vm.cpuDataPoints()[0].average, std::optional<double>(12.5));
    EXPECT_TRUE(vm.networkInDataPoints().empty());

    const auto requests = env.transport->requests();
    const auto sent = std::count_if(requests.begin(), requests.end(),
                                    [](const auto& r) { return r.form("Action") == "GetMetricStatistics"; });
    // The failed metric is one of these three. The attempt before the load sent none, so the count
    // belongs to a single call of loadMetrics.
    EXPECT_EQ(sent, 3) << "three metrics requested";
    // The log also holds the requests of the load, which are skipped here.
    for (const auto& r : requests) {
        if (r.form("Action") != "GetMetricStatistics") continue;
        EXPECT_EQ(r.form("Namespace"), "AWS/EC2");
        EXPECT_EQ(r.form("Dimensions.member.1.Name"), "InstanceId");
        EXPECT_EQ(r.form("Dimensions.member.1.Value"), "i-1");
        EXPECT_EQ(r.form("Period"), "300");
        EXPECT_EQ(r.form("Statistics.member.1"), "Average");
    }

    // Two loads in a row: only the second one's answer lands.
    networkInFails = false;
    vm.setErrorMessage(std::nullopt);
    int answers = 0;
    vm.loadMetrics("i-1", 3600, 300, [&](AsyncResult<void>) { ++answers; });
    // Starts while the first request is still open and takes its place. Both callbacks raise the
    // same counter, so an answer from the superseded one would make it 2.
    vm.loadMetrics("i-2", 86400, 3600, [&](AsyncResult<void>) { ++answers; });
    ASSERT_TRUE(waitUntil([&] { return answers == 1 && !vm.isLoadingMetrics(); }));
    // The wait above can end before a late answer of the first load is handled, so the queue is
    // drained before the counter is read again.
    test::drainAsync();
    EXPECT_EQ(answers, 1) << "the superseded load reports nothing";
    EXPECT_EQ(vm.networkOutDataPoints().size(), 1u);
    EXPECT_FALSE(vm.errorMessage().has_value());
}

}  // namespace
}  // namespace pelko

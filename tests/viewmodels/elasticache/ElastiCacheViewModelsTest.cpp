// The five ElastiCache view models against a fake AWS: what each search matches, the deletes and
// the new snapshot with their requests and the reload that follows (the busy state lasting until it
// ends), failures in the banner, actions before any load, and a change of account.

#include "Pelko/viewmodels/elasticache/ElastiCacheClusterViewModel.h"
#include "Pelko/viewmodels/elasticache/ElastiCacheReplicationGroupViewModel.h"
#include "Pelko/viewmodels/elasticache/ElastiCacheServerlessCacheViewModel.h"
#include "Pelko/viewmodels/elasticache/ElastiCacheSnapshotViewModel.h"
#include "Pelko/viewmodels/elasticache/ElastiCacheSubnetGroupViewModel.h"

#include "viewmodels/ec2/ResourceViewModelTestSupport.h"
#include "viewmodels/elasticache/ElastiCacheTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace pelko {
namespace {

namespace ec = test::elasticache;
using test::act;
using test::ids;
using test::RoutedFakeAws;
using test::waitUntil;
using Names = std::vector<std::string>;

// Both the banner text after a refused action and notConfiguredText() are compared with this whole
// string, so a change of wording in the view models has to be made here too.
const QString kNotConfigured = QStringLiteral("ElastiCache service is not configured. Please select a profile and region.");

// Routes the five lists and the actions in one call, before a view model loads. Each list has
// three rows, and later checks count on that number: three rows still there after a failure, one
// row after a reload. A test that needs another answer routes the same action again afterwards,
// and the later answer then applies.
void answerLists(RoutedFakeAws& aws) {
    // The rows differ in the fields the searches probe: "web-1" belongs to the group "web", "queue
    // 2" has a space in its id and is given an endpoint, and "sessions" is the one memcached row.
    aws.answer("DescribeCacheClusters", 200,
               ec::clustersXml({{"web-1", "available", "redis", "cache.t3.micro", "web"},
                                {"sessions", "creating", "memcached", "cache.m7g.large"},
                                {"queue 2", "available", "redis", "cache.r7g.large", "", "q.example"}}));
    // "misc" has an empty description, which the search sees as "-". No other id, description or
    // node type here contains a hyphen, so searching "-" finds this row alone.
    aws.answer("DescribeReplicationGroups", 200,
               ec::groupsXml({{"web", "Web tier", "available", "cache.t3.micro", {"web-1"}},
                              {"orders", "Orders and carts", "modifying", "cache.r7g.large"},
                              {"misc", "", "available", "cache.m7g.large"}}));
    // "feeds" names redis as its engine, while the other two rows take the engine the spec
    // defaults to. The "VALKEY" search relies on that default.
    aws.answer("DescribeServerlessCaches", 200,
               ec::serverlessXml({{"carts", "Shopping carts"}, {"feeds", "", "creating", "redis"}, {"ranks", "Leader board"}}));
    // The first snapshot has a group but no cluster, the second a cluster but no group, and the
    // third neither, so the placeholder for a missing id appears in each row.
    aws.answer("DescribeSnapshots", 200,
               ec::snapshotsXml({{"web-nightly", "", "web"}, {"sessions-1", "sessions", "", "creating", "memcached"},
                                 {"orphan", "", "", "available", "redis", "automated", "cache.r7g.large"}}));
    // Two of the three groups share vpc-1, so that search must return "private" and "default" with
    // "public" skipped between them.
    aws.answer("DescribeCacheSubnetGroups", 200,
               ec::subnetGroupsXml({{"private", "Private subnets", "vpc-1", {"subnet-1", "subnet-2"}},
                                    {"public", "Public subnets", "vpc-2"},
                                    {"default", "Default group", "vpc-1"}}));
    // Gives the deletes and the new snapshot a successful answer, which the failure tests replace
    // with an error of their own.
    ec::answerActions(aws);
}

// The rows each search text leaves, in the list's order.
template <typename ViewModel, typename Filtered>
void expectSearches(ViewModel& vm, Filtered filtered, const std::vector<std::pair<QString, Names>>& cases) {
    // One load serves all the cases. Nothing waits after setSearchText, so the filter has to work
    // on the rows already held and take effect at once.
    test::loadAndWait(vm);
    for (const auto& [search, expected] : cases) {
        // Each text replaces the previous one, so a case never narrows the result of the case
        // before it.
        vm.setSearchText(search);
        // std::invoke calls the member function pointer on vm. The ids are compared as a sequence,
        // so a filter that reordered the rows would fail here even with the right matches.
        EXPECT_EQ(ids(std::invoke(filtered, vm)), expected) << "search \"" << search.toStdString() << "\"";
    }
}

TEST(ElastiCacheViewModels, EachSearchMatchesItsOwnFields) {
    RoutedFakeAws aws;
    answerLists(aws);
    {
        ElastiCacheClusterViewModel vm;
        expectSearches(vm, &ElastiCacheClusterViewModel::filteredClusters,
                       {{"", {"web-1", "sessions", "queue 2"}},
                        {"MEMCACHED", {"sessions"}},          // the engine, any case
                        {"r7g", {"queue 2"}},                 // the node type
                        {"web", {"web-1"}},                   // the id and the replication group
                        {" ", {"queue 2"}},                   // not trimmed
                        {"eu-west-1a", {}},                   // the zone is not searched
                        {"q.example", {}},                    // nor the endpoint
                        {"arn:", {}}});                       // nor the ARN
    }
    {
        ElastiCacheReplicationGroupViewModel vm;
        // "tier" is found in the description "Web tier", and "m7g" in the node type
        // cache.m7g.large.
        expectSearches(vm, &ElastiCacheReplicationGroupViewModel::filteredReplicationGroups,
                       {{"ORDERS", {"orders"}}, {"tier", {"web"}}, {"m7g", {"misc"}}, {"-", {"misc"}},
                        {"redis", {}},        // the engine is not searched
                        {"web-1", {}}});      // nor the member clusters
    }
    {
        ElastiCacheServerlessCacheViewModel vm;
        // "board" is found in the description "Leader board" and "-" stands for the empty
        // description of "feeds". "creating" is the status of "feeds", yet it finds nothing, so
        // the status is not searched.
        expectSearches(vm, &ElastiCacheServerlessCacheViewModel::filteredCaches,
                       {{"VALKEY", {"carts", "ranks"}}, {"board", {"ranks"}}, {"-", {"feeds"}}, {"creating", {}}});
    }
    {
        ElastiCacheSnapshotViewModel vm;
        // For "-" the first two rows would match by their names alone. "orphan" has no hyphen in
        // its name, so it is the row that proves the placeholder is searched.
        expectSearches(vm, &ElastiCacheSnapshotViewModel::filteredSnapshots,
                       {{"WEB", {"web-nightly"}}, {"sessions", {"sessions-1"}}, {"memcached", {"sessions-1"}},
                        {"-", {"web-nightly", "sessions-1", "orphan"}},  // the missing ids are "-"
                        {"automated", {}}, {"r7g", {}}});              // neither source nor node type
    }
    {
        ElastiCacheSubnetGroupViewModel vm;
        // "subnet-1" belongs to the group "private" but finds nothing: the member subnets are not
        // part of the searched text, and neither is the ARN.
        expectSearches(vm, &ElastiCacheSubnetGroupViewModel::filteredSubnetGroups,
                       {{"vpc-1", {"private", "default"}}, {"PUBLIC", {"public"}}, {"subnet-1", {}}, {"arn", {}}});
    }
}

// One delete of each screen: what it sends, and the reload it waits for.
struct DeleteCase {
    // The AWS action whose recorded requests are counted after the run, also used as the trace
    // label when a case fails.
    const char* action;
    // The form field of the delete request that must carry the name of the deleted row.
    std::string member;
    std::string describe;
    // Plays the whole delete, including its waits, before it returns. The last argument is called
    // at the very end, so a run that stops at a failed ASSERT never calls it.
    std::function<void(RoutedFakeAws&, test::Gate&, std::function<void(AsyncResult<void>)>)> run;
};

// Builds the run step for one view model, so the four deletes go through the same checks. "remove"
// is a pointer to the delete method, "answer" is the list the reload will get, and the answer must
// hold exactly one row because the size check expects one.
template <typename ViewModel>
std::function<void(RoutedFakeAws&, test::Gate&, std::function<void(AsyncResult<void>)>)> deleting(
    void (ViewModel::*remove)(const QString&, ListViewModelBase::ActionDone<void>), QString name,
    std::string describe, std::string answer) {
    // Captures by value, because the closure is stored in the case table and runs after the
    // arguments of deleting() are gone.
    return [=](RoutedFakeAws& aws, test::Gate& gate, std::function<void(AsyncResult<void>)> done) {
        auto vm = std::make_shared<ViewModel>();
        test::loadAndWait(*vm);
        // Selects the row about to be deleted, so the last check can tell whether the delete
        // itself touched the selection.
        vm->setSelectedId(name);
        // Routed after the first load has ended, so only the reload is held at the gate. Routed
        // earlier, it would block loadAndWait instead.
        aws.answerAfter(describe, gate, 200, answer);
        // Three states are needed: empty while the callback has not run, then true or false for
        // the result. A plain bool could not show that the callback is still waiting.
        std::optional<bool> outcome;
        (vm.get()->*remove)(name, [&](AsyncResult<void> r) { outcome = r.ok(); });
        // One request came from the first load and the second is the reload. It is recorded while
        // its answer is still held, which gives a stable moment to look at the busy state.
        ASSERT_TRUE(waitUntil([&] { return aws.requestsOf(describe).size() == 2; })) << "the delete reloads";
        EXPECT_TRUE(vm->isPerformingAction()) << "busy until the reload has ended";
        EXPECT_FALSE(outcome.has_value());
        gate.open();
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        EXPECT_TRUE(*outcome);
        EXPECT_FALSE(vm->isPerformingAction());
        EXPECT_FALSE(vm->isLoading());
        EXPECT_EQ(vm->items().size(), 1u) << "the reloaded list";
        EXPECT_EQ(vm->selectedId(), name) << "a delete leaves the selection to the reload";
        done(AsyncResult<void>{});
    };
}

TEST(ElastiCacheViewModels, DeletesSendTheNameAndStayBusyUntilTheReloadEnds) {
    // The name in each row must be one that answerLists provides, and the one-row answer leaves
    // that name out, as a real list would after the delete.
    const std::vector<DeleteCase> cases = {
        {"DeleteCacheCluster", "CacheClusterId", "DescribeCacheClusters",
         deleting(&ElastiCacheClusterViewModel::deleteCluster, "sessions", "DescribeCacheClusters",
                  ec::clustersXml({{"web-1"}}))},
        {"DeleteReplicationGroup", "ReplicationGroupId", "DescribeReplicationGroups",
         deleting(&ElastiCacheReplicationGroupViewModel::deleteReplicationGroup, "orders", "DescribeReplicationGroups",
                  ec::groupsXml({{"web", "Web tier"}}))},
        {"DeleteServerlessCache", "ServerlessCacheName", "DescribeServerlessCaches",
         deleting(&ElastiCacheServerlessCacheViewModel::deleteCache, "feeds", "DescribeServerlessCaches",
                  ec::serverlessXml({{"carts"}}))},
        {"DeleteSnapshot", "SnapshotName", "DescribeSnapshots",
         deleting(&ElastiCacheSnapshotViewModel::deleteSnapshot, "orphan", "DescribeSnapshots",
                  ec::snapshotsXml({{"web-nightly"}}))},
    };
    // Matched to the cases by index: "orders" at index 1 belongs to DeleteReplicationGroup. A new
    // case needs its name at the same position.
    const std::vector<std::string> names = {"sessions", "orders", "feeds", "orphan"};
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].action);
        // A fresh fake for each case keeps the request counts at zero, which the count of two
        // inside the run depends on.
        RoutedFakeAws aws;
        answerLists(aws);
        test::Gate gate;
        bool finished = false;
        cases[i].run(aws, gate, [&](AsyncResult<void>) { finished = true; });
        // Catches a run that left early: an ASSERT inside the closure returns from the closure,
        // not from this loop.
        EXPECT_TRUE(finished);
        const auto requests = aws.requestsOf(cases[i].action);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].form(cases[i].member), names[i]);
        // The delete goes to the regional endpoint of the region the view model was loaded with.
        EXPECT_EQ(requests[0].host(), "elasticache.eu-west-1.amazonaws.com");
    }
}

TEST(ElastiCacheViewModels, AFailedDeleteIsShownAndKeepsTheRows) {
    RoutedFakeAws aws;
    answerLists(aws);
    ElastiCacheReplicationGroupViewModel vm;
    test::loadAndWait(vm);
    vm.setSelectedId("orders");
    // Replaces the successful answer routed by answerLists, after the list has loaded normally.
    aws.answer("DeleteReplicationGroup", 403, ec::errorXml("AccessDenied", "not allowed to delete"));
    // act starts the action, waits for its callback and gives back whether it succeeded.
    EXPECT_FALSE(act([&](auto done) { vm.deleteReplicationGroup("orders", done); }));
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("not allowed to delete"));
    EXPECT_FALSE(vm.isAccessDenied()) << "only a load shows the access-denied page";
    EXPECT_EQ(vm.replicationGroups().size(), 3u);
    EXPECT_EQ(vm.selectedId(), "orders");
    EXPECT_EQ(aws.requestsOf("DescribeReplicationGroups").size(), 1u) << "no reload after a failure";
}

TEST(ElastiCacheViewModels, ANewSnapshotReloadsOrShowsItsErrorInTheBanner) {
    RoutedFakeAws aws;
    answerLists(aws);
    ElastiCacheSnapshotViewModel vm;
    test::loadAndWait(vm);

    // The name has a leading space and no hyphen, so one call shows both that the text is sent
    // untrimmed and that such a name goes into CacheClusterId.
    ASSERT_TRUE(act([&](auto done) { vm.createSnapshot(" web", "nightly 2", done); }));
    const auto sent = aws.requestsOf("CreateSnapshot");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form("CacheClusterId"), " web") << "as typed; no hyphen names a cluster";
    EXPECT_EQ(sent[0].form("SnapshotName"), "nightly 2");
    EXPECT_EQ(aws.requestsOf("DescribeSnapshots").size(), 2u) << "a new snapshot reloads the list";

    aws.answer("CreateSnapshot", 400, ec::errorXml("SnapshotQuotaExceededFault", "too many snapshots"));
    // "web-1" has a hyphen, so it may name a replication group or a cluster. A quota error is no
    // sign of an unknown group, so there is no second try: one request from the successful call
    // plus one from this call makes two.
    EXPECT_FALSE(act([&](auto done) { vm.createSnapshot("web-1", "nightly 3", done); }));
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("too many snapshots"));
    EXPECT_EQ(aws.requestsOf("CreateSnapshot").size(), 2u) << "only an unknown group is tried as a cluster";
    EXPECT_EQ(vm.snapshots().size(), 3u);
}

TEST(ElastiCacheViewModels, ActionsBeforeAnyLoadFailWithoutSendingAnything) {
    RoutedFakeAws aws;
    answerLists(aws);
    ElastiCacheClusterViewModel clusters;
    ElastiCacheReplicationGroupViewModel groups;
    ElastiCacheServerlessCacheViewModel caches;
    ElastiCacheSnapshotViewModel snapshots;
    // Pairs each action with its view model as a base pointer, so one loop can read the banner and
    // the busy state whatever the type.
    const std::vector<std::pair<ListViewModelBase*, std::function<void(ListViewModelBase::ActionDone<void>)>>> actions = {
        {&clusters, [&](auto done) { clusters.deleteCluster("web-1", done); }},
        {&groups, [&](auto done) { groups.deleteReplicationGroup("web", done); }},
        {&caches, [&](auto done) { caches.deleteCache("carts", done); }},
        {&snapshots, [&](auto done) { snapshots.deleteSnapshot("web-nightly", done); }},
        {&snapshots, [&](auto done) { snapshots.createSnapshot("web", "x", done); }},
    };
    for (const auto& [vm, action] : actions) {
        // The callback must still run, with a failure, although there is no service to ask. An
        // action that simply returned would leave act waiting.
        EXPECT_FALSE(act(action));
        EXPECT_EQ(vm->errorMessage(), kNotConfigured);
        EXPECT_FALSE(vm->isPerformingAction());
    }
    // No action of the subnet groups is exercised here, so just their text is compared.
    ElastiCacheSubnetGroupViewModel subnetGroups;
    EXPECT_EQ(subnetGroups.notConfiguredText(), kNotConfigured);
    // The fake has answers ready for these actions, so a count of zero means that nothing was
    // sent, not that a request failed.
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

TEST(ElastiCacheViewModels, AChangeOfAccountEmptiesTheListBeforeTheNewLoad) {
    RoutedFakeAws aws;
    answerLists(aws);
    ElastiCacheClusterViewModel vm;
    test::loadAndWait(vm);
    vm.setSelectedId("sessions");
    test::Gate gate;
    // Holds the new account's list back, so the checks after load() see the state between the two
    // accounts.
    aws.answerAfter("DescribeCacheClusters", gate, 200, ec::clustersXml({{"other-account"}}));
    // The region is the one the delete requests above went to. The change of profile is what has
    // to empty the list.
    vm.load("other", "eu-west-1");
    // Checked straight after load() returns, without a wait: the old rows and the selection must
    // go inside the call itself, not when the answer comes.
    EXPECT_TRUE(vm.clusters().empty()) << "nothing of the old account stays while the new one loads";
    EXPECT_TRUE(vm.selectedId().isEmpty());
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    EXPECT_EQ(ids(vm.clusters()), Names{"other-account"});
}

}  // namespace
}  // namespace pelko

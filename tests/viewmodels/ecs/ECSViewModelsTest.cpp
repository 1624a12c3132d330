// The ECS view models against a fake ECS: deletions and the other actions with their reloads (the
// busy state kept until the reload ends), the services and tasks of a chosen cluster, answers of a
// cluster no longer chosen, a change of profile, the task definitions' describes, and actions asked
// for before any load.

#include "Pelko/viewmodels/ecs/ECSClusterViewModel.h"
#include "Pelko/viewmodels/ecs/ECSServiceViewModel.h"
#include "Pelko/viewmodels/ecs/ECSTaskDefinitionViewModel.h"
#include "Pelko/viewmodels/ecs/ECSTaskViewModel.h"

#include "viewmodels/ecs/ECSTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

namespace pelko {
namespace {

using nlohmann::json;
using test::Gate;
using test::RecordedRequest;
using test::waitUntil;

// Compared as a whole string, so a change of the service's wording has to be made here too.
const char* kNotConfigured = "ECS service is not configured. Please select a profile and region.";

// Rows is deduced from the first argument alone, because the parameter type of the function
// pointer depends on it. The result keeps the order of the rows, so comparing it with a list also
// checks the sorting.
template <typename Rows>
std::vector<std::string> namesOf(const Rows& rows, std::string (*name)(const typename Rows::value_type&)) {
    std::vector<std::string> result;
    for (const auto& row : rows) result.push_back(name(row));
    return result;
}
std::string serviceName(const ECSServiceResource& s) { return s.serviceName; }
std::string clusterName(const ECSCluster& c) { return c.clusterName; }

// Holds the reload's list answer behind a gate, which makes the moment between the delete's answer
// and the end of the reload observable.
TEST(ECSClusterViewModel, DeleteKeepsTheScreenBusyUntilTheReloadHasEnded) {
    test::RoutedFakeAws aws;
    aws.answer("ListClusters", 200, test::clusterArnsJson({"prod", "old"}));
    aws.answer("DescribeClusters", 200, test::clustersJson({"prod", "old"}));
    ECSClusterViewModel vm;
    vm.load("work", "eu-west-1");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    ASSERT_EQ(vm.clusters().size(), 2u);
    // Selects the cluster that is about to be deleted, which sets up the check of
    // selectedCluster() at the end.
    vm.setSelectedId("old");

    Gate reload;
    aws.answer("DeleteCluster", 200, test::ecsOk());
    // These answers replace those of the first load, so they may be set only once that load has
    // ended. From here on the list no longer holds "old".
    aws.answerAfter("ListClusters", reload, 200, test::clusterArnsJson({"prod"}));
    aws.answer("DescribeClusters", 200, test::clustersJson({"prod"}));
    std::optional<bool> outcome;
    vm.deleteCluster("old", [&](AsyncResult<void> r) { outcome = r.ok(); });
    // The second ListClusters request proves that the delete was answered and the reload has
    // begun; it then waits at the gate, so the two checks below can't race with the end of the
    // reload.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListClusters").size() == 2; }));
    EXPECT_TRUE(vm.isPerformingAction()) << "busy until the reload has ended";
    // The callback must not have run yet either: it reports the end of the reload, not that of the
    // delete.
    EXPECT_EQ(outcome, std::nullopt);
    reload.open();
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome);
    EXPECT_FALSE(vm.isPerformingAction());
    EXPECT_EQ(namesOf(vm.clusters(), clusterName), (std::vector<std::string>{"prod"}));
    EXPECT_EQ(aws.requestsOf("DeleteCluster").at(0).json(), (json{{"cluster", "old"}}));
    EXPECT_EQ(vm.selectedCluster(), nullptr) << "the deleted cluster is gone from the reloaded list";
}

TEST(ECSClusterViewModel, ARefusedDeleteIsAMessageAndKeepsTheList) {
    test::RoutedFakeAws aws;
    aws.answer("ListClusters", 200, test::clusterArnsJson({"prod"}));
    aws.answer("DescribeClusters", 200, test::clustersJson({"prod"}));
    ECSClusterViewModel vm;
    vm.load("work", "eu-west-1");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    // Only the delete is refused. The list answers stay as they were, so an unwanted reload would
    // succeed and show up in the request count below.
    aws.answer("DeleteCluster", 400, test::ecsError("AccessDeniedException", "not allowed"));
    std::optional<bool> outcome;
    vm.deleteCluster("prod", [&](AsyncResult<void> r) { outcome = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(*outcome);
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "not allowed");
    // A refused action is shown as a message even when its code is AccessDeniedException, so the
    // rows already loaded stay in view.
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_EQ(vm.clusters().size(), 1u);
    EXPECT_EQ(aws.requestsOf("ListClusters").size(), 1u) << "no reload after a failure";
}

// Every action asked for before any load fails with the service's text and sends nothing.
TEST(ECSViewModels, ActionsBeforeAnyLoadSendNothing) {
    // No answer is registered, since no request is expected.
    test::RoutedFakeAws aws;
    ECSClusterViewModel clusters;
    ECSTaskDefinitionViewModel definitions;
    ECSTaskViewModel tasks;
    std::vector<std::optional<QString>> errors;
    int finished = 0;
    const auto collect = [&](AsyncResult<void> r) {
        ++finished;
        errors.push_back(r.ok() ? std::nullopt : std::optional<QString>(userFacingMessage(r.error())));
    };
    clusters.deleteCluster("prod", collect);
    definitions.deregisterTaskDefinition("api:7", collect);
    tasks.stopTask(QString::fromStdString(test::kEcsArn + "task/prod/0a1b"), collect);
    ASSERT_TRUE(waitUntil([&] { return finished == 3; }));
    for (const auto& error : errors) EXPECT_EQ(error.value_or("<none>"), kNotConfigured);
    EXPECT_EQ(clusters.errorMessage().value_or("<none>"), kNotConfigured);
    // Counts the requests of every operation, so a stray list or describe would fail here as well.
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

// Loads only the cluster names; a test then picks a cluster with choose(). The fake derives its
// service names from the cluster in the request, so a row tells which cluster it was loaded for.
class ECSServiceVM : public ::testing::Test {
protected:
    void SetUp() override {
        // Mixed case and out of order on purpose of the sorting check: the view model must give
        // Alpha, beta, prod.
        aws.answer("ListClusters", 200, test::clusterArnsJson({"prod", "Alpha", "beta"}));
        aws.route("ListServices", [](const RecordedRequest& r) {
            const std::string cluster = r.json()["cluster"];
            return aws::HttpResponse{200, {}, test::serviceArnsJson(cluster, {cluster + "-web", cluster + "-api"})};
        });
        // Answers for exactly the ARNs asked for. The name is what follows the last slash, so
        // "service/prod/prod-web" gives "prod-web"; a text without a slash is taken whole, because
        // npos + 1 wraps to 0.
        aws.route("DescribeServices", [](const RecordedRequest& r) {
            std::vector<std::string> names;
            const json body = r.json();
            for (const auto& arn : body["services"]) {
                const std::string text = arn;
                names.push_back(text.substr(text.rfind('/') + 1));
            }
            return aws::HttpResponse{200, {}, test::servicesJson(names)};
        });
        vm.load("work", "eu-west-1");
        // A fatal failure in SetUp keeps the test body from running, so no test starts without the
        // cluster names.
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingClusterNames(); }));
    }
    // Choosing the cluster and loading its services are two calls, and the name must be set first.
    // A failed ASSERT here leaves only this helper; the calling test goes on to its own checks.
    void choose(const QString& cluster) {
        vm.setSelectedClusterName(cluster);
        vm.loadServices();
        // Relies on loadServices() raising the loading state before it returns; otherwise the wait
        // would end at once, with the old rows.
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    }

    // Declared before vm, so the fake exists when the view model is built and is destroyed after
    // it.
    test::RoutedFakeAws aws;
    ECSServiceViewModel vm;
};

TEST_F(ECSServiceVM, PickingAClusterLoadsItsServices) {
    EXPECT_EQ(vm.clusterNames(), (QStringList{"Alpha", "beta", "prod"}));
    EXPECT_TRUE(vm.services().empty()) << "no cluster is chosen by itself";
    EXPECT_TRUE(aws.requestsOf("ListServices").empty());
    choose("prod");
    EXPECT_EQ(namesOf(vm.services(), serviceName), (std::vector<std::string>{"prod-web", "prod-api"}));
    // Upper case against the lower-case "prod-api" shows that the search ignores case.
    vm.setSearchText("API");
    EXPECT_EQ(namesOf(vm.filteredServices(), serviceName), (std::vector<std::string>{"prod-api"}));
    // No service name contains "web:1"; only the task definition ending in "prod-web:1" does,
    // while "prod-api:1" doesn't match.
    vm.setSearchText("web:1");
    EXPECT_EQ(namesOf(vm.filteredServices(), serviceName), (std::vector<std::string>{"prod-web"}))
        << "the task definition's family:revision is searched";
}

TEST_F(ECSServiceVM, ALateAnswerOfTheClusterNoLongerChosenIsDropped) {
    Gate slow;
    // Only the answer for prod is held back; beta is answered at once. The handler captures the
    // gate's future rather than the gate, because the route is stored in the fixture's aws, which
    // outlives this local gate.
    aws.route("ListServices", [opened = slow.future()](const RecordedRequest& r) {
        const std::string cluster = r.json()["cluster"];
        if (cluster == "prod") opened.wait();
        return aws::HttpResponse{200, {}, test::serviceArnsJson(cluster, {cluster + "-web"})};
    });
    vm.setSelectedClusterName("prod");
    vm.loadServices();
    // Makes sure that the request for prod is under way before beta is chosen, or there would be
    // no late answer to drop.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListServices").size() == 1; }));
    // Also shows that loading ends with beta's answer although the one for prod is still pending.
    choose("beta");
    EXPECT_EQ(namesOf(vm.services(), serviceName), (std::vector<std::string>{"beta-web"}));
    slow.open();
    // One describe belongs to beta and the second to the late prod list, so the late answer has
    // been received and followed up. Draining then delivers what is left, so the unchanged rows
    // below aren't just a check made too early.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeServices").size() == 2; }));
    test::drainAsync();
    EXPECT_EQ(namesOf(vm.services(), serviceName), (std::vector<std::string>{"beta-web"}));
    EXPECT_EQ(vm.selectedClusterName(), "beta");
}

TEST_F(ECSServiceVM, AProfileChangeDropsTheClusterItsRowsAndTheSelectionRefreshKeepsThem) {
    choose("prod");
    vm.setSelectedId("prod-web");
    // Refresh: the same account and region keep the chosen cluster.
    vm.load("work", "eu-west-1");
    // Read straight after load(), before the names have been reloaded, so the choice can't have
    // been dropped and restored in between.
    EXPECT_EQ(vm.selectedClusterName(), "prod");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingClusterNames(); }));

    // The region stays the same; the profile alone is enough to reset the state. The checks up to
    // clusterNames() run without a wait, because the old account's data must be gone by the time
    // load() returns.
    vm.load("other", "eu-west-1");
    EXPECT_TRUE(vm.selectedClusterName().isEmpty()) << "dropped before the names reload";
    EXPECT_TRUE(vm.services().empty());
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_TRUE(vm.clusterNames().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingClusterNames(); }));
    // The fake gives every profile the same three clusters, so the count shows that the names were
    // loaded anew after being emptied.
    EXPECT_EQ(vm.clusterNames().size(), 3);

    // With no cluster chosen, an action sends nothing.
    vm.deleteService("prod-web");
    vm.updateDesiredCount("prod-web", 3);
    // These calls have no callback to wait for, so the pending work is run out before the absence
    // of requests is checked.
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("DeleteService").empty());
    EXPECT_TRUE(aws.requestsOf("UpdateService").empty());
    EXPECT_FALSE(vm.isPerformingAction());
}

TEST_F(ECSServiceVM, UpdatingTheCountSendsItUnchangedAndReloadsTheServices) {
    choose("prod");
    vm.setSelectedId("prod-web");
    aws.answer("UpdateService", 200, test::ecsOk());
    std::optional<bool> outcome;
    // A count above a thousand would reveal digit grouping or a cap on the way to the request.
    vm.updateDesiredCount("prod-web", 1500, [&](AsyncResult<void> r) { outcome = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome);
    // The whole body is compared, so a missing or an additional field fails too.
    EXPECT_EQ(aws.requestsOf("UpdateService").at(0).json(),
              (json{{"cluster", "prod"}, {"service", "prod-web"}, {"desiredCount", 1500}, {"forceNewDeployment", false}}));
    // One request from choose() and one from the reload.
    EXPECT_EQ(aws.requestsOf("ListServices").size(), 2u) << "the services reload after the update";
    // The selection is cleared even though prod-web is still among the reloaded services.
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_FALSE(vm.isPerformingAction());
}

// The same error code has two outcomes: refused services give a message, since the clusters can
// still be picked, while refused clusters give the denial state and no message.
TEST_F(ECSServiceVM, ARefusedServiceListIsAMessageNotTheDenialView) {
    aws.answer("ListServices", 400, test::ecsError("AccessDeniedException", "no services for you"));
    // The wait in choose() is met by a failed load too, as loading ends with the error.
    choose("prod");
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "no services for you");
    EXPECT_FALSE(vm.isAccessDenied());
    aws.answer("ListClusters", 400, test::ecsError("AccessDeniedException", "no clusters for you"));
    vm.load("work", "eu-west-1");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingClusterNames(); }));
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage(), std::nullopt);
    EXPECT_TRUE(vm.clusterNames().isEmpty());
    EXPECT_EQ(vm.selectedClusterName(), "prod") << "Refresh keeps the chosen cluster";
}

TEST(ECSTaskViewModel, StoppingATaskSendsTheReasonAndReloadsTheTasks) {
    test::RoutedFakeAws aws;
    aws.answer("ListClusters", 200, test::clusterArnsJson({"prod"}));
    aws.answer("ListTasks", 200, test::taskArnsJson({"aa11", "bb22"}));
    aws.answer("DescribeTasks", 200, test::tasksJson({"aa11", "bb22"}));
    aws.answer("StopTask", 200, test::ecsOk());
    ECSTaskViewModel vm;
    vm.load("work", "eu-west-1");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingClusterNames(); }));
    vm.setSelectedClusterName("prod");
    vm.loadTasks();
    // The row count is part of the condition because loading also ends after a failure, which
    // would leave no tasks.
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading() && vm.tasks().size() == 2; }));
    vm.setSearchText("web");
    EXPECT_EQ(vm.filteredTasks().size(), 2u) << "the group is searched";
    vm.setSearchText("prod");
    EXPECT_TRUE(vm.filteredTasks().empty()) << "the part of the ARN before the short id is not";

    // The task is named by its full ARN, which must reach the request unshortened.
    const QString arn = QString::fromStdString(test::kEcsArn + "task/prod/aa11");
    std::optional<bool> outcome;
    vm.stopTask(arn, [&](AsyncResult<void> r) { outcome = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(aws.requestsOf("StopTask").at(0).json(),
              (json{{"cluster", "prod"}, {"task", test::kEcsArn + "task/prod/aa11"}, {"reason", "Stopped from Pelko"}}));
    // The first load and the reload after the stop. The callback has already run, so the reload's
    // request is certain to have been recorded.
    EXPECT_EQ(aws.requestsOf("ListTasks").size(), 2u);
}

// Has no SetUp: a test registers its answers first and then calls load(), which may be repeated
// after the answers have been changed.
class ECSTaskDefinitionVM : public ::testing::Test {
protected:
    void load() {
        vm.load("work", "eu-west-1");
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    }
    test::RoutedFakeAws aws;
    ECSTaskDefinitionViewModel vm;
};

TEST_F(ECSTaskDefinitionVM, AFamilyThatFailsIsLeftOutSilently) {
    // Given out of order, so the sorted ids and the sorted requests below are the view model's
    // doing.
    aws.answer("ListTaskDefinitionFamilies", 200, test::familiesJson({"web", "api", "batch"}));
    aws.route("DescribeTaskDefinition", [](const RecordedRequest& r) {
        const std::string family = r.json()["taskDefinition"];
        if (family == "batch") return aws::HttpResponse{400, {}, test::ecsError("ClientException", "gone")};
        return aws::HttpResponse{200, {}, test::taskDefinitionJson(family, 3)};
    });
    load();
    std::vector<std::string> ids;
    for (const auto& d : vm.taskDefinitions()) ids.push_back(d.id());
    EXPECT_EQ(ids, (std::vector<std::string>{"api:3", "web:3"})) << "in family order, the failed one left out";
    EXPECT_EQ(vm.errorMessage(), std::nullopt);
    std::vector<std::string> asked;
    for (const auto& r : aws.requestsOf("DescribeTaskDefinition")) asked.push_back(r.json()["taskDefinition"]);
    // The failing family in the middle doesn't stop the later ones from being described.
    EXPECT_EQ(asked, (std::vector<std::string>{"api", "batch", "web"}));
}

// "First" means first in family order, not in the order of the list answer: web is listed before
// api, yet the error of api is the one that counts.
TEST_F(ECSTaskDefinitionVM, WhenEveryDescribeFailsTheLoadFailsWithTheFirstError) {
    aws.answer("ListTaskDefinitionFamilies", 200, test::familiesJson({"web", "api"}));
    aws.route("DescribeTaskDefinition", [](const RecordedRequest& r) {
        const std::string family = r.json()["taskDefinition"];
        if (family == "api") return aws::HttpResponse{400, {}, test::ecsError("AccessDeniedException", "denied api")};
        return aws::HttpResponse{400, {}, test::ecsError("ClientException", "broken web")};
    });
    load();
    EXPECT_TRUE(vm.isAccessDenied()) << "the first error, a refusal, shows as such";
    EXPECT_TRUE(vm.taskDefinitions().empty());

    // With no refusal among the errors, the same path ends in a plain message, and the denial
    // state of the load before must be cleared.
    aws.route("DescribeTaskDefinition", [](const RecordedRequest&) {
        return aws::HttpResponse{400, {}, test::ecsError("ClientException", "broken")};
    });
    load();
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "broken");

    // No family means no describe, so the rule that all describes failed must not apply to zero of
    // them.
    aws.answer("ListTaskDefinitionFamilies", 200, test::familiesJson({}));
    load();
    EXPECT_EQ(vm.errorMessage(), std::nullopt) << "no families is an empty region, not a failure";
    EXPECT_TRUE(vm.taskDefinitions().empty());
}

TEST_F(ECSTaskDefinitionVM, DeregisterSendsTheIdAndReloads) {
    aws.answer("ListTaskDefinitionFamilies", 200, test::familiesJson({"web"}));
    aws.answer("DescribeTaskDefinition", 200, test::taskDefinitionJson("web", 4));
    load();
    aws.answer("DeregisterTaskDefinition", 200, test::ecsOk());
    // Set before the action, because the reload starts by itself after the deregistration and must
    // already find the family gone.
    aws.answer("ListTaskDefinitionFamilies", 200, test::familiesJson({}));
    std::optional<bool> outcome;
    vm.deregisterTaskDefinition("web:4", [&](AsyncResult<void> r) { outcome = r.ok(); });
    // The callback comes after the reload, so the empty list can be checked without another wait.
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(aws.requestsOf("DeregisterTaskDefinition").at(0).json(), (json{{"taskDefinition", "web:4"}}));
    EXPECT_TRUE(vm.taskDefinitions().empty()) << "the family without an ACTIVE revision is gone";
}

}  // namespace
}  // namespace pelko

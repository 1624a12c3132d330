// ECSService against recorded json 1.1 answers: the requests it sends (paging without a page size,
// describes in slices, the members of each action), the records it maps, the `failures` it ignores,
// and the errors that reach the caller.

#include "Pelko/services/ECSService.h"

#include "Pelko/aws/AwsError.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelko {
namespace {

using aws::AwsServiceError;
using nlohmann::json;
using test::fixture;
using test::RecordedRequest;

// Gives -1 for an absent time, so comparing it with an expected number fails cleanly instead of
// reading an empty optional. Rounding to the nearest millisecond absorbs the small error that a
// fractional second can pick up as a floating-point number.
long long millis(const std::optional<aws::TimePoint>& time) {
    return time ? std::chrono::round<std::chrono::milliseconds>(time->time_since_epoch()).count() : -1;
}

// The index at the end of each ARN shows its place in the list: arns("cluster", 101) runs from
// cluster/c0 to cluster/c100. The slice tests rely on this to tell which entries a request
// carried.
std::vector<std::string> arns(const std::string& kind, int count) {
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i) list.push_back("arn:aws:ecs:eu-west-1:123456789012:" + kind + "/c" + std::to_string(i));
    return list;
}

// Each test queues its answers first, in the order the service will ask for them, then calls
// through configured() and reads the recorded requests. An answer queued out of order would reach
// the wrong operation.
class ECSServiceTest : public test::ProfileServiceTest<ECSService> {
protected:
    void SetUp() override {
        ProfileServiceTest::SetUp();
        // The name must match the one configured() passes on, or there is no such profile to
        // configure from.
        writeProfile("work", "AKIDECS");
    }

    void respondJson(const json& body, int status = 200) {
        transport_->respond(status, body.dump(), {{"Content-Type", "application/x-amz-json-1.1"}});
    }
    void respondWith(const std::string& name, int status = 200) {
        transport_->respond(status, fixture("ecs/" + name), {{"Content-Type", "application/x-amz-json-1.1"}});
    }

    // The configured service is kept in bound_, so the returned reference outlives this function.
    // Each call assigns bound_ again, so use the reference at once and do not hold it across
    // another call.
    const ECSService& configured() {
        bound_ = service_.configure("work", "eu-west-1");
        return *bound_;
    }

    // The body is compared as a JSON value: key order does not matter, but one member too many or
    // too few fails. The host check ties this helper to the region that configured() uses.
    static void expectCall(const RecordedRequest& request, const std::string& operation, const json& body) {
        EXPECT_EQ(request.host(), "ecs.eu-west-1.amazonaws.com");
        EXPECT_EQ(request.header("X-Amz-Target"), "AmazonEC2ContainerServiceV20141113." + operation);
        EXPECT_EQ(request.header("Content-Type"), "application/x-amz-json-1.1");
        EXPECT_EQ(request.json(), body) << "body of " << operation;
    }
};

TEST_F(ECSServiceTest, EveryOperationNeedsAClient) {
    const char* text = "ECS service is not configured. Please select a profile and region.";
    const auto error = ECSServiceError::notConfigured();
    // The lambdas drop the results because only the error counts. The test never goes through
    // configured(), and it queues no answers.
    expectNotConfigured([](const ECSService& s) { s.listClusters(); }, error, text);
    expectNotConfigured([](const ECSService& s) { s.listClusterNames(); }, error, text);
    expectNotConfigured([](const ECSService& s) { s.deleteCluster("c"); }, error, text);
    expectNotConfigured([](const ECSService& s) { s.listServices("c"); }, error, text);
    expectNotConfigured([](const ECSService& s) { s.updateService("c", "s", 1); }, error, text);
    expectNotConfigured([](const ECSService& s) { s.deleteService("c", "s"); }, error, text);
    expectNotConfigured([](const ECSService& s) { s.listTasks("c"); }, error, text);
    expectNotConfigured([](const ECSService& s) { s.stopTask("c", "t"); }, error, text);
    expectNotConfigured([](const ECSService& s) { s.listTaskDefinitionFamilies(); }, error, text);
    expectNotConfigured([](const ECSService& s) { s.describeTaskDefinition("f"); }, error, text);
    expectNotConfigured([](const ECSService& s) { s.deregisterTaskDefinition("f:1"); }, error, text);
}

TEST_F(ECSServiceTest, ClustersFollowTheTokenThenAreDescribedWithSettingsInSlicesOfAHundred) {
    // 101 ARNs are one more than a describe slice holds, and they are split 60 and 41 over the two
    // list pages. The first describe must therefore join 60 ARNs from page one with 40 from page
    // two, which shows that slices are cut from the whole list and not page by page.
    const auto all = arns("cluster", 101);
    respondJson({{"clusterArns", std::vector<std::string>(all.begin(), all.begin() + 60)}, {"nextToken", "page-2"}});
    respondJson({{"clusterArns", std::vector<std::string>(all.begin() + 60, all.end())}});
    respondWith("DescribeClusters.json");
    // The second slice returns no records, so the clusters checked below come from the fixture
    // alone.
    respondJson({{"clusters", json::array()}});

    const auto clusters = configured().listClusters();

    const auto requests = transport_->requests();
    // A fatal check, because the indexing below would run past the end if a request were missing.
    ASSERT_EQ(requests.size(), 4u);
    expectCall(requests[0], "ListClusters", json::object());
    expectCall(requests[1], "ListClusters", json{{"nextToken", "page-2"}});
    expectCall(requests[2], "DescribeClusters",
               json{{"clusters", std::vector<std::string>(all.begin(), all.begin() + 100)}, {"include", {"SETTINGS"}}});
    // Only c100 is left for the second slice. json::array spells out that a single ARN still
    // travels as a list.
    expectCall(requests[3], "DescribeClusters", json{{"clusters", json::array({all[100]})}, {"include", {"SETTINGS"}}});
    // Checking the text pins `include` as an array, whichever way nlohmann reads the nested
    // single-element braces in the expected bodies above.
    EXPECT_EQ(requests[3].json()["include"].dump(), R"(["SETTINGS"])");

    // The cluster under `failures` is simply missing.
    ASSERT_EQ(clusters.size(), 2u);
    const ECSCluster& prod = clusters[0];
    EXPECT_EQ(prod.clusterName, "prod");
    EXPECT_EQ(prod.clusterArn, "arn:aws:ecs:eu-west-1:123456789012:cluster/prod");
    EXPECT_EQ(prod.status, ECSClusterStatus::active);
    EXPECT_EQ(prod.activeServicesCount, 4);
    EXPECT_EQ(prod.runningTasksCount, 12);
    EXPECT_EQ(prod.pendingTasksCount, 1);
    EXPECT_EQ(prod.registeredContainerInstancesCount, 3);
    EXPECT_EQ(prod.capacityProviders, (std::vector<std::string>{"FARGATE", "FARGATE_SPOT"}));
    EXPECT_EQ(prod.containerInsights, "enhanced");
    EXPECT_EQ(clusters[1].status, ECSClusterStatus::provisioning);
    EXPECT_EQ(clusters[1].containerInsights, "disabled") << "the first named entry decides, though it has no value";
}

TEST_F(ECSServiceTest, NoClustersMeansNoDescribe) {
    // Only the list answer is queued. The count of one shows that an empty list ends the work
    // without a DescribeClusters call that names no clusters.
    respondJson({{"clusterArns", json::array()}});
    EXPECT_TRUE(configured().listClusters().empty());
    EXPECT_EQ(transport_->requestCount(), 1u);
}

TEST_F(ECSServiceTest, ClusterNamesAreTheLastArnPiecesInCodePointOrder) {
    // Five ARNs give four names: "///" has no last piece and drops out, while the repeated beta
    // stays twice. Code point order puts "Alpha" before "alpha", since A is 65 and a is 97. The
    // names come from the ARNs, so one answer is enough.
    respondJson({{"clusterArns",
                  {"arn:aws:ecs:eu-west-1:1:cluster/beta", "arn:aws:ecs:eu-west-1:1:cluster/Alpha", "///",
                   "arn:aws:ecs:eu-west-1:1:cluster/beta", "arn:aws:ecs:eu-west-1:1:cluster/alpha"}}});
    EXPECT_EQ(configured().listClusterNames(), (std::vector<std::string>{"Alpha", "alpha", "beta", "beta"}));
}

TEST_F(ECSServiceTest, ServicesAreDescribedInSlicesOfTenAndMapped) {
    // 25 ARNs make slices of 10, 10 and 5, so both full slices and a short last one are covered.
    const auto all = arns("service/prod", 25);
    respondJson({{"serviceArns", all}});
    respondWith("DescribeServices.json");
    // The last two slices are empty, which leaves the two services of the fixture as the whole
    // result.
    respondJson({{"services", json::array()}});
    respondJson({{"services", json::array()}});

    const auto services = configured().listServices("prod");

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 4u);
    expectCall(requests[0], "ListServices", json{{"cluster", "prod"}});
    for (size_t i = 1; i < 4; ++i) {
        // Request 0 is the list call, so describe i covers the slice that starts at (i - 1) * 10.
        // For i = 3 that is 20, and the end is min(30, 25) = 25.
        const size_t begin = (i - 1) * 10;
        const size_t end = std::min<size_t>(begin + 10, 25);
        expectCall(requests[i], "DescribeServices",
                   json{{"cluster", "prod"},
                        {"services", std::vector<std::string>(all.begin() + static_cast<long>(begin),
                                                              all.begin() + static_cast<long>(end))}});
    }

    ASSERT_EQ(services.size(), 2u);
    const ECSServiceResource& web = services[0];
    EXPECT_EQ(web.serviceName, "web");
    EXPECT_EQ(web.taskDefinitionName(), "web:7");
    EXPECT_EQ(web.desiredCount, 3);
    EXPECT_EQ(web.runningCount, 2);
    EXPECT_EQ(web.pendingCount, 1);
    EXPECT_EQ(web.launchType, "FARGATE");
    EXPECT_EQ(web.platformVersion, "1.4.0");
    // The last three digits carry the fraction: 0.25 of a second is 250 ms. A mapping that cut the
    // time to whole seconds would end in 000.
    EXPECT_EQ(millis(web.createdAt), 1735689600250) << "epoch seconds with a fraction";
    EXPECT_EQ(web.schedulingStrategy, "REPLICA");
    EXPECT_EQ(web.deploymentController, "ECS");
    EXPECT_EQ(web.statusColor(), NamedColor::green);

    const ECSServiceResource& worker = services[1];
    EXPECT_EQ(worker.status, "draining");
    EXPECT_EQ(worker.statusColor(), NamedColor::orange);
    // These text members are expected as a dash and not as an empty string, and
    // taskDefinitionName() must give the dash too. A task's stoppedReason differs: the test below
    // expects it to be empty.
    EXPECT_EQ(worker.launchType, "-");
    EXPECT_EQ(worker.schedulingStrategy, "-");
    EXPECT_EQ(worker.deploymentController, "-");
    EXPECT_EQ(worker.clusterArn, "-");
    EXPECT_EQ(worker.taskDefinitionName(), "-");
}

TEST_F(ECSServiceTest, TasksAreDescribedAndAFailingSliceFailsTheWholeList) {
    respondJson({{"taskArns", arns("task/prod", 2)}});
    respondWith("DescribeTasks.json");
    const auto tasks = configured().listTasks("prod");
    expectCall(transport_->requests()[0], "ListTasks", json{{"cluster", "prod"}});
    expectCall(transport_->requests()[1], "DescribeTasks", json{{"cluster", "prod"}, {"tasks", arns("task/prod", 2)}});

    ASSERT_EQ(tasks.size(), 2u);
    const ECSTask& api = tasks[0];
    EXPECT_EQ(api.taskId(), "0a1b2c3d");
    EXPECT_EQ(api.taskDefinitionName(), "api:12");
    EXPECT_EQ(api.cpu, "256");
    EXPECT_EQ(api.memory, "512");
    EXPECT_EQ(millis(api.startedAt), 1767225600500);
    EXPECT_EQ(millis(api.stoppedAt), 1767229200000);
    EXPECT_EQ(api.stoppedReason, "Essential container in task exited");
    EXPECT_EQ(api.group, "service:api");
    ASSERT_EQ(api.containers.size(), 2u);
    EXPECT_EQ(api.containers[0].exitCode, 0);
    // An exit code of 0 and no exit code are different results, so the field has to stay optional.
    // Defaulting it to 0 would make this container look like the one before it.
    EXPECT_EQ(api.containers[1].exitCode, std::nullopt);
    EXPECT_EQ(api.containers[1].image, "-");
    EXPECT_EQ(tasks[1].statusColor(), NamedColor::red);
    EXPECT_EQ(tasks[1].stoppedReason, "");

    // Drops the two requests of the first half, so the count at the end covers the failing call
    // alone.
    transport_->clearRequests();
    // 150 ARNs need two describes, of 100 and 50. The first succeeds and the second is refused, so
    // records are already in hand when the error arrives, and the call must still throw instead of
    // returning them.
    respondJson({{"taskArns", arns("task/prod", 150)}});
    respondWith("DescribeTasks.json");
    respondWith("error-AccessDenied.json", 400);
    EXPECT_THROW(configured().listTasks("prod"), AwsServiceError);
    // One list and two describes: the failing slice is not sent again.
    EXPECT_EQ(transport_->requestCount(), 3u);
}

TEST_F(ECSServiceTest, ActionsSendOnlyTheirMembers) {
    // One empty object for each of the five actions below. None of them needs a member in its
    // answer.
    for (int i = 0; i < 5; ++i) respondJson(json::object());
    configured().updateService("prod", "web", 1500);
    configured().deleteService("prod", "web");
    // An empty cluster must go out as an empty string and not be left out, as the StopTask body
    // below shows.
    configured().stopTask("", "arn:aws:ecs:eu-west-1:1:task/prod/0a1b");
    configured().deleteCluster("prod");
    configured().deregisterTaskDefinition("api:7");

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 5u);
    // The exact comparison also covers what the service adds by itself: forceNewDeployment here,
    // `force` for DeleteService and the reason for StopTask. The caller passes none of these.
    expectCall(requests[0], "UpdateService",
               json{{"cluster", "prod"}, {"service", "web"}, {"desiredCount", 1500}, {"forceNewDeployment", false}});
    expectCall(requests[1], "DeleteService", json{{"cluster", "prod"}, {"service", "web"}, {"force", true}});
    expectCall(requests[2], "StopTask",
               json{{"cluster", ""}, {"task", "arn:aws:ecs:eu-west-1:1:task/prod/0a1b"}, {"reason", "Stopped from Pelko"}});
    expectCall(requests[3], "DeleteCluster", json{{"cluster", "prod"}});
    expectCall(requests[4], "DeregisterTaskDefinition", json{{"taskDefinition", "api:7"}});
}

TEST_F(ECSServiceTest, FamiliesAreActiveOnesSortedAndEachDescribedByName) {
    // The order is wrong both within the first page and across the two, so sorting must wait until
    // the pages are joined. "Batch" comes before "api" because capitals have lower code points.
    respondJson({{"families", {"web", "Batch"}}, {"nextToken", "t2"}});
    respondJson({{"families", {"api"}}});
    EXPECT_EQ(configured().listTaskDefinitionFamilies(), (std::vector<std::string>{"Batch", "api", "web"}));
    expectCall(transport_->requests()[0], "ListTaskDefinitionFamilies", json{{"status", "ACTIVE"}});
    // The status filter has to be repeated next to the token on the second page.
    expectCall(transport_->requests()[1], "ListTaskDefinitionFamilies", json{{"status", "ACTIVE"}, {"nextToken", "t2"}});

    transport_->clearRequests();
    respondWith("DescribeTaskDefinition.json");
    // A successful answer without a task definition in it must become nullopt, neither an error
    // nor a definition with blank fields.
    respondJson({{"tags", json::array()}});
    const auto api = configured().describeTaskDefinition("api");
    EXPECT_EQ(configured().describeTaskDefinition("empty"), std::nullopt);
    expectCall(transport_->requests()[0], "DescribeTaskDefinition", json{{"taskDefinition", "api"}});

    // Fatal, because the optional is dereferenced from here on.
    ASSERT_TRUE(api);
    EXPECT_EQ(api->id(), "api:7");
    EXPECT_EQ(api->requiresCompatibilities, (std::vector<std::string>{"EC2", "FARGATE"}));
    EXPECT_EQ(api->networkMode, "awsvpc");
    EXPECT_EQ(api->taskRoleArn, "-");
    ASSERT_EQ(api->containerDefinitions.size(), 2u);
    const auto& app = api->containerDefinitions[0];
    EXPECT_TRUE(app.essential);
    EXPECT_EQ(app.memory, 512);
    EXPECT_EQ(app.memoryReservation, 256);
    // The mappings are compared in order as finished text: one or two ports, then the protocol
    // after the slash. "0/tcp" belongs to the expected list, so an entry must not be dropped
    // because its port is zero.
    EXPECT_EQ(app.portMappings,
              (std::vector<std::string>{"443:80/tcp", "80/tcp", "8080/tcp", "0/tcp", "53:530/udp", "9000/sctp"}));
    EXPECT_FALSE(api->containerDefinitions[1].essential);
}

TEST_F(ECSServiceTest, ErrorsReachTheCallerWithTheirCodeWithoutItsNamespace) {
    struct Case {
        const char* fixture;
        const char* code;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"error-AccessDenied.json", "AccessDeniedException", "User is not authorized to perform: ecs:ListClusters"},
        {"error-ClusterContainsServices.json", "ClusterContainsServicesException",
         "The Cluster cannot be deleted while Services are active."},
    };
    for (const Case& c : cases) {
        respondWith(c.fixture, 400);
        try {
            // Both cases go through deleteCluster, even though the first message speaks of
            // ecs:ListClusters. The message must be the one from the answer, not one built from
            // the operation that was called.
            configured().deleteCluster("prod");
            // Records the failure without leaving the test, so the remaining case still runs.
            ADD_FAILURE() << "expected " << c.code;
        } catch (const AwsServiceError& e) {
            EXPECT_EQ(e.code(), c.code);
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

}  // namespace
}  // namespace pelko

// ECSService against moto over real HTTP: 101 clusters listed and described in slices of 100 (the
// slices checked on the requests sent, since moto would take them all at once), services described
// in slices of 10, a desired count changed and a service force-deleted, and the latest revision of
// each task definition family. (Tasks are left to the recorded answers: moto's RunTask fails here.)

#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Http.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/QueryParams.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/services/ECSService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>

namespace pelko::test {
namespace {

using nlohmann::json;

// Passes every request to the real transport and keeps the operation and body of each json one.
class RecordingTransport : public aws::HttpTransport {
public:
    // The request goes out before the lock is taken, so parallel requests do not wait for each
    // other's answers. Entries therefore stand in the order the answers came back, and a request
    // whose transport throws leaves no entry.
    aws::HttpResponse send(const aws::HttpRequest& request, const aws::HttpOptions& options) override {
        aws::HttpResponse response = aws::defaultHttpTransport()->send(request, options);
        std::string target = aws::findHeader(request.headers, "X-Amz-Target");
        if (target.empty()) return response;  // the EC2 set-up's query requests
        // The header reads as a service prefix, a dot and the operation, so "Prefix.ListClusters"
        // is kept as "ListClusters". Without a dot, find gives npos, npos + 1 wraps to 0 and the
        // whole value is kept.
        target = target.substr(target.find('.') + 1);
        std::lock_guard lock(mutex_);
        // An empty body is stored as an empty object, because json::parse throws on empty input.
        sent_.push_back({target, json::parse(request.body.empty() ? "{}" : request.body)});
        return response;
    }
    // The bodies of the requests of `operation`, in order.
    std::vector<json> bodiesOf(const std::string& operation) const {
        // The bodies are copied under the lock, so a result taken by a test does not change when
        // later requests are recorded.
        std::lock_guard lock(mutex_);
        std::vector<json> bodies;
        for (const auto& [op, body] : sent_) {
            if (op == operation) bodies.push_back(body);
        }
        return bodies;
    }

private:
    // Mutable because bodiesOf is const and still has to lock.
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, json>> sent_;
};

// Puts a recorder under the clients of each test. googletest builds a new fixture object per test,
// so the recording starts empty and bodiesOf(...).at(0) is the first such request of that test.
class ECSIntegration : public MotoTest {
protected:
    void SetUp() override {
        MotoTest::SetUp();
        // The settings share ownership of transport_, which the fixture keeps as well so that it
        // can read the recording. They have to be in place before a test body configures its
        // service.
        settings_ = std::make_unique<aws::ScopedProfileClientSettings>(aws::ProfileClientSettings{transport_, {}, {}});
    }
    // googletest calls this after a failed assertion too, so the settings do not outlast the test
    // that installed them.
    void TearDown() override { settings_.reset(); }

    // The network a FARGATE service or task asks for, in a new VPC of `region`: moto looks the subnet
    // up and wants security groups beside it.
    json awsvpc(const std::string& region) {
        // The order is fixed: subnet and security group both need the id of the VPC. The region
        // must be the one the ECS service is created in, since these ids exist only there.
        auto ec2 = client(aws::services::ec2(), region);
        const auto vpc = ec2.callQuery("CreateVpc", aws::QueryParams{{"CidrBlock", "10.60.0.0/16"}});
        const std::string vpcId = vpc.root().child("vpc").childText("vpcId");
        const auto subnet = ec2.callQuery("CreateSubnet", aws::QueryParams{{"VpcId", vpcId}, {"CidrBlock", "10.60.1.0/24"}});
        const std::string subnetId = subnet.root().child("subnet").childText("subnetId");
        const auto group = ec2.callQuery("CreateSecurityGroup", aws::QueryParams{{"GroupName", uniqueName("pelko-ecs")},
                                                                                 {"GroupDescription", "ecs tasks"},
                                                                                 {"VpcId", vpcId}});
        // This answer carries groupId directly under the root, while the VPC and subnet ids sit
        // one element deeper.
        const std::string groupId = group.root().childText("groupId");
        return {{"awsvpcConfiguration",
                 {{"subnets", json::array({subnetId})}, {"securityGroups", json::array({groupId})}}}};
    }
    // Registers one more revision of the family and returns its ARN, so a second call with the
    // same name gives revision 2. FARGATE needs the awsvpc network mode and cpu and memory on the
    // task itself. The port mapping names no protocol, which ECS reads as tcp.
    std::string registerFargateDefinition(aws::AwsClient& raw, const std::string& family) {
        const aws::JsonDocument answer = raw.callJson(
            "RegisterTaskDefinition",
            json{{"family", family},
                 {"networkMode", "awsvpc"},
                 {"requiresCompatibilities", json::array({"FARGATE"})},
                 {"cpu", "256"},
                 {"memory", "512"},
                 {"containerDefinitions",
                  {{{"name", "app"}, {"image", "nginx:1.27"}, {"essential", true}, {"portMappings", {{{"containerPort", 80}}}}}}}});
        return aws::textOr(*aws::optionalObject(answer.root(), "taskDefinition"), "taskDefinitionArn", "");
    }

    std::shared_ptr<RecordingTransport> transport_ = std::make_shared<RecordingTransport>();
    std::unique_ptr<aws::ScopedProfileClientSettings> settings_;
};

// The region may hold clusters besides those made here, so the expected slices are computed from
// the size of the list instead of being written down.
TEST_F(ECSIntegration, OneHundredAndOneClustersAreDescribedInSlicesOfAHundred) {
    const std::string region = "ap-southeast-1";
    auto raw = client(aws::services::ecs(), region);
    const std::string prefix = uniqueName("pelko-c");
    // With the insights cluster below this makes 102, enough to force a second DescribeClusters
    // request.
    for (int i = 0; i < 101; ++i) raw.callJson("CreateCluster", json{{"clusterName", prefix + "-" + std::to_string(i)}});
    raw.callJson("CreateCluster", json{{"clusterName", prefix + "-insights"},
                                       {"settings", {{{"name", "containerInsights"}, {"value", "enabled"}}}}});

    const auto service = ECSService().configure(kProfile, region);
    const auto clusters = service->listClusters();
    ASSERT_GE(clusters.size(), 102u);
    const auto describes = transport_->bodiesOf("DescribeClusters");
    // Rounds up to whole slices: 102 clusters give (102 + 99) / 100 = 2 requests. The recording is
    // read before the later list calls, which could add describes of their own.
    ASSERT_EQ(describes.size(), (clusters.size() + 99) / 100);
    for (size_t i = 0; i < describes.size(); ++i) {
        // For 102 clusters slice 0 holds min(100, 102) = 100 and slice 1 holds min(100, 102 - 100)
        // = 2. The count asserted above keeps i * 100 below the size, so the unsigned subtraction
        // cannot wrap.
        const size_t expected = std::min<size_t>(100, clusters.size() - i * 100);
        EXPECT_EQ(describes[i]["clusters"].size(), expected) << "slice " << i;
        // ECS returns the cluster settings only when SETTINGS is included; containerInsights,
        // checked below, depends on it.
        EXPECT_EQ(describes[i]["include"].dump(), R"(["SETTINGS"])");
    }
    const auto insights = std::find_if(clusters.begin(), clusters.end(),
                                       [&](const ECSCluster& c) { return c.clusterName == prefix + "-insights"; });
    ASSERT_NE(insights, clusters.end());
    EXPECT_EQ(insights->status, ECSClusterStatus::active);
    EXPECT_EQ(insights->containerInsights, "enabled");

    const auto names = service->listClusterNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(names.size(), clusters.size());

    service->deleteCluster(prefix + "-insights");
    // The deleted cluster may still be listed with another status or be missing altogether, and
    // the loop accepts both.
    for (const ECSCluster& c : service->listClusters()) {
        if (c.clusterName == prefix + "-insights") {
            EXPECT_NE(c.status, ECSClusterStatus::active) << "deleted";
        }
    }
}

// Twelve services are the smallest round set-up that shows both a full slice of ten and a partial
// one of two.
TEST_F(ECSIntegration, ServicesAreDescribedInSlicesOfTenUpdatedAndForceDeleted) {
    const std::string region = "us-west-2";
    auto raw = client(aws::services::ecs(), region);
    const std::string cluster = uniqueName("pelko-svc");
    // Cluster, task definition and network must exist before the first CreateService, which refers
    // to all three.
    raw.callJson("CreateCluster", json{{"clusterName", cluster}});
    const std::string definition = registerFargateDefinition(raw, uniqueName("pelko-web"));
    const json network = awsvpc(region);
    for (int i = 0; i < 12; ++i) {
        raw.callJson("CreateService", json{{"cluster", cluster},
                                           {"serviceName", "svc-" + std::to_string(i)},
                                           {"taskDefinition", definition},
                                           {"desiredCount", 1},
                                           {"launchType", "FARGATE"},
                                           {"networkConfiguration", network}});
    }

    const auto service = ECSService().configure(kProfile, region);
    auto services = service->listServices(cluster);
    ASSERT_EQ(services.size(), 12u);
    // Read before the next listServices, since each listing of the twelve sends two more
    // DescribeServices requests.
    const auto describes = transport_->bodiesOf("DescribeServices");
    ASSERT_EQ(describes.size(), 2u);
    EXPECT_EQ(describes[0]["services"].size(), 10u);
    EXPECT_EQ(describes[1]["services"].size(), 2u);
    // Returns a copy in an optional, not a pointer into the list: the calls below pass a temporary
    // list, and a pointer kept from it would dangle.
    const auto named = [&](const std::vector<ECSServiceResource>& list, const std::string& name) {
        auto it = std::find_if(list.begin(), list.end(), [&](const ECSServiceResource& s) { return s.serviceName == name; });
        return it == list.end() ? std::optional<ECSServiceResource>() : std::optional<ECSServiceResource>(*it);
    };
    const auto first = named(services, "svc-0");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, "ACTIVE");
    EXPECT_EQ(first->launchType, "FARGATE");
    EXPECT_EQ(first->desiredCount, 1);
    EXPECT_EQ(first->taskDefinition, definition);

    service->updateService(cluster, "svc-0", 5);
    EXPECT_EQ(named(service->listServices(cluster), "svc-0")->desiredCount, 5);
    // The whole body is compared, so an extra or missing field fails as well; the order of keys
    // does not matter to nlohmann::json. at(0) throws if no such request was sent.
    EXPECT_EQ(transport_->bodiesOf("UpdateService").at(0),
              (json{{"cluster", cluster}, {"service", "svc-0"}, {"desiredCount", 5}, {"forceNewDeployment", false}}));

    // svc-1 still has a desired count of 1, a state in which ECS refuses a delete without force.
    service->deleteService(cluster, "svc-1");
    const auto deleted = named(service->listServices(cluster), "svc-1");
    EXPECT_TRUE(!deleted || deleted->status != "ACTIVE") << "a force-deleted service is gone or no longer active";

    try {
        service->updateService(cluster, "no-such-service", 1);
        ADD_FAILURE() << "an unknown service is refused";
    } catch (const aws::AwsServiceError& e) {
        // Only the presence of an error code is checked, so the test does not depend on which code
        // moto chooses.
        EXPECT_FALSE(e.code().empty());
    }
}

// Family a is registered twice and b once, so a has revisions 1 and 2 and must still be listed a
// single time.
TEST_F(ECSIntegration, EachFamilyIsDescribedAtItsLatestRevisionAndOneIsDeregistered) {
    const std::string region = "us-west-2";
    auto raw = client(aws::services::ecs(), region);
    const std::string a = uniqueName("pelko-td-a");
    const std::string b = uniqueName("pelko-td-b");
    registerFargateDefinition(raw, b);
    registerFargateDefinition(raw, a);
    registerFargateDefinition(raw, a);

    const auto service = ECSService().configure(kProfile, region);
    const auto families = service->listTaskDefinitionFamilies();
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
    // Counted by name because the region may hold families of other tests; a list built from
    // revisions would give 2 for a.
    EXPECT_EQ(std::count(families.begin(), families.end(), a), 1);
    EXPECT_EQ(std::count(families.begin(), families.end(), b), 1);
    EXPECT_EQ(transport_->bodiesOf("ListTaskDefinitionFamilies").at(0), (json{{"status", "ACTIVE"}}));

    // The bare family name, without a revision, resolves to the latest active one, here 2.
    const auto latest = service->describeTaskDefinition(a);
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->id(), a + ":2");
    EXPECT_EQ(latest->status, "ACTIVE");
    EXPECT_EQ(latest->networkMode, "awsvpc");
    EXPECT_EQ(latest->requiresCompatibilities, (std::vector<std::string>{"FARGATE"}));
    ASSERT_EQ(latest->containerDefinitions.size(), 1u);
    EXPECT_EQ(latest->containerDefinitions[0].portMappings, (std::vector<std::string>{"80/tcp"}));

    // Unlike a describe, a deregistration has to name the revision. The check is on the request
    // sent, not on the state moto keeps afterwards.
    service->deregisterTaskDefinition(a + ":2");
    EXPECT_EQ(transport_->bodiesOf("DeregisterTaskDefinition").at(0), (json{{"taskDefinition", a + ":2"}}));
}

}  // namespace
}  // namespace pelko::test

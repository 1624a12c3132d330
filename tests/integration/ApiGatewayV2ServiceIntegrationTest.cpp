// ApiGatewayV2Service against moto over real HTTP: HTTP APIs made with CreateApi, with routes and
// stages made with CreateRoute and CreateStage (through the raw client, as another tool would make
// them), listed as APIs, summaries, routes and stages, and deleted, the stage "$default" included.
// Pages of several answers and epoch-number dates come from the recorded answers of the unit tests:
// moto answers every list in one page and writes its dates as ISO 8601 text.

#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/services/ApiGatewayV2Service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace pelko::test {
namespace {

using nlohmann::json;
using ::testing::UnorderedElementsAre;

// A region no other moto test of this service uses: the APIs listed are this test's alone.
constexpr const char* kRegion = "ap-southeast-3";

class ApiGatewayV2Integration : public MotoTest {
protected:
    void SetUp() override {
        MotoTest::SetUp();
        if (HasFatalFailure()) return;
        service = ApiGatewayV2Service().configure(kProfile, kRegion);
    }

    std::string create(const std::string& path, const json& body, const char* idMember) {
        aws::RestRequest request;
        request.operation = "Create";
        request.method = "POST";
        request.path = path;
        request.body = body.dump();
        const aws::JsonDocument created = client(aws::services::apigatewayv2(), kRegion).callRestJson(request);
        return aws::textOr(created.root(), idMember, "");
    }
    std::string createApi(const std::string& name) {
        return create("/v2/apis", {{"name", name}, {"protocolType", "HTTP"}, {"description", "made by " + name}}, "apiId");
    }

    std::shared_ptr<const ApiGatewayV2Service> service;
};

template <typename T, typename Member>
std::vector<std::string> fieldOf(const std::vector<T>& items, Member member) {
    std::vector<std::string> out;
    for (const T& item : items) out.push_back(item.*member);
    return out;
}

TEST_F(ApiGatewayV2Integration, ListsAndDeletesApisRoutesAndStages) {
    const std::string b = createApi("b-api");
    const std::string a = createApi("A-api");
    const std::string c = createApi("c");
    ASSERT_FALSE(b.empty());
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(c.empty());

    const auto apis = service->getApis();
    EXPECT_THAT(fieldOf(apis, &ApiGatewayApi::name), UnorderedElementsAre("b-api", "A-api", "c"));
    for (const ApiGatewayApi& api : apis) {
        EXPECT_EQ(api.protocolType, "HTTP") << api.name;
        EXPECT_EQ(api.description, "made by " + api.name);
        EXPECT_TRUE(api.createdDate.has_value()) << "ISO 8601 text read as a date";
        EXPECT_FALSE(api.corsEnabled) << "moto writes an absent configuration as null";
    }
    const auto summaries = service->getApiSummaries();
    EXPECT_THAT(summaries, UnorderedElementsAre(ApiGatewayApiSummary{b, "b-api"}, ApiGatewayApiSummary{a, "A-api"},
                                                ApiGatewayApiSummary{c, "c"}));

    // Routes of one API.
    const std::string items = create("/v2/apis/" + a + "/routes", {{"routeKey", "GET /items"}, {"target", "integrations/x1"}},
                                     "routeId");
    create("/v2/apis/" + a + "/routes", {{"routeKey", "$default"}, {"authorizationType", "AWS_IAM"}}, "routeId");
    auto routes = service->getRoutes(a);
    EXPECT_THAT(fieldOf(routes, &ApiGatewayRoute::routeKey), UnorderedElementsAre("GET /items", "$default"));
    const auto iam = std::find_if(routes.begin(), routes.end(), [](const auto& r) { return r.routeKey == "$default"; });
    ASSERT_NE(iam, routes.end());
    EXPECT_EQ(iam->authorizationType, "AWS_IAM");
    EXPECT_TRUE(service->getRoutes(b).empty());

    service->deleteRoute(a, items);
    routes = service->getRoutes(a);
    EXPECT_EQ(fieldOf(routes, &ApiGatewayRoute::routeKey), std::vector<std::string>{"$default"});

    // Stages of another, "$default" deleted through its encoded name.
    create("/v2/apis/" + b + "/stages", {{"stageName", "$default"}, {"autoDeploy", true}}, "stageName");
    create("/v2/apis/" + b + "/stages", {{"stageName", "prod"}, {"description", "Production"}}, "stageName");
    auto stages = service->getStages(b);
    EXPECT_THAT(fieldOf(stages, &ApiGatewayStage::stageName), UnorderedElementsAre("$default", "prod"));
    for (const ApiGatewayStage& stage : stages) {
        EXPECT_EQ(stage.autoDeploy, stage.stageName == "$default") << stage.stageName;
        EXPECT_TRUE(stage.createdDate.has_value()) << stage.stageName;
    }
    service->deleteStage(b, "$default");
    stages = service->getStages(b);
    EXPECT_EQ(fieldOf(stages, &ApiGatewayStage::stageName), std::vector<std::string>{"prod"});

    // The APIs themselves.
    for (const std::string& id : {a, b, c}) service->deleteApi(id);
    EXPECT_TRUE(service->getApis().empty());
    EXPECT_THROW(service->getRoutes(a), aws::AwsServiceError) << "a deleted API has no routes";
}

}  // namespace
}  // namespace pelko::test

// ApiGatewayV2Service against recorded rest-json answers: the requests it sends (methods, encoded
// paths, page tokens) and what it makes of the answers (APIs, summaries, routes, stages).

#include "Pelko/services/ApiGatewayV2Service.h"

#include "Pelko/aws/AwsError.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace pelko {
namespace {

using aws::AwsServiceError;
using test::fixture;
using ::testing::ElementsAre;

class ApiGatewayV2ServiceTest : public test::ProfileServiceTest<ApiGatewayV2Service> {
protected:
    void SetUp() override {
        ProfileServiceTest::SetUp();
        writeProfile("work", "AKIDAPIGW");
    }

    void respondWith(const std::string& fixtureName, int status = 200, aws::HttpHeaders headers = {}) {
        headers.push_back({"Content-Type", "application/json"});
        transport_->respond(status, fixture("apigatewayv2/" + fixtureName), headers);
    }
    void respondForbidden() {
        respondWith("error-Forbidden.json", 403, {{"x-amzn-ErrorType", "ForbiddenException:http://internal.amazon.com/coral/"}});
    }
    void respondWithThreeApiPages() {
        respondWith("GetApis-page1.json");
        respondWith("GetApis-page2.json");
        respondWith("GetApis-page3.json");
    }

    const ApiGatewayV2Service& configured() {
        bound_ = service_.configure("work", "eu-west-1");
        return *bound_;
    }
};

std::string iso(const std::optional<aws::TimePoint>& time) {
    return time ? aws::formatRfc3339(*time) : "none";
}

TEST_F(ApiGatewayV2ServiceTest, EveryOperationNeedsAClient) {
    const std::function<void(const ApiGatewayV2Service&)> calls[] = {
        [](const ApiGatewayV2Service& s) { s.getApis(); },
        [](const ApiGatewayV2Service& s) { s.getApiSummaries(); },
        [](const ApiGatewayV2Service& s) { s.getRoutes("a1"); },
        [](const ApiGatewayV2Service& s) { s.getStages("a1"); },
        [](const ApiGatewayV2Service& s) { s.deleteApi("a1"); },
        [](const ApiGatewayV2Service& s) { s.deleteRoute("a1", "r1"); },
        [](const ApiGatewayV2Service& s) { s.deleteStage("a1", "prod"); },
    };
    for (const auto& call : calls) {
        expectNotConfigured(call, ApiGatewayV2ServiceError::notConfigured(),
                            "API Gateway V2 service is not configured. Please select a profile and region.");
    }
}

TEST_F(ApiGatewayV2ServiceTest, GetApisFollowsNextTokenThroughThreePagesInOrder) {
    respondWithThreeApiPages();

    const auto apis = configured().getApis();

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.host(), "apigateway.eu-west-1.amazonaws.com");
        EXPECT_EQ(request.path(), "/v2/apis");
        EXPECT_EQ(request.queryParam("maxResults"), std::nullopt) << "the service's own page size";
    }
    EXPECT_EQ(requests[0].query(), "");
    EXPECT_EQ(requests[1].queryParam("nextToken"), "page-2 token/=");
    EXPECT_EQ(requests[2].queryParam("nextToken"), "page-3-token") << "a page without items still pages on";

    ASSERT_EQ(apis.size(), 5u);
    const ApiGatewayApi& orders = apis[0];
    EXPECT_EQ(orders.apiId, "a1b2c3d4e5");
    EXPECT_EQ(orders.name, "orders-http");
    EXPECT_EQ(orders.protocolType, "HTTP");
    EXPECT_EQ(orders.apiEndpoint, "https://a1b2c3d4e5.execute-api.eu-west-1.amazonaws.com");
    EXPECT_EQ(orders.description, "Orders service");
    EXPECT_EQ(iso(orders.createdDate), "2026-03-01T12:00:00Z") << "ISO 8601 text";
    EXPECT_FALSE(orders.disableExecuteApiEndpoint);
    EXPECT_TRUE(orders.corsEnabled);
    EXPECT_EQ(orders.ipAddressType, "Dualstack");
    EXPECT_EQ(orders.version, "v1");

    const ApiGatewayApi& chat = apis[1];
    EXPECT_EQ(chat.protocolType, "WEBSOCKET");
    EXPECT_EQ(iso(chat.createdDate), "2024-03-01T14:05:09Z") << "epoch seconds";
    EXPECT_TRUE(chat.disableExecuteApiEndpoint);
    EXPECT_FALSE(chat.corsEnabled) << "a null configuration is none";
    EXPECT_EQ(chat.ipAddressType, "IPv4");
    EXPECT_EQ(chat.description, "");
    EXPECT_EQ(chat.version, "-");

    // The API without an id is listed; the unknown protocol and IP type read "-".
    EXPECT_EQ(apis[2].apiId, "-");
    EXPECT_EQ(apis[2].name, "orphan-without-id");
    EXPECT_EQ(apis[3].name, "-");
    EXPECT_EQ(apis[3].protocolType, "-");
    EXPECT_EQ(apis[3].ipAddressType, "-");
    EXPECT_EQ(apis[3].apiEndpoint, "-");
    EXPECT_EQ(apis[3].createdDate, std::nullopt);
    EXPECT_TRUE(apis[4].corsEnabled) << "an empty configuration still enables CORS";
    EXPECT_EQ(iso(apis[4].createdDate), "2026-03-02T08:30:15Z");
}

TEST_F(ApiGatewayV2ServiceTest, SummariesSkipApisWithoutIdAndNameTheNamelessByTheirId) {
    respondWithThreeApiPages();

    const auto summaries = configured().getApiSummaries();

    EXPECT_EQ(transport_->requestCount(), 3u);
    EXPECT_THAT(summaries, ElementsAre(ApiGatewayApiSummary{"a1b2c3d4e5", "orders-http"},
                                       ApiGatewayApiSummary{"w9x8y7z6v5", "Chat"},
                                       ApiGatewayApiSummary{"n0name0001", "n0name0001"},
                                       ApiGatewayApiSummary{"b3t4b3t4b3", "beta"}));
}

TEST_F(ApiGatewayV2ServiceTest, GetRoutesPagesUnderTheEncodedApiId) {
    respondWith("GetRoutes-page1.json");
    respondWith("GetRoutes-page2.json");

    const auto routes = configured().getRoutes("a1b2/c3");

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path(), "/v2/apis/a1b2%2Fc3/routes");
    EXPECT_EQ(requests[0].query(), "");
    EXPECT_EQ(requests[1].path(), "/v2/apis/a1b2%2Fc3/routes");
    EXPECT_EQ(requests[1].queryParam("nextToken"), "routes-2");

    ASSERT_EQ(routes.size(), 3u);
    EXPECT_EQ(routes[0], (ApiGatewayRoute{"r0ute01", "GET /items", "integrations/int0001", "JWT", "auth01", true, false,
                                          "ListItems"}));
    EXPECT_EQ(routes[1], (ApiGatewayRoute{"r0ute02", "$default", "-", "NONE", "", false, true, ""}));
    EXPECT_EQ(routes[2].authorizationType, "-") << "an unknown type";
    EXPECT_EQ(routes[2].routeKey, "POST /items");
}

TEST_F(ApiGatewayV2ServiceTest, GetStagesReadsTheDefaultRouteSettingsMemberByMember) {
    respondWith("GetStages.json");

    const auto stages = configured().getStages("a1b2c3d4e5");

    ASSERT_EQ(transport_->requestCount(), 1u);
    EXPECT_EQ(transport_->requests()[0].path(), "/v2/apis/a1b2c3d4e5/stages");
    ASSERT_EQ(stages.size(), 3u);

    const ApiGatewayStage& byDefault = stages[0];
    EXPECT_EQ(byDefault.stageName, "$default");
    EXPECT_EQ(byDefault.description, "Default stage");
    EXPECT_EQ(byDefault.deploymentId, "dep0001");
    EXPECT_TRUE(byDefault.autoDeploy);
    EXPECT_TRUE(byDefault.apiGatewayManaged);
    EXPECT_EQ(iso(byDefault.createdDate), "2026-03-01T12:00:00Z");
    EXPECT_EQ(iso(byDefault.lastUpdatedDate), "2026-03-01T12:00:00Z") << "epoch seconds";
    EXPECT_EQ(byDefault.lastDeploymentStatusMessage, "Successfully deployed stage with deployment ID 'dep0001'");
    EXPECT_TRUE(byDefault.detailedMetricsEnabled);
    EXPECT_EQ(byDefault.throttlingBurstLimit, 5000);
    EXPECT_EQ(byDefault.throttlingRateLimit, 10000.0);

    // Only a rate limit: the others fall back on their own.
    EXPECT_FALSE(stages[1].detailedMetricsEnabled);
    EXPECT_EQ(stages[1].throttlingBurstLimit, 0);
    EXPECT_EQ(stages[1].throttlingRateLimit, 12.5);
    EXPECT_EQ(stages[1].deploymentId, "-");
    EXPECT_EQ(stages[1].createdDate, std::nullopt);

    ApiGatewayStage dev;
    dev.stageName = "dev";
    EXPECT_EQ(stages[2], dev) << "null settings are none";
}

TEST_F(ApiGatewayV2ServiceTest, DeletesSendOneEncodedDeleteEach) {
    struct Case {
        std::function<void(const ApiGatewayV2Service&)> call;
        const char* path;
    };
    const Case cases[] = {
        {[](const ApiGatewayV2Service& s) { s.deleteApi("a1b2c3d4e5"); }, "/v2/apis/a1b2c3d4e5"},
        {[](const ApiGatewayV2Service& s) { s.deleteRoute("a1b2c3d4e5", "r0ute01"); }, "/v2/apis/a1b2c3d4e5/routes/r0ute01"},
        {[](const ApiGatewayV2Service& s) { s.deleteStage("a1b2c3d4e5", "$default"); },
         "/v2/apis/a1b2c3d4e5/stages/%24default"},
        {[](const ApiGatewayV2Service& s) { s.deleteStage("a1b2c3d4e5", "a b/c"); }, "/v2/apis/a1b2c3d4e5/stages/a%20b%2Fc"},
    };
    for (const Case& c : cases) {
        transport_->clearRequests();
        transport_->respond(204, "");
        c.call(configured());
        const auto requests = transport_->requests();
        ASSERT_EQ(requests.size(), 1u) << c.path;
        EXPECT_EQ(requests[0].method, "DELETE") << c.path;
        EXPECT_EQ(requests[0].path(), c.path);
        EXPECT_EQ(requests[0].body, "") << c.path;
    }
}

TEST_F(ApiGatewayV2ServiceTest, AForbiddenAnswerIsAnAccessDeniedServiceError) {
    respondForbidden();
    try {
        configured().getApis();
        FAIL() << "expected ForbiddenException";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "ForbiddenException");
        EXPECT_EQ(e.httpStatus(), 403);
        EXPECT_THAT(e.message(), ::testing::HasSubstr("is not authorized"));
    }
}

TEST_F(ApiGatewayV2ServiceTest, AFailingSecondPageFailsTheWholeList) {
    respondWith("GetRoutes-page1.json");
    respondForbidden();
    EXPECT_THROW(configured().getRoutes("a1b2c3d4e5"), AwsServiceError);
    EXPECT_EQ(transport_->requestCount(), 2u);
}

}  // namespace
}  // namespace pelko

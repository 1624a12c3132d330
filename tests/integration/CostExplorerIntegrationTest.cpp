// CostExplorerService over real HTTP, through a profile whose endpoint_url points at a small local
// stand-in for Cost Explorer. moto answers GetCostAndUsage only from a queue handed out in arrival
// order, which three fetches running at once cannot be matched to, and fails GetCostForecast; the
// stand-in answers each request by what its body asks for.

#include "support/FakeTransport.h"
#include "support/MotoServer.h"
#include "support/StubHttpServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/services/CostExplorerService.h"

#include <gtest/gtest.h>

#include <future>

namespace pelko::test {
namespace {

using namespace std::chrono;
using nlohmann::json;

// Picks a recorded Cost Explorer answer from the request alone, first by the X-Amz-Target header
// and then by the grouping, granularity and end date in the body, so it keeps no state and
// parallel requests may arrive in any order. The fixture starts a local server on this function
// and adds a profile that points at it; a test then binds the service to a profile and calls it.
// The first test compares the figures and the recorded requests, the second replaces the server
// with one that refuses everything and follows the error to the caller.
StubResponse answerCosts(const StubRequest& request) {
    const std::string target = request.header("X-Amz-Target");
    if (target == "AWSInsightsIndexService.GetCostForecast") return StubResponse::json(200, fixture("costexplorer/GetCostForecast.json"));
    if (target != "AWSInsightsIndexService.GetCostAndUsage")
        return StubResponse::json(400, json{{"__type", "UnknownOperationException"}, {"Message", target}}.dump());
    const json body = json::parse(request.body);
    const std::string end = body["TimePeriod"]["End"];
    std::string name;
    // The order of these tests matters: a grouped request gets byService whatever its granularity
    // or dates, and a daily one is taken before end dates are compared. The rest differ only by
    // End, which Cost Explorer treats as exclusive. With today set to 2026-03-15, month to date
    // ends at 2026-03-16, the same days of February at 2026-02-16 and the whole of February at
    // 2026-03-01.
    if (body.contains("GroupBy")) name = "byService";
    else if (body["Granularity"] == "DAILY") name = "daily";
    else if (end == "2026-03-16") name = "month";
    else if (end == "2026-02-16") name = "samePeriod";
    else if (end == "2026-03-01") name = "lastMonth";
    else return StubResponse::json(400, json{{"__type", "ValidationException"}, {"Message", "unexpected " + end}}.dump());
    return StubResponse::json(200, fixture("costexplorer/GetCostAndUsage-" + name + ".json"));
}

class CostExplorerIntegration : public MotoTest {
protected:
    void SetUp() override {
        MotoTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        addConfig("[profile cost-standin]\nendpoint_url = " + standIn_.baseUrl() +
                  "\naws_access_key_id = AKIAPELKOCOSTS000001\naws_secret_access_key = stand/in/secret\n");
    }
    // Built with the fixture object, so its address is known when SetUp writes the profile, and
    // each test starts with an empty request log.
    StubHttpServer standIn_{&answerCosts};
};

TEST_F(CostExplorerIntegration, TheThreeFetchesRunAtOnceOnOneClient) {
    // The fixed day makes the service ask for the end dates answerCosts knows; with the real date
    // the summary requests would get the 400 answer.
    CostExplorerService service([] { return 2026y / 3 / 15; });
    const auto bound = service.configure("cost-standin");

    auto summary = std::async(std::launch::async, [bound] { return bound->getCostSummary(); });
    auto byService = std::async(std::launch::async, [bound] { return bound->getCostByService(); });
    auto daily = std::async(std::launch::async, [bound] { return bound->getDailyCosts(30); });

    const CostSummary s = summary.get();
    EXPECT_EQ(s.monthToDateCost, 1234.5);
    EXPECT_EQ(s.lastMonthSamePeriodCost, 1100);
    EXPECT_EQ(s.lastMonthTotalCost, 2000.25);
    EXPECT_EQ(s.forecastedMonthEndCost, 2000.0);
    EXPECT_EQ(byService.get().size(), 6u);
    EXPECT_EQ(daily.get().size(), 31u);

    // Read only after all three futures have delivered, so no request is still under way when they
    // are counted.
    const auto requests = standIn_.requests();
    ASSERT_EQ(requests.size(), 6u) << "four for the summary, one for the services, one for the days";
    for (const StubRequest& r : requests) {
        EXPECT_EQ(r.header("Content-Type"), "application/x-amz-json-1.1");
        EXPECT_NE(r.header("Authorization").find("Credential=AKIAPELKOCOSTS000001/"), std::string::npos);
        EXPECT_NE(r.header("Authorization").find("/us-east-1/ce/aws4_request"), std::string::npos) << "signed for us-east-1";
    }
}

TEST_F(CostExplorerIntegration, AnErrorOfCostExplorerReachesTheCaller) {
    StubHttpServer refusing([](const StubRequest&) {
        return StubResponse::json(400, R"({"__type": "AccessDeniedException", "Message": "not authorized to ce:GetCostAndUsage"})");
    });
    addConfig("[profile cost-refused]\nendpoint_url = " + refusing.baseUrl() +
              "\naws_access_key_id = AKIAPELKOCOSTS000002\naws_secret_access_key = stand/in/secret\n");
    const auto bound = CostExplorerService().configure("cost-refused");
    // Caught by hand because both the code and the message are checked. Without an exception,
    // ADD_FAILURE marks the test as failed.
    try {
        bound->getDailyCosts(30);
        ADD_FAILURE() << "expected AccessDeniedException";
    } catch (const aws::AwsServiceError& e) {
        EXPECT_EQ(e.code(), "AccessDeniedException");
        EXPECT_EQ(e.message(), "not authorized to ce:GetCostAndUsage");
    }
}

}  // namespace
}  // namespace pelko::test

// CostExplorerService against recorded json 1.1 answers, on a fixed day: the windows it asks for,
// the figures it reads, the forecast that may fail, and first pages only.

#include "Pelko/services/CostExplorerService.h"

#include "Pelko/aws/AwsError.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using namespace std::chrono;
using nlohmann::json;
using test::fixture;
using test::RecordedRequest;

// Tests queue the answers in the order the service will ask, call it through on() with a fixed
// day, and compare the recorded requests. The fixed day makes each expected window a constant.
class CostExplorerServiceTest : public test::ProfileServiceTest<CostExplorerService> {
protected:
    void SetUp() override {
        ProfileServiceTest::SetUp();
        // No region is given: the requests go to us-east-1 whatever the profile says, as
        // expectCall checks.
        writeProfile("work", "AKIDCE");
    }

    void respondWith(const std::string& name) {
        transport_->respond(200, fixture("costexplorer/" + name), {{"Content-Type", "application/x-amz-json-1.1"}});
    }
    // The error type travels in the body as __type and comes back as the exception's code().
    void respondError(int status, const std::string& type, const std::string& message) {
        transport_->respond(status, json{{"__type", type}, {"Message", message}}.dump(),
                            {{"Content-Type", "application/x-amz-json-1.1"}});
    }

    // The service as it stands on `day`.
    const CostExplorerService& on(year_month_day day) {
        // The clock captures the day by value, because the service keeps calling it after this
        // function has returned. The service is a member for the same reason: it must outlive the
        // returned reference. A second call to on() replaces both, so take a new reference each
        // time.
        dated_ = std::make_unique<CostExplorerService>([day] { return day; });
        bound_ = dated_->configure("work");
        return *bound_;
    }

    // The end date is exclusive, as Cost Explorer counts it: a window that includes the 15th ends
    // on the 16th.
    static json usage(const char* start, const char* end, const char* granularity) {
        return json{{"TimePeriod", {{"Start", start}, {"End", end}}}, {"Granularity", granularity}, {"Metrics", {"UnblendedCost"}}};
    }
    // The whole body is compared, so a member too many, such as a page token, fails as surely as a
    // missing one. The order of an object's members does not matter.
    static void expectCall(const RecordedRequest& request, const std::string& operation, const json& body) {
        EXPECT_EQ(request.host(), "ce.us-east-1.amazonaws.com");
        EXPECT_EQ(request.header("X-Amz-Target"), "AWSInsightsIndexService." + operation);
        EXPECT_EQ(request.json(), body) << "body of " << operation;
    }

    std::unique_ptr<CostExplorerService> dated_;
};

TEST_F(CostExplorerServiceTest, EveryOperationNeedsAProfile) {
    const char* text = "Cost Explorer service is not configured. Please select a profile.";
    const auto error = CostExplorerServiceError::notConfigured();
    expectNotConfigured([](const CostExplorerService& s) { s.getCostSummary(); }, error, text);
    expectNotConfigured([](const CostExplorerService& s) { s.getCostByService(); }, error, text);
    expectNotConfigured([](const CostExplorerService& s) { s.getDailyCosts(30); }, error, text);
}

TEST_F(CostExplorerServiceTest, TheSummaryAsksForThreeMonthsInTurnThenTheForecast) {
    respondWith("GetCostAndUsage-month.json");
    respondWith("GetCostAndUsage-samePeriod.json");
    respondWith("GetCostAndUsage-lastMonth.json");
    respondWith("GetCostForecast.json");

    const CostSummary summary = on(2026y / 3 / 15).getCostSummary();

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 4u) << "the last month's NextPageToken is not followed";
    // Month to date, today included: the 1st to the 15th, hence an end on the 16th.
    expectCall(requests[0], "GetCostAndUsage", usage("2026-03-01", "2026-03-16", "MONTHLY"));
    // The same number of days from the start of the last month, 15 here.
    expectCall(requests[1], "GetCostAndUsage", usage("2026-02-01", "2026-02-16", "MONTHLY"));
    // All of February, up to but not including 1 March.
    expectCall(requests[2], "GetCostAndUsage", usage("2026-02-01", "2026-03-01", "MONTHLY"));
    // The forecast covers just the days still to come, from tomorrow to the first of next month,
    // so that it does not overlap the month to date.
    expectCall(requests[3], "GetCostForecast",
               json{{"TimePeriod", {{"Start", "2026-03-16"}, {"End", "2026-04-01"}}}, {"Metric", "UNBLENDED_COST"},
                    {"Granularity", "MONTHLY"}});
    EXPECT_EQ(summary.monthToDateCost, 1234.5);
    EXPECT_EQ(summary.lastMonthSamePeriodCost, 1100);
    EXPECT_EQ(summary.lastMonthTotalCost, 2000.25);
    ASSERT_TRUE(summary.forecastedMonthEndCost);
    // The month-end figure is the cost so far plus the forecast for the rest: 1234.5 + 765.5 =
    // 2000.
    EXPECT_EQ(*summary.forecastedMonthEndCost, 1234.5 + 765.5);
    EXPECT_EQ(summary.currency, "USD");
}

TEST_F(CostExplorerServiceTest, AFailedOrEmptyForecastLeavesTheOtherFiguresWhole) {
    // Three ways to have no forecast: an error, an answer without a Total, and a Total without an
    // Amount.
    const std::function<void()> forecasts[] = {
        [this] { respondError(400, "DataUnavailableException", "Insufficient amount of historical data"); },
        [this] { transport_->respond(200, R"({"ForecastResultsByTime": []})"); },
        [this] { transport_->respond(200, R"({"Total": {"Unit": "USD"}})"); },
    };
    for (const auto& forecast : forecasts) {
        transport_->clearRequests();
        respondWith("GetCostAndUsage-month.json");
        respondWith("GetCostAndUsage-samePeriod.json");
        respondWith("GetCostAndUsage-lastMonth.json");
        forecast();
        const CostSummary summary = on(2026y / 3 / 15).getCostSummary();
        // The figure stays unset. It does not fall back to the month to date, which would look
        // like a forecast of no more cost.
        EXPECT_FALSE(summary.forecastedMonthEndCost);
        EXPECT_EQ(summary.monthToDateCost, 1234.5);
        EXPECT_EQ(summary.lastMonthSamePeriodCost, 1100);
        EXPECT_EQ(summary.lastMonthTotalCost, 2000.25);
    }
}

TEST_F(CostExplorerServiceTest, OnAMonthsLastDayNoForecastIsAskedFor) {
    respondWith("GetCostAndUsage-month.json");
    respondWith("GetCostAndUsage-samePeriod.json");
    respondWith("GetCostAndUsage-lastMonth.json");

    const CostSummary summary = on(2026y / 3 / 31).getCostSummary();

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 3u);
    // Today is the 31st, so this window already ends on 1 April. A forecast would start and end on
    // that same day, an empty window, and is therefore not asked for.
    expectCall(requests[0], "GetCostAndUsage", usage("2026-03-01", "2026-04-01", "MONTHLY"));
    // Counting 31 days from 1 February runs past the month's 28 and ends on 4 March. The window is
    // not cut at the end of February.
    expectCall(requests[1], "GetCostAndUsage", usage("2026-02-01", "2026-03-04", "MONTHLY"));
    EXPECT_FALSE(summary.forecastedMonthEndCost);
}

TEST_F(CostExplorerServiceTest, ASamePeriodAfterAShorterMonthCountsItsFirstPeriodOnly) {
    respondWith("GetCostAndUsage-month.json");
    // Thirty days from 1 February end on 3 March, so the monthly answer comes in two periods. Only
    // February's 900 belongs to the last month. Adding March's 80 would give 980.
    transport_->respond(200, R"({"ResultsByTime": [
        {"TimePeriod": {"Start": "2026-02-01", "End": "2026-03-01"}, "Total": {"UnblendedCost": {"Amount": "900", "Unit": "USD"}}},
        {"TimePeriod": {"Start": "2026-03-01", "End": "2026-03-03"}, "Total": {"UnblendedCost": {"Amount": "80", "Unit": "USD"}}}]})");
    respondWith("GetCostAndUsage-lastMonth.json");
    // One day of March is left, so a forecast is still requested and needs its answer.
    respondWith("GetCostForecast.json");

    const CostSummary summary = on(2026y / 3 / 30).getCostSummary();

    EXPECT_EQ(transport_->requests()[1].json()["TimePeriod"]["End"], "2026-03-03");
    EXPECT_EQ(summary.lastMonthSamePeriodCost, 900);
}

// Unlike the forecast, the three monthly figures are required: an error in one of them reaches the
// caller.
TEST_F(CostExplorerServiceTest, AFailingMonthEndsTheSummaryAndSendsNothingMore) {
    respondWith("GetCostAndUsage-month.json");
    respondError(400, "AccessDeniedException", "User is not authorized to perform: ce:GetCostAndUsage");
    try {
        on(2026y / 3 / 15).getCostSummary();
        ADD_FAILURE() << "expected the same-period request's error";
    } catch (const aws::AwsServiceError& e) {
        EXPECT_EQ(e.code(), "AccessDeniedException");
    }
    // The month and the refused same period. Neither the last month nor the forecast is asked for
    // after the error.
    EXPECT_EQ(transport_->requestCount(), 2u);
}

TEST_F(CostExplorerServiceTest, ByServiceAndDailyAskForTheirWindowsOnce) {
    respondWith("GetCostAndUsage-byService.json");
    respondWith("GetCostAndUsage-daily.json");

    // on() is called once and its reference used twice, so both requests come from one service on
    // one day.
    const CostExplorerService& service = on(2026y / 3 / 15);
    const auto byService = service.getCostByService();
    const auto daily = service.getDailyCosts(30);

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    json grouped = usage("2026-03-01", "2026-03-16", "MONTHLY");
    // The grouping is the one difference from the month-to-date request. json::array keeps GroupBy
    // a list although it holds a single object.
    grouped["GroupBy"] = json::array({{{"Type", "DIMENSION"}, {"Key", "SERVICE"}}});
    expectCall(requests[0], "GetCostAndUsage", grouped);
    // Thirty days back from 15 March is 13 February, and the exclusive end on the 16th takes in
    // today: 31 days in all.
    expectCall(requests[1], "GetCostAndUsage", usage("2026-02-13", "2026-03-16", "DAILY"));
    ASSERT_EQ(byService.size(), 6u);
    EXPECT_EQ(byService.front().serviceName, "Amazon Elastic Compute Cloud - Compute");
    ASSERT_EQ(daily.size(), 31u) << "the 30 days before today and today";
    EXPECT_EQ(daily.front().dateString, "2026-02-13");
    // The last entry is today, the day before the window's end date.
    EXPECT_EQ(daily.back().dateString, "2026-03-15");
}

}  // namespace
}  // namespace pelko

// The API Gateway view models against a fake API Gateway v2: the APIs list with its search and
// deletion, the picker's summaries and their order, the routes and stages of the chosen API, their
// deletions, and the answers that come after their API, profile or region was left.

#include "Pelko/viewmodels/apigateway/ApiGatewayApiViewModel.h"
#include "Pelko/viewmodels/apigateway/ApiGatewayRouteViewModel.h"
#include "Pelko/viewmodels/apigateway/ApiGatewayStageViewModel.h"

#include "viewmodels/apigateway/ApiGatewayTestSupport.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::ApiSpec;
using test::apisJson;
using test::answerError;
using test::Gate;
using test::RecordedRequest;
using test::ApiRouteSpec;
using test::routesJson;
using test::RoutedFakeAws;
using test::StageSpec;
using test::stagesJson;
using test::waitUntil;

// Shared by the tests of the APIs and the stages view models, which must both show exactly this
// text when used before load() has set a profile and region.
constexpr const char* kNotConfigured = "API Gateway V2 service is not configured. Please select a profile and region.";

// Member is a pointer to a data member, such as &ApiGatewayApi::name, whose value must convert to
// a string. Items keep their order, so comparing the result checks the order as well as the
// contents.
template <typename T, typename Member>
std::vector<std::string> fieldOf(const std::vector<T>& items, Member member) {
    std::vector<std::string> out;
    for (const T& item : items) out.push_back(item.*member);
    return out;
}

std::vector<std::string> namesOf(const std::vector<ApiGatewayApiSummary>& summaries) {
    return fieldOf(summaries, &ApiGatewayApiSummary::name);
}

// --- The summaries' order

TEST(ApiGatewaySummaryOrder, ByNameCaseInsensitiveStableWithDigitsAsText) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> sorted;
    };
    // "api10" comes before "api9" because the character 1 sorts before 9; comparing the digits as
    // numbers would turn them round. The three spellings of "orders" count as equal and keep their
    // input order, and the ORDERS, orders case shows that this is stability and not a tie-break
    // that puts one letter case first.
    const Case cases[] = {
        {{"b-api", "c", "A-api"}, {"A-api", "b-api", "c"}},
        {{"api9", "api10"}, {"api10", "api9"}},
        {{"gamma", "Beta", "alpha"}, {"alpha", "Beta", "gamma"}},
        {{"orders", "Orders", "ORDERS", "auth"}, {"auth", "orders", "Orders", "ORDERS"}},
        {{"ORDERS", "orders"}, {"ORDERS", "orders"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<ApiGatewayApiSummary> summaries;
        for (size_t i = 0; i < c.names.size(); ++i) summaries.push_back({"id" + std::to_string(i), c.names[i]});
        EXPECT_EQ(namesOf(sortedApiSummaries(summaries)), c.sorted);
    }
}

// --- APIs

class ApiVM : public ::testing::Test {
protected:
    void SetUp() override { test::serveApiGateway(aws); }
    // The answer has to be registered before load() asks for it. The function returns void because
    // ASSERT_TRUE leaves it with a plain return. The wait relies on load() having raised isLoading
    // by the time it returns; otherwise the predicate would hold before any answer came.
    void loadWith(const std::vector<ApiSpec>& apis) {
        aws.answer("GetApis", 200, apisJson(apis));
        vm.load("work", "eu-west-1");
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    }

    // Declared before vm, so the fake is built first and destroyed last, and is there for the view
    // model's whole life.
    RoutedFakeAws aws;
    ApiGatewayApiViewModel vm;
};

// The three APIs are in order neither by id (aa222, mm333, zz111) nor by name (Chat, My API,
// orders-http), so sorting by either would fail the first check.
TEST_F(ApiVM, LoadsInTheServicesOrderAndSearchesNameIdAndEndpoint) {
    loadWith({{"zz111", "orders-http"}, {"aa222", "Chat", "WEBSOCKET"}, {"mm333", "My API"}});
    EXPECT_EQ(fieldOf(vm.apis(), &ApiGatewayApi::name), (std::vector<std::string>{"orders-http", "Chat", "My API"}));
    EXPECT_EQ(aws.requestsOf("GetApis").at(0).query(), "");

    struct Case {
        const char* search;
        std::vector<std::string> found;
    };
    // The name matches whatever its letter case, and "mm333.execute-api" can match only the
    // endpoint, since it runs past the id. "websocket" finds nothing although Chat has that
    // protocol, so the protocol is not searched. A single space finds only "My API", which shows
    // that the search text is not trimmed.
    const Case cases[] = {
        {"ORDERS", {"orders-http"}},
        {"aa2", {"Chat"}},
        {"mm333.execute-api", {"My API"}},
        {"websocket", {}},
        {" ", {"My API"}},
        {"", {"orders-http", "Chat", "My API"}},
    };
    for (const Case& c : cases) {
        vm.setSearchText(c.search);
        EXPECT_EQ(fieldOf(vm.filteredApis(), &ApiGatewayApi::name), c.found) << c.search;
    }
}

TEST_F(ApiVM, AForbiddenLoadIsAccessDeniedAndEmptiesTheList) {
    // A successful load comes first so that the refused one has a list to empty.
    loadWith({{"zz111", "orders-http"}});
    answerError(aws, "GetApis", 403, "ForbiddenException", "not authorized");
    vm.load("work", "eu-west-1");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage(), std::nullopt);
    EXPECT_TRUE(vm.apis().empty());
}

TEST_F(ApiVM, ADeleteRunsInTheLoadsContextAndReloadsTheWholeList) {
    loadWith({{"zz111", "orders-http"}, {"aa222", "Chat"}});
    vm.setSelectedId("zz111");
    // Registered before the delete because the reload follows it without another step from the
    // test, and the fake would otherwise still list zz111.
    aws.answer("GetApis", 200, apisJson({{"aa222", "Chat"}}));
    std::optional<bool> ok;
    vm.deleteApi("zz111", [&](AsyncResult<void> r) { ok = r.ok(); });
    // The checks below read the reloaded list without waiting again, so the callback has to come
    // after the reload has finished, not merely after the 204.
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    const auto deletes = aws.requestsOf("DeleteApi");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].path(), "/v2/apis/zz111");
    // deleteApi receives only an id. Host and credential must therefore come from the profile and
    // region of the last load.
    EXPECT_EQ(deletes[0].host(), "apigateway.eu-west-1.amazonaws.com");
    EXPECT_NE(deletes[0].header("Authorization").find("AKIDWORK"), std::string::npos);
    EXPECT_EQ(aws.requestsOf("GetApis").size(), 2u);
    EXPECT_EQ(fieldOf(vm.apis(), &ApiGatewayApi::name), std::vector<std::string>{"Chat"});
    // The deleted id stays selected, selecting nothing.
    EXPECT_EQ(vm.selectedId(), "zz111");
    EXPECT_EQ(vm.selectedApi(), nullptr);
    EXPECT_FALSE(vm.isPerformingAction());
}

TEST_F(ApiVM, AFailedDeleteKeepsTheListAndShowsItsText) {
    loadWith({{"zz111", "orders-http"}});
    // The same status and code as in the refused load above, so the different outcome comes from
    // the operation and not from the answer.
    answerError(aws, "DeleteApi", 403, "ForbiddenException", "not allowed to delete");
    std::optional<bool> ok;
    vm.deleteApi("zz111", [&](AsyncResult<void> r) { ok = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_FALSE(*ok);
    EXPECT_EQ(vm.errorMessage(), "not allowed to delete");
    EXPECT_FALSE(vm.isAccessDenied()) << "only a load tests for access denial";
    EXPECT_EQ(vm.apis().size(), 1u);
    EXPECT_EQ(aws.requestsOf("GetApis").size(), 1u) << "no reload";
}

// The callback is still called, with a failure, although no request leaves; a caller waiting for
// it is not left hanging.
TEST_F(ApiVM, ADeleteBeforeAnyLoadSendsNothing) {
    std::optional<bool> ok;
    vm.deleteApi("zz111", [&](AsyncResult<void> r) { ok = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_FALSE(*ok);
    EXPECT_EQ(vm.errorMessage(), kNotConfigured);
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

// --- Routes

class RouteVM : public ::testing::Test {
protected:
    void SetUp() override {
        test::serveApiGateway(aws);
        // Five items make four summaries: the one without an id is dropped, and xx9, which has no
        // name, is listed under its id. The items are out of order so that the picker's sorting
        // shows.
        aws.answer("GetApis", 200, apisJson({{"cc3", "c"}, {"bb2", "b-api"}, {"xx9", std::nullopt}, {std::nullopt, "lost"},
                                             {"aa1", "A-api"}}));
        // Only aa1 has two routes; any other API gets the single POST /b, so the route keys tell
        // which API was asked.
        aws.route("GetRoutes", [](const RecordedRequest& request) {
            if (request.path() == "/v2/apis/aa1/routes")
                return aws::HttpResponse{200, {}, routesJson({{"r1", "GET /items", "integrations/i1"}, {"r2", "$default"}})};
            return aws::HttpResponse{200, {}, routesJson({{"r9", "POST /b", std::nullopt, "AWS_IAM"}})};
        });
        // Each test starts with a profile and region set and one GetApis request already counted.
        loadApis();
    }
    void loadApis(const char* profile = "work", const char* region = "eu-west-1") {
        vm.load(profile, region);
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingApis(); }));
    }
    // Setting the id sends no request; loadRoutes() does, for the API chosen at that moment, so
    // the order of the two calls matters.
    void choose(const QString& api) {
        vm.setSelectedApiId(api);
        vm.loadRoutes();
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRoutes(); }));
    }
    std::vector<std::string> routeKeys() const { return fieldOf(vm.routes(), &ApiGatewayRoute::routeKey); }

    RoutedFakeAws aws;
    ApiGatewayRouteViewModel vm;
};

TEST_F(RouteVM, ThePickerListsSortedSummariesAndChoosingAnApiLoadsItsRoutes) {
    EXPECT_EQ(namesOf(vm.apiSummaries()), (std::vector<std::string>{"A-api", "b-api", "c", "xx9"}));
    EXPECT_EQ(vm.selectedApiId(), "") << "nothing is chosen for the user";
    EXPECT_TRUE(aws.requestsOf("GetRoutes").empty());

    choose("aa1");
    EXPECT_EQ(aws.requestsOf("GetRoutes").at(0).path(), "/v2/apis/aa1/routes");
    EXPECT_EQ(routeKeys(), (std::vector<std::string>{"GET /items", "$default"}));

    struct Case {
        const char* search;
        std::vector<std::string> found;
    };
    // "I1" matches the target and "none" the authorization type, both ignoring case, while the
    // route id r1 is not searched. "-" finds $default, the route without a target, because a
    // missing target is searched as a dash.
    const Case cases[] = {
        {"get /", {"GET /items"}},
        {"I1", {"GET /items"}},
        {"none", {"GET /items", "$default"}},
        {"r1", {}},
        {"-", {"$default"}},
        {" ", {"GET /items"}},
    };
    for (const Case& c : cases) {
        vm.setSearchText(c.search);
        EXPECT_EQ(fieldOf(vm.filteredRoutes(), &ApiGatewayRoute::routeKey), c.found) << c.search;
    }
    vm.setSearchText("");

    // Choosing another API drops the selection at once.
    vm.setSelectedId("r1");
    // loadRoutes() is not called here, so the emptied routes and selection come from the setter
    // itself and not from a new answer.
    vm.setSelectedApiId("bb2");
    EXPECT_EQ(vm.selectedRouteId(), "");
    EXPECT_TRUE(vm.routes().empty());
}

TEST_F(RouteVM, AChangeOfProfileOrRegionDropsTheChosenApiAndItsRoutes) {
    choose("aa1");
    vm.setSelectedId("r1");
    int chosenChanges = 0;
    // Connected after choose() so that choosing aa1 is not counted, and checked before bb2 is
    // chosen. Dropping the API must give exactly one signal.
    QObject::connect(&vm.parentChoices(), &ParentChoices::chosenChanged, [&] { ++chosenChanges; });

    // Only the region differs from the first load, which is enough to drop the chosen API.
    loadApis("work", "us-west-2");

    EXPECT_EQ(chosenChanges, 1);
    EXPECT_EQ(vm.selectedApiId(), "");
    EXPECT_TRUE(vm.routes().empty());
    EXPECT_EQ(vm.selectedRouteId(), "");
    EXPECT_EQ(vm.apiSummaries().size(), 4u) << "the new region's summaries";
    EXPECT_EQ(aws.requestsOf("GetApis").back().host(), "apigateway.us-west-2.amazonaws.com");

    // The same context again keeps the chosen API.
    choose("bb2");
    loadApis("work", "us-west-2");
    EXPECT_EQ(vm.selectedApiId(), "bb2");
    EXPECT_EQ(routeKeys(), std::vector<std::string>{"POST /b"});
}

TEST_F(RouteVM, ALateRoutesAnswerForThePreviousApiIsDropped) {
    Gate gate;
    // The handler for aa1 blocks until the gate opens, so it must run off the test's thread; bb2
    // is answered at once and overtakes it.
    aws.route("GetRoutes", [opened = gate.future()](const RecordedRequest& request) {
        if (request.path() == "/v2/apis/aa1/routes") {
            opened.wait();
            return aws::HttpResponse{200, {}, routesJson({{"r1", "GET /stale"}})};
        }
        return aws::HttpResponse{200, {}, routesJson({{"r9", "POST /b"}})};
    });
    vm.setSelectedApiId("aa1");
    vm.loadRoutes();
    // Waits until the aa1 request has reached the fake. Without this, bb2 could be chosen before
    // the stale request was under way, and the test would no longer cover a late answer.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("GetRoutes").size() == 1u; }));
    choose("bb2");
    EXPECT_EQ(routeKeys(), std::vector<std::string>{"POST /b"});

    gate.open();
    // Lets the released answer arrive before the routes are checked again; checking straight after
    // open() could pass merely because GET /stale had not come in yet.
    test::drainAsync();
    EXPECT_EQ(routeKeys(), std::vector<std::string>{"POST /b"});
    EXPECT_FALSE(vm.isLoadingRoutes());
}

TEST_F(RouteVM, ADeleteRemovesTheRouteOfTheChosenApiAndReloadsOnlyItsRoutes) {
    choose("aa1");
    vm.setSelectedId("r1");
    std::optional<bool> ok;
    vm.deleteRoute("r1", [&](AsyncResult<void> r) { ok = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    EXPECT_EQ(aws.requestsOf("DeleteRoute").at(0).path(), "/v2/apis/aa1/routes/r1");
    // One request from choose() and one from the reload.
    EXPECT_EQ(aws.requestsOf("GetRoutes").size(), 2u);
    EXPECT_EQ(aws.requestsOf("GetApis").size(), 1u) << "the picker is not reloaded";
    // The fake still lists r1 after the delete, so the selection is cleared by the reload itself
    // and not because the route is missing. The APIs view model differs: it keeps the deleted id.
    EXPECT_EQ(vm.selectedRouteId(), "") << "the reload clears the selection";
    EXPECT_FALSE(vm.isPerformingAction());
}

TEST_F(RouteVM, WithoutAChosenApiLoadsAndDeletesDoNothing) {
    vm.loadRoutes();
    bool answered = false;
    // With no API chosen the callback is never called, unlike a delete with an API chosen but no
    // profile or region, which reports a failure.
    vm.deleteRoute("r1", [&](AsyncResult<void>) { answered = true; });
    // There is no event to wait for, so pending work is drained first; otherwise a request or
    // callback still on its way would go unnoticed.
    test::drainAsync();
    EXPECT_FALSE(answered);
    EXPECT_FALSE(vm.isPerformingAction());
    EXPECT_FALSE(vm.isLoadingRoutes());
    EXPECT_TRUE(aws.requestsOf("GetRoutes").empty());
    EXPECT_TRUE(aws.requestsOf("DeleteRoute").empty());
}

TEST_F(RouteVM, AForbiddenRoutesLoadIsABannerNotAccessDenied) {
    // Replaces the GetRoutes handler from SetUp, while the summaries have already loaded and must
    // survive the refusal.
    answerError(aws, "GetRoutes", 403, "ForbiddenException", "no routes for you");
    choose("aa1");
    EXPECT_EQ(vm.errorMessage(), "no routes for you");
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_TRUE(vm.routes().empty());
    EXPECT_EQ(vm.apiSummaries().size(), 4u) << "the picker stays";

    // Access denial of the summaries themselves is the screen's.
    answerError(aws, "GetApis", 403, "ForbiddenException", "no APIs for you");
    loadApis();
    EXPECT_TRUE(vm.isAccessDenied());
    // The earlier "no routes for you" is gone too, so loading the summaries clears a banner left
    // by the routes.
    EXPECT_EQ(vm.errorMessage(), std::nullopt);
    EXPECT_TRUE(vm.apiSummaries().empty());
    EXPECT_EQ(vm.selectedApiId(), "aa1") << "the same context keeps the chosen API";
}

TEST(ApiGatewayChildViewModel, BeforeAnyLoadChildrenAndDeletesFailAsNotConfigured) {
    RoutedFakeAws aws;
    test::serveApiGateway(aws);
    ApiGatewayStageViewModel vm;
    // Choosing an API gets past the check that makes calls without one do nothing, so what stops
    // the load and the delete here is the missing profile and region.
    vm.setSelectedApiId("aa1");
    vm.loadStages();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingStages(); }));
    EXPECT_EQ(vm.errorMessage(), kNotConfigured);

    std::optional<bool> ok;
    vm.deleteStage("prod", [&](AsyncResult<void> r) { ok = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_FALSE(*ok);
    EXPECT_EQ(vm.errorMessage(), kNotConfigured);
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

// --- Stages

TEST(ApiGatewayStageViewModel, SearchesAndDeletesTheDefaultStageByItsEncodedName) {
    RoutedFakeAws aws;
    test::serveApiGateway(aws);
    aws.answer("GetApis", 200, apisJson({{"aa1", "A-api"}}));
    aws.answer("GetStages", 200,
               stagesJson({{"$default", "dep0001", "", true}, {"prod", "Dep0002", "Production traffic"}}));
    ApiGatewayStageViewModel vm;
    vm.load("work", "eu-west-1");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingApis(); }));
    vm.setSelectedApiId("aa1");
    vm.loadStages();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingStages(); }));
    EXPECT_EQ(fieldOf(vm.stages(), &ApiGatewayStage::stageName), (std::vector<std::string>{"$default", "prod"}));

    // "production" occurs only in the description and "DEP0002" only in a deployment id, in
    // another letter case. "$def" matches as plain text; read as a regular expression, $ would
    // mean the end of the text. "true" finds nothing, so autoDeploy is not searched.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"DEP0002", {"prod"}}, {"production", {"prod"}}, {"$def", {"$default"}}, {"dep000", {"$default", "prod"}}, {"true", {}}};
    for (const auto& [search, found] : cases) {
        vm.setSearchText(search);
        EXPECT_EQ(fieldOf(vm.filteredStages(), &ApiGatewayStage::stageName), found) << search;
    }

    vm.setSelectedId("$default");
    // The search text is still "true", which hides both stages, yet the selected one is found: the
    // lookup goes through the full list and not the filtered one.
    EXPECT_EQ(vm.selectedStage()->deploymentId, "dep0001");
    std::optional<bool> ok;
    vm.deleteStage("$default", [&](AsyncResult<void> r) { ok = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    // The $ is percent-encoded within its segment. The path still has three segments after
    // /v2/apis, so the fake recognises it as DeleteStage.
    EXPECT_EQ(aws.requestsOf("DeleteStage").at(0).path(), "/v2/apis/aa1/stages/%24default");
    EXPECT_EQ(aws.requestsOf("GetStages").size(), 2u);
    // $default is still in the fake's second answer, so it is the reload that clears the
    // selection, as with routes.
    EXPECT_EQ(vm.selectedStageName(), "");
}

}  // namespace
}  // namespace pelko

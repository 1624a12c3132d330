// The route tables of the selected VPC endpoint against a fake EC2: one DescribeRouteTables by id
// per selection, none without ids, a silent failure, and only the newest selection's answer
// landing.

#include "Pelko/viewmodels/vpc/VPCEndpointViewModel.h"
#include "viewmodels/ec2/AMITestSupport.h"
#include "viewmodels/vpc/NetworkTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace pelko {
namespace {

using test::EndpointSpec;
using test::Gate;
using test::ids;
using test::loadAndWait;
using test::RoutedFakeAws;
using test::RouteTableSpec;
using test::waitUntil;

// The three endpoints cover the cases that matter: two route tables, none and one. No table id
// appears under two endpoints, so the tables on show tell which selection's answer landed. An id
// outside this list, such as vpce-0gone below, stands for an endpoint that does not exist.
const std::vector<EndpointSpec> kEndpoints = {
    {.id = "vpce-0two", .routeTableIds = {"rtb-0a", "rtb-0b"}},
    {.id = "vpce-0none", .type = "Interface"},
    {.id = "vpce-0one", .routeTableIds = {"rtb-0c"}},
};

// Answers DescribeVpcEndpoints with kEndpoints and DescribeRouteTables with the tables it names.
void answerEndpoints(RoutedFakeAws& aws) {
    aws.answer("DescribeVpcEndpoints", 200, test::endpointsXml(kEndpoints));
    // The ids arrive as numbered form parameters, and the loop stops at the first missing number.
    // For vpce-0two, n = 1 and n = 2 add rtb-0a and rtb-0b, and n = 3 ends it. Because the reply
    // echoes the request, asking for the wrong ids would show the wrong tables.
    aws.route("DescribeRouteTables", [](const test::RecordedRequest& request) {
        std::vector<RouteTableSpec> tables;
        for (int n = 1; request.formParam("RouteTableId." + std::to_string(n)); ++n)
            tables.push_back({.id = request.form("RouteTableId." + std::to_string(n))});
        return aws::HttpResponse{200, {}, test::routeTablesXml(tables)};
    });
}

// Drains pending work before reading the flag. In the superseding test the flag is already false
// when the held answer is released, so waiting on the flag alone would return at once and prove
// nothing about a late answer.
bool fetchEnded(const VPCEndpointViewModel& vm) {
    test::drainAsync();
    return !vm.isLoadingRouteTables();
}

TEST(VPCEndpointRouteTables, SelectingAnEndpointAsksForAllItsRouteTablesInOneRequest) {
    RoutedFakeAws aws;
    answerEndpoints(aws);
    VPCEndpointViewModel vm;
    loadAndWait(vm);
    // Created after the list load, so that only signals from the selection onwards are counted.
    QSignalSpy changes(&vm, &VPCEndpointViewModel::routeTablesChanged);
    vm.setSelectedId("vpce-0two");
    // The flag has to rise within setSelectedId itself. Otherwise the wait on the next line could
    // succeed before the fetch had begun.
    EXPECT_TRUE(vm.isLoadingRouteTables());
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRouteTables(); }));
    EXPECT_EQ(ids(vm.endpointRouteTables()), (std::vector<std::string>{"rtb-0a", "rtb-0b"}));
    const auto sent = aws.requestsOf("DescribeRouteTables");
    ASSERT_EQ(sent.size(), 1u);
    // Comparing the whole decoded body, not single parameters, also catches an extra parameter or
    // ids sent out of order.
    EXPECT_EQ(test::decodeForm(sent[0].body),
              (std::vector<std::pair<std::string, std::string>>{{"Action", "DescribeRouteTables"},
                                                                {"Version", "2016-11-15"},
                                                                {"RouteTableId.1", "rtb-0a"},
                                                                {"RouteTableId.2", "rtb-0b"}}));
    EXPECT_GE(changes.count(), 2) << "the start and the end of the fetch are told";

    // An endpoint without route tables: empty at once, without a request.
    vm.setSelectedId("vpce-0none");
    EXPECT_TRUE(vm.endpointRouteTables().empty());
    EXPECT_FALSE(vm.isLoadingRouteTables());
    // Neither a reload nor selecting the same endpoint again fetches.
    vm.setSelectedId("vpce-0one");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRouteTables(); }));
    vm.setSelectedId("vpce-0one");
    loadAndWait(vm);
    test::drainAsync();
    // Two requests so far: one for vpce-0two and one for vpce-0one. The endpoint without tables,
    // the repeated selection and the reload added none, and the drain before gives a stray request
    // time to show up.
    EXPECT_EQ(aws.requestsOf("DescribeRouteTables").size(), 2u);
    EXPECT_EQ(ids(vm.endpointRouteTables()), std::vector<std::string>{"rtb-0c"});

    // Clearing the selection, or an id no endpoint has, empties the panel.
    vm.clearSelection();
    EXPECT_TRUE(vm.endpointRouteTables().empty());
    // After clearSelection the same id counts as a new selection, so it fetches again. That is the
    // third request in the final count; vpce-0gone adds none.
    vm.setSelectedId("vpce-0one");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRouteTables(); }));
    vm.setSelectedId("vpce-0gone");
    EXPECT_TRUE(vm.endpointRouteTables().empty());
    EXPECT_EQ(aws.requestsOf("DescribeRouteTables").size(), 3u);
}

TEST(VPCEndpointRouteTables, AFailedFetchShowsNoRouteTablesAndNoMessage) {
    RoutedFakeAws aws;
    answerEndpoints(aws);
    VPCEndpointViewModel vm;
    loadAndWait(vm);
    // A successful fetch comes first, so that there is a table on show which the failure must
    // remove.
    vm.setSelectedId("vpce-0one");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRouteTables(); }));
    ASSERT_EQ(vm.endpointRouteTables().size(), 1u);

    test::failAction(aws, "DescribeRouteTables", 400, "InvalidRouteTableID.NotFound", "The routeTable ID 'rtb-0a' does not exist");
    vm.setSelectedId("vpce-0two");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRouteTables(); }));
    EXPECT_TRUE(vm.endpointRouteTables().empty());
    EXPECT_FALSE(vm.errorMessage().has_value()) << "no banner";
    EXPECT_FALSE(vm.isAccessDenied());

    // A denial is tried separately because it has a flag of its own, isAccessDenied. The selection
    // moves to another endpoint since selecting the same one again would not fetch.
    test::failAction(aws, "DescribeRouteTables", 403, "UnauthorizedOperation", "no");
    vm.setSelectedId("vpce-0one");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRouteTables(); }));
    EXPECT_FALSE(vm.errorMessage().has_value());
    EXPECT_FALSE(vm.isAccessDenied()) << "only list loads show a denial";
}

TEST(VPCEndpointRouteTables, BeforeAnyLoadTheFetchEndsEmptyWithoutARequest) {
    RoutedFakeAws aws;
    answerEndpoints(aws);
    VPCEndpointViewModel vm;
    // Called directly, because without a list load there is no endpoint whose selection could
    // start the fetch.
    vm.loadRouteTables({"rtb-0a"});
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRouteTables(); }));
    EXPECT_TRUE(vm.endpointRouteTables().empty());
    EXPECT_FALSE(vm.errorMessage().has_value());
    EXPECT_TRUE(aws.requestsOf("DescribeRouteTables").empty()) << "no client: not configured";
}

TEST(VPCEndpointRouteTables, OnlyTheSelectedEndpointsFetchLands) {
    RoutedFakeAws aws;
    answerEndpoints(aws);
    VPCEndpointViewModel vm;
    loadAndWait(vm);

    // The first selection's answer is slow; a second selection answers at once.
    Gate slow;
    auto slowOpened = slow.future();
    aws.route("DescribeRouteTables", [slowOpened](const test::RecordedRequest& request) {
        const std::string first = request.form("RouteTableId.1");
        // Only the request for vpce-0two, whose first id is rtb-0a, is held back. The one for
        // vpce-0one passes straight through and can overtake it.
        if (first == "rtb-0a") slowOpened.wait();
        return aws::HttpResponse{200, {}, test::routeTablesXml({{.id = first}})};
    });
    vm.setSelectedId("vpce-0two");
    vm.setSelectedId("vpce-0one");
    // Waits for the expected table, not just for the flag, so it is the second selection's answer
    // that has landed while the first is still held.
    ASSERT_TRUE(waitUntil([&] { return ids(vm.endpointRouteTables()) == std::vector<std::string>{"rtb-0c"}; }));
    EXPECT_FALSE(vm.isLoadingRouteTables());
    slow.open();
    EXPECT_TRUE(fetchEnded(vm));
    EXPECT_EQ(ids(vm.endpointRouteTables()), std::vector<std::string>{"rtb-0c"}) << "the older answer was dropped";

    // Deselecting supersedes a running fetch, which then ends the loading state nowhere.
    Gate second;
    auto secondOpened = second.future();
    aws.route("DescribeRouteTables", [secondOpened](const test::RecordedRequest& request) {
        secondOpened.wait();
        return aws::HttpResponse{200, {}, test::routeTablesXml({{.id = request.form("RouteTableId.1")}})};
    });
    vm.setSelectedId("vpce-0two");
    EXPECT_TRUE(vm.isLoadingRouteTables());
    vm.setSelectedId("vpce-0none");
    EXPECT_FALSE(vm.isLoadingRouteTables());
    EXPECT_TRUE(vm.endpointRouteTables().empty());
    // The fetch for vpce-0two is still held when the selection moves on, so its answer can only
    // come now. It must bring back neither the tables nor the loading state.
    second.open();
    EXPECT_TRUE(fetchEnded(vm));
    EXPECT_TRUE(vm.endpointRouteTables().empty());
}

TEST(VPCEndpointRouteTables, AnotherRegionDropsTheRouteTables) {
    RoutedFakeAws aws;
    answerEndpoints(aws);
    VPCEndpointViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("vpce-0two");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRouteTables(); }));
    ASSERT_EQ(vm.endpointRouteTables().size(), 2u);
    // The fake was given one endpoint list for both regions, so vpce-0two is in the new list too.
    // The selection is therefore dropped because of the region change and not because its id
    // vanished.
    loadAndWait(vm, "work", "eu-central-1");
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_TRUE(vm.endpointRouteTables().empty());
}

}  // namespace
}  // namespace pelko

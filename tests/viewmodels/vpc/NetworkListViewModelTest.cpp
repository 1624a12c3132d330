// The four network list view models against a fake EC2: recorded pages through the paging loop, a
// failing last page, access denial, no profile, a context change; each screen's search; and the
// endpoint screen's quiet equal reloads.

#include "Pelko/viewmodels/vpc/RouteTableViewModel.h"
#include "Pelko/viewmodels/vpc/SubnetViewModel.h"
#include "Pelko/viewmodels/vpc/VPCEndpointViewModel.h"
#include "Pelko/viewmodels/vpc/VPCListViewModel.h"
#include "support/FakeTransport.h"
#include "viewmodels/vpc/NetworkTestSupport.h"

#include <map>
#include <gtest/gtest.h>

#include <QSignalSpy>

namespace pelko {
namespace {

using test::ids;
using test::loadAndWait;
using test::RoutedFakeAws;
using test::waitUntil;

// Left undefined, so a view model added to NetworkViewModels without a specialization fails to
// compile. action is both the operation the fake routes and part of the fixture file names;
// idPrefix completes the recorded ids.
template <typename ViewModel>
struct Screen;
template <>
struct Screen<VPCListViewModel> {
    static constexpr const char* action = "DescribeVpcs";
    static constexpr const char* idPrefix = "vpc-";
};
template <>
struct Screen<SubnetViewModel> {
    static constexpr const char* action = "DescribeSubnets";
    static constexpr const char* idPrefix = "subnet-";
};
template <>
struct Screen<RouteTableViewModel> {
    static constexpr const char* action = "DescribeRouteTables";
    static constexpr const char* idPrefix = "rtb-";
};
template <>
struct Screen<VPCEndpointViewModel> {
    static constexpr const char* action = "DescribeVpcEndpoints";
    static constexpr const char* idPrefix = "vpce-";
};

// The load tests run once for each view model in NetworkViewModels. googletest builds a new
// fixture object per test, so routes and recorded requests don't carry over from one test to the
// next.
template <typename ViewModel>
class NetworkListLoad : public ::testing::Test {
protected:
    using S = Screen<ViewModel>;

    // The recorded first page, then the recorded second page or `second` when given.
    void answerPages(std::optional<aws::HttpResponse> second = std::nullopt) {
        const std::string action = S::action;
        // action and second are captured by value because the route outlives this call. A request
        // without a token gets page one; with a token, second takes precedence over the recorded
        // page two. Calling answerPages() again replaces the route, which the failure test relies
        // on.
        aws_.route(action, [action, second](const test::RecordedRequest& request) {
            if (request.form("NextToken").empty())
                return aws::HttpResponse{200, {}, test::fixture("ec2/service-" + action + "-page1.xml")};
            if (second) return *second;
            return aws::HttpResponse{200, {}, test::fixture("ec2/service-" + action + "-page2.xml")};
        });
    }
    // The recorded ids of the four operations differ just in the prefix, with the row of page one
    // first: vpc-0aaaaaaaaaaaaaaa1, then vpc-0aaaaaaaaaaaaaaa2.
    std::vector<std::string> recordedIds() const {
        const std::string prefix = S::idPrefix;
        return {prefix + "0aaaaaaaaaaaaaaa1", prefix + "0aaaaaaaaaaaaaaa2"};
    }

    RoutedFakeAws aws_;
};

using NetworkViewModels = ::testing::Types<VPCListViewModel, SubnetViewModel, RouteTableViewModel, VPCEndpointViewModel>;
TYPED_TEST_SUITE(NetworkListLoad, NetworkViewModels);

TYPED_TEST(NetworkListLoad, LoadsEveryRecordedPageInTheServicesOrder) {
    // this-> is required: the fixture is a dependent base class here, so its members aren't found
    // by plain name.
    this->answerPages();
    TypeParam vm;
    loadAndWait(vm);
    EXPECT_EQ(ids(vm.items()), this->recordedIds());
    const auto sent = this->aws_.requestsOf(Screen<TypeParam>::action);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].form("NextToken"), "");
    EXPECT_EQ(sent[1].form("NextToken"), "bmV4dC1wYWdlLXRva2Vu");
    // The largest page each operation allows (endpoints have no page size of their own).
    const std::map<std::string, std::string> pageSizes = {
        {"DescribeVpcs", "1000"}, {"DescribeSubnets", "1000"}, {"DescribeRouteTables", "100"}};
    // DescribeVpcEndpoints isn't in the map, so find() gives end() and the expected value is
    // empty. The others must send their own limit, for instance 100 for route tables.
    const auto size = pageSizes.find(Screen<TypeParam>::action);
    EXPECT_EQ(sent[0].form("MaxResults"), size == pageSizes.end() ? "" : size->second);
    EXPECT_FALSE(vm.errorMessage().has_value());
    EXPECT_FALSE(vm.isAccessDenied());
}

TYPED_TEST(NetworkListLoad, AFailingLastPageEmptiesTheListAndShowsTheBannerOrTheDenial) {
    struct Case {
        int status;
        const char* code;
        std::optional<QString> message;
        bool denied;
    };
    // A failure shows up in one way or the other: the 503 sets the message and no denial, the 403
    // sets the denial and leaves the message empty.
    const Case cases[] = {
        {503, "Unavailable", QString("Please try again"), false},
        {403, "UnauthorizedOperation", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A good load comes first, so that there are rows and a selection to lose when the second
        // load breaks on its page two.
        this->answerPages();
        TypeParam vm;
        loadAndWait(vm);
        vm.setSelectedId(QString::fromStdString(this->recordedIds()[0]));
        // Page one still succeeds; the error answers the request with the token. Rows kept from
        // page one would look like a complete list.
        this->answerPages(test::ec2Error(c.status, c.code, "Please try again"));
        loadAndWait(vm);
        EXPECT_TRUE(vm.items().empty()) << "the first page's rows must not stay";
        EXPECT_EQ(vm.errorMessage(), c.message);
        EXPECT_EQ(vm.isAccessDenied(), c.denied);
        EXPECT_EQ(vm.selectedId(), QString::fromStdString(this->recordedIds()[0])) << "the selected id stays";
        // The id is kept but names no row of the empty list, so selectedItem() is null until a
        // load brings the row back.
        EXPECT_EQ(vm.selectedItem(), nullptr);

        // The next good load clears both.
        this->answerPages();
        loadAndWait(vm);
        EXPECT_EQ(vm.items().size(), 2u);
        EXPECT_FALSE(vm.errorMessage().has_value());
        EXPECT_FALSE(vm.isAccessDenied());
        EXPECT_NE(vm.selectedItem(), nullptr) << "the selection finds its row again";
    }
}

TYPED_TEST(NetworkListLoad, NoProfileLoadsNothingAndAnotherRegionStartsEmpty) {
    this->answerPages();
    TypeParam vm;
    bool finished = false;
    // Without a profile the callback runs before loadContext() returns: finished is checked with
    // no wait in between, and no request reaches the fake.
    vm.loadContext(AccountContext{std::nullopt, "eu-west-1"}, [&] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_FALSE(vm.isLoading());
    EXPECT_TRUE(this->aws_.requestsOf(Screen<TypeParam>::action).empty());

    loadAndWait(vm);
    // This is the id of page two's row, which the answer for the new region holds as well. The
    // selection is still expected to go, so it is the change of region that clears it and not a
    // missing row.
    vm.setSelectedId(QString::fromStdString(this->recordedIds()[1]));
    test::Gate gate;
    // The gate holds the answer back, so the checks after load() see the state between the change
    // of region and the reply. Page two carries no token, so the load ends after this one request.
    this->aws_.answerAfter(Screen<TypeParam>::action, gate, 200, test::fixture(std::string("ec2/service-") +
                                                                              Screen<TypeParam>::action + "-page2.xml"));
    vm.load("work", "eu-central-1");
    EXPECT_TRUE(vm.items().empty()) << "rows of the old region go before the new load answers";
    EXPECT_TRUE(vm.selectedId().isEmpty());
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    // The region belongs to the host name, so the last request shows that the load really used the
    // new one.
    EXPECT_EQ(this->aws_.requestsOf(Screen<TypeParam>::action).back().host(), "ec2.eu-central-1.amazonaws.com");
    EXPECT_EQ(vm.items().size(), 1u);
}

// ---- Search: a table per screen of search texts and the ids they leave, in the rows' order.

struct SearchCase {
    const char* text;
    std::vector<std::string> ids;
};

// Runs the cases in order on one view model, so each text replaces the one before it. The ids are
// compared as a sequence: a wrong order fails just as a wrong set does.
template <typename ViewModel>
void expectSearches(ViewModel& vm, const std::vector<SearchCase>& cases) {
    for (const SearchCase& c : cases) {
        vm.setSearchText(c.text);
        EXPECT_EQ(ids(vm.filteredItems()), c.ids) << "search '" << c.text << "'";
    }
}

TEST(NetworkSearch, VPCsByNameIdCidrAndState) {
    RoutedFakeAws aws;
    aws.answer("DescribeVpcs", 200,
               test::vpcsXml({{.id = "vpc-0a", .cidr = "172.31.0.0/16", .isDefault = true, .tags = {{"Name", "Main net"}}},
                              {.id = "vpc-0b", .state = "pending", .cidr = "10.1.0.0/16", .tags = {{"env", "prod"}}},
                              {.id = "vpc-0c", .state = std::nullopt, .cidr = "10.10.0.0/16"}}));
    VPCListViewModel vm;
    loadAndWait(vm);
    expectSearches(vm, {
                           {"", {"vpc-0a", "vpc-0b", "vpc-0c"}},
                           {"MAIN", {"vpc-0a"}},
                           {"VPC-0B", {"vpc-0b"}},
                           {"10.1", {"vpc-0b", "vpc-0c"}},
                           {"available", {"vpc-0a"}},
                           {"unknown", {"vpc-0c"}},
                           {"prod", {}},              // other tags are not searched
                           {"111122223333", {}},      // nor the owner
                           {" ", {"vpc-0a"}},         // a blank is a character: only the name has one
                       });
}

TEST(NetworkSearch, SubnetsByNameIdVpcCidrAndZone) {
    RoutedFakeAws aws;
    // subnet-0a and subnet-0b have the default state available, so the empty result for that text
    // shows that the field is not searched, not that the value is missing.
    aws.answer("DescribeSubnets", 200,
               test::subnetsXml({{.id = "subnet-0a", .vpcId = "vpc-0x", .cidr = "10.0.1.0/24", .zone = "eu-west-1a",
                                  .tags = {{"Name", "public"}}},
                                 {.id = "subnet-0b", .vpcId = "vpc-0x", .cidr = "10.0.10.0/24", .zone = "eu-west-1b"},
                                 {.id = "subnet-0c", .vpcId = "vpc-0y", .cidr = "10.0.2.0/24", .zone = "eu-west-1a",
                                  .state = "pending"}}));
    SubnetViewModel vm;
    loadAndWait(vm);
    expectSearches(vm, {
                           {"SUBNET-0C", {"subnet-0c"}},
                           {"vpc-0x", {"subnet-0a", "subnet-0b"}},
                           {"10.0.1", {"subnet-0a", "subnet-0b"}},  // as text, not as an address range
                           {"west-1a", {"subnet-0a", "subnet-0c"}},
                           {"Public", {"subnet-0a"}},
                           {"pending", {}},  // the state is not searched
                           {"available", {}},
                       });
}

TEST(NetworkSearch, RouteTablesByNameIdAndVpc) {
    RoutedFakeAws aws;
    // rtb-0a is given a route, a target and an association so that the three searches expected to
    // find nothing have a value they could wrongly hit.
    aws.answer("DescribeRouteTables", 200,
               test::routeTablesXml({{.id = "rtb-0a", .vpcId = "vpc-0x",
                                      .routes = {{"0.0.0.0/0", "gatewayId", "igw-0a"}},
                                      .associations = {{"rtbassoc-1", "subnet-0s"}},
                                      .tags = {{"Name", "Public routes"}}},
                                     {.id = "rtb-0b", .vpcId = "vpc-0y"}}));
    RouteTableViewModel vm;
    loadAndWait(vm);
    expectSearches(vm, {
                           {"RTB-0B", {"rtb-0b"}},
                           {"vpc-0x", {"rtb-0a"}},
                           {"public", {"rtb-0a"}},
                           {"subnet-0s", {}},  // associations, routes and targets are not searched
                           {"igw-0a", {}},
                           {"0.0.0.0", {}},
                       });
}

TEST(NetworkSearch, EndpointsByNameIdServiceVpcStateAndType) {
    RoutedFakeAws aws;
    // The DNS name of vpce-0c is searched as ssm.example because ssm alone would hit its service
    // name, com.amazonaws.us-east-1.ssm. For the same reason subnet-0s appears in no other field
    // of vpce-0a.
    aws.answer("DescribeVpcEndpoints", 200,
               test::endpointsXml({{.id = "vpce-0a", .type = "Gateway", .service = "com.amazonaws.eu-west-1.s3",
                                    .vpcId = "vpc-0x", .subnetIds = {"subnet-0s"}, .tags = {{"Name", "Bucket path"}}},
                                   {.id = "vpce-0b", .type = "GatewayLoadBalancer",
                                    .service = "com.amazonaws.vpce.eu-west-1.vpce-svc-0abc", .state = "pendingAcceptance",
                                    .vpcId = "vpc-0y"},
                                   {.id = "vpce-0c", .type = "Interface", .service = "com.amazonaws.us-east-1.ssm",
                                    .vpcId = "vpc-0y", .dns = {{"vpce-0c.ssm.example"}}}}));
    VPCEndpointViewModel vm;
    loadAndWait(vm);
    expectSearches(vm, {
                           {"S3", {"vpce-0a"}},
                           {"eu-west-1", {"vpce-0a", "vpce-0b"}},  // the full service name
                           {"gateway", {"vpce-0a", "vpce-0b"}},
                           {"available", {"vpce-0a", "vpce-0c"}},
                           {"acceptance", {"vpce-0b"}},
                           {"vpc-0y", {"vpce-0b", "vpce-0c"}},
                           {"bucket", {"vpce-0a"}},
                           {"subnet-0s", {}},  // subnets and DNS names are not searched
                           {"ssm.example", {}},
                       });
}

TEST(VPCEndpointViewModel, AnEqualReloadNotifiesNobodyAndAChangedOneDoes) {
    RoutedFakeAws aws;
    const std::vector<test::EndpointSpec> endpoints = {{.id = "vpce-0a", .routeTableIds = {"rtb-0a"}},
                                                       {.id = "vpce-0b", .type = "Interface", .state = "pending"}};
    aws.answer("DescribeVpcEndpoints", 200, test::endpointsXml(endpoints));
    VPCEndpointViewModel vm;
    loadAndWait(vm);
    // The spy starts after the first load, whose change from empty to two rows would otherwise be
    // counted.
    QSignalSpy items(&vm, &ListViewModelBase::itemsChanged);
    loadAndWait(vm);
    EXPECT_EQ(items.count(), 0) << "the same endpoints in the same order";

    auto changed = endpoints;
    // One field of one row is enough to make the lists unequal: vpce-0b goes from pending to
    // available, and the list notifies once.
    changed[1].state = "available";
    aws.answer("DescribeVpcEndpoints", 200, test::endpointsXml(changed));
    loadAndWait(vm);
    EXPECT_EQ(items.count(), 1);
    EXPECT_EQ(vm.endpoints()[1].state, "available");

    // Other screens' rows have no equality: every load notifies.
    aws.answer("DescribeVpcs", 200, test::vpcsXml({{.id = "vpc-0a"}}));
    VPCListViewModel vpcs;
    loadAndWait(vpcs);
    QSignalSpy vpcItems(&vpcs, &ListViewModelBase::itemsChanged);
    loadAndWait(vpcs);
    // The same answer gives the same rows, yet this reload counts 1 where the endpoints' equal
    // reload counted 0.
    EXPECT_EQ(vpcItems.count(), 1);
}

}  // namespace
}  // namespace pelko

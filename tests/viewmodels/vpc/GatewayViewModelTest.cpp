// The internet and NAT gateway view models against a fake EC2: recorded multi-page lists, the
// search rules, and the NAT gateway's deletion with its local follow-up and its failures.

#include "Pelko/viewmodels/vpc/InternetGatewayViewModel.h"
#include "Pelko/viewmodels/vpc/NATGatewayViewModel.h"

#include "viewmodels/vpc/NetworkTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace pelko {
namespace {

using test::act;
using test::failAction;
using test::GatewaySpec;
using test::ids;
using test::loadAndWait;
using test::NatSpec;
using test::RoutedFakeAws;

using Form = std::vector<std::pair<std::string, std::string>>;

// Both view models share one fake but load separately, so each operation's requests can be checked
// on their own below.
TEST(GatewayViewModels, LoadEveryRecordedPageInTheServicesOrder) {
    RoutedFakeAws aws;
    test::answerRecordedPages(aws, "DescribeInternetGateways");
    test::answerRecordedPages(aws, "DescribeNatGateways");
    InternetGatewayViewModel internet;
    NATGatewayViewModel nat;
    loadAndWait(internet);
    loadAndWait(nat);
    // Both ids appear only if the second page is appended to the first; a load that replaced its
    // rows page by page would end with one page's gateways.
    EXPECT_EQ(ids(internet.internetGateways()), (std::vector<std::string>{"igw-0aaaaaaaaaaaaaaa1", "igw-0aaaaaaaaaaaaaaa2"}));
    EXPECT_EQ(ids(nat.natGateways()), (std::vector<std::string>{"nat-0aaaaaaaaaaaaaaa1", "nat-0aaaaaaaaaaaaaaa2"}));
    for (const char* operation : {"DescribeInternetGateways", "DescribeNatGateways"}) {
        const auto sent = aws.requestsOf(operation);
        // Has to be an ASSERT, because the next checks index both requests.
        ASSERT_EQ(sent.size(), 2u) << operation;
        // The form is compared as ordered pairs, so an additional filter, a missing version or a
        // different order of parameters would all fail.
        EXPECT_EQ(test::decodeForm(sent[0].body), (Form{{"Action", operation}, {"Version", "2016-11-15"}, {"MaxResults", "1000"}}))
            << "no filter, the largest page";
        // The token from the first answer has to go back unchanged; it is what makes EC2 continue
        // with the next page.
        EXPECT_EQ(sent[1].form("NextToken"), "bmV4dC1wYWdlLXRva2Vu");
    }
    EXPECT_EQ(internet.internetGateways()[1].state(), "detached");
    EXPECT_FALSE(nat.natGateways()[1].isDeletable()) << "the second page's gateway is deleted";
}

TEST(InternetGatewayViewModel, SearchesNameIdAndTheFirstAttachmentsVpcOnly) {
    RoutedFakeAws aws;
    // Each gateway sets up a case: igw-0a has two attachments, igw-0b has none and carries "edge"
    // only in a tag other than Name, and igw-0c has a Name tag that is empty.
    aws.answer("DescribeInternetGateways", 200,
               test::internetGatewaysXml({
                   {"igw-0a", {{"vpc-0main", "available"}, {"vpc-0second", "attached"}}, {{"Name", "Edge"}}},
                   {"igw-0b", {}, {{"team", "edge-team"}}},
                   {"igw-0c", {{"vpc-0other", "detaching"}}, {{"Name", ""}}},
               }));
    InternetGatewayViewModel vm;
    loadAndWait(vm);
    const std::pair<QString, std::vector<std::string>> cases[] = {
        {"", {"igw-0a", "igw-0b", "igw-0c"}},
        {"EDGE", {"igw-0a"}},          // the Name tag in any case, not another tag's value
        {"IGW-0B", {"igw-0b"}},        // the id
        {"VPC-0M", {"igw-0a"}},        // the first attachment's VPC
        {"vpc-0second", {}},           // not a later one
        {"vpc-", {"igw-0a", "igw-0c"}},  // a gateway without attachments has no VPC to match
        {"available", {}},             // nor the state
        {"detached", {}},
        {" ", {}},                     // not trimmed: a blank is searched for as such
    };
    // All searches run over the one loaded list; the quotes in the failure text make a blank or
    // empty search visible.
    for (const auto& [search, found] : cases) {
        vm.setSearchText(search);
        EXPECT_EQ(ids(vm.filteredGateways()), found) << "search \"" << search.toStdString() << "\"";
    }
}

// nat-0b's connectivity type and nat-0c's address and env tag are there to be searched for in
// vain. nat-0c also sets no VPC and no subnet, so the search has to cope with rows lacking them.
const std::vector<NatSpec> kNats = {
    {.id = "nat-0a", .state = "available", .vpcId = "vpc-0one", .subnetId = "subnet-0one", .tags = {{"Name", "egress"}}},
    {.id = "nat-0b", .state = "pending", .vpcId = "vpc-0two", .subnetId = "subnet-0two", .connectivityType = "private"},
    {.id = "nat-0c", .state = "deleted", .tags = {{"env", "prod"}}, .publicIp = "203.0.113.9"},
};

TEST(NATGatewayViewModel, SearchesNameIdVpcSubnetAndState) {
    RoutedFakeAws aws;
    aws.answer("DescribeNatGateways", 200, test::natGatewaysXml(kNats));
    NATGatewayViewModel vm;
    loadAndWait(vm);
    // "avail" and "delet" are parts of a state, so a state need not be typed in full. The last
    // three texts do occur in the data but find nothing: connectivity type, public address and
    // tags other than Name are not searched.
    const std::pair<QString, std::vector<std::string>> cases[] = {
        {"EGRESS", {"nat-0a"}},      {"nat-0b", {"nat-0b"}},         {"vpc-0two", {"nat-0b"}},
        {"SUBNET-0ONE", {"nat-0a"}}, {"avail", {"nat-0a"}},          {"delet", {"nat-0c"}},
        {"private", {}},             {"203.0.113", {}},              {"prod", {}},
    };
    for (const auto& [search, found] : cases) {
        vm.setSearchText(search);
        EXPECT_EQ(ids(vm.filteredGateways()), found) << "search \"" << search.toStdString() << "\"";
    }
}

TEST(NATGatewayViewModel, ADeletionRemovesTheRowAndItsSelectionWithoutAnotherLoad) {
    RoutedFakeAws aws;
    aws.answer("DescribeNatGateways", 200, test::natGatewaysXml(kNats));
    aws.answer("DeleteNatGateway", 200,
               "<DeleteNatGatewayResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><requestId>r</requestId>"
               "<natGatewayId>nat-0a</natGatewayId></DeleteNatGatewayResponse>");
    NATGatewayViewModel vm;
    loadAndWait(vm);
    // Selection and error text are both seeded here, so that the checks after the first deletion
    // can tell what it keeps from what it clears.
    vm.setSelectedId("nat-0a");
    vm.setErrorMessage(QString("an earlier failure"));
    // Attached after the load, so only the signals of the deletion are counted.
    QSignalSpy busy(&vm, &ListViewModelBase::isPerformingActionChanged);

    // The gateway that is not selected goes first, while there is still a selection that could be
    // lost by mistake.
    EXPECT_TRUE(act([&](auto done) { vm.deleteGateway("nat-0b", done); }));
    EXPECT_EQ(ids(vm.natGateways()), (std::vector<std::string>{"nat-0a", "nat-0c"}));
    EXPECT_EQ(vm.selectedId(), "nat-0a") << "another gateway's deletion keeps the selection";
    EXPECT_FALSE(vm.errorMessage().has_value()) << "a deletion clears the banner when it starts";
    EXPECT_EQ(busy.count(), 2) << "busy while the request ran, then idle";

    EXPECT_TRUE(act([&](auto done) { vm.deleteGateway("nat-0a", done); }));
    // The fake would still list all three gateways, so a reload would bring both deleted rows
    // back. EC2 behaves alike: a deleted NAT gateway stays in its listing for a while.
    EXPECT_EQ(ids(vm.natGateways()), (std::vector<std::string>{"nat-0c"}));
    EXPECT_TRUE(vm.selectedId().isEmpty()) << "the deleted gateway's selection goes, and with it the inspector";
    const auto sent = aws.requestsOf("DeleteNatGateway");
    // Guards the index below; the second request is the one for nat-0a.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(test::decodeForm(sent[1].body),
              (Form{{"Action", "DeleteNatGateway"}, {"Version", "2016-11-15"}, {"NatGatewayId", "nat-0a"}}));
    // The signature header contains the access key id, so finding it there shows which credentials
    // signed the request.
    EXPECT_NE(sent[1].header("Authorization").find("AKIDWORK"), std::string::npos);
    EXPECT_EQ(sent[1].host(), "ec2.eu-west-1.amazonaws.com") << "in the account and region of the load";
    EXPECT_EQ(aws.requestsOf("DescribeNatGateways").size(), 1u) << "the list is not loaded again";
}

TEST(NATGatewayViewModel, AFailedDeletionShowsTheBannerOverTheUnchangedList) {
    struct Case {
        int status;
        const char* code;
        const char* message;
    };
    // One failure is a plain error and the other a denial. The denial is the telling case, because
    // the same status on a load would switch the whole view.
    const Case cases[] = {
        {400, "InvalidNatGatewayID.NotFound", "The NAT gateway nat-0a was not found"},
        {403, "UnauthorizedOperation", "You are not authorized to perform this operation."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case gets a new fake and a new view model, so no error text or route carries over
        // from the one before.
        RoutedFakeAws aws;
        aws.answer("DescribeNatGateways", 200, test::natGatewaysXml(kNats));
        failAction(aws, "DeleteNatGateway", c.status, c.code, c.message);
        NATGatewayViewModel vm;
        loadAndWait(vm);
        vm.setSelectedId("nat-0a");
        EXPECT_FALSE(act([&](auto done) { vm.deleteGateway("nat-0a", done); }));
        // value_or turns a missing message into readable text, so the check fails with a clear
        // difference instead of reading an empty optional.
        EXPECT_EQ(vm.errorMessage().value_or("<none>"), c.message);
        EXPECT_FALSE(vm.isAccessDenied()) << "only loads show the access-denied view";
        // The row may go only after EC2 has accepted the deletion; removing it earlier would leave
        // two rows here.
        EXPECT_EQ(vm.natGateways().size(), 3u);
        EXPECT_EQ(vm.selectedId(), "nat-0a");
        // The busy state has to end on failure as well, or the view would stay busy after an
        // error.
        EXPECT_FALSE(vm.isPerformingAction());
    }
}

TEST(NATGatewayViewModel, ADeletionBeforeAnyLoadIsNotConfiguredAndSendsNothing) {
    RoutedFakeAws aws;
    // The fake would accept the deletion, so the failure below can only come from the view model
    // itself, which has no account or region before its first load.
    aws.answer("DeleteNatGateway", 200, test::ec2Ok("DeleteNatGateway"));
    NATGatewayViewModel vm;
    EXPECT_FALSE(act([&](auto done) { vm.deleteGateway("nat-0a", done); }));
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "EC2 service is not configured. Please select a profile and region.");
    // The result and the text alone would not show that nothing was sent; the recorded requests
    // do.
    EXPECT_TRUE(aws.requestsOf("DeleteNatGateway").empty());
}

}  // namespace
}  // namespace pelko

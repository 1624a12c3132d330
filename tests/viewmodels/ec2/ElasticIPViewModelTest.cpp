// ElasticIPViewModel against a fake EC2: the load and its failures, the search rules, the running
// instances of the associate sheet, and the address actions with their requests and follow-ups,
// also before any load and in a profile whose configuration failed.

#include "Pelko/viewmodels/ec2/ElasticIPViewModel.h"

#include "viewmodels/ec2/AddressKeyTestSupport.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::act;
using test::AddressSpec;
using test::answerAddressActions;
using test::failAction;
using test::FakeInstance;
using test::ids;
using test::loadAndWait;
using test::RoutedFakeAws;
using test::waitUntil;

using Form = std::vector<std::pair<std::string, std::string>>;

// Only the first address is associated; the other two leave those fields unset. The texts are
// picked so that a search hit can come from one place: "prod ops" holds a blank in a tag other
// than Name, so a search for a blank that finds only "spare one" shows that such tags are left
// out.
const std::vector<AddressSpec> kAddresses = {
    {.allocationId = "eipalloc-0abc", .publicIP = "203.0.113.10", .tags = {{"Name", "web-server"}},
     .associationId = "eipassoc-0aaa", .instanceId = "i-0web", .privateIP = "10.0.1.5",
     .networkInterfaceId = "eni-0aaa"},
    {.allocationId = "eipalloc-0def", .publicIP = "203.0.113.20", .tags = {{"env", "prod ops"}}},
    {.allocationId = "eipalloc-0ghi", .publicIP = "198.51.100.7", .tags = {{"Name", "spare one"}}},
};

TEST(ElasticIPViewModel, LoadsOneRequestInTheServicesOrderAndFailuresEmptyTheList) {
    RoutedFakeAws aws;
    answerAddressActions(aws, kAddresses);
    ElasticIPViewModel vm;
    loadAndWait(vm);
    EXPECT_EQ(ids(vm.elasticIPs()), (std::vector<std::string>{"eipalloc-0abc", "eipalloc-0def", "eipalloc-0ghi"}));
    const auto sent = aws.requestsOf("DescribeAddresses");
    ASSERT_EQ(sent.size(), 1u);
    // The whole form is compared as an ordered list of pairs, so an added filter or paging member
    // would fail here as surely as a missing one.
    EXPECT_EQ(test::decodeForm(sent[0].body), (Form{{"Action", "DescribeAddresses"}, {"Version", "2016-11-15"}}));

    // A denial is told through isAccessDenied alone and leaves errorMessage unset, while another
    // failure carries the service's own text. The unset message is therefore an expected value,
    // not a case left open.
    struct Case {
        int status;
        const char* code;
        bool denied;
        std::optional<QString> message;
    };
    for (const Case& c : {Case{403, "UnauthorizedOperation", true, std::nullopt},
                          Case{503, "Unavailable", false, QString("Please try again")}}) {
        SCOPED_TRACE(c.code);
        // The failing answer of the round before is still in place, so the good answers are set
        // again. The load that follows fills the list and must also drop the denial: the 503 round
        // expects isAccessDenied to be false after the 403 round set it.
        answerAddressActions(aws, kAddresses);
        loadAndWait(vm);
        vm.setSelectedId("eipalloc-0def");
        failAction(aws, "DescribeAddresses", c.status, c.code, "Please try again");
        loadAndWait(vm);
        EXPECT_EQ(vm.isAccessDenied(), c.denied);
        EXPECT_EQ(vm.errorMessage(), c.message);
        EXPECT_TRUE(vm.elasticIPs().empty());
        // The selected id is kept apart from the list. With no rows the lookup finds nothing, yet
        // the id itself still reads eipalloc-0def.
        EXPECT_EQ(vm.selectedAddress(), nullptr);
        EXPECT_EQ(vm.selectedId(), "eipalloc-0def") << "the selection stays";
    }
}

TEST(ElasticIPViewModel, SearchesNamePublicIPAllocationInstanceAndPrivateIPOnly) {
    RoutedFakeAws aws;
    answerAddressActions(aws, kAddresses);
    ElasticIPViewModel vm;
    loadAndWait(vm);
    struct Case {
        QString search;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"", {"eipalloc-0abc", "eipalloc-0def", "eipalloc-0ghi"}},
        {"10.0", {"eipalloc-0abc"}},           // the private IP
        {"EIPALLOC-0A", {"eipalloc-0abc"}},    // the allocation id, any case
        {"WEB", {"eipalloc-0abc"}},            // the Name tag (and the instance id)
        {"i-0web", {"eipalloc-0abc"}},         // the instance id
        {"198.51", {"eipalloc-0ghi"}},         // the public IP
        {" ", {"eipalloc-0ghi"}},              // not trimmed: only "spare one" holds a blank
        {"eipassoc", {}},                      // not the association id
        {"eni-0aaa", {}},                      // nor the network interface
        {"vpc", {}},                           // nor the domain
        {"prod", {}},                          // nor another tag
    };
    for (const Case& c : cases) {
        // The filter works on the rows already loaded, so the result is read at once without a
        // wait. Each text replaces the one before it, which lets a single view model serve all the
        // cases.
        vm.setSearchText(c.search);
        EXPECT_EQ(ids(vm.filteredAddresses()), c.found) << "search \"" << c.search.toStdString() << "\"";
    }
}

TEST(ElasticIPViewModel, ActionsBeforeAnyLoadOrInAProfileThatFailedSendNothing) {
    RoutedFakeAws aws;
    answerAddressActions(aws, kAddresses);
    // Each action has to report failure through its callback even though no request goes out. A
    // sheet waiting on that callback would otherwise hang.
    const auto everyAction = [](ElasticIPViewModel& vm) {
        EXPECT_FALSE(act([&](auto done) { vm.allocateAddress(done); }));
        EXPECT_FALSE(act([&](auto done) { vm.associateAddress("eipalloc-0def", "i-0web", done); }));
        EXPECT_FALSE(act([&](auto done) { vm.disassociateAddress("eipassoc-0aaa", done); }));
        EXPECT_FALSE(act([&](auto done) { vm.releaseAddress("eipalloc-0def", done); }));
        EXPECT_FALSE(act([&](auto done) { vm.addTag("eipalloc-0def", "team", "core", done); }));
    };
    // These are the request names behind the calls in everyAction, with addTag sent as CreateTags.
    // An action added to one of the two needs its counterpart in the other, or the check at the
    // end passes without covering it.
    const char* actions[] = {"AllocateAddress", "AssociateAddress", "DisassociateAddress", "ReleaseAddress",
                             "CreateTags"};

    ElasticIPViewModel fresh;
    everyAction(fresh);
    EXPECT_EQ(fresh.errorMessage().value_or("<none>"),
              "EC2 service is not configured. Please select a profile and region.");

    // A working profile first, then one whose credentials cannot be found: the actions go to
    // neither account.
    ElasticIPViewModel vm;
    // The first load leaves the view model with a working setup, which the failed load of the
    // second profile must displace. If the old one lived on, the actions would reach the account
    // the user has just left.
    loadAndWait(vm, "work");
    loadAndWait(vm, "ghost");
    // Without this failure the actions below would run in a working profile and prove nothing, so
    // the test stops here.
    ASSERT_TRUE(vm.errorMessage().has_value()) << "the ghost profile's load must fail";
    everyAction(vm);
    EXPECT_TRUE(vm.errorMessage().has_value());
    // Both view models share one fake, so this one check at the end covers the never loaded one as
    // well as the one whose profile failed.
    for (const char* action : actions) EXPECT_TRUE(aws.requestsOf(action).empty()) << action << " was sent";
}

TEST(ElasticIPViewModel, AllocatingAndAssociatingSendTheirMembersOnlyAndLoadAgain) {
    RoutedFakeAws aws;
    answerAddressActions(aws, kAddresses);
    ElasticIPViewModel vm;
    loadAndWait(vm);

    EXPECT_TRUE(act([&](auto done) { vm.allocateAddress(done); }));
    auto sent = aws.requestsOf("AllocateAddress");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(test::decodeForm(sent[0].body),
              (Form{{"Action", "AllocateAddress"}, {"Version", "2016-11-15"}, {"Domain", "vpc"}}));
    // One request comes from the first load and one from the follow-up. The count is read without
    // a further wait, so the follow-up must have been sent by the time act returns.
    EXPECT_EQ(aws.requestsOf("DescribeAddresses").size(), 2u) << "the new address shows after a load";

    EXPECT_TRUE(act([&](auto done) { vm.associateAddress("eipalloc-0def", "i-0web", done); }));
    sent = aws.requestsOf("AssociateAddress");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(test::decodeForm(sent[0].body), (Form{{"Action", "AssociateAddress"}, {"Version", "2016-11-15"},
                                                    {"AllocationId", "eipalloc-0def"}, {"InstanceId", "i-0web"}}));
    EXPECT_EQ(aws.requestsOf("DescribeAddresses").size(), 3u);

    // Only the answer to AllocateAddress changes; DescribeAddresses would still succeed. The count
    // staying at three therefore means that no load was tried, not that one failed.
    failAction(aws, "AllocateAddress", 400, "AddressLimitExceeded", "Too many addresses");
    EXPECT_FALSE(act([&](auto done) { vm.allocateAddress(done); }));
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "Too many addresses");
    EXPECT_EQ(aws.requestsOf("DescribeAddresses").size(), 3u) << "a failure loads nothing";
    // A failed action keeps the rows, unlike a failed load, which empties the list.
    EXPECT_EQ(vm.elasticIPs().size(), 3u);
}

TEST(ElasticIPViewModel, DisassociatingLoadsTheListAgainAndReleasingRemovesIt) {
    RoutedFakeAws aws;
    answerAddressActions(aws, kAddresses);
    ElasticIPViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("eipalloc-0abc");

    // AWS lists the address free once it is disassociated.
    std::vector<AddressSpec> freed = kAddresses;
    // The answers must change before the action runs, because its follow-up load reads them. The
    // shared addresses are const, so the change is made in a copy.
    freed[0].associationId.reset();
    freed[0].instanceId.reset();
    freed[0].privateIP.reset();
    freed[0].networkInterfaceId.reset();
    answerAddressActions(aws, freed);
    EXPECT_TRUE(act([&](auto done) { vm.disassociateAddress("eipassoc-0aaa", done); }));
    const auto disassociated = aws.requestsOf("DisassociateAddress");
    ASSERT_EQ(disassociated.size(), 1u);
    EXPECT_EQ(test::decodeForm(disassociated[0].body),
              (Form{{"Action", "DisassociateAddress"}, {"Version", "2016-11-15"}, {"AssociationId", "eipassoc-0aaa"}}));
    EXPECT_EQ(aws.requestsOf("DescribeAddresses").size(), 2u) << "loaded again, as after an association";
    // The next check dereferences this pointer, so a missing row has to end the test here.
    ASSERT_NE(vm.itemWithId("eipalloc-0abc"), nullptr);
    EXPECT_EQ(vm.itemWithId("eipalloc-0abc")->associationId, std::nullopt)
        << "the row no longer reads associated, nor offers Disassociate again";
    EXPECT_EQ(vm.selectedId(), "eipalloc-0abc");

    EXPECT_TRUE(act([&](auto done) { vm.releaseAddress("eipalloc-0def", done); }));
    EXPECT_EQ(vm.selectedId(), "eipalloc-0abc") << "another address's release keeps the selection";
    EXPECT_TRUE(act([&](auto done) { vm.releaseAddress("eipalloc-0abc", done); }));
    // The fake still lists all three addresses, so a load after the releases would bring the two
    // rows back. Their absence shows that the view model removes them from its own list.
    EXPECT_EQ(ids(vm.elasticIPs()), (std::vector<std::string>{"eipalloc-0ghi"}));
    // The released address was the selected one, so the selection goes with its row.
    EXPECT_TRUE(vm.selectedId().isEmpty());
    const auto released = aws.requestsOf("ReleaseAddress");
    ASSERT_EQ(released.size(), 2u);
    EXPECT_EQ(test::decodeForm(released[1].body),
              (Form{{"Action", "ReleaseAddress"}, {"Version", "2016-11-15"}, {"AllocationId", "eipalloc-0abc"}}));
    // The two are the first load and the one after the disassociation.
    EXPECT_EQ(aws.requestsOf("DescribeAddresses").size(), 2u) << "a release loads nothing";

    failAction(aws, "ReleaseAddress", 400, "InvalidIPAddress.InUse", "Address is in use");
    EXPECT_FALSE(act([&](auto done) { vm.releaseAddress("eipalloc-0ghi", done); }));
    EXPECT_EQ(vm.elasticIPs().size(), 1u);
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "Address is in use");

    // Tags change in the row; an address no longer listed changes nothing.
    EXPECT_TRUE(act([&](auto done) { vm.addTag("eipalloc-0ghi", "Name", "renamed", done); }));
    EXPECT_TRUE(act([&](auto done) { vm.addTag("eipalloc-0abc", "team", "core", done); }));
    // The fake still calls this address "spare one", so the new name can only come from the row
    // having been changed in place.
    EXPECT_EQ(vm.itemWithId("eipalloc-0ghi")->name(), "renamed");
    EXPECT_EQ(vm.elasticIPs().size(), 1u);
}

TEST(ElasticIPViewModel, OffersTheRunningInstancesInTheServicesOrderAndNothingOnFailure) {
    RoutedFakeAws aws;
    // An instance given no state counts as running here, so i-0b and i-0a are the two to expect;
    // pending, stopped and stopping ones are not offered. i-0b is listed first on purpose: sorting
    // by id would turn the order round.
    answerAddressActions(aws, kAddresses,
                         {FakeInstance("i-0b", "web-1"), FakeInstance("i-0p", "", "pending"),
                          FakeInstance("i-0s", "db", "stopped"), FakeInstance("i-0a"),
                          FakeInstance("i-0x", "", "stopping")});
    ElasticIPViewModel vm;
    loadAndWait(vm);
    std::optional<bool> ok;
    // The outcome is caught by hand because the loading flag has to be seen between the call and
    // the answer. The flag must be up as soon as the call returns and down once the callback has
    // reported.
    vm.loadRunningInstances([&](AsyncResult<void> r) { ok = r.ok(); });
    EXPECT_TRUE(vm.isLoadingInstances());
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    EXPECT_FALSE(vm.isLoadingInstances());
    EXPECT_EQ(ids(vm.availableInstances()), (std::vector<std::string>{"i-0b", "i-0a"}));

    failAction(aws, "DescribeInstances", 403, "UnauthorizedOperation", "Not allowed");
    // A value left from the first call would end the wait below at once, before the second answer
    // has arrived.
    ok.reset();
    vm.loadRunningInstances([&](AsyncResult<void> r) { ok = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    // The two instances of the earlier success must go, so that the sheet does not offer a stale
    // list.
    EXPECT_TRUE(vm.availableInstances().empty());
    EXPECT_FALSE(vm.errorMessage().has_value()) << "a failed instance list says nothing";
    // The 403 concerns the instances. The denial flag speaks for the address list, which loaded
    // well and must stay on show.
    EXPECT_FALSE(vm.isAccessDenied());
}

}  // namespace
}  // namespace pelko

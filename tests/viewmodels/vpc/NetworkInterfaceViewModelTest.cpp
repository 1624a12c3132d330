// NetworkInterfaceViewModel against a fake EC2: the recorded pages, the search in the order of its
// fields, and the tag actions: the tags change in place, several may run at once, and the values
// travel as typed.

#include "Pelko/viewmodels/vpc/NetworkInterfaceViewModel.h"

#include "viewmodels/vpc/NetworkTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace pelko {
namespace {

using test::act;
using test::failAction;
using test::ids;
using test::InterfaceSpec;
using test::loadAndWait;
using test::RoutedFakeAws;
using test::waitUntil;

using Form = std::vector<std::pair<std::string, std::string>>;

// The rows differ so that a search shows which field it hit. Fields left unset keep the defaults
// of InterfaceSpec, so eni-0a, eni-0d and eni-0e share vpc-0a and subnet-0a, and vpc-0b can hit
// eni-0b alone. eni-0c sets its VPC, subnet and address to nullopt, which leaves those elements
// out of the XML. A changed value here can shift the expected ids of several searches.
const std::vector<InterfaceSpec> kInterfaces = {
    {.id = "eni-0a", .status = "in-use", .description = "Primary network interface", .tags = {{"Name", "Web-1"}},
     .privateIp = "10.0.1.25", .instanceId = "i-0web", .attachmentId = "eni-attach-0a",
     .groups = {{"sg-0web", "web-servers"}}},
    {.id = "eni-0b", .status = "available", .tags = {{"team", "core"}}, .vpcId = "vpc-0b", .subnetId = "subnet-0b",
     .privateIp = "10.0.2.7", .macAddress = "02:aa:bb:cc:dd:ee"},
    {.id = "eni-0c", .status = "detaching", .vpcId = std::nullopt, .subnetId = std::nullopt,
     .privateIp = std::nullopt},
    {.id = "eni-0d", .status = "attaching", .description = "ELB app/my-lb", .interfaceType = "network_load_balancer"},
    {.id = "eni-0e", .status = "associated"},
};

// The tag answers are bare successes, and the list keeps answering with the original tags. New
// tags seen after an action therefore can't have come from a reload.
void answerTagActions(RoutedFakeAws& aws) {
    aws.answer("DescribeNetworkInterfaces", 200, test::networkInterfacesXml(kInterfaces));
    for (const char* action : {"CreateTags", "DeleteTags"}) aws.answer(action, 200, test::ec2Ok(action));
}

TEST(NetworkInterfaceViewModel, LoadsEveryRecordedPageInTheServicesOrder) {
    RoutedFakeAws aws;
    test::answerRecordedPages(aws, "DescribeNetworkInterfaces");
    NetworkInterfaceViewModel vm;
    loadAndWait(vm);
    EXPECT_EQ(ids(vm.networkInterfaces()), (std::vector<std::string>{"eni-0aaaaaaaaaaaaaaa1", "eni-0aaaaaaaaaaaaaaa2"}));
    const auto sent = aws.requestsOf("DescribeNetworkInterfaces");
    // Asserted rather than expected, because sent[1] would read past the end if paging stopped
    // after one request.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].form("NextToken"), "bmV4dC1wYWdlLXRva2Vu");
}

TEST(NetworkInterfaceViewModel, SearchesItsFieldsAndTheStatusLabel) {
    RoutedFakeAws aws;
    answerTagActions(aws);
    NetworkInterfaceViewModel vm;
    loadAndWait(vm);
    // WEB-1 singles out the Name tag among the fields of eni-0a: neither the instance i-0web nor
    // the group web-servers contains it.
    const std::pair<QString, std::vector<std::string>> cases[] = {
        {"", {"eni-0a", "eni-0b", "eni-0c", "eni-0d", "eni-0e"}},
        {"use", {"eni-0a"}},                            // "In Use", the label
        {"in-use", {}},                                 // not the AWS text
        {"a", {"eni-0a", "eni-0b", "eni-0c", "eni-0d", "eni-0e"}},  // every label holds an a
        {"ching", {"eni-0c", "eni-0d"}},                // Detaching, Attaching
        {"WEB-1", {"eni-0a"}},                          // the Name tag
        {"PRIMARY", {"eni-0a"}},                        // the description
        {"I-0WEB", {"eni-0a"}},                         // the instance
        {"subnet-0b", {"eni-0b"}},
        {"vpc-0b", {"eni-0b"}},
        {"10.0.2", {"eni-0b"}},                         // the private address
        {"02:aa", {}},                                  // not the MAC address
        {"core", {}},                                   // nor another tag
        {"web-servers", {}},                            // nor a security group
        {"network_load", {}},                           // nor the type
        {" ", {"eni-0a", "eni-0d"}},                    // a blank: "In Use", the descriptions
    };
    for (const auto& [search, found] : cases) {
        vm.setSearchText(search);
        EXPECT_EQ(ids(vm.filteredInterfaces()), found) << "search \"" << search.toStdString() << "\"";
    }
}

TEST(NetworkInterfaceViewModel, TagsChangeInPlaceOnlyAfterTheServiceAgreed) {
    RoutedFakeAws aws;
    answerTagActions(aws);
    NetworkInterfaceViewModel vm;
    loadAndWait(vm);
    // Selection and search text are set before the actions, so the checks below can show that a
    // tag change in place leaves both alone.
    vm.setSelectedId("eni-0b");
    vm.setSearchText("eni");

    // eni-0b already has team = core, so this replaces a value, while owner on the next line adds
    // a key.
    EXPECT_TRUE(act([&](auto done) { vm.addTag("eni-0b", "team", "edge", done); }));  // overwrites
    EXPECT_TRUE(act([&](auto done) { vm.addTag("eni-0b", "owner", "a&b=c d", done); }));
    EXPECT_TRUE(act([&](auto done) { vm.removeTag("eni-0a", "Name", done); }));
    EXPECT_EQ(vm.selectedInterface()->tags, (TagMap{{"owner", "a&b=c d"}, {"team", "edge"}}));
    EXPECT_TRUE(vm.itemWithId("eni-0a")->tags.empty());
    EXPECT_EQ(vm.selectedId(), "eni-0b");
    EXPECT_EQ(vm.searchText(), "eni");
    EXPECT_EQ(ids(vm.networkInterfaces()), (std::vector<std::string>{"eni-0a", "eni-0b", "eni-0c", "eni-0d", "eni-0e"}));
    EXPECT_EQ(aws.requestsOf("DescribeNetworkInterfaces").size(), 1u) << "no reload";

    // created[0] is the team change; created[1], the owner tag, is the one whose value needs form
    // encoding. Sent raw, a&b=c d would split at the & into two fields.
    const auto created = aws.requestsOf("CreateTags");
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(test::decodeForm(created[1].body),
              (Form{{"Action", "CreateTags"}, {"Version", "2016-11-15"}, {"ResourceId.1", "eni-0b"},
                    {"Tag.1.Key", "owner"}, {"Tag.1.Value", "a&b=c d"}}))
        << "the value arrives whole, its & and = encoded";
    const auto deleted = aws.requestsOf("DeleteTags");
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(test::decodeForm(deleted[0].body),
              (Form{{"Action", "DeleteTags"}, {"Version", "2016-11-15"}, {"ResourceId.1", "eni-0a"},
                    {"Tag.1.Key", "Name"}}))
        << "by key alone, whatever the value";

    // A refusal changes nothing locally and shows in the banner, not as access denied.
    failAction(aws, "DeleteTags", 403, "UnauthorizedOperation", "You are not authorized to perform this operation.");
    // eni-0b still has team = edge from above, so the key would be gone if it were removed before
    // the service answered.
    EXPECT_FALSE(act([&](auto done) { vm.removeTag("eni-0b", "team", done); }));
    EXPECT_EQ(vm.selectedInterface()->tags.count("team"), 1u);
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "You are not authorized to perform this operation.");
    // In the load tests of NetworkListViewModelTest this code sets isAccessDenied() and no
    // message; for an action it is the other way round.
    EXPECT_FALSE(vm.isAccessDenied());
}

TEST(NetworkInterfaceViewModel, StaysBusyUntilTheLastOfTwoTagActionsEnds) {
    RoutedFakeAws aws;
    answerTagActions(aws);
    // Two gates let the test choose the order in which the answers arrive, here the reverse of the
    // order of the calls.
    test::Gate first;
    test::Gate second;
    // The handler blocks on the gate picked by the tag key. This needs requests to run off the
    // test's thread and side by side, since the second must be answered while the first still
    // waits.
    aws.route("CreateTags", [f = first.future(), s = second.future()](const test::RecordedRequest& request) {
        (request.form("Tag.1.Key") == "first" ? f : s).wait();
        return aws::HttpResponse{200, {}, test::ec2Ok("CreateTags")};
    });
    NetworkInterfaceViewModel vm;
    loadAndWait(vm);
    QSignalSpy busy(&vm, &ListViewModelBase::isPerformingActionChanged);

    // Empty until the callback runs, which lets waitUntil tell a pending action from one that
    // failed.
    std::optional<bool> firstDone;
    std::optional<bool> secondDone;
    vm.addTag("eni-0a", "first", "1", [&](AsyncResult<void> r) { firstDone = r.ok(); });
    vm.addTag("eni-0a", "second", "2", [&](AsyncResult<void> r) { secondDone = r.ok(); });
    EXPECT_TRUE(vm.isPerformingAction());

    second.open();
    ASSERT_TRUE(waitUntil([&] { return secondDone.has_value(); }));
    EXPECT_TRUE(vm.isPerformingAction()) << "the first action still runs";
    EXPECT_EQ(vm.itemWithId("eni-0a")->tags.count("second"), 1u) << "the finished one already shows";

    first.open();
    ASSERT_TRUE(waitUntil([&] { return firstDone.has_value(); }));
    EXPECT_FALSE(vm.isPerformingAction());
    // The second action starts and ends while the first is running and must not add signals of its
    // own; a pair per action would give 4.
    EXPECT_EQ(busy.count(), 2) << "one change to busy, one back";
    // Each finished action has to add its key to the tags as they are at that time. Working from a
    // copy taken at the call would lose second = 2 when the first action ends last.
    EXPECT_EQ(vm.itemWithId("eni-0a")->tags, (TagMap{{"Name", "Web-1"}, {"first", "1"}, {"second", "2"}}));
}

}  // namespace
}  // namespace pelko

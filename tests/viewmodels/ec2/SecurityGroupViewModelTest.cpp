// SecurityGroupViewModel against a fake EC2: the paged load and the search, the selected group's
// rules (paged, silent on failure, never a group's rules under another), the VPC list, and the
// actions with their requests, follow-ups and the rule that they reach only the account on screen.

#include "Pelko/viewmodels/ec2/SecurityGroupViewModel.h"

#include "viewmodels/ec2/ResourceViewModelTestSupport.h"
#include "viewmodels/ec2/SecurityGroupTestSupport.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::act;
using test::answerGroupActions;
using test::failAction;
using test::SecurityGroupSpec;
using test::ids;
using test::loadAndWait;
using test::RoutedFakeAws;
using test::sentMembersOf;
using test::SGRuleSpec;
using test::waitUntil;

using Strings = std::vector<std::string>;

// Compared as a whole with the error message of each action that runs before the first load.
const char* const kNotConfigured = "EC2 service is not configured. Please select a profile and region.";

// Each group stands for a case: one with a VPC and a Name tag, one with a VPC but no tag, one with
// neither, and one whose Name tag is present but empty. The paging test splits the list by index,
// 0 and 1 on the first page, 2 and 3 on the second, so the order matters.
const std::vector<SecurityGroupSpec> kGroups = {
    {.id = "sg-0web", .name = "web-servers", .description = "Public web tier", .vpcId = "vpc-0main",
     .tags = {{"Name", "Web"}}, .inbound = 2, .outbound = 1},
    {.id = "sg-0db", .name = "database", .description = "Postgres only", .vpcId = "vpc-0data"},
    {.id = "sg-0classic", .name = "legacy", .description = "old-style"},
    {.id = "sg-0blank", .name = "blank name", .description = "x", .tags = {{"Name", ""}}},
};

// sg-0web has two inbound rules and one outbound, three in all, which tests count on. The groups
// missing here are answered with no rules.
const std::map<std::string, std::vector<SGRuleSpec>> kRules = {
    {"sg-0web",
     {{.ruleId = "sgr-in1", .fromPort = 443, .toPort = 443},
      {.ruleId = "sgr-in2", .fromPort = 22, .toPort = 22, .cidrIpv4 = "10.0.0.0/8"},
      {.ruleId = "sgr-out1", .egress = true, .protocol = "-1", .fromPort = -1, .toPort = -1}}},
    {"sg-0db", {{.ruleId = "sgr-db1", .fromPort = 5432, .toPort = 5432}}},
};

std::vector<std::string> ruleIds(const std::vector<SecurityGroupRule>& rules) {
    return ids(rules);
}

// The wait relies on the selection marking the rules as loading before it returns; otherwise it
// could pass at once with nothing loaded. A failed ASSERT leaves only this helper, so the calling
// test runs on.
void selectAndWaitForRules(SecurityGroupViewModel& vm, const QString& id) {
    vm.setSelectedId(id);
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRules(); })) << "the rules never came";
}

// Checks that both pages are joined, then runs searches over the loaded groups.
TEST(SecurityGroupViewModel, LoadsEveryPageAndSearchesNameIdDescriptionNameTagAndVpc) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups);
    // Registered after answerGroupActions, so it replaces the single-page answer set there.
    aws.route("DescribeSecurityGroups", [](const test::RecordedRequest& request) {
        // The first request has no token and gets "page-2" back; the second answer carries none,
        // so the load must stop after two requests.
        if (request.form("NextToken").empty())
            return aws::HttpResponse{200, {}, test::groupsXml({kGroups[0], kGroups[1]}, "page-2")};
        return aws::HttpResponse{200, {}, test::groupsXml({kGroups[2], kGroups[3]})};
    });
    // Declared after the fake, here and in the other tests, so it is destroyed first, while the
    // fake it talks to still exists.
    SecurityGroupViewModel vm;
    loadAndWait(vm);
    // The order is that of the answers, not sorted: sg-0web stays ahead of sg-0db.
    EXPECT_EQ(ids(vm.securityGroups()), (Strings{"sg-0web", "sg-0db", "sg-0classic", "sg-0blank"}));
    EXPECT_EQ(aws.requestsOf("DescribeSecurityGroups").size(), 2u);

    const struct {
        QString search;
        Strings found;
    } cases[] = {
        {"", {"sg-0web", "sg-0db", "sg-0classic", "sg-0blank"}},
        {"WEB", {"sg-0web"}},                  // the group name (and Name tag), any case
        {"sg-0d", {"sg-0db"}},                 // the id
        {"postgres", {"sg-0db"}},              // the description
        {"vpc-0da", {"sg-0db"}},               // part of the VPC id
        {"vpc", {"sg-0web", "sg-0db"}},        // a group without a VPC fails that test
        {" ", {"sg-0web", "sg-0db", "sg-0blank"}},  // not trimmed: a space in a description or name
        {"OLD-STYLE", {"sg-0classic"}},
        {"nothing", {}},
    };
    for (const auto& c : cases) {
        // The filter applies at once, so the result is read without a wait, and each case simply
        // replaces the text of the one before.
        vm.setSearchText(c.search);
        EXPECT_EQ(ids(vm.filteredGroups()), c.found) << "search \"" << c.search.toStdString() << "\"";
    }
}

// The names collide on purpose: sg-1 is named "sg-2", so a lookup that tried all ids before any
// name would give another result than one pass over the list.
TEST(SecurityGroupViewModel, NavigationMatchesTheFirstGroupByIdOrName) {
    RoutedFakeAws aws;
    answerGroupActions(aws, {{.id = "sg-1", .name = "sg-2"}, {.id = "sg-2", .name = "web"}, {.id = "sg-3", .name = "web"}});
    SecurityGroupViewModel vm;
    loadAndWait(vm);
    EXPECT_EQ(vm.groupIdMatching("sg-2"), "sg-1") << "the first group whose id or name matches";
    // Two groups are named web; the earlier one, sg-2, wins.
    EXPECT_EQ(vm.groupIdMatching("web"), "sg-2");
    EXPECT_EQ(vm.groupIdMatching("sg-3"), "sg-3");
    // Unlike the search, the match is case-sensitive, and no match gives an empty string.
    EXPECT_EQ(vm.groupIdMatching("Web"), "");
}

// Follows one selection through two recorded pages, checking both the rules that arrive and the
// requests that fetched them.
TEST(SecurityGroupViewModel, TheSelectedGroupsRulesComeOverEveryPageFilteredByItsId) {
    RoutedFakeAws aws;
    answerGroupActions(aws, {{.id = "sg-0aaaaaaaaaaaaaaa2", .name = "recorded"}});
    // This route tells the pages apart by the token and ignores the filter, so the filter has to
    // be checked on the recorded requests below.
    aws.route("DescribeSecurityGroupRules", [](const test::RecordedRequest& request) {
        return aws::HttpResponse{200, {}, test::fixture(request.form("NextToken").empty()
                                                            ? "ec2/service-DescribeSecurityGroupRules-page1.xml"
                                                            : "ec2/service-DescribeSecurityGroupRules-page2.xml")};
    });
    SecurityGroupViewModel vm;
    loadAndWait(vm);
    EXPECT_TRUE(aws.requestsOf("DescribeSecurityGroupRules").empty()) << "no rules without a selection";
    selectAndWaitForRules(vm, "sg-0aaaaaaaaaaaaaaa2");
    EXPECT_EQ(ruleIds(vm.selectedGroupRules()), (Strings{"sgr-0aaaaaaaaaaaaaaa1", "sgr-0aaaaaaaaaaaaaaa2"}));
    // The inbound and outbound lists are the same rules split by direction, one each from the
    // recording.
    EXPECT_EQ(ruleIds(vm.selectedInboundRules()), Strings{"sgr-0aaaaaaaaaaaaaaa1"});
    EXPECT_EQ(ruleIds(vm.selectedOutboundRules()), Strings{"sgr-0aaaaaaaaaaaaaaa2"});
    const auto sent = aws.requestsOf("DescribeSecurityGroupRules");
    ASSERT_EQ(sent.size(), 2u);
    // Comparing the whole list also shows that the first request carries no NextToken.
    EXPECT_EQ(sentMembersOf(sent[0]), (Strings{"Filter.1.Name=group-id", "Filter.1.Value.1=sg-0aaaaaaaaaaaaaaa2", "MaxResults=1000"}));
    // The token from page one goes back unchanged, together with the same filter.
    EXPECT_EQ(sent[1].form("NextToken"), "bmV4dC1wYWdlLXRva2Vu");
    EXPECT_EQ(sent[1].form("Filter.1.Value.1"), "sg-0aaaaaaaaaaaaaaa2");

    vm.clearSelection();
    // Clearing empties the rules at once, so no wait is needed.
    EXPECT_TRUE(vm.selectedGroupRules().empty());
    EXPECT_EQ(aws.requestsOf("DescribeSecurityGroupRules").size(), 2u) << "clearing loads nothing";
}

// A failed fetch treats the two lists differently: the rules become empty, while the VPCs keep
// what was loaded before.
TEST(SecurityGroupViewModel, RuleAndVpcFailuresShowOnlyAsEmptyOrEarlierLists) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups, kRules);
    SecurityGroupViewModel vm;
    loadAndWait(vm);
    vm.loadVPCs();
    ASSERT_TRUE(waitUntil([&] { return vm.availableVPCs().size() == 2; })) << "both recorded VPC pages";

    selectAndWaitForRules(vm, "sg-0web");
    ASSERT_EQ(vm.selectedGroupRules().size(), 3u);
    // The answers turn into failures only after both lists have been filled, so "emptied" and
    // "kept" can be told apart from "never loaded".
    failAction(aws, "DescribeSecurityGroupRules", 403, "UnauthorizedOperation", "not allowed");
    failAction(aws, "DescribeVpcs", 503, "Unavailable", "try later");
    vm.loadRules();
    bool vpcsDone = false;
    // The callback is needed this time: the list holds two VPCs before and after the failure, so
    // its size cannot show that the fetch has ended.
    vm.loadVPCs([&] { vpcsDone = true; });
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRules() && vpcsDone; }));
    EXPECT_TRUE(vm.selectedGroupRules().empty());
    EXPECT_EQ(vm.availableVPCs().size(), 2u) << "a failed VPC fetch keeps the earlier list";
    // Even a 403 on the rules sets neither the error message nor the access-denied state; those
    // stay clear as the group load left them.
    EXPECT_FALSE(vm.errorMessage().has_value());
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_EQ(ids(vm.securityGroups()).size(), kGroups.size());
}

// Gates hold back answers so that they arrive after the selection has moved on, which makes the
// race happen in the same order on each run.
TEST(SecurityGroupViewModel, RulesOfAGroupSelectedBeforeNeverLandOnTheCurrentSelection) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups);
    test::Gate webAnswer;
    // Only requests for sg-0web wait at the gate, so the answer for sg-0db can overtake the one
    // asked for earlier.
    aws.route("DescribeSecurityGroupRules", [opened = webAnswer.future()](const test::RecordedRequest& request) {
        const std::string id = test::filteredGroupId(request);
        if (id == "sg-0web") opened.wait();
        return aws::HttpResponse{200, {}, test::rulesXml(id, kRules.count(id) ? kRules.at(id) : std::vector<SGRuleSpec>{})};
    });
    SecurityGroupViewModel vm;
    loadAndWait(vm);

    // Selected, then another group: the first answer arrives last and is dropped.
    vm.setSelectedId("sg-0web");
    selectAndWaitForRules(vm, "sg-0db");
    webAnswer.open();
    // A dropped answer gives no signal to wait for, so the pending work is drained first; checking
    // sooner would pass even if the late answer were about to land.
    test::drainAsync();
    EXPECT_EQ(ruleIds(vm.selectedGroupRules()), Strings{"sgr-db1"});

    // Selected, then nothing: the answer of the group left behind shows nowhere.
    test::Gate second;
    // Now every rule request waits, and each is answered with sg-0web's rules whichever group it
    // names, so a wrongly kept answer would be visible.
    aws.route("DescribeSecurityGroupRules", [opened = second.future()](const test::RecordedRequest& request) {
        opened.wait();
        return aws::HttpResponse{200, {}, test::rulesXml(test::filteredGroupId(request), kRules.at("sg-0web"))};
    });
    vm.setSelectedId("sg-0web");
    // sgr-db1 was showing until now; the new selection has to empty the list before its own answer
    // comes.
    EXPECT_TRUE(vm.selectedGroupRules().empty()) << "another group's rules do not show while this one's load";
    vm.clearSelection();
    // The request is still held at the gate, yet clearing the selection ends the loading state.
    EXPECT_FALSE(vm.isLoadingRules());
    second.open();
    test::drainAsync();
    EXPECT_TRUE(vm.selectedGroupRules().empty());
    // Selecting sends a new request, but its answer cannot be handled before the next line reads
    // the list, so anything seen there would be left over from the earlier answer.
    vm.setSelectedId("sg-0db");
    EXPECT_TRUE(vm.selectedGroupRules().empty()) << "sg-0web's late answer was not kept for later either";
    // Lets that last request finish before the view model and the fake are destroyed.
    test::drainAsync();
}

// Runs the same actions in two states without a usable configuration: before the first load, and
// after a profile that fails once another account had loaded.
TEST(SecurityGroupViewModel, ActionsBeforeAnyLoadOrAfterAFailedConfigurationReachNoAccount) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups, kRules);
    SecurityGroupViewModel vm;
    // Each entry takes just the callback, so act() can run them all in one loop. revokeRule would
    // not fit here: without a selected group it never calls back, and the wait in act() would
    // fail.
    const std::pair<const char*, std::function<void(ListViewModelBase::ActionDone<void>)>> actions[] = {
        {"create", [&](auto done) { vm.createSecurityGroup("web", "Web", std::nullopt, done); }},
        {"delete", [&](auto done) { vm.deleteSecurityGroup("sg-0web", done); }},
        {"authorize", [&](auto done) { vm.authorizeRule("sg-0web", {.ipProtocol = "tcp", .fromPort = 22, .toPort = 22, .cidrIp = "0.0.0.0/0", .description = std::nullopt}, done); }},
        {"add tag", [&](auto done) { vm.addTag("sg-0web", "k", "v", done); }},
        {"remove tag", [&](auto done) { vm.removeTag("sg-0web", "k", done); }},
    };
    // With an expectedText the message must match exactly; with nullopt any message will do.
    auto runAll = [&](const std::string& when, const std::optional<std::string>& expectedText) {
        for (const auto& [name, start] : actions) {
            SCOPED_TRACE(when + ": " + name);
            // Clears the message of the action before, which could otherwise satisfy the check for
            // this one.
            vm.dismissError();
            EXPECT_FALSE(act(start));
            if (expectedText) EXPECT_EQ(utf8(vm.errorMessage().value_or("<none>")), *expectedText);
            else EXPECT_TRUE(vm.errorMessage().has_value());
        }
        bool vpcsDone = false;
        // The callback has to come even when there is nothing to ask, or this wait would time out.
        vm.loadVPCs([&] { vpcsDone = true; });
        ASSERT_TRUE(waitUntil([&] { return vpcsDone; }));
        EXPECT_TRUE(vm.availableVPCs().empty()) << when << ": no VPC list before a load in this context";
    };

    runAll("before any load", kNotConfigured);
    // Covers the VPC list as well as the actions, since every request to the fake is counted.
    EXPECT_TRUE(aws.transport().requests().empty()) << "nothing may reach AWS";

    // A load in one account, then a profile whose configuration fails: nothing goes to the first.
    loadAndWait(vm, "work");
    // The first account is fully in use, with a selection and its rules, before the profile
    // changes.
    vm.setSelectedId("sg-0web");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRules(); }));
    // loadAndWait only waits for the loading to end and does not ask for success, so it serves for
    // the failing profile too.
    loadAndWait(vm, "no-such-profile");
    EXPECT_TRUE(vm.errorMessage().has_value()) << "the failed configuration shows";
    // Counted after the failed load, so just the actions that follow could raise it.
    const size_t sentBefore = aws.transport().requests().size();
    runAll("after a failed configuration", std::nullopt);
    EXPECT_EQ(aws.transport().requests().size(), sentBefore) << "no request went to the account loaded before";
}

// Creates one group with a VPC and one without, then lets AWS refuse a third.
TEST(SecurityGroupViewModel, CreateSendsTheTextsAndTheVpcOnlyWhenGivenThenReloads) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups);
    SecurityGroupViewModel vm;
    loadAndWait(vm);
    EXPECT_TRUE(act([&](auto done) { vm.createSecurityGroup("web", "Web tier", QString("vpc-0main"), done); }));
    EXPECT_TRUE(act([&](auto done) { vm.createSecurityGroup("plain", "No VPC", std::nullopt, done); }));
    const auto sent = aws.requestsOf("CreateSecurityGroup");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sentMembersOf(sent[0]), (Strings{"GroupName=web", "GroupDescription=Web tier", "VpcId=vpc-0main"}));
    // The whole list is compared, so VpcId must be absent, not sent empty.
    EXPECT_EQ(sentMembersOf(sent[1]), (Strings{"GroupName=plain", "GroupDescription=No VPC"}));
    // One load plus one reload for each of the two creations makes 3. There is no wait in between,
    // so the reload must have been sent by the time a creation reports success.
    EXPECT_EQ(aws.requestsOf("DescribeSecurityGroups").size(), 3u) << "each creation reloads the list";

    // Replaces the success answer from here on. The view model is expected to show the message
    // alone, without the error code.
    failAction(aws, "CreateSecurityGroup", 400, "InvalidGroup.Duplicate", "The security group 'web' already exists");
    EXPECT_FALSE(act([&](auto done) { vm.createSecurityGroup("web", "Web tier", std::nullopt, done); }));
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "The security group 'web' already exists");
    EXPECT_EQ(aws.requestsOf("DescribeSecurityGroups").size(), 3u) << "no reload after a failure";
}

// Deletions and tag changes are applied to the loaded list itself. The fake would still return all
// four groups, so a reload would bring the deleted ones back and fail the check on the remaining
// ids.
TEST(SecurityGroupViewModel, DeletingRemovesTheGroupAndItsSelectionAndTagsChangeInPlace) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups, kRules);
    SecurityGroupViewModel vm;
    loadAndWait(vm);
    selectAndWaitForRules(vm, "sg-0web");

    EXPECT_TRUE(act([&](auto done) { vm.deleteSecurityGroup("sg-0db", done); }));
    EXPECT_EQ(vm.selectedId(), "sg-0web") << "another group's deletion keeps the selection";
    // The key Name already exists with the value Web, so adding it overwrites instead of making a
    // second tag.
    EXPECT_TRUE(act([&](auto done) { vm.addTag("sg-0web", "Name", "Front", done); }));
    EXPECT_EQ(vm.selectedGroup()->tags.at("Name"), "Front");
    EXPECT_TRUE(act([&](auto done) { vm.removeTag("sg-0web", "Name", done); }));
    EXPECT_EQ(vm.selectedGroup()->tags.count("Name"), 0u);
    EXPECT_TRUE(act([&](auto done) { vm.deleteSecurityGroup("sg-0web", done); }));
    EXPECT_EQ(ids(vm.securityGroups()), (Strings{"sg-0classic", "sg-0blank"}));
    // Deleting the selected group also clears the selection and its rules, in contrast to the
    // deletion of sg-0db above.
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_TRUE(vm.selectedGroupRules().empty());
    // Two deletions were sent; back() is the later one, for sg-0web.
    EXPECT_EQ(sentMembersOf(aws.requestsOf("DeleteSecurityGroup").back()), Strings{"GroupId=sg-0web"});
    EXPECT_EQ(aws.requestsOf("DescribeSecurityGroups").size(), 1u) << "a deletion or a tag reloads nothing";
}

// Adds an inbound and an outbound rule, then checks both the members sent and the order of all
// requests.
TEST(SecurityGroupViewModel, AuthorizingSendsOnePermissionThenReloadsTheListAndThenTheRules) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups, kRules);
    SecurityGroupViewModel vm;
    loadAndWait(vm);
    selectAndWaitForRules(vm, "sg-0web");
    using Direction = SecurityGroupViewModel::Direction;
    EXPECT_TRUE(act([&](auto done) {
        // The values go by position: direction, protocol, first port, last port, range,
        // description. The direction is not sent as a member; it chooses between the Ingress and
        // the Egress action.
        vm.authorizeRule("sg-0web", {Direction::inbound, "tcp", 8080, 8081, "10.0.0.0/8", QString("office")}, done);
    }));
    // The action reports before its follow-up loads are over. Without this wait the second
    // authorization could slip in between them and upset the order checked below.
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRules(); }));
    EXPECT_TRUE(act([&](auto done) { vm.authorizeRule("sg-0web", {Direction::outbound, "-1", 0, 0, "0.0.0.0/0", {}}, done); }));
    const auto inbound = aws.requestsOf("AuthorizeSecurityGroupIngress");
    const auto outbound = aws.requestsOf("AuthorizeSecurityGroupEgress");
    ASSERT_EQ(inbound.size(), 1u);
    ASSERT_EQ(outbound.size(), 1u);
    EXPECT_EQ(sentMembersOf(inbound[0]),
              (Strings{"GroupId=sg-0web", "IpPermissions.1.IpProtocol=tcp", "IpPermissions.1.FromPort=8080",
                       "IpPermissions.1.ToPort=8081", "IpPermissions.1.IpRanges.1.CidrIp=10.0.0.0/8",
                       "IpPermissions.1.IpRanges.1.Description=office"}));
    // The empty description sends no member at all, and the ports 0 and 0 go out as given, also
    // for protocol -1.
    EXPECT_EQ(sentMembersOf(outbound[0]),
              (Strings{"GroupId=sg-0web", "IpPermissions.1.IpProtocol=-1", "IpPermissions.1.FromPort=0",
                       "IpPermissions.1.ToPort=0", "IpPermissions.1.IpRanges.1.CidrIp=0.0.0.0/0"}));

    // After each rule change: the list, then the rules.
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRules(); }));
    // Collects the actions in the order the fake received them; DescribeVpcs is no part of the
    // sequence and is skipped.
    Strings order;
    for (const auto& request : aws.transport().requests()) {
        const std::string action = request.form("Action");
        if (action != "DescribeVpcs") order.push_back(action);
    }
    // The first two entries come from the load and the selection; each authorization then adds
    // itself, the list and the rules, so 2 + 3 + 3 = 8.
    EXPECT_EQ(order, (Strings{"DescribeSecurityGroups", "DescribeSecurityGroupRules", "AuthorizeSecurityGroupIngress",
                              "DescribeSecurityGroups", "DescribeSecurityGroupRules", "AuthorizeSecurityGroupEgress",
                              "DescribeSecurityGroups", "DescribeSecurityGroupRules"}));
}

// The rule makes a full round trip: the fake describes it, the view model parses it, and the
// removal is built from what was parsed.
TEST(SecurityGroupViewModel, RevokesGoByTheRulesDirectionPortsAndSourceForTheSelectedGroup) {
    // `rule` is what the fake answers with; `action` and `members` are the one request the removal
    // has to send.
    struct Case {
        const char* what;
        SGRuleSpec rule;
        std::string action;
        Strings members;
    };
    // The direction picks the action. Ports of -1 are sent back as -1, while ports missing from
    // the answer go out as 0, as in the icmp case.
    const Case cases[] = {
        {"inbound", {.ruleId = "sgr-1", .fromPort = 443, .toPort = 443}, "RevokeSecurityGroupIngress",
         {"GroupId=sg-0web", "IpPermissions.1.IpProtocol=tcp", "IpPermissions.1.FromPort=443",
          "IpPermissions.1.ToPort=443", "IpPermissions.1.IpRanges.1.CidrIp=0.0.0.0/0"}},
        {"outbound, all traffic", {.ruleId = "sgr-2", .egress = true, .protocol = "-1", .fromPort = -1, .toPort = -1},
         "RevokeSecurityGroupEgress",
         {"GroupId=sg-0web", "IpPermissions.1.IpProtocol=-1", "IpPermissions.1.FromPort=-1",
          "IpPermissions.1.ToPort=-1", "IpPermissions.1.IpRanges.1.CidrIp=0.0.0.0/0"}},
        {"without ports", {.ruleId = "sgr-3", .egress = true, .protocol = "icmp", .fromPort = std::nullopt, .toPort = std::nullopt, .cidrIpv4 = "10.0.0.0/8"},
         "RevokeSecurityGroupEgress",
         {"GroupId=sg-0web", "IpPermissions.1.IpProtocol=icmp", "IpPermissions.1.FromPort=0",
          "IpPermissions.1.ToPort=0", "IpPermissions.1.IpRanges.1.CidrIp=10.0.0.0/8"}},
        {"a referenced group as source", {.ruleId = "sgr-4", .referencedGroupId = "sg-0other"}, "RevokeSecurityGroupIngress",
         {"GroupId=sg-0web", "IpPermissions.1.IpProtocol=tcp", "IpPermissions.1.FromPort=22",
          "IpPermissions.1.ToPort=22", "IpPermissions.1.IpRanges.1.CidrIp=sg-0other"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fake and view model for each case, so the request counts start at zero.
        RoutedFakeAws aws;
        // The rule says it belongs to another group: the selected group's id is sent.
        answerGroupActions(aws, kGroups, {{"sg-0web", {c.rule}}});
        // Takes the place of the rules registered just above. With "sg-0elsewhere" in the answer,
        // the expected GroupId=sg-0web can only come from the selection.
        aws.route("DescribeSecurityGroupRules", [&](const test::RecordedRequest&) {
            return aws::HttpResponse{200, {}, test::rulesXml("sg-0elsewhere", {c.rule})};
        });
        SecurityGroupViewModel vm;
        loadAndWait(vm);
        selectAndWaitForRules(vm, "sg-0web");
        // Stops the test if no rule arrived, because front() on an empty list is undefined
        // behaviour.
        ASSERT_EQ(vm.selectedGroupRules().size(), 1u);
        EXPECT_TRUE(act([&](auto done) { vm.revokeRule(vm.selectedGroupRules().front(), done); }));
        const auto sent = aws.requestsOf(c.action);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sentMembersOf(sent[0]), c.members);
        // One request is from the first load, the second from the reload after the removal.
        EXPECT_EQ(aws.requestsOf("DescribeSecurityGroups").size(), 2u) << "the list reloads after a removal";
    }
}

// First a removal that AWS turns down, then one with no group selected, which must not even reach
// AWS.
TEST(SecurityGroupViewModel, AwsRefusingARevokeShowsItsMessageAndReloadsNothing) {
    RoutedFakeAws aws;
    // cidrIpv6 takes precedence over the default cidrIpv4 in rulesXml, so the rule is described
    // with ::/0 alone.
    const SGRuleSpec ipv6{.ruleId = "sgr-v6", .cidrIpv6 = "::/0"};
    answerGroupActions(aws, kGroups, {{"sg-0web", {ipv6}}});
    // AWS's answer to an IPv6 range sent as CidrIp, as recorded.
    failAction(aws, "RevokeSecurityGroupIngress", 400, "InvalidParameterValue",
               "CIDR block ::/0 is malformed");
    SecurityGroupViewModel vm;
    loadAndWait(vm);
    selectAndWaitForRules(vm, "sg-0web");
    EXPECT_FALSE(act([&](auto done) { vm.revokeRule(vm.selectedGroupRules().front(), done); }));
    EXPECT_EQ(aws.requestsOf("RevokeSecurityGroupIngress").front().form("IpPermissions.1.IpRanges.1.CidrIp"), "::/0");
    EXPECT_EQ(vm.errorMessage().value_or("<none>"), "CIDR block ::/0 is malformed");
    // The single list request and the single rules request are those of the load and the
    // selection; the refused rule therefore stays in the list.
    EXPECT_EQ(aws.requestsOf("DescribeSecurityGroups").size(), 1u);
    EXPECT_EQ(aws.requestsOf("DescribeSecurityGroupRules").size(), 1u);
    EXPECT_EQ(ruleIds(vm.selectedGroupRules()), Strings{"sgr-v6"});

    // Without a selected group a removal does nothing at all.
    vm.clearSelection();
    // act() cannot be used here, because it fails when the callback never comes, and that silence
    // is exactly what is expected.
    bool called = false;
    vm.revokeRule(SecurityGroupRule{}, [&](AsyncResult<void>) { called = true; });
    // Gives a stray request or callback the time to show up before the checks that nothing
    // happened.
    test::drainAsync();
    EXPECT_FALSE(called);
    // The one request is the refused removal from above.
    EXPECT_EQ(aws.requestsOf("RevokeSecurityGroupIngress").size(), 1u);
}

}  // namespace
}  // namespace pelko

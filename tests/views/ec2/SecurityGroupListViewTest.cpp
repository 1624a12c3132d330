// The security-group screen offscreen, against a fake EC2: columns, sorting and placeholders,
// navigation by id or name, the rules panel (tab counts, empty and loading states, the split, rule
// removal and its reload order), the inspector, and the create and rule forms.

#include "Pelko/viewmodels/ec2/SecurityGroupViewModel.h"
#include "Pelko/views/ec2/SGCreateFormView.h"
#include "Pelko/views/ec2/SGRuleFormView.h"
#include "Pelko/views/ec2/SecurityGroupDetailView.h"
#include "Pelko/views/ec2/SecurityGroupListView.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "models/ec2/EC2ModelTestSupport.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/ec2/SecurityGroupTestSupport.h"
#include "support/ui/SubTableClicks.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace pelko {
namespace {

using test::answerGroupActions;
using test::columnTexts;
using test::RoutedFakeAws;
using test::SecurityGroupSpec;
using test::sentMembersOf;
using test::SGRuleSpec;
using test::TestApp;
using test::waitUntil;

using Strings = std::vector<std::string>;

// Builds the real screen through the screen factory on a fake EC2, acts on its widgets or view
// model, then compares what is shown with the requests that were recorded. The groups and rules
// below are shared by the tests and feed both the fake's answers and the expected texts, so a
// change here moves expectations throughout. Answers arrive asynchronously: a test waits for the
// view model's flags before reading results, and drains pending work before claiming that nothing
// was sent. The groups are listed in an order that no column would give, so an accidental sort
// shows up.
const std::vector<SecurityGroupSpec> kGroups = {
    {.id = "sg-0c", .name = "web", .vpcId = "vpc-0main", .tags = {{"Name", "zeta"}}, .inbound = 2, .outbound = 1},
    {.id = "sg-0a", .name = "Database", .vpcId = "vpc-0data", .tags = {{"Name", "Alpha"}}},
    {.id = "sg-0b", .name = "classic", .description = "no vpc", .tags = {{"Name", ""}}, .outbound = 1},
};

// Keyed by group id; the numbers per direction agree with the inbound and outbound counts in
// kGroups, for example two in and one out for sg-0c. The group sg-0a has no entry because it has
// no rules. Protocol "-1" is EC2's value for all traffic.
const std::map<std::string, std::vector<SGRuleSpec>> kRules = {
    {"sg-0c",
     {{.ruleId = "sgr-in1", .fromPort = 443, .toPort = 443, .description = "public", .name = "https"},
      {.ruleId = "sgr-in2", .fromPort = 22, .toPort = 22, .cidrIpv4 = "10.0.0.0/8"},
      {.ruleId = "sgr-out1", .egress = true, .protocol = "-1", .fromPort = -1, .toPort = -1}}},
    {"sg-0b", {{.ruleId = "sgr-out2", .egress = true, .protocol = "udp", .fromPort = 53, .toPort = 53}}},
};

// Holds one app and one screen for a test. Call show() before anything else, since the accessors
// go through a view that is null until then.
struct SecurityGroupScreen {
    // A null profile gives an app with none selected, the state in which the screen loads nothing.
    explicit SecurityGroupScreen(RoutedFakeAws& aws, const char* profile = "work") : app(aws, profile) {}
    void show() {
        // The screen comes from the factory so that the navigation item's mapping is tested as
        // well. A screen of another type makes the cast null and the assertion below stops show().
        view.reset(dynamic_cast<SecurityGroupListView*>(makeScreen(NavigationItem::securityGroups, *app.app)));
        ASSERT_NE(view, nullptr) << "the security groups screen must be the security group list";
        view->resize(1200, 700);
        view->show();
        // Showing the view starts the first load. Without a profile no load starts, and the wait
        // ends at once.
        ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    void select(const QString& id) {
        // Selecting a group starts loading its rules, so a test that reads the rule tables must
        // wait for them first.
        vm()->setSelectedId(id);
        ASSERT_TRUE(waitUntil([&] { return !vm()->isLoadingRules(); }));
    }
    QTableView* table() const { return view->frame()->tableView(); }
    SecurityGroupViewModel* vm() const { return view->viewModel(); }
    BottomTabPanel* panel() const { return view->rulesPanel(); }
    // Gives the ids in the order the table holds them, so a comparison checks direction, content
    // and order together.
    Strings shownRuleIds(SecurityGroupListView::RulesTab tab) const {
        Strings ids;
        for (const SecurityGroupRule& r : view->rulesTable(tab)->rules()) ids.push_back(r.ruleId);
        return ids;
    }

    // Declared before the view, so it is destroyed after it: the screen refers to the app for as
    // long as it lives.
    TestApp app;
    std::unique_ptr<SecurityGroupListView> view;
};

QStringList headersOf(const QTableView* table) {
    QStringList headers;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        headers << table->model()->headerData(c, Qt::Horizontal).toString();
    return headers;
}

// Covers the untouched order first and the sorted orders afterwards, because a header click
// changes the rows for the rest of the test.
TEST(SecurityGroupListView, ShowsItsColumnsInTheServicesOrderAndSortsOnHeaderClicks) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups, kRules);
    SecurityGroupScreen s(aws);
    s.show();
    EXPECT_EQ(s.view->windowTitle(), "Security Groups");
    EXPECT_EQ(s.view->frame()->searchField()->placeholderText(), "Search security groups...");
    EXPECT_EQ(s.view->frame()->refreshButton()->toolTip(), "Refresh security groups");
    EXPECT_EQ(s.view->createButton()->toolTip(), "Create security group");
    EXPECT_EQ(headersOf(s.table()),
              QStringList({"Name", "Group ID", "Group Name", "VPC ID", "Inbound Rules", "Outbound Rules"}));
    // The indicator points at Group Name although the rows are not sorted by it: they keep the
    // service's order until a header is clicked.
    EXPECT_EQ(s.table()->horizontalHeader()->sortIndicatorSection(), 2) << "the initial indicator: Group Name";
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"sg-0c", "sg-0a", "sg-0b"})) << "the service's order";
    // The third group has a Name tag with an empty value, which is shown as "-" just like a
    // missing VPC.
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"zeta", "Alpha", "-"}));
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"vpc-0main", "vpc-0data", "-"}));
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"2", "0", "0"}));
    EXPECT_EQ(columnTexts(s.table(), 5), QStringList({"1", "0", "1"}));

    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"-", "Alpha", "zeta"})) << "an empty Name sorts as empty";
    test::clickHeader(s.table(), 2);
    // Capitals come before small letters in this order, so "Database" precedes "classic"; an order
    // that ignored case would swap the two.
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"Database", "classic", "web"})) << "plain text order";
    // The order left by the Group Name click is the baseline: a click on the VPC or count headers
    // must leave it alone.
    const QStringList before = columnTexts(s.table(), 1);
    for (int unsortable : {3, 4, 5}) {
        test::clickHeader(s.table(), unsortable);
        EXPECT_EQ(columnTexts(s.table(), 1), before) << "column " << unsortable;
    }

    s.view->frame()->searchField()->setText("nothing like it");
    // Groups are loaded but none match, which has a page of its own, apart from the one for a
    // region without groups.
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::noResults);
}

TEST(SecurityGroupListView, WithoutGroupsTheEmptyStateShowsAndWithoutAProfileTheNotConfiguredOne) {
    RoutedFakeAws aws;
    answerGroupActions(aws, {});
    // The fake could answer here, so the empty request log below is due to the missing profile and
    // not to a missing route.
    SecurityGroupScreen s(aws, nullptr);
    s.show();
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::notConfigured);
    EXPECT_EQ(s.view->frame()->placeholderView()->title(),
              "EC2 service is not configured. Please select a profile and region.");
    EXPECT_TRUE(aws.transport().requests().empty()) << "no profile, no load";

    // A second screen on the same fake, this time with a profile: the load runs, returns no
    // groups, and leads to the empty page.
    SecurityGroupScreen withProfile(aws);
    withProfile.show();
    EXPECT_EQ(withProfile.view->frame()->currentPage(), ListScreenFrame::Page::empty);
    EXPECT_EQ(withProfile.view->frame()->placeholderView()->title(), "No Security Groups");
    EXPECT_EQ(withProfile.view->frame()->placeholderView()->description(), "No security groups found in this region.");
}

// The identifier is matched against group ids and group names, not against the Name tag that the
// first column shows.
TEST(SecurityGroupListView, NavigationAfterTheAppearanceLoadSelectsTheFirstGroupByIdOrName) {
    struct Case {
        std::string identifier;
        QString selected;
        const char* profile;
    };
    // "classic" is the group name of sg-0b, so it selects that group; "zeta" is merely the Name
    // tag of sg-0c, so the selection stays empty.
    const Case cases[] = {
        {"sg-0a", "sg-0a", "work"},
        {"classic", "sg-0b", "work"},   // by group name
        {"zeta", "", "work"},           // not by the Name tag
        {"sg-0a", "", nullptr},         // nothing loaded without a profile
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier + (c.profile ? "" : " without a profile"));
        RoutedFakeAws aws;
        answerGroupActions(aws, kGroups, kRules);
        SecurityGroupScreen s(aws, c.profile);
        // The request is set before the screen is shown, because it is taken up once the first
        // load has brought the groups to search.
        s.app.app->setPendingNavigation(NavigationRequest{NavigationItem::securityGroups, c.identifier});
        s.show();
        EXPECT_EQ(s.vm()->selectedId(), c.selected);
        EXPECT_FALSE(s.app.app->pendingNavigation().has_value()) << "the request is cleared, found or not";
    }
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups, kRules);
    SecurityGroupScreen s(aws);
    // The identifier is the VPC of sg-0c, but the request is meant for the VPC screen, which must
    // still find it there.
    const NavigationRequest other{NavigationItem::vpcs, "vpc-0main"};
    s.app.app->setPendingNavigation(other);
    s.show();
    EXPECT_EQ(s.app.app->pendingNavigation(), std::optional<NavigationRequest>(other)) << "another screen's request stays";
}

// Walks one screen through no selection, a group with rules both ways, a group with outbound rules
// alone, a held reload and a cleared selection. Each stage starts from the state the last one
// left.
TEST(SecurityGroupListView, TheRulesPanelCountsEachDirectionAndShowsItsEmptyAndLoadingStates) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups, kRules);
    SecurityGroupScreen s(aws);
    s.show();
    EXPECT_FALSE(s.view->frame()->isBottomPanelShown());
    using Tab = SecurityGroupListView::RulesTab;

    s.select("sg-0c");
    EXPECT_TRUE(s.view->frame()->isBottomPanelShown());
    EXPECT_EQ(s.panel()->picker()->titles(), QStringList({"Inbound Rules (2)", "Outbound Rules (1)"}));
    EXPECT_EQ(s.shownRuleIds(Tab::inboundTab), (Strings{"sgr-in1", "sgr-in2"}));
    EXPECT_EQ(s.shownRuleIds(Tab::outboundTab), (Strings{"sgr-out1"}));
    SGRulesTableView* inbound = s.view->rulesTable(Tab::inboundTab);
    EXPECT_EQ(headersOf(inbound), QStringList({"Name", "Security Group Rule ID", "IP Version", "Type", "Protocol",
                                               "Port Range", "Source", "Description", ""}));
    // The two tables share their layout; column 6 is where the direction shows, as "Source" for
    // inbound and "Destination" for outbound.
    EXPECT_EQ(headersOf(s.view->rulesTable(Tab::outboundTab)).at(6), "Destination");
    // The second inbound rule has neither a name nor a description, and both are shown as "-".
    EXPECT_EQ(columnTexts(inbound, 0), QStringList({"https", "-"}));
    EXPECT_EQ(columnTexts(inbound, 7), QStringList({"public", "-"}));
    ASSERT_TRUE(inbound->hasRemoveButton(1));
    EXPECT_EQ(inbound->cellControl(1, inbound->model()->columnCount() - 1).text, "Remove rule");
    EXPECT_EQ(s.panel()->stack(Tab::inboundTab)->page(), ContentStack::Page::content);

    // A group with only outbound rules: the inbound tab is empty, and says so.
    s.panel()->setCurrentTab(Tab::outboundTab);
    s.select("sg-0b");
    // The tab was changed while sg-0c was selected, so this would fail if a new selection went
    // back to the inbound tab.
    EXPECT_EQ(s.panel()->currentTab(), Tab::outboundTab) << "the chosen tab stays across selections";
    EXPECT_EQ(s.panel()->picker()->titles(), QStringList({"Inbound Rules (0)", "Outbound Rules (1)"}));
    ContentStack* empty = s.panel()->stack(Tab::inboundTab);
    EXPECT_EQ(empty->page(), ContentStack::Page::empty);
    EXPECT_EQ(empty->emptyView()->title(), "No Inbound Rules");
    EXPECT_EQ(empty->emptyView()->description(), "No inbound rules found.");
    // The outbound empty view can be read although the outbound table is showing, so both texts
    // are checked with one group.
    EXPECT_EQ(s.panel()->stack(Tab::outboundTab)->emptyView()->title(), "No Outbound Rules");
    EXPECT_EQ(s.panel()->stack(Tab::outboundTab)->emptyView()->description(), "No outbound rules found.");

    // While rules load: the spinner, "Loading rules..." where none are shown yet, the table stays
    // where rules are.
    test::Gate answer;
    // The handler blocks until the gate opens, which holds the load in progress for as long as the
    // checks below need. The test thread goes on meanwhile, so the gate must be opened before
    // waiting for the load to end.
    aws.route("DescribeSecurityGroupRules", [opened = answer.future()](const test::RecordedRequest& request) {
        opened.wait();
        return aws::HttpResponse{200, {}, test::rulesXml(test::filteredGroupId(request), kRules.at("sg-0b"))};
    });
    s.vm()->loadRules();
    // Visibility is asked relative to the view, so the answer does not depend on whether the
    // window itself is visible.
    EXPECT_TRUE(s.view->rulesSpinner()->isVisibleTo(s.view.get()));
    // sg-0b has no inbound rules to keep on screen, so that tab changes to the loading page, while
    // its outbound tab goes on showing sgr-out2.
    EXPECT_EQ(s.panel()->stack(Tab::inboundTab)->page(), ContentStack::Page::loading);
    EXPECT_EQ(s.panel()->stack(Tab::inboundTab)->loadingView()->text(), "Loading rules...");
    EXPECT_EQ(s.panel()->stack(Tab::outboundTab)->page(), ContentStack::Page::content);
    answer.open();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoadingRules(); }));
    EXPECT_FALSE(s.view->rulesSpinner()->isVisibleTo(s.view.get()));

    // Without a selection there is no group whose rules could be shown, so the whole panel goes
    // away.
    s.vm()->clearSelection();
    EXPECT_FALSE(s.view->frame()->isBottomPanelShown());
}

TEST(SecurityGroupListView, TheTableAndPanelSplitTheHeightHalfAndHalfKeepingBothAtLeast100) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups, kRules);
    SecurityGroupScreen s(aws);
    s.show();
    // The panel takes part in the split only while a group is selected.
    s.select("sg-0c");
    RatioSplitter* splitter = s.view->frame()->tableSplitter();
    EXPECT_DOUBLE_EQ(splitter->topRatio(), 0.5);
    // Make the split area 250 high: the table gets 125, the panel 117.
    s.view->resize(1200, s.view->height() - splitter->height() + 250);
    // Lets the resize reach the splitter before its height is read.
    QCoreApplication::processEvents();
    ASSERT_EQ(splitter->height(), 250);
    // Half of 250 is 125 for the table. The panel gets the other 125 less 8, which is the space
    // between the panes: 125 + 8 + 117 = 250.
    EXPECT_EQ(splitter->sizes(), QList<int>({125, 117}));
    // As small as the window goes: both panes keep 100.
    s.view->resize(1200, 100);
    QCoreApplication::processEvents();
    // The window was asked to be 100 high, less than two panes of 100 need, so the minimum sizes
    // must win over the requested height.
    EXPECT_GE(splitter->sizes().value(0), 100);
    EXPECT_GE(splitter->sizes().value(1), 100);
}

// Covers a cancelled, a successful and a refused removal in turn, clearing the request log before
// the last two so that each is judged by its own requests.
TEST(SecurityGroupListView, RemovingARuleAsksThenRevokesAndReloadsTheListThenTheRules) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups, kRules);
    SecurityGroupScreen s(aws);
    s.show();
    s.select("sg-0c");
    using Tab = SecurityGroupListView::RulesTab;

    // The outbound rule, from the inbound tab's point of view: its own direction counts.
    s.view->confirmRemove(s.view->rulesTable(Tab::outboundTab)->rules().front());
    // The inbound tab is still the current one, so "outbound" in the message can come only from
    // the rule itself.
    QMessageBox* box = s.view->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Remove Rule");
    // The first "All" is protocol -1 and the second is the port range -1 to -1.
    EXPECT_EQ(box->informativeText(), "Are you sure you want to remove this outbound rule (All All)?");
    box->reject();
    // Pending work is run first, so a request sent in spite of the cancel would be in the log by
    // now.
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("RevokeSecurityGroupEgress").empty()) << "cancelling sends nothing";

    aws.transport().clearRequests();
    SGRulesTableView* rules = s.view->rulesTable(Tab::inboundTab);
    ASSERT_TRUE(test::clickCellControl(rules, 0, rules->model()->columnCount() - 1));
    box = s.view->confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->informativeText(), "Are you sure you want to remove this inbound rule (TCP 443)?");
    test::child<QPushButton>(box, "confirmButton")->click();
    // These checks follow the click with no wait between, while the removal is still in progress.
    // Waiting first would let it finish and enable the controls again.
    EXPECT_FALSE(s.view->addRuleButton(Tab::inboundTab)->isEnabled()) << "disabled while the removal runs";
    EXPECT_FALSE(rules->cellControl(1, rules->model()->columnCount() - 1).enabled);
    EXPECT_FALSE(rules->clickRemove(1)) << "a press does nothing while the removal runs";
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction() && !s.vm()->isLoadingRules(); }));
    Strings order;
    for (const auto& request : aws.transport().requests()) order.push_back(request.form("Action"));
    // The order is part of the contract: the revoke has to be answered before anything is read
    // again, then the list brings the counts and the last request brings the selected group's
    // rules.
    EXPECT_EQ(order, (Strings{"RevokeSecurityGroupIngress", "DescribeSecurityGroups", "DescribeSecurityGroupRules"}));
    // The rule is named by its protocol, ports and range, not by its rule id. Its description
    // "public" is not sent either.
    EXPECT_EQ(sentMembersOf(aws.requestsOf("RevokeSecurityGroupIngress")[0]),
              (Strings{"GroupId=sg-0c", "IpPermissions.1.IpProtocol=tcp", "IpPermissions.1.FromPort=443",
                       "IpPermissions.1.ToPort=443", "IpPermissions.1.IpRanges.1.CidrIp=0.0.0.0/0"}));
    EXPECT_TRUE(s.view->addRuleButton(Tab::inboundTab)->isEnabled());

    // AWS refuses: the banner shows its words and nothing reloads.
    test::failAction(aws, "RevokeSecurityGroupIngress", 400, "InvalidPermission.NotFound",
                     "The specified rule does not exist in this security group.");
    aws.transport().clearRequests();
    // Taking the front needs an inbound rule in the table after the reload above.
    s.view->confirmRemove(s.view->rulesTable(Tab::inboundTab)->rules().front());
    test::child<QPushButton>(s.view->confirmation(), "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction(); }));
    EXPECT_EQ(s.vm()->errorMessage().value_or("<none>"), "The specified rule does not exist in this security group.");
    // The one request is the refused revoke itself; a reload after the failure would raise the
    // count.
    EXPECT_EQ(aws.transport().requests().size(), 1u);
}

// For ICMP the two port fields carry the message type and code, so the message gives a name where
// a TCP rule gives a port.
TEST(SecurityGroupListView, RemovingAnICMPRuleNamesTheMessagesItLetsThrough) {
    struct Case {
        const char* body;
        const char* expected;
    };
    // Type 8 is Echo Request in ICMP and type 128 is the same in ICMPv6, whose protocol number is
    // 58. A from port of -1 means all types. Records without isEgress count as inbound.
    const Case cases[] = {
        {"<ipProtocol>icmp</ipProtocol><fromPort>8</fromPort><toPort>-1</toPort>",
         "Are you sure you want to remove this inbound rule (ICMP Echo Request)?"},
        {"<ipProtocol>icmp</ipProtocol><fromPort>-1</fromPort><toPort>-1</toPort>",
         "Are you sure you want to remove this inbound rule (ICMP All)?"},
        {"<ipProtocol>58</ipProtocol><fromPort>128</fromPort><toPort>-1</toPort><isEgress>true</isEgress>",
         "Are you sure you want to remove this outbound rule (ICMPv6 Echo Request)?"},
        {"<ipProtocol>tcp</ipProtocol><fromPort>22</fromPort><toPort>22</toPort>",
         "Are you sure you want to remove this inbound rule (TCP 22)?"},
    };
    for (const Case& c : cases) {
        // Builds the rule from a service record as a load would, so the parsing of the fields is
        // covered together with the wording.
        const SecurityGroupRule rule = SecurityGroupRule::from(test::ec2Record(c.body).item());
        EXPECT_EQ(SecurityGroupListView::removeMessage(rule), c.expected) << c.body;
    }
}

TEST(SecurityGroupListView, DeleteOnARuleRowAsksToRemoveThatRule) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups, kRules);
    SecurityGroupScreen s(aws);
    s.show();
    s.select("sg-0c");
    SGRulesTableView* rules = s.view->rulesTable(SecurityGroupListView::RulesTab::inboundTab);
    // The key acts on the selected row, so a row has to be selected before it is pressed.
    rules->selectRow(0);
    QTest::keyClick(rules, Qt::Key_Delete);
    QMessageBox* box = s.view->confirmation();
    ASSERT_NE(box, nullptr) << "Delete opened no confirmation";
    EXPECT_EQ(box->windowTitle(), "Remove Rule");
    // Row 0 is sgr-in1 on port 443, so the text proves that the selected row's rule was taken.
    EXPECT_EQ(box->informativeText(), "Are you sure you want to remove this inbound rule (TCP 443)?");
    box->reject();
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("RevokeSecurityGroupIngress").empty()) << "cancelling sends nothing";
}

TEST(SecurityGroupDetailView, ShowsTheGroupLinksItsVpcAndDeletesAfterAsking) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups, kRules);
    SecurityGroupScreen s(aws);
    s.show();
    s.select("sg-0c");
    // The same inspector is kept across selections, so this reference serves for both groups
    // below.
    SecurityGroupDetailView& view = *s.view->detailView();
    EXPECT_EQ(view.titleLabel()->text(), "zeta") << "the Name tag wins";
    EXPECT_EQ(view.idLabel()->text(), "sg-0c");
    ASSERT_NE(view.propertyRow("Group ID"), nullptr);
    EXPECT_EQ(test::found(view.propertyRow("Group ID"), "the row \"Group ID\"")->copyButton()->toolTip(),
              "Copy Group ID");
    EXPECT_EQ(test::found(view.propertyRow("Group ID"), "the row \"Group ID\"")->copyButton()->value(), "sg-0c");
    EXPECT_EQ(test::found(view.propertyRow("Group Name"), "the row \"Group Name\"")->value(), "web");
    // kGroups gives sg-0c no description; this is the text the test support fills in.
    EXPECT_EQ(test::found(view.propertyRow("Description"), "the row \"Description\"")->value(), "a group");
    ASSERT_NE(view.vpcLink(), nullptr);
    EXPECT_EQ(view.vpcLink()->text(), "vpc-0main");
    view.vpcLink()->click();
    // The link does not open the VPC screen itself: it leaves a request with the app, which the
    // other screen takes up.
    EXPECT_EQ(s.app.app->pendingNavigation(), std::optional<NavigationRequest>({NavigationItem::vpcs, "vpc-0main"}));
    // Cleared again so that the request does not linger into the rest of the test.
    s.app.app->setPendingNavigation(std::nullopt);

    s.select("sg-0b");
    EXPECT_EQ(view.titleLabel()->text(), "classic") << "an empty Name tag gives way to the group name";
    EXPECT_EQ(view.vpcLink(), nullptr) << "no VPC, no link";
    // The message uses the group name; sg-0b has an empty Name tag that could not identify it.
    EXPECT_EQ(SecurityGroupDetailView::deleteMessage(*s.vm()->selectedGroup()),
              "Are you sure you want to delete security group \"classic\"? This action cannot be undone.");

    view.deleteButton()->click();
    ASSERT_NE(view.confirmation(), nullptr);
    EXPECT_EQ(view.confirmation()->windowTitle(), "Delete Security Group?");
    test::child<QPushButton>(view.confirmation(), "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction(); }));
    EXPECT_EQ(sentMembersOf(aws.requestsOf("DeleteSecurityGroup").at(0)), Strings{"GroupId=sg-0b"});
    // The fake leaves a deleted group out of its list, and the other two keep the service's order.
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"sg-0c", "sg-0a"}));
    // With its group gone nothing is selected, so the inspector closes.
    EXPECT_FALSE(s.view->frame()->isInspectorShown());
}

// ---- The create form

TEST(SGCreateFormView, PreselectsTheDefaultVpcOnlyWhileNothingIsChosenAndSendsTrimmedTexts) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups, kRules);
    SecurityGroupScreen s(aws);
    s.show();
    s.view->openCreateForm();
    QPointer<SGCreateFormView> form = s.view->createForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), "Create Security Group");
    EXPECT_EQ(form->vpcPicker()->itemText(0), QString::fromUtf8("\u2014 None \u2014"));
    // Three entries are "None" and one VPC from each of the two answer pages, so the count also
    // proves that the second page was fetched.
    ASSERT_TRUE(waitUntil([&] { return form->vpcPicker()->count() == 3 && !s.vm()->vpcsFetch().isLoading(); }));
    EXPECT_EQ(form->chosenVpcId(), "vpc-0aaaaaaaaaaaaaaa1") << "the recorded default VPC";
    // A VPC is chosen by now, but the name and the description are both still empty, and the
    // service requires them.
    EXPECT_FALSE(form->defaultButton()->isEnabled());
    form->nameField()->setText("  web\t");
    form->descriptionField()->setText(" \t ");
    EXPECT_FALSE(form->defaultButton()->isEnabled()) << "a description of spaces and tabs only";
    form->descriptionField()->setText("\tWeb tier ");
    ASSERT_TRUE(form->defaultButton()->isEnabled());

    // A second opening, with the VPCs of the first: a choice made before the list arrives stays.
    form->vpcPicker()->setCurrentIndex(2);
    // The texts go out trimmed: "  web" with its tab becomes "web". Index 2 is the VPC from the
    // second page, not the preselected one.
    form->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return form.isNull() || !form->isVisible(); })) << "success closes the sheet";
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isLoading() && !s.vm()->isPerformingAction(); }));
    EXPECT_EQ(sentMembersOf(aws.requestsOf("CreateSecurityGroup").at(0)),
              (Strings{"GroupName=web", "GroupDescription=Web tier", "VpcId=vpc-0aaaaaaaaaaaaaaa2"}));
    // One request is the load when the screen appeared, the other is the reload after the
    // creation.
    EXPECT_EQ(aws.requestsOf("DescribeSecurityGroups").size(), 2u) << "the list reloads after a creation";

    // Holding the VPC answer leaves time to choose in the picker while the second load is still
    // running.
    test::Gate vpcAnswer;
    aws.route("DescribeVpcs", [opened = vpcAnswer.future()](const test::RecordedRequest& request) {
        opened.wait();
        return aws::HttpResponse{200, {}, test::fixture(request.form("NextToken").empty() ? "ec2/service-DescribeVpcs-page1.xml"
                                                                                          : "ec2/service-DescribeVpcs-page2.xml")};
    });
    s.view->openCreateForm();
    form = s.view->createForm();
    ASSERT_EQ(form->vpcPicker()->count(), 3) << "the VPCs of the earlier load are offered at once";
    // VPCs from the earlier load are listed, yet none is chosen: the default is filled in when the
    // new load ends.
    EXPECT_EQ(form->chosenVpcId(), "");
    form->vpcPicker()->setCurrentIndex(2);
    vpcAnswer.open();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->vpcsFetch().isLoading(); }));
    // The preselection may run just after the load flag drops, so pending work is finished before
    // checking that the choice was kept.
    test::drainAsync();
    EXPECT_EQ(form->chosenVpcId(), "vpc-0aaaaaaaaaaaaaaa2") << "the preselection only fills an empty choice";

    // "— None —" sends no VPC at all; a failure keeps the sheet open with AWS's words.
    test::failAction(aws, "CreateSecurityGroup", 400, "InvalidGroup.Duplicate", "The security group 'web' already exists");
    // Index 0 is chosen after the load has ended. Earlier, it would count as an empty choice and
    // be filled with the default VPC.
    form->vpcPicker()->setCurrentIndex(0);
    form->nameField()->setText("web");
    form->descriptionField()->setText("Web tier");
    form->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return form->errorText().has_value(); }));
    EXPECT_EQ(*form->errorText(), "The security group 'web' already exists");
    EXPECT_TRUE(form->isVisible());
    // Index 1 is the second creation sent in this test. It has no VpcId member at all, rather than
    // one with an empty value.
    EXPECT_EQ(sentMembersOf(aws.requestsOf("CreateSecurityGroup").at(1)), (Strings{"GroupName=web", "GroupDescription=Web tier"}));
    // The failure left the sheet open, so the test closes it before the screen is destroyed.
    form->reject();
}

TEST(SGCreateFormView, WithoutADefaultVpcTheChoiceStaysNone) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups, kRules);
    // The second page alone holds one VPC that is not the default, so the picker has two entries,
    // "None" and that one, and nothing to preselect.
    aws.answer("DescribeVpcs", 200, test::fixture("ec2/service-DescribeVpcs-page2.xml"));
    SecurityGroupScreen s(aws);
    s.show();
    s.view->openCreateForm();
    SGCreateFormView* form = s.view->createForm();
    ASSERT_TRUE(waitUntil([&] { return form->vpcPicker()->count() == 2 && !s.vm()->vpcsFetch().isLoading(); }));
    // An unwanted preselection would happen after the load, so it gets its chance before the
    // check.
    test::drainAsync();
    EXPECT_EQ(form->chosenVpcId(), "");
    form->reject();
}

// ---- The rule form

// The inbound rule form of sg-0c, opened on the shown screen.
SGRuleFormView* openInboundRuleForm(SecurityGroupScreen& s) {
    s.show();
    // The form adds to the selected group, and a new screen shows the inbound tab, so the form
    // opens for inbound rules.
    s.select("sg-0c");
    s.view->openRuleForm();
    return s.view->ruleForm();
}

// Checks one open form against a table of inputs, looking both at the button and at the request
// the inputs would give, without sending any.
TEST(SGRuleFormView, TypePortsAndRangeDecideEnablementAndTheRequest) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups, kRules);
    SecurityGroupScreen s(aws);
    SGRuleFormView* form = openInboundRuleForm(s);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), "Add Security Group Rule");
    EXPECT_EQ(form->defaultButton()->text(), "Add Rule");
    EXPECT_EQ(form->direction(), SGRuleFormView::Direction::inbound);
    EXPECT_EQ(form->typePicker()->currentText(), "SSH");
    EXPECT_EQ(form->fromPortField()->text(), "22");
    EXPECT_EQ(form->cidrField()->text(), "0.0.0.0/0");
    EXPECT_TRUE(form->defaultButton()->isEnabled()) << "the opening state is valid";
    EXPECT_LE(form->height(), 380) << "as high as its rows";
    ASSERT_EQ(form->typePicker()->count(), 16);

    using Type = SGRuleFormView::RuleType;
    // The from and to texts are typed only for types with typed ports; a preset ignores them and
    // brings its own.
    struct Case {
        const char* what;
        Type type;
        QString from, to, cidr;
        bool enabled;
        QString protocol;
        qint64 fromPort, toPort;
    };
    const Case cases[] = {
        {"custom TCP range", Type::customTCP, "80", "8080", "10.0.0.0/8", true, "tcp", 80, 8080},
        {"from above to", Type::customTCP, "9000", "80", "10.0.0.0/8", true, "tcp", 9000, 80},
        {"a signed port", Type::customUDP, "+53", "53", "10.0.0.0/8", true, "udp", 53, 53},
        {"port too high", Type::customTCP, "70000", "80", "10.0.0.0/8", false, "tcp", 70000, 80},
        {"negative port", Type::customTCP, "-1", "80", "10.0.0.0/8", false, "tcp", -1, 80},
        {"a letter", Type::customTCP, "8o", "80", "10.0.0.0/8", false, "tcp", 0, 80},
        {"a space", Type::customTCP, " 80", "80", "10.0.0.0/8", false, "tcp", 0, 80},
        {"empty port", Type::customUDP, "", "80", "10.0.0.0/8", false, "udp", 0, 80},
        {"unchecked octets", Type::https, "", "", "999.1.1.1/99", true, "tcp", 443, 443},
        {"no prefix", Type::https, "", "", "10.0.0.0", false, "tcp", 443, 443},
        {"a trailing space", Type::https, "", "", "10.0.0.0/8 ", false, "tcp", 443, 443},
        {"a trailing newline", Type::https, "", "", "10.0.0.0/8\n", false, "tcp", 443, 443},
        {"a long prefix", Type::https, "", "", "10.0.0.0/123", false, "tcp", 443, 443},
        {"DNS (UDP)", Type::dnsUDP, "", "", "10.0.0.0/8", true, "udp", 53, 53},
        {"All TCP", Type::allTCP, "", "", "10.0.0.0/8", true, "tcp", 0, 65535},
        // Type and code -1: every ICMP message (0 and 0 is Echo Reply alone).
        {"All ICMP", Type::allICMP, "", "", "10.0.0.0/8", true, "icmp", -1, -1},
        {"All Traffic", Type::allTraffic, "", "", "10.0.0.0/8", true, "-1", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->typePicker()->setCurrentIndex(static_cast<int>(c.type));
        if (SGRuleFormView::hasTypedPorts(c.type)) {
            EXPECT_EQ(form->fromPortField()->text(), "") << "a custom type starts empty";
            form->fromPortField()->setText(c.from);
            form->toPortField()->setText(c.to);
        }
        form->cidrField()->setText(c.cidr);
        EXPECT_EQ(form->defaultButton()->isEnabled(), c.enabled);
        const auto rule = SGRuleFormView::request(form->input(), form->direction());
        EXPECT_EQ(rule.ipProtocol, c.protocol);
        // Rejected typed ports are not compared, since no request is sent with them. A preset's
        // ports are compared even with a bad range: "no prefix" disables the button and still
        // gives 443 to 443.
        if (c.enabled || !SGRuleFormView::hasTypedPorts(c.type)) {
            EXPECT_EQ(rule.fromPort, c.fromPort);
            EXPECT_EQ(rule.toPort, c.toPort);
        }
        EXPECT_LE(form->height(), SGRuleFormView::hasTypedPorts(c.type) ? 420 : 380);
        // Going back to SSH makes the next case a real change of type. Two custom TCP cases in a
        // row would otherwise leave the index as it was, and the fields would keep the last case's
        // text instead of starting empty.
        form->typePicker()->setCurrentIndex(static_cast<int>(Type::ssh));
    }

    // A preset after typed ports: its own ports, whatever the fields showed.
    form->typePicker()->setCurrentIndex(static_cast<int>(Type::customTCP));
    // Leaves half of a typed range behind, to show that the preset chosen next replaces it.
    form->fromPortField()->setText("1");
    form->typePicker()->setCurrentIndex(static_cast<int>(Type::https));
    EXPECT_EQ(form->fromPortField()->text(), "443");
    // A preset hides the editable port fields and shows its protocol and ports as labels instead.
    EXPECT_FALSE(form->isRowShown(form->fromPortField()));
    EXPECT_TRUE(form->isRowShown(form->protocolLabel()));
    EXPECT_EQ(form->protocolLabel()->text(), "TCP");
    EXPECT_EQ(form->portRangeLabel()->text(), "443");
    form->typePicker()->setCurrentIndex(static_cast<int>(Type::allUDP));
    EXPECT_EQ(form->protocolLabel()->text(), "UDP");
    EXPECT_EQ(form->portRangeLabel()->text(), "0 - 65535");
    form->typePicker()->setCurrentIndex(static_cast<int>(Type::allTraffic));
    // All traffic has no protocol or ports worth showing, so both label rows go.
    EXPECT_FALSE(form->isRowShown(form->protocolLabel()));
    EXPECT_FALSE(form->isRowShown(form->portRangeLabel()));
    form->reject();
}

// A typed port out of range, or not a number, says so in the error line, in place of AWS's answer
// to an earlier attempt; put right, the line clears (the stale answer does not come back).
TEST(SGRuleFormView, APortOutOfRangeIsToldInTheErrorLineInPlaceOfAStaleFailure) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups, kRules);
    SecurityGroupScreen s(aws);
    QPointer<SGRuleFormView> form = openInboundRuleForm(s);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->errorText().has_value());

    // The octets are not checked in the sheet: AWS refuses the range.
    form->cidrField()->setText("999.1.1.1/99");
    test::failAction(aws, "AuthorizeSecurityGroupIngress", 400, "InvalidParameterValue",
                     "CIDR block 999.1.1.1/99 is malformed");
    form->defaultButton()->click();
    // Waits for the action to end as well as for the text, so that nothing from this attempt can
    // arrive during the steps below.
    ASSERT_TRUE(waitUntil([&] { return form->errorText().has_value() && !s.vm()->isPerformingAction(); }));
    EXPECT_EQ(*form->errorText(), "CIDR block 999.1.1.1/99 is malformed");
    // Changing to a custom type empties the port fields. Empty is unfinished rather than wrong, so
    // the earlier answer stays in the line.
    form->typePicker()->setCurrentIndex(static_cast<int>(SGRuleFormView::RuleType::customTCP));
    EXPECT_EQ(*form->errorText(), "CIDR block 999.1.1.1/99 is malformed") << "no port typed yet: nothing new to say";

    const QString outOfRange = "A port must be a whole number from 0 to 65535.";
    struct Step {
        const char* from;
        const char* to;
        std::optional<QString> error;
    };
    // A wrong value is told even while the other field is empty, but an empty field alone is not:
    // "70000" with nothing gives the message, "80" with nothing gives none. Both limits, 0 and
    // 65535, are allowed.
    const Step steps[] = {
        {"70000", "", outOfRange},
        {"70000", "80", outOfRange},
        {"80", "", std::nullopt},
        {"80", "65536", outOfRange},
        {"80", "-1", outOfRange},
        {"8o", "80", outOfRange},
        {"0", "65535", std::nullopt},
    };
    // The steps run on one form in this order. The third follows two errors, so an empty line
    // there shows that the service's earlier answer has not come back.
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.from) + " - " + step.to);
        form->fromPortField()->setText(step.from);
        form->toPortField()->setText(step.to);
        EXPECT_EQ(form->errorText(), step.error);
        // Checked one way only: no message does not mean the form is complete, as with "80" and an
        // empty second port.
        if (step.error) {
            EXPECT_FALSE(form->defaultButton()->isEnabled());
        }
    }
    // Another type brings its own ports: a problem of typed ones goes with them.
    form->fromPortField()->setText("70000");
    ASSERT_EQ(form->errorText(), outOfRange);
    // The from field held 70000, but https brings 443, so the complaint no longer applies.
    form->typePicker()->setCurrentIndex(static_cast<int>(SGRuleFormView::RuleType::https));
    EXPECT_FALSE(form->errorText().has_value());
    form->reject();
}

TEST(SGRuleFormView, AddsTheRuleForTheShownTabsDirectionThenTheListAndRulesReload) {
    RoutedFakeAws aws;
    answerGroupActions(aws, kGroups, kRules);
    SecurityGroupScreen s(aws);
    s.show();
    s.select("sg-0c");
    using Tab = SecurityGroupListView::RulesTab;

    // Uses the real tab and button, so the direction has to travel from the shown tab into the
    // form.
    s.panel()->picker()->button(Tab::outboundTab)->click();
    s.view->addRuleButton(Tab::outboundTab)->click();
    QPointer<SGRuleFormView> form = s.view->ruleForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->direction(), SGRuleFormView::Direction::outbound);
    EXPECT_EQ(form->directionLabel()->text(), "Outbound");
    // The field itself is the same for both directions; just its label changes.
    EXPECT_TRUE(form->isRowShown(form->cidrField()));
    // The CIDR row is labelled for the direction.
    auto* cidrLabel = qobject_cast<QLabel*>(form->formLayout()->labelForField(form->cidrField()));
    ASSERT_NE(cidrLabel, nullptr);
    EXPECT_EQ(cidrLabel->text(), "Destination (CIDR)");
    form->typePicker()->setCurrentIndex(static_cast<int>(SGRuleFormView::RuleType::postgresql));
    form->cidrField()->setText("10.1.0.0/16");
    form->descriptionField()->setText("database");

    // AWS refuses first: the sheet keeps everything and shows the message, as does the banner.
    test::failAction(aws, "AuthorizeSecurityGroupEgress", 400, "InvalidPermission.Duplicate", "the rule already exists");
    // This first attempt fails on purpose, to show that the entries survive and can be sent again
    // as they are.
    form->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return form->errorText().has_value(); }));
    EXPECT_EQ(*form->errorText(), "the rule already exists");
    EXPECT_FALSE(s.vm()->errorMessage().has_value()) << "shown once, in the sheet";
    EXPECT_EQ(form->cidrField()->text(), "10.1.0.0/16");

    // Replaces the failing answer, and the log is cleared after it so that index 0 below is the
    // successful attempt.
    aws.answer("AuthorizeSecurityGroupEgress", 200, test::ec2Ok("AuthorizeSecurityGroupEgress"));
    aws.transport().clearRequests();
    // Nothing is typed again, so the request checked below also proves that type, range and
    // description were kept.
    form->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return form.isNull() || !form->isVisible(); }));
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction() && !s.vm()->isLoadingRules(); }));
    EXPECT_FALSE(s.vm()->errorMessage().has_value());
    Strings order;
    for (const auto& request : aws.transport().requests()) order.push_back(request.form("Action"));
    // The same order as after a removal: the change first, then the group list, then the rules of
    // the selected group.
    EXPECT_EQ(order, (Strings{"AuthorizeSecurityGroupEgress", "DescribeSecurityGroups", "DescribeSecurityGroupRules"}));
    // The postgresql preset becomes tcp with 5432 as both first and last port, and the description
    // goes inside the range entry.
    EXPECT_EQ(sentMembersOf(aws.requestsOf("AuthorizeSecurityGroupEgress")[0]),
              (Strings{"GroupId=sg-0c", "IpPermissions.1.IpProtocol=tcp", "IpPermissions.1.FromPort=5432",
                       "IpPermissions.1.ToPort=5432", "IpPermissions.1.IpRanges.1.CidrIp=10.1.0.0/16",
                       "IpPermissions.1.IpRanges.1.Description=database"}));

    // The inbound tab opens an inbound form, labelled "Source (CIDR)"; no description, none sent.
    s.panel()->picker()->button(Tab::inboundTab)->click();
    s.view->openRuleForm();
    // A new sheet takes the place of the closed one, so the pointer has to be fetched again.
    form = s.view->ruleForm();
    EXPECT_EQ(form->direction(), SGRuleFormView::Direction::inbound);
    EXPECT_EQ(qobject_cast<QLabel*>(form->formLayout()->labelForField(form->cidrField()))->text(), "Source (CIDR)");
    form->defaultButton()->click();
    // Waits for the request itself as well as for the flag, since the line below reads the first
    // recorded request.
    ASSERT_TRUE(waitUntil([&] { return !aws.requestsOf("AuthorizeSecurityGroupIngress").empty() && !s.vm()->isPerformingAction(); }));
    // The members end with the range: an empty description field adds no Description member.
    EXPECT_EQ(sentMembersOf(aws.requestsOf("AuthorizeSecurityGroupIngress")[0]),
              (Strings{"GroupId=sg-0c", "IpPermissions.1.IpProtocol=tcp", "IpPermissions.1.FromPort=22",
                       "IpPermissions.1.ToPort=22", "IpPermissions.1.IpRanges.1.CidrIp=0.0.0.0/0"}));
}

}  // namespace
}  // namespace pelko

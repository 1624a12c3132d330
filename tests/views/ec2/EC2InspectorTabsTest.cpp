// The bottom panel of the instance screen: status-check cards, the security-group rules tab with
// its links, directions and failures, tab resets and the loads a selection starts.
#include "EC2InspectorTestSupport.h"

#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/ec2/EC2InspectorTabs.h"
#include "Pelko/views/ec2/EC2MetricsTab.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/SystemColors.h"
#include "support/ui/SubTableClicks.h"

#include <QAbstractButton>
#include <QTableView>

namespace pelko {
namespace {

using test::InstanceSpec;
using test::RecordedRequest;
using test::RuleSpec;
using test::waitUntil;

// Checks the mapping on its own, without a widget. An absent value and both spellings of
// not-applicable are neutral, "ok" is green, and whatever is not recognised falls through to the
// red triangle, including "initializing".
TEST(StatusCheckLook, SymbolAndColourPerValue) {
    using Tone = StatusCheckLook::Tone;
    // An empty optional stands for a check that AWS did not report, which is a different input
    // from an unknown text.
    struct Case {
        std::optional<std::string> value;
        StatusCheckLook expected;
    };
    const Case cases[] = {
        {std::nullopt, {"questionmark.circle.fill", Tone::secondary}},
        {"ok", {"checkmark.circle.fill", Tone::green}},
        {"not-applicable", {"minus.circle.fill", Tone::secondary}},
        {"not_applicable", {"minus.circle.fill", Tone::secondary}},
        {"impaired", {"exclamationmark.triangle.fill", Tone::red}},
        {"initializing", {"exclamationmark.triangle.fill", Tone::red}},
        {"insufficient-data", {"exclamationmark.triangle.fill", Tone::red}},
        {"OK", {"exclamationmark.triangle.fill", Tone::red}},  // compared exactly
    };
    for (const Case& c : cases) {
        EXPECT_EQ(statusCheckLook(c.value), c.expected)
            << c.value.value_or("<absent>") << " gave " << statusCheckLook(c.value).symbol.toStdString();
    }
}

// Uses the tab alone and hands it instances directly, without a view model or requests, so the
// status fields are exactly those set here.
TEST(EC2StatusChecksTab, CardsForTheChecksOrThePlaceholder) {
    EC2StatusChecksTab tab;
    EXPECT_TRUE(tab.showsPlaceholder());
    EXPECT_EQ(tab.placeholder()->title(), "No Status Checks");
    EXPECT_EQ(tab.placeholder()->description(), "No status check data available for this instance.");

    // The EBS status stays unset. With the other two present the cards appear, and the third one
    // shows the fallback.
    EC2Instance instance;
    instance.systemStatus = "ok";
    instance.instanceStatus = "initializing";
    tab.setInstance(&instance);
    EXPECT_FALSE(tab.showsPlaceholder());
    EXPECT_EQ(tab.systemCard()->title(), "System status check");
    EXPECT_EQ(tab.systemCard()->valueText(), "ok");
    EXPECT_EQ(tab.instanceCard()->title(), "Instance status check");
    EXPECT_EQ(tab.instanceCard()->valueText(), "initializing");
    EXPECT_EQ(tab.instanceCard()->look().symbol, "exclamationmark.triangle.fill");
    EXPECT_EQ(tab.ebsCard()->title(), "EBS status check");
    EXPECT_EQ(tab.ebsCard()->valueText(), "-") << "an absent value shows \"-\"";
    EXPECT_EQ(tab.ebsCard()->look().symbol, "questionmark.circle.fill");

    // Replaces an instance that had cards, so the tab must also go back to the placeholder. Only
    // the system and instance checks decide between the two.
    EC2Instance ebsOnly;
    ebsOnly.attachedEbsStatus = "ok";
    tab.setInstance(&ebsOnly);
    EXPECT_TRUE(tab.showsPlaceholder()) << "an attached-EBS status alone is no status check data";
}

// Adds canned metrics and security-group rules to the shared fixture, plus helpers that read the
// rule table as ids and cell texts.
class EC2InspectorTabsTest : public test::EC2InspectorTest {
protected:
    // The base set-up runs first, as it prepares what route() works on. Metrics are answered for
    // all tests here because selecting a running instance requests them even when a test is about
    // something else.
    void SetUp() override {
        test::EC2InspectorTest::SetUp();
        route("GetMetricStatistics", test::metricAnswer({1.0}));
        // Answers by the group id in the request's filter, so a test picks its rules just by
        // naming groups: sg-web gives two inbound rules and one outbound, sg-db gives one inbound.
        route("DescribeSecurityGroupRules", [](const RecordedRequest& r) {
            const std::string group = r.form("Filter.1.Value.1");
            if (group == "sg-web") {
                // The order of the fields matters: the false marks an inbound rule, and the last
                // two texts are the description and then the Name tag.
                RuleSpec https{"sgr-1", "sg-web", false, "tcp", 443, 443, "0.0.0.0/0", "Public HTTPS", "https-in"};
                RuleSpec ssh{"sgr-2", "sg-web", false, "tcp", 22, 22, "10.0.0.0/8", "", ""};
                // Protocol "-1" is how EC2 writes all protocols. With ports of -1 as well, the
                // table is expected to show "All" in both columns.
                RuleSpec out{"sgr-3", "sg-web", true, "-1", -1, -1, "0.0.0.0/0", "", ""};
                return test::ok(test::describeRulesAnswer({https, ssh, out}));
            }
            if (group == "sg-db") {
                RuleSpec pg{"sgr-4", "sg-db", false, "tcp", 5432, 5432, "10.1.0.0/16", "", ""};
                return test::ok(test::describeRulesAnswer({pg}));
            }
            // Any other group id is refused, which is how the failure test gets its error: it
            // simply names sg-gone.
            return test::ec2Error("InvalidGroup.NotFound", "The security group '" + group + "' does not exist");
        });
    }

    // Each group is a pair of id and name. Tests that should start no metrics requests pass
    // "stopped", since the default state is running and a running instance loads them on
    // selection.
    InstanceSpec instance(const std::string& id, std::vector<std::pair<std::string, std::string>> groups,
                          const std::string& state = "running") {
        InstanceSpec spec;
        spec.id = id;
        spec.state = state;
        spec.groups = std::move(groups);
        return spec;
    }

    // The panel gets a navigation handler made from the app object, so a clicked link can be
    // checked through app_->pendingNavigation().
    EC2InspectorTabs* makePanel() {
        auto* panel = keep(new EC2InspectorTabs(vm_.get(), navigateThrough(*app_)));
        panel->resize(900, 320);
        panel->show();
        return panel;
    }

    // Reads the rules as shown, after the direction filter and in display order, so one comparison
    // covers content, filter and order.
    std::vector<std::string> ruleIds(EC2SecurityGroupsTab* tab) {
        std::vector<std::string> ids;
        for (const SecurityGroupRule& rule : tab->shownRules()) ids.push_back(rule.ruleId);
        return ids;
    }

    // An index outside the model yields an empty text, so a missing row fails a comparison instead
    // of crashing.
    static QString cell(QTableView* table, int row, int column) {
        return table->model()->index(row, column).data().toString();
    }
};

// Only i-0aaa has a status entry, and its last field, the EBS status, is empty. That gives one
// instance with cards and one with the placeholder.
TEST_F(EC2InspectorTabsTest, TheStatusTabFollowsTheSelectedInstance) {
    loadInstances({instance("i-0aaa", {}, "stopped"), instance("i-0bbb", {}, "stopped")},
                  {{"i-0aaa", "ok", "impaired", ""}});
    EC2InspectorTabs* panel = makePanel();
    EXPECT_EQ(panel->tabPicker()->titles(), QStringList({"Status", "Monitoring", "Security Groups"}));
    EXPECT_EQ(panel->currentTab(), EC2InspectorTabs::statusTab);
    select("i-0aaa");
    EXPECT_FALSE(panel->statusChecks()->showsPlaceholder());
    EXPECT_EQ(panel->statusChecks()->instanceCard()->valueText(), "impaired");
    // Compare the tab on its own, which shows "-" for an absent value: here the status passed
    // through the loading step, which had already filled it in.
    EXPECT_EQ(panel->statusChecks()->ebsCard()->valueText(), "not_applicable")
        << "the status merge writes not_applicable for a missing EBS summary";
    EXPECT_EQ(panel->statusChecks()->ebsCard()->look().symbol, "minus.circle.fill");
    select("i-0bbb");
    EXPECT_TRUE(panel->statusChecks()->showsPlaceholder());
}

// The Status tab is current at first, so the selection alone must not list rules; the click on the
// tab starts the listing.
TEST_F(EC2InspectorTabsTest, RulesOfAllGroupsAreListedByDirection) {
    loadInstances({instance("i-0aaa", {{"sg-web", "web"}, {"sg-db", "db"}})});
    EC2InspectorTabs* panel = makePanel();
    select("i-0aaa");
    test::drainAsync();
    EXPECT_TRUE(requestsFor("DescribeSecurityGroupRules").empty()) << "rules load only when their tab is shown";

    panel->tabPicker()->button(EC2InspectorTabs::securityGroupsTab)->click();
    EC2SecurityGroupsTab* tab = panel->securityGroups();
    // The count makes sure that both groups were asked, and the flag that their answers were
    // applied. Either one alone could hold too early.
    ASSERT_TRUE(waitUntil([&] { return !vm_->isLoadingSecurityGroupRules() && requestsFor("DescribeSecurityGroupRules").size() == 2; }));
    const auto requests = requestsFor("DescribeSecurityGroupRules");
    EXPECT_EQ(test::sentMembers(requests[0]), (test::SentMembers{{"Filter.1.Name", "group-id"}, {"Filter.1.Value.1", "sg-web"}, {"MaxResults", "1000"}}));
    EXPECT_EQ(requests[1].form("Filter.1.Value.1"), "sg-db") << "one listing per group, in the instance's order";

    // The counts add up over the groups: two inbound rules from sg-web and one from sg-db make 3,
    // and only sg-web has an outbound rule.
    EXPECT_EQ(tab->directionPicker()->titles(), QStringList({"Inbound Rules (3)", "Outbound Rules (1)"}));
    EXPECT_EQ(tab->ruleArea(), EC2SecurityGroupsTab::RuleArea::table);
    EXPECT_EQ(ruleIds(tab), (std::vector<std::string>{"sgr-1", "sgr-2", "sgr-4"})) << "the first group's rules first";
    QTableView* table = tab->ruleTable();
    QStringList headers;
    for (int c = 0; c < table->model()->columnCount(); ++c) headers << table->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Name", "Security Group Rule ID", "Port Range", "Protocol", "Source", "Security Group",
                                    "Description"}));
    EXPECT_EQ(cell(table, 0, 0), "https-in");
    EXPECT_EQ(cell(table, 0, 1), "sgr-1");
    EXPECT_EQ(cell(table, 0, 2), "443");
    EXPECT_EQ(cell(table, 0, 3), "TCP");
    EXPECT_EQ(cell(table, 0, 4), "0.0.0.0/0");
    EXPECT_EQ(cell(table, 0, 6), "Public HTTPS");
    EXPECT_EQ(cell(table, 1, 0), "-") << "a rule without a Name tag";
    EXPECT_EQ(cell(table, 1, 6), "-") << "a rule without a description";
    // The grey applies to the dash alone and comes from the model's foreground role, so it can be
    // checked without painting.
    EXPECT_EQ(table->model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), secondaryTextColor())
        << "the dash is secondary";
    // Row 2 holds sgr-4, the first rule from the second group, so its link must name sg-db and not
    // the instance's first group.
    ASSERT_EQ(tab->ruleGroupLink(2).kind, CellControl::Kind::link);
    EXPECT_EQ(tab->ruleGroupLink(2).text, "sg-db");
    EXPECT_EQ(cell(table, 2, EC2SecurityGroupsTab::ruleGroupColumn), "sg-db") << "what a screen reader reads";

    // Switching the direction only filters: no request.
    const size_t sent = transport_->requestCount();
    tab->directionPicker()->button(1)->click();
    EXPECT_EQ(ruleIds(tab), (std::vector<std::string>{"sgr-3"}));
    // Fetched again after the switch, so the checks do not depend on the tab keeping the same
    // table for both directions.
    table = tab->ruleTable();
    EXPECT_EQ(table->model()->headerData(4, Qt::Horizontal).toString(), "Destination");
    EXPECT_EQ(cell(table, 0, 2), "All");
    EXPECT_EQ(cell(table, 0, 3), "All");
    test::drainAsync();
    EXPECT_EQ(transport_->requestCount(), sent);
}

// Covers both ways to reach a group: the links in the header and the link cell inside the rule
// table.
TEST_F(EC2InspectorTabsTest, LinksOpenTheSecurityGroupsScreen) {
    loadInstances({instance("i-0aaa", {{"sg-web", "web"}, {"sg-db", "db"}})});
    EC2InspectorTabs* panel = makePanel();
    select("i-0aaa");
    panel->setCurrentTab(EC2InspectorTabs::securityGroupsTab);
    EC2SecurityGroupsTab* tab = panel->securityGroups();
    // Before the load begins the loading flag is false too, so the wait also asks for rules to be
    // there.
    ASSERT_TRUE(waitUntil([&] { return !vm_->isLoadingSecurityGroupRules() && !tab->shownRules().empty(); }));

    const QList<ResourceLinkButton*> links = tab->groupLinks();
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0]->text(), "web (sg-web)");
    EXPECT_EQ(links[1]->text(), "db (sg-db)");
    links[1]->click();
    EXPECT_EQ(app_->pendingNavigation(), (NavigationRequest{NavigationItem::securityGroups, "sg-db"}));

    // Cleared so that the next check sees the request from the table cell. The two clicks also aim
    // at different groups, sg-db and then sg-web, because row 0 is sgr-1.
    app_->setPendingNavigation(std::nullopt);
    ASSERT_TRUE(test::clickCellControl(tab->ruleTable(), 0, EC2SecurityGroupsTab::ruleGroupColumn));
    EXPECT_EQ(app_->pendingNavigation(), (NavigationRequest{NavigationItem::securityGroups, "sg-web"}));
}

// The group that works comes first and its rules have arrived by the time the second one fails, so
// the test shows that a partial result is discarded.
TEST_F(EC2InspectorTabsTest, AFailingGroupLeavesNoRulesOfTheOthers) {
    loadInstances({instance("i-0aaa", {{"sg-web", "web"}, {"sg-gone", "gone"}})});
    EC2InspectorTabs* panel = makePanel();
    select("i-0aaa");
    panel->setCurrentTab(EC2InspectorTabs::securityGroupsTab);
    EC2SecurityGroupsTab* tab = panel->securityGroups();
    ASSERT_TRUE(waitUntil([&] { return !vm_->isLoadingSecurityGroupRules() && requestsFor("DescribeSecurityGroupRules").size() == 2; }));
    test::drainAsync();
    EXPECT_TRUE(tab->shownRules().empty()) << "sg-web's rules must not stay when sg-gone fails";
    EXPECT_EQ(tab->ruleArea(), EC2SecurityGroupsTab::RuleArea::emptyPlaceholder);
    EXPECT_EQ(tab->emptyRulesPlaceholder()->title(), "No Inbound Rules");
    EXPECT_EQ(tab->emptyRulesPlaceholder()->description(), "No inbound rules found.");
    EXPECT_FALSE(vm_->errorMessage().has_value()) << "a rules failure shows no message";
    // The placeholder's texts follow the direction although no rules are loaded, so changing it
    // must refresh them too.
    tab->setRuleDirection(1);
    EXPECT_EQ(tab->emptyRulesPlaceholder()->title(), "No Outbound Rules");
    EXPECT_EQ(tab->emptyRulesPlaceholder()->description(), "No outbound rules found.");
}

// An empty group list is known from the instance itself, so the tab can decide without asking AWS.
TEST_F(EC2InspectorTabsTest, AnInstanceWithoutGroupsShowsThePlaceholderAndLoadsNothing) {
    loadInstances({instance("i-0aaa", {})});
    EC2InspectorTabs* panel = makePanel();
    select("i-0aaa");
    panel->setCurrentTab(EC2InspectorTabs::securityGroupsTab);
    test::drainAsync();
    EXPECT_TRUE(panel->securityGroups()->showsNoGroupsPlaceholder());
    EXPECT_TRUE(requestsFor("DescribeSecurityGroupRules").empty());
}

// Sets the instance on the tab by hand, because the reload without a profile leaves no row that
// could be selected.
TEST_F(EC2InspectorTabsTest, WithoutASelectedProfileNoRulesAreLoaded) {
    loadInstances({instance("i-0aaa", {{"sg-web", "web"}})});
    EC2InspectorTabs* panel = makePanel();
    select("i-0aaa");
    // A copy, not a pointer: loading the new context drops the rows, and a pointer into them would
    // dangle when the tab reads the instance below.
    const EC2Instance shown = *vm_->selectedInstance();
    // The screen reloads for the new context: the view model then has no profile (and no rows).
    app_->setSelectedProfile(std::nullopt);
    vm_->loadContext(app_->accountContext());
    EC2SecurityGroupsTab* tab = panel->securityGroups();
    tab->setInstance(&shown);
    tab->loadRules();
    test::drainAsync();
    EXPECT_TRUE(requestsFor("DescribeSecurityGroupRules").empty());
    // The instance does have a group, so the tab must show its empty rule list and not claim that
    // there are no groups.
    EXPECT_FALSE(tab->showsNoGroupsPlaceholder());
    EXPECT_EQ(tab->ruleArea(), EC2SecurityGroupsTab::RuleArea::emptyPlaceholder);
}

// Changes the instance while the rules of the first are still on their way, then lets them arrive
// last.
TEST_F(EC2InspectorTabsTest, RulesFollowTheSelectionWhileTheTabIsShownAndLateAnswersAreDropped) {
    loadInstances({instance("i-0aaa", {{"sg-web", "web"}}), instance("i-0bbb", {{"sg-db", "db"}})});
    EC2InspectorTabs* panel = makePanel();
    select("i-0aaa");
    // Placed after the selection but before the tab is shown, since showing the tab is what sends
    // the request. The one for sg-db does not match and passes.
    auto late = hold([](const RecordedRequest& r) { return r.form("Filter.1.Value.1") == "sg-web"; });
    panel->setCurrentTab(EC2InspectorTabs::securityGroupsTab);
    EC2SecurityGroupsTab* tab = panel->securityGroups();
    ASSERT_TRUE(waitUntil([&] { return late->waiting() == 1; }));
    EXPECT_EQ(tab->ruleArea(), EC2SecurityGroupsTab::RuleArea::loading) << "\"Loading rules...\" with nothing loaded yet";
    EXPECT_TRUE(tab->headerSpinner()->isVisible());

    select("i-0bbb");
    // Rules on screen while i-0aaa's answer is still held can only belong to i-0bbb, whose sgr-4
    // is checked next.
    ASSERT_TRUE(waitUntil([&] { return !vm_->isLoadingSecurityGroupRules() && !tab->shownRules().empty(); }));
    EXPECT_EQ(ruleIds(tab), (std::vector<std::string>{"sgr-4"}));
    late->open();
    test::drainAsync();
    EXPECT_EQ(ruleIds(tab), (std::vector<std::string>{"sgr-4"})) << "i-0aaa's late rules must not replace i-0bbb's";
}

// Tells two events apart: a new selection keeps the direction and the period, while leaving a tab
// and returning resets them to inbound and one hour.
TEST_F(EC2InspectorTabsTest, TabsStartAfreshWhenShownAnewButKeepTheirChoiceAcrossSelections) {
    // Both are stopped, so the period changes below are about the picker's state and not about
    // loading metrics.
    loadInstances({instance("i-0aaa", {{"sg-web", "web"}}, "stopped"), instance("i-0bbb", {{"sg-web", "web"}}, "stopped")});
    EC2InspectorTabs* panel = makePanel();
    select("i-0aaa");
    panel->setCurrentTab(EC2InspectorTabs::securityGroupsTab);
    panel->securityGroups()->directionPicker()->button(1)->click();
    select("i-0bbb");
    EXPECT_EQ(panel->securityGroups()->ruleDirection(), 1) << "the direction survives a new selection";
    panel->setCurrentTab(EC2InspectorTabs::statusTab);
    panel->setCurrentTab(EC2InspectorTabs::securityGroupsTab);
    EXPECT_EQ(panel->securityGroups()->ruleDirection(), 0) << "shown anew: inbound again";

    panel->setCurrentTab(EC2InspectorTabs::monitoringTab);
    // Button 5 is the one-week period and index 0 the one-hour default, so a reset is visible as a
    // jump from 5 to 0.
    panel->metrics()->periodPicker()->button(5)->click();
    EXPECT_EQ(panel->metrics()->period(), EC2MetricsPeriod::oneWeek);
    select("i-0aaa");
    EXPECT_EQ(panel->metrics()->period(), EC2MetricsPeriod::oneWeek) << "the period survives a new selection";
    panel->setCurrentTab(EC2InspectorTabs::statusTab);
    panel->setCurrentTab(EC2InspectorTabs::monitoringTab);
    EXPECT_EQ(panel->metrics()->period(), EC2MetricsPeriod::oneHour) << "shown anew: 1h again";
    EXPECT_EQ(panel->metrics()->periodPicker()->currentIndex(), 0);

    // The panel hidden by a multi-selection comes back afresh, on the same tab.
    panel->metrics()->periodPicker()->button(2)->click();
    // Two selected ids leave no single instance to show. Selecting one again brings back the
    // Monitoring tab, but the period chosen just before is lost.
    vm_->setSelectedIds({"i-0aaa", "i-0bbb"});
    select("i-0bbb");
    EXPECT_EQ(panel->currentTab(), EC2InspectorTabs::monitoringTab);
    EXPECT_EQ(panel->metrics()->period(), EC2MetricsPeriod::oneHour);
}

// The panel stays on its first tab throughout, so the loads come from the selection and not from
// opening Monitoring.
TEST_F(EC2InspectorTabsTest, SelectingARunningInstanceLoadsItsLastHourWhateverTheTab) {
    loadInstances({instance("i-0run", {}), instance("i-0stop", {}, "stopped")});
    // The pointer is not needed, but the panel is: it has to exist for a selection to start the
    // loads.
    makePanel();
    // The stopped instance goes first, while no metrics request has been sent yet, so an empty
    // list is a clear result.
    select("i-0stop");
    test::drainAsync();
    EXPECT_TRUE(requestsFor("GetMetricStatistics").empty()) << "a stopped instance loads no metrics";

    select("i-0run");
    // One selection sends three requests, and the flag shows that all their answers are in.
    ASSERT_TRUE(waitUntil([&] { return requestsFor("GetMetricStatistics").size() == 3 && !vm_->isLoadingMetrics(); }));
    for (const RecordedRequest& r : requestsFor("GetMetricStatistics")) {
        // The period is given in seconds, so 300 means five-minute points, twelve of them for the
        // hour.
        EXPECT_EQ(r.form("Period"), "300");
        EXPECT_EQ(r.form("Dimensions.member.1.Value"), "i-0run");
    }

    // Two selected instances: nothing is shown or loaded.
    vm_->setSelectedIds({"i-0run", "i-0stop"});
    test::drainAsync();
    // Still the three from i-0run: although it is part of the pair, a multiple selection must not
    // load its metrics again.
    EXPECT_EQ(requestsFor("GetMetricStatistics").size(), 3u);
}

}  // namespace
}  // namespace pelko

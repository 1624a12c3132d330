// The security-group screen end to end against moto: groups created through the create sheet with
// and without a VPC are listed, rules added through the rule sheet in both directions come back
// with their descriptions, a rule is removed, a tag added, and the group deleted; the "All ICMP -
// IPv4" preset is stored as every ICMP type and code.

#include "Pelko/viewmodels/ec2/SecurityGroupViewModel.h"
#include "Pelko/views/ec2/SGCreateFormView.h"
#include "Pelko/views/ec2/SGRuleFormView.h"
#include "Pelko/views/ec2/SecurityGroupDetailView.h"
#include "Pelko/views/ec2/SecurityGroupListView.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "views/ec2/EC2ScreenMotoTestSupport.h"
#include "support/ui/SubTableClicks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace pelko {
namespace {

using test::waitUntil;

// Drives the real screen widgets, then waits on the view model's flags before reading any result,
// since each request finishes later on the event loop. The helpers submit a sheet and return once
// the reloads it sets off are over, so a test can read the view model straight after them. They
// assert inside void functions, which on failure ends the helper and not the test, so the tests
// check the outcome again for themselves. Groups are found by name, as the server chooses their
// ids.
class SecurityGroupListViewMoto : public test::EC2ScreenMotoTest {
protected:
    // EC2 keeps security groups per region, and so does moto, so the region given here decides
    // which groups the list can see.
    SecurityGroupListViewMoto() : EC2ScreenMotoTest("me-central-1") {}

    // Returns a pointer into the view model's own list, or null when the name is missing. A reload
    // may replace that list, so look the group up again afterwards rather than keep the pointer.
    static const SecurityGroup* groupNamed(const SecurityGroupViewModel& vm, const std::string& name) {
        for (const SecurityGroup& g : vm.securityGroups())
            if (g.groupName == name) return &g;
        return nullptr;
    }

    // Fills and submits the create sheet; the VPC picker at `vpcIndex` (0: none), or as preselected.
    static void createGroup(SecurityGroupListView& view, const QString& name, std::optional<int> vpcIndex) {
        view.openCreateForm();
        // The sheet may be destroyed when it closes. A QPointer then turns null, which is why the
        // wait below accepts either a null or a hidden form.
        QPointer<SGCreateFormView> form = view.createForm();
        // The VPCs must have arrived before the picker is touched: the preselection fills an empty
        // choice, so choosing index 0 (none) too early would be overwritten by the default VPC.
        ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->vpcsFetch().isLoading(); }, 20000));
        test::drainAsync();
        if (vpcIndex) form->vpcPicker()->setCurrentIndex(*vpcIndex);
        form->nameField()->setText(name);
        form->descriptionField()->setText(QStringLiteral("made by the screen"));
        form->defaultButton()->click();
        // A refused creation leaves the sheet open, so this wait then runs out and the sheet's own
        // error text becomes the failure message.
        ASSERT_TRUE(waitUntil([&] { return form.isNull() || !form->isVisible(); }, 20000))
            << (form && form->errorText() ? form->errorText()->toStdString() : std::string());
        // The sheet closing does not mean the list is current. The reload has to end too, or
        // groupNamed could miss the new group.
        ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isLoading() && !view.viewModel()->isPerformingAction(); }, 20000));
    }

    static void addRule(SecurityGroupListView& view, SecurityGroupListView::RulesTab tab, SGRuleFormView::RuleType type,
                        const QString& cidr, const QString& description) {
        // The tab comes first because the rule form takes its direction from the tab shown when it
        // opens.
        view.rulesPanel()->setCurrentTab(tab);
        view.openRuleForm();
        QPointer<SGRuleFormView> form = view.ruleForm();
        ASSERT_NE(form, nullptr);
        // The picker lists the rule types in the order of the enum, so the enum value serves as
        // the index.
        form->typePicker()->setCurrentIndex(static_cast<int>(type));
        form->cidrField()->setText(cidr);
        form->descriptionField()->setText(description);
        form->defaultButton()->click();
        ASSERT_TRUE(waitUntil([&] { return form.isNull() || !form->isVisible(); }, 20000))
            << (form && form->errorText() ? form->errorText()->toStdString() : std::string());
        // An added rule reloads both the group list and the selected group's rules. Waiting for
        // both flags lets the caller read either one.
        ASSERT_TRUE(waitUntil([&] {
            return !view.viewModel()->isPerformingAction() && !view.viewModel()->isLoadingRules();
        }, 20000));
    }
};

TEST_F(SecurityGroupListViewMoto, GroupsAreCreatedGivenRulesTaggedAndDeleted) {
    auto app = makeApp();
    ASSERT_TRUE(app->selectedProfile().has_value()) << "the moto profile";
    SecurityGroupListView view(*app);
    view.resize(1200, 800);
    view.show();
    SecurityGroupViewModel* vm = view.viewModel();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }, 20000));
    ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();
    // EC2 gives a VPC a group named "default", so its VPC id tells which VPC the create sheet
    // should preselect.
    const SecurityGroup* stock = groupNamed(*vm, "default");
    ASSERT_NE(stock, nullptr) << "the default VPC's default group";
    // Copied by value, because the creations below reload the list that stock points into.
    const std::optional<std::string> defaultVpc = stock->vpcId;

    // With the preselected default VPC, and with "— None —".
    const std::string webName = test::uniqueName("sg-web");
    // Unique names keep the lookups by name from matching a group that is already on the server.
    const std::string plainName = test::uniqueName("sg-plain");
    createGroup(view, QString::fromStdString(webName), std::nullopt);
    createGroup(view, QString::fromStdString(plainName), 0);
    const SecurityGroup* web = groupNamed(*vm, webName);
    const SecurityGroup* plain = groupNamed(*vm, plainName);
    ASSERT_NE(web, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(web->vpcId, defaultVpc) << "the preselected default VPC";
    EXPECT_EQ(web->description, "made by the screen");
    // A copy of the id outlives the reloads that follow, unlike the web pointer.
    const QString webId = QString::fromStdString(web->groupId);

    // Rules in both directions, with their descriptions read back.
    vm->setSelectedId(webId);
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingRules(); }, 20000));
    using Tab = SecurityGroupListView::RulesTab;
    addRule(view, Tab::inboundTab, SGRuleFormView::RuleType::https, "203.0.113.0/24", "public web");
    addRule(view, Tab::outboundTab, SGRuleFormView::RuleType::postgresql, "10.1.0.0/16", "database");
    // Reads the current rules at each call and returns a copy, so the same lambda serves before
    // and after the removal. Direction and first port are enough here: https gives inbound 443,
    // postgresql gives outbound 5432.
    auto ruleWith = [&](bool egress, std::int64_t port) -> std::optional<SecurityGroupRule> {
        for (const SecurityGroupRule& r : vm->selectedGroupRules())
            if (r.isEgress == egress && r.fromPort == port) return r;
        return std::nullopt;
    };
    ASSERT_TRUE(ruleWith(false, 443).has_value());
    EXPECT_EQ(ruleWith(false, 443)->source, "203.0.113.0/24");
    EXPECT_EQ(ruleWith(false, 443)->ruleDescription, "public web");
    ASSERT_TRUE(ruleWith(true, 5432).has_value());
    EXPECT_EQ(ruleWith(true, 5432)->ruleDescription, "database");
    // The count is checked for inbound alone, since EC2 gives a new group in a VPC an outbound
    // rule of its own.
    EXPECT_EQ(view.rulesPanel()->picker()->title(Tab::inboundTab), "Inbound Rules (1)");
    EXPECT_EQ(groupNamed(*vm, webName)->inboundRules.size(), 1u) << "the list reloaded too";

    // Remove the inbound rule through its button and the confirmation.
    SGRulesTableView* inbound = view.rulesTable(Tab::inboundTab);
    ASSERT_TRUE(inbound->hasRemoveButton(0));
    // The remove button sits in the last column, and row 0 is the one inbound rule added above.
    ASSERT_TRUE(test::clickCellControl(inbound, 0, inbound->model()->columnCount() - 1));
    confirm(view.confirmation());
    ASSERT_TRUE(waitUntil([&] { return !vm->isPerformingAction() && !vm->isLoadingRules(); }, 20000));
    ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();
    EXPECT_FALSE(ruleWith(false, 443).has_value());
    EXPECT_TRUE(ruleWith(true, 5432).has_value());

    // A tag, then the group goes.
    addTag(*view.detailView()->tagSection(), "team", "platform & co");
    ASSERT_TRUE(waitUntil([&] { return !vm->isPerformingAction(); }, 20000));
    // The tags are read from the group list, so it is loaded again to prove that the server stored
    // the tag. The "&" in the value also has to survive the form encoding and the XML answer.
    vm->reload();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }, 20000));
    ASSERT_NE(groupNamed(*vm, webName), nullptr);
    EXPECT_EQ(groupNamed(*vm, webName)->tags.at("team"), "platform & co");

    view.detailView()->deleteButton()->click();
    confirm(view.detailView()->confirmation());
    ASSERT_TRUE(waitUntil([&] { return !vm->isPerformingAction(); }, 20000));
    ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();
    vm->reload();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }, 20000));
    EXPECT_EQ(groupNamed(*vm, webName), nullptr);
    // The second group must still be there, which shows that the deletion reached the selected
    // group and no other.
    EXPECT_NE(groupNamed(*vm, plainName), nullptr);
}

// Sends the preset to the server and reads the stored rule back, so both the ports sent and the
// way they are shown again are covered.
TEST_F(SecurityGroupListViewMoto, TheAllICMPPresetOpensEveryICMPMessage) {
    auto app = makeApp();
    SecurityGroupListView view(*app);
    view.resize(1200, 800);
    view.show();
    SecurityGroupViewModel* vm = view.viewModel();
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }, 20000));
    const std::string name = test::uniqueName("sg-icmp");
    createGroup(view, QString::fromStdString(name), std::nullopt);
    const SecurityGroup* group = groupNamed(*vm, name);
    ASSERT_NE(group, nullptr);
    vm->setSelectedId(QString::fromStdString(group->groupId));
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoadingRules(); }, 20000));
    using Tab = SecurityGroupListView::RulesTab;
    addRule(view, Tab::inboundTab, SGRuleFormView::RuleType::allICMP, "10.0.0.0/8", "ping");
    std::optional<SecurityGroupRule> icmp;
    // Filters on direction and protocol, so an outbound rule that the group already has cannot be
    // mistaken for the new one.
    for (const SecurityGroupRule& r : vm->selectedGroupRules())
        if (!r.isEgress && r.ipProtocol == "icmp") icmp = r;
    ASSERT_TRUE(icmp.has_value());
    // Type and code -1 as stored: every message, not Echo Reply (type 0) alone.
    EXPECT_EQ(icmp->fromPort, -1);
    EXPECT_EQ(icmp->toPort, -1);
    EXPECT_EQ(icmp->typeName, "All ICMP - IPv4");
    EXPECT_EQ(icmp->portRange, "All");
}

}  // namespace
}  // namespace pelko

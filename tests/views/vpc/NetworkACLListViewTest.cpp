// The network ACL screen offscreen, against a fake EC2: the table, the bottom panel's three tabs
// with their entry texts (the recorded IPv6 entry included), empty states and subnet links, the tab
// kept across selections, the inspector, and pending requests left alone.

#include "Pelko/viewmodels/vpc/NetworkACLViewModel.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/vpc/NetworkACLDetailView.h"
#include "Pelko/views/vpc/NetworkACLListView.h"
#include "viewmodels/vpc/NetworkTestSupport.h"
#include "views/vpc/NetworkScreenTestSupport.h"
#include "support/ui/SubTableClicks.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

namespace pelko {
namespace {

using test::AclEntrySpec;
using test::AclSpec;
using test::columnTexts;
using test::RoutedFakeAws;

using AclScreen = test::NetworkScreen<NetworkACLListView>;

// The tests answer DescribeNetworkAcls from these specs or from a recording, show the screen,
// select ACLs through the view model and read back the table, the bottom tabs and the inspector.
// The answer has to be registered before show(), whose load reads it. The first ACL gathers the
// edge cases: unsorted and repeated rule numbers, a missing action, protocol numbers, a missing
// CIDR and a missing egress flag. The second has no entries, associations or tags, so moving
// between the two switches from full to empty. Changing an entry here changes the counts and row
// texts expected in several tests.
const std::vector<AclSpec> kAcls = {
    {.id = "acl-0b",
     .vpcId = "vpc-0one",
     .isDefault = true,
     .entries = {{.ruleNumber = 32767, .action = "deny"},
                 {.ruleNumber = 100, .protocol = "6", .ports = std::pair{443, 443}},
                 {.ruleNumber = 100, .action = std::nullopt, .protocol = "17", .ports = std::pair{1024, 65535}},
                 {.ruleNumber = 90, .action = "audit", .protocol = "58", .cidr = std::nullopt, .ipv6Cidr = "::/0"},
                 {.ruleNumber = 120, .protocol = "1", .cidr = std::nullopt},
                 {.ruleNumber = 100, .egress = true},
                 {.ruleNumber = 5, .egress = std::nullopt}},
     .associations = {{"aclassoc-0a", "subnet-0a"}, {"aclassoc-0b", "-"}},
     .tags = {{"Name", "main"}}},
    {.id = "acl-0a", .vpcId = "vpc-0two"},
};

void answerAcls(RoutedFakeAws& aws) {
    aws.answer("DescribeNetworkAcls", 200, test::networkAclsXml(kAcls));
}

// Joins each row's display texts, so one comparison covers the row order, the column order and
// every cell, as in "#120 | ALLOW | ICMP | All | -". Badge colours are not part of the text and
// are compared separately.
QStringList rowTexts(const SubTable* table) {
    QStringList rows;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->model()->columnCount(); ++column)
            cells << table->model()->index(row, column).data().toString();
        rows << cells.join(" | ");
    }
    return rows;
}

TEST(NetworkACLListView, ListsTheAclsWithTheirCountsAndLeavesRequestsAlone) {
    RoutedFakeAws aws;
    answerAcls(aws);
    AclScreen s(aws, NavigationItem::networkACLs);
    // The request is set before the screen is shown and names an ACL that does exist, so it would
    // be taken up here if the screen handled requests at all.
    s.app.app->setPendingNavigation(NavigationRequest{NavigationItem::networkACLs, "acl-0a"});
    s.show();
    EXPECT_TRUE(s.request().has_value()) << "the screen neither reads nor clears requests";
    EXPECT_TRUE(s.vm()->selectedId().isEmpty());
    EXPECT_EQ(s.view->windowTitle(), "Network ACLs");
    EXPECT_EQ(test::headerTexts(s.table()->model()),
              QStringList({"Name", "ACL ID", "VPC ID", "Default", "Subnets", "Inbound", "Outbound"}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"main", "-"}));
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"Yes", "No"}));
    EXPECT_EQ(test::secondaryCells(s.table()->model(), 3), QList<bool>({false, true}));
    // The count is of associations, not of known subnets: the one whose subnet is "-" counts too,
    // which makes 2 for acl-0b.
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"2", "0"}));
    // Of acl-0b's seven entries five are inbound and one is outbound. Rule 5, whose egress flag is
    // missing, is in neither number.
    EXPECT_EQ(columnTexts(s.table(), 5), QStringList({"5", "0"})) << "an entry without egress flag counts nowhere";
    EXPECT_EQ(columnTexts(s.table(), 6), QStringList({"1", "0"}));
    EXPECT_FALSE(s.view->frame()->isBottomPanelShown()) << "no selection, no panel";
    // The rows arrive in the answer's order, acl-0b first, so this click has to swap them.
    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"acl-0a", "acl-0b"})) << "no name sorts first";
    test::clickHeader(s.table(), 4);
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"acl-0a", "acl-0b"})) << "the counts do not sort";
}

TEST(NetworkACLListView, TheRuleTabsShowEachEntrysTexts) {
    RoutedFakeAws aws;
    answerAcls(aws);
    AclScreen s(aws, NavigationItem::networkACLs);
    s.show();
    s.vm()->setSelectedId("acl-0b");
    BottomTabPanel* panel = s.view->bottomPanel();
    EXPECT_TRUE(s.view->frame()->isBottomPanelShown());
    EXPECT_EQ(panel->picker()->titles(), QStringList({"Inbound Rules", "Outbound Rules", "Subnet Associations"}));
    EXPECT_EQ(panel->currentTab(), 0);
    EXPECT_EQ(test::headerTexts(s.view->inboundTable()->model()), QStringList({"Rule #", "Action", "Protocol", "Port Range", "CIDR"}));
    // The entries come in as 32767, 100, 100, 90, 120. Protocols 6, 17 and 1 get names while 58
    // stays a number; the port pair 443 to 443 shrinks to "443", and an entry without ports reads
    // "All". The IPv6 range fills the CIDR column when there is no IPv4 one, and with neither the
    // cell shows a dash.
    EXPECT_EQ(rowTexts(s.view->inboundTable()), QStringList({
                                                    "#90 | AUDIT | 58 | All | ::/0",
                                                    "#100 | ALLOW | TCP | 443 | 0.0.0.0/0",
                                                    "#100 | DENY | UDP | 1024-65535 | 0.0.0.0/0",
                                                    "#120 | ALLOW | ICMP | All | -",
                                                    "#32767 | DENY | All | All | 0.0.0.0/0",
                                                }))
        << "by rule number, equal numbers in the record's order; a missing action reads DENY";
    // Only ALLOW is green. Any other action here, the unfamiliar AUDIT and the missing one
    // included, is red.
    EXPECT_EQ(test::badgeColors(s.view->inboundTable()->model(), 1),
              QList<QColor>({systemColor(SystemColor::red), systemColor(SystemColor::green), systemColor(SystemColor::red),
                             systemColor(SystemColor::green), systemColor(SystemColor::red)}));
    // Rule 5 appears in neither table, in agreement with the list's counts.
    EXPECT_EQ(rowTexts(s.view->outboundTable()), QStringList({"#100 | ALLOW | All | All | 0.0.0.0/0"}));
}

TEST(NetworkACLListView, TheRecordedAclShowsItsIpv6EntryAndMissingAssociationSubnet) {
    RoutedFakeAws aws;
    aws.answer("DescribeNetworkAcls", 200, test::fixture("ec2/models-DescribeNetworkAcls.xml"));
    AclScreen s(aws, NavigationItem::networkACLs);
    s.show();
    s.vm()->setSelectedId("acl-0123456789abcdef0");
    EXPECT_EQ(rowTexts(s.view->inboundTable()), QStringList({"#10 | ALLOW | UDP | 1024-65535 | ::/0",
                                                             "#100 | ALLOW | TCP | 443 | 0.0.0.0/0",
                                                             "#32767 | DENY | All | All | 0.0.0.0/0"}));
    // The outbound table is sorted by number as well, so #0 comes before #100. Its dash stands for
    // an entry with neither an IPv4 nor an IPv6 range.
    EXPECT_EQ(rowTexts(s.view->outboundTable()),
              QStringList({"#0 | DENY | ICMP | All | -", "#100 | ALLOW | All | All | 0.0.0.0/0"}));
    s.view->bottomPanel()->setCurrentTab(2);
    SubTable* associations = s.view->associationsTable();
    // The assertion guards the accesses to row 1 below.
    ASSERT_EQ(associations->model()->rowCount(), 2);
    EXPECT_EQ(associations->cellControl(1, 1).text, "-");
    // The cell stays a clickable link even when it shows a dash, and the text it shows becomes the
    // id in the request.
    ASSERT_TRUE(test::clickCellControl(associations, 1, 1));
    EXPECT_EQ(*s.request(), (NavigationRequest{NavigationItem::subnets, "-"})) << "a missing subnet asks for \"-\"";
}

TEST(NetworkACLListView, EmptyTabsSayWhatIsMissingAndTheChosenTabStays) {
    RoutedFakeAws aws;
    answerAcls(aws);
    AclScreen s(aws, NavigationItem::networkACLs);
    s.show();
    BottomTabPanel* panel = s.view->bottomPanel();
    s.vm()->setSelectedId("acl-0b");
    // One selection fills all three stacks at once, with five, one and two rows. A tab need not be
    // the current one to be up to date.
    for (int tab = 0; tab < 3; ++tab) EXPECT_EQ(panel->stack(tab)->page(), ContentStack::Page::content) << tab;

    // Clicking the picker's own button, rather than calling setCurrentTab, also covers the
    // connection from picker to panel.
    panel->picker()->button(2)->click();
    EXPECT_EQ(panel->currentTab(), 2);
    EXPECT_EQ(rowTexts(s.view->associationsTable()), QStringList({"aclassoc-0a | subnet-0a", "aclassoc-0b | -"}));
    ASSERT_TRUE(test::clickCellControl(s.view->associationsTable(), 0, 1));
    EXPECT_EQ(*s.request(), (NavigationRequest{NavigationItem::subnets, "subnet-0a"}));

    s.vm()->setSelectedId("acl-0a");
    EXPECT_EQ(panel->currentTab(), 2) << "the tab is kept across selections";
    struct Empty {
        int tab;
        QString title;
        QString description;
    };
    // The two rule tabs share their description and differ only in the title, so the title is what
    // tells them apart.
    const Empty empties[] = {
        {0, "No Inbound Rules", "No rules found."},
        {1, "No Outbound Rules", "No rules found."},
        {2, "No Subnet Associations", "No subnet associations found for this network ACL."},
    };
    // Tab 2 stays current throughout this loop, so the pages of the two hidden tabs are checked as
    // well.
    for (const Empty& e : empties) {
        ContentStack* stack = panel->stack(e.tab);
        EXPECT_EQ(stack->page(), ContentStack::Page::empty) << e.tab;
        EXPECT_EQ(stack->emptyView()->title(), e.title);
        EXPECT_EQ(stack->emptyView()->description(), e.description);
    }

    // Going back to a full ACL must replace the empty page with the table again.
    s.vm()->setSelectedId("acl-0b");
    EXPECT_EQ(panel->stack(2)->page(), ContentStack::Page::content);
    s.vm()->clearSelection();
    EXPECT_FALSE(s.view->frame()->isBottomPanelShown());
}

TEST(NetworkACLDetailView, ShowsTheDefaultBadgeTheVpcLinkAndTheTags) {
    RoutedFakeAws aws;
    answerAcls(aws);
    AclScreen s(aws, NavigationItem::networkACLs);
    s.show();
    s.vm()->setSelectedId("acl-0b");
    // The same inspector serves both selections, so whatever the first ACL showed must be taken
    // away for the second.
    NetworkACLDetailView& view = *s.detail();
    EXPECT_EQ(view.titleLabel()->text(), "main");
    EXPECT_EQ(view.idLabel()->text(), "acl-0b");
    EXPECT_EQ(view.copyButton()->toolTip(), "Copy ACL ID");
    EXPECT_EQ(view.copyButton()->value(), "acl-0b");
    EXPECT_FALSE(view.defaultBadge()->isHidden());
    EXPECT_EQ(view.defaultBadge()->text(), "Default ACL");
    EXPECT_EQ(view.defaultBadge()->color(), systemColor(SystemColor::blue));
    // "VPC ID" stands without a value because its value is a link, not a text. The click below
    // checks where it leads.
    EXPECT_EQ(view.shownProperties(),
              QStringList({"Network ACL ID=acl-0b", "VPC ID", "Default=Yes", "Name=main"}));
    test::child<ResourceLinkButton>(view.propertiesWidget())->click();
    EXPECT_EQ(*s.request(), (NavigationRequest{NavigationItem::vpcs, "vpc-0one"}));

    s.vm()->setSelectedId("acl-0a");
    // Without a Name tag the title falls back to the id.
    EXPECT_EQ(view.titleLabel()->text(), "acl-0a");
    // The badge was visible a moment ago for acl-0b, so this also shows that it is updated with
    // each selection and not only once.
    EXPECT_TRUE(view.defaultBadge()->isHidden());
    EXPECT_EQ(test::headingTexts(&view), QStringList({"Properties"})) << "no tags, no Tags section";
    EXPECT_TRUE(view.shownProperties().contains("Default=No"));
}

}  // namespace
}  // namespace pelko

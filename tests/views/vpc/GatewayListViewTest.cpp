// The internet and NAT gateway screens offscreen, against a fake EC2: columns, their texts, colours
// and sorting, navigation requests, the inspectors' sections and links, and the NAT gateway's
// Delete button, confirmation and deletion.

#include "Pelko/viewmodels/vpc/InternetGatewayViewModel.h"
#include "Pelko/viewmodels/vpc/NATGatewayViewModel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/FilledBox.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/vpc/InternetGatewayDetailView.h"
#include "Pelko/views/vpc/InternetGatewayListView.h"
#include "Pelko/views/vpc/NATGatewayDetailView.h"
#include "Pelko/views/vpc/NATGatewayListView.h"
#include "viewmodels/vpc/NetworkTestSupport.h"
#include "views/vpc/NetworkScreenTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

namespace pelko {
namespace {

using test::columnTexts;
using test::GatewaySpec;
using test::headerTexts;
using test::RoutedFakeAws;
using test::waitUntil;

using GatewayScreen = test::NetworkScreen<InternetGatewayListView>;
using NatScreen = test::NetworkScreen<NATGatewayListView>;

// The state colours expected below: "available" is green, while every other state checked in these
// tests is orange, "attached" included.
const QColor kGreen = systemColor(SystemColor::green);
const QColor kOrange = systemColor(SystemColor::orange);

// Each entry is an id, its attachments and its tags. The ids are deliberately unsorted here, which
// makes the service's order differ from an ascending one. Between them the gateways cover two
// attachments, none at all, an empty Name, and two tag keys that differ only in case.
const std::vector<GatewaySpec> kGateways = {
    {"igw-0c", {{"vpc-0main", "available"}, {"vpc-0second", "detaching"}}, {{"Name", "edge"}, {"Env", "prod"}, {"env", "dev"}}},
    {"igw-0a", {}, {{"Name", "Zeta"}}},
    {"igw-0b", {{"vpc-0b", "attached"}}, {{"Name", ""}}},
};

TEST(InternetGatewayListView, ShowsTheFirstAttachmentsVpcAndStateAndSortsOnlyByNameAndId) {
    RoutedFakeAws aws;
    aws.answer("DescribeInternetGateways", 200, test::internetGatewaysXml(kGateways));
    GatewayScreen s(aws, NavigationItem::internetGateways);
    s.show();
    EXPECT_EQ(s.view->windowTitle(), "Internet Gateways");
    EXPECT_EQ(s.view->frame()->searchField()->placeholderText(), "Search internet gateways...");
    EXPECT_EQ(headerTexts(s.table()->model()), QStringList({"Name", "IGW ID", "VPC ID", "State"}));
    // The header already marks IGW ID, yet the rows keep the order of the answer until a header is
    // clicked, as the next check shows.
    EXPECT_EQ(s.table()->horizontalHeader()->sortIndicatorSection(), 1) << "IGW ID ascending at first";
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"igw-0c", "igw-0a", "igw-0b"})) << "the service's order";
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"edge", "Zeta", "-"}));
    // Only the first attachment counts for the row: igw-0c shows vpc-0main and "available", and
    // nothing of vpc-0second. Without attachments the VPC is "-" and the state "detached".
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"vpc-0main", "-", "vpc-0b"}));
    // Only the "-" that stands for a missing VPC is marked as a secondary cell.
    EXPECT_EQ(test::secondaryCells(s.table()->model(), 2), QList<bool>({false, true, false}));
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"available", "detached", "attached"}));
    EXPECT_EQ(test::badgeColors(s.table()->model(), 3), QList<QColor>({kGreen, kOrange, kOrange}));

    // Comparison is by character code: "Z" (0x5A) comes before "e" (0x65), so Zeta precedes edge.
    // Ignoring case would swap the two.
    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"-", "Zeta", "edge"})) << "plain order, no name first";
    // Clicking a column that cannot be sorted must leave the previous order by name in place.
    for (int unsortable : {2, 3}) {
        test::clickHeader(s.table(), unsortable);
        EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"-", "Zeta", "edge"})) << "column " << unsortable;
    }
}

TEST(GatewayListViews, ANavigationRequestForTheScreenSelectsItsRowAndIsCleared) {
    struct Case {
        NavigationItem target;
        std::string id;
        QString selected;
        bool cleared;
    };
    const Case cases[] = {
        {NavigationItem::internetGateways, "igw-0b", "igw-0b", true},
        {NavigationItem::internetGateways, "igw-missing", "", true},
        {NavigationItem::vpcs, "igw-0b", "", false},  // another screen's request stays
    };
    // Each case gets its own fake and screen, so no selection or request carries over from the one
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        RoutedFakeAws aws;
        aws.answer("DescribeInternetGateways", 200, test::internetGatewaysXml(kGateways));
        GatewayScreen s(aws, NavigationItem::internetGateways);
        // The request is set before the screen is shown and takes effect once the list has loaded.
        // An id that is not in the list still uses the request up but selects nothing, which reads
        // as an empty selectedId.
        s.app.app->setPendingNavigation(NavigationRequest{c.target, c.id});
        s.show();
        EXPECT_EQ(s.vm()->selectedId(), c.selected);
        EXPECT_EQ(s.request().has_value(), !c.cleared);
    }
    RoutedFakeAws aws;
    // The same rule on the NAT screen. The second gateway is requested, so a screen that merely
    // selected its first row would fail.
    aws.answer("DescribeNatGateways", 200, test::natGatewaysXml({{.id = "nat-0a"}, {.id = "nat-0b"}}));
    NatScreen s(aws, NavigationItem::natGateways);
    s.app.app->setPendingNavigation(NavigationRequest{NavigationItem::natGateways, "nat-0b"});
    s.show();
    EXPECT_EQ(s.vm()->selectedId(), "nat-0b");
    EXPECT_TRUE(s.view->frame()->isInspectorShown());
    EXPECT_FALSE(s.request().has_value());
}

TEST(InternetGatewayDetailView, ShowsOneBoxPerAttachmentWithItsVpcLinkAndTheTagsByKey) {
    RoutedFakeAws aws;
    aws.answer("DescribeInternetGateways", 200, test::internetGatewaysXml(kGateways));
    GatewayScreen s(aws, NavigationItem::internetGateways);
    s.show();
    s.vm()->setSelectedId("igw-0c");
    // The same view is filled again on each selection, so this reference serves the whole test.
    InternetGatewayDetailView& view = *s.detail();
    EXPECT_EQ(view.titleLabel()->text(), "edge");
    EXPECT_EQ(view.idLabel()->text(), "igw-0c");
    EXPECT_EQ(view.stateBadge()->labelText(), "available");
    EXPECT_EQ(view.stateBadge()->dotColor(), kGreen);
    EXPECT_EQ(test::headingTexts(&view), QStringList({"Properties", "Attachments", "Tags"}));
    // Rows holding a link appear as their label alone; the VPC ids are read from the link buttons
    // further down. In the tags "Name" precedes "env" because capitals sort before small letters;
    // ignoring case would give Env, env, Name.
    EXPECT_EQ(view.shownProperties(),
              QStringList({"Internet Gateway ID=igw-0c", "VPC ID", "State=available", "VPC ID", "State=detaching", "Env=prod", "Name=edge", "env=dev"}))
        << "each attachment its own state; the tags in plain key order";
    // Two attachments make two boxes; the Properties and Tags sections add none.
    EXPECT_EQ(view.sectionsWidget()->findChildren<FilledBox*>().size(), 2);
    CopyButton* copy = view.copyButton();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->toolTip(), "Copy Internet Gateway ID");
    // What is copied is the id, although the title shows the name "edge".
    copy->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "igw-0c");

    const auto links = view.sectionsWidget()->findChildren<ResourceLinkButton*>();
    ASSERT_EQ(links.size(), 2);
    // The second link is used because the first attachment's VPC is also the one in the list; this
    // proves each link carries its own id.
    links[1]->click();
    ASSERT_TRUE(s.request().has_value());
    EXPECT_EQ(*s.request(), (NavigationRequest{NavigationItem::vpcs, "vpc-0second"}));

    // Without attachments: "detached" in orange, no Attachments section; an empty Name tag names
    // nothing, and is listed among the tags all the same.
    s.vm()->setSelectedId("igw-0a");
    EXPECT_EQ(view.stateBadge()->labelText(), "detached");
    EXPECT_EQ(view.stateBadge()->dotColor(), kOrange);
    EXPECT_EQ(test::headingTexts(&view), QStringList({"Properties", "Tags"}));
    // With an empty Name the title falls back to the id, while the tag row keeps its empty value.
    s.vm()->setSelectedId("igw-0b");
    EXPECT_EQ(view.titleLabel()->text(), "igw-0b");
    EXPECT_TRUE(view.shownProperties().contains("Name="));
}

// ---- NAT gateways

void answerRecordedNats(RoutedFakeAws& aws) {
    // The recorded answer holds three gateways, in this order: nat-0123456789abcdef0 is "egress-a"
    // and available, nat-0fedcba9876543210 is deleting, and nat-00000000000000001 is pending and
    // has no VPC. The tests below rely on those ids and states.
    aws.answer("DescribeNatGateways", 200, test::fixture("ec2/views-DescribeNatGateways.xml"));
    aws.answer("DeleteNatGateway", 200, test::ec2Ok("DeleteNatGateway"));
}

TEST(NATGatewayListView, ShowsEveryColumnSortableWithStatesInTheirColours) {
    RoutedFakeAws aws;
    answerRecordedNats(aws);
    NatScreen s(aws, NavigationItem::natGateways);
    s.show();
    EXPECT_EQ(s.view->windowTitle(), "NAT Gateways");
    EXPECT_EQ(headerTexts(s.table()->model()), QStringList({"Name", "NAT GW ID", "VPC ID", "Subnet ID", "State"}));
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"egress-a", "-", "-"}));
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"vpc-0a1b2c3d4e5f67890", "vpc-0a1b2c3d4e5f67890", "-"}));
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"available", "deleting", "pending"}));
    EXPECT_EQ(test::badgeColors(s.table()->model(), 4), QList<QColor>({kGreen, kOrange, kOrange}));
    for (int column = 0; column < 5; ++column) EXPECT_TRUE(s.view->tableModel()->isColumnSortable(column)) << column;
    // Ascending by state happens to equal the recorded order, so this click alone would prove
    // little; the second one reverses the rows and shows that sorting takes place.
    test::clickHeader(s.table(), 4);
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"available", "deleting", "pending"}));
    test::clickHeader(s.table(), 4);
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"pending", "deleting", "available"}));
}

TEST(NATGatewayDetailView, ShowsItsPropertiesAndDisablesDeleteWhileDeletingOrDeleted) {
    RoutedFakeAws aws;
    answerRecordedNats(aws);
    NatScreen s(aws, NavigationItem::natGateways);
    s.show();
    // The default locale is shared by the whole process, so the current one is kept and put back
    // below. US English has to be set before the selection, since the date is formatted when the
    // inspector is filled.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    s.vm()->setSelectedId("nat-0123456789abcdef0");
    NATGatewayDetailView& view = *s.detail();
    EXPECT_EQ(view.titleLabel()->text(), "egress-a");
    EXPECT_EQ(view.stateBadge()->dotColor(), kGreen);
    const QStringList properties = view.shownProperties();
    // The first seven rows are fixed properties, with the two links shown as labels only. Row 7 is
    // the creation time and rows 8 and 9 are the tags, which makes 7 + 1 + 2 = 10.
    EXPECT_EQ(properties.mid(0, 7), QStringList({"NAT Gateway ID=nat-0123456789abcdef0", "State=available", "Connectivity Type=public", "VPC ID", "Subnet ID",
                                                 "Public IP=203.0.113.9", "Private IP=10.0.0.12"}));
    // Fatal on purpose: the lines below index up to row 9.
    ASSERT_EQ(properties.size(), 10);
    // Only the date and the space after it are compared; the time of day that follows is left
    // open.
    EXPECT_TRUE(properties[7].startsWith("Created=4/2/2024 ")) << properties[7].toStdString();
    EXPECT_EQ(properties.mid(8), QStringList({"Name=egress-a", "env=prod"}));
    EXPECT_EQ(test::headingTexts(&view), QStringList({"Properties", "Tags"}));
    EXPECT_EQ(test::linkTexts(&view), QStringList({"vpc-0a1b2c3d4e5f67890", "subnet-0123456789abcdef0"}));
    // Link 0 is the VPC and link 1 the subnet, in the order just checked.
    view.findChildren<ResourceLinkButton*>()[1]->click();
    EXPECT_EQ(*s.request(), (NavigationRequest{NavigationItem::subnets, "subnet-0123456789abcdef0"}));
    EXPECT_TRUE(view.deleteButton()->isEnabled());
    QLocale::setDefault(previous);

    // The recorded deleting gateway: no name, no public address, Delete disabled.
    s.vm()->setSelectedId("nat-0fedcba9876543210");
    EXPECT_EQ(view.titleLabel()->text(), "nat-0fedcba9876543210");
    EXPECT_TRUE(view.shownProperties().contains("Public IP=-"));
    EXPECT_FALSE(view.deleteButton()->isEnabled());
    EXPECT_EQ(test::headingTexts(&view), QStringList({"Properties"})) << "no tags, no Tags section";

    // No VPC and no creation time: a "-" link, no Created row.
    s.vm()->setSelectedId("nat-00000000000000001");
    EXPECT_EQ(test::linkTexts(&view).first(), "-");
    test::firstOf(view.findChildren<ResourceLinkButton*>(), "the inspector's links")->click();
    EXPECT_EQ(*s.request(), (NavigationRequest{NavigationItem::vpcs, "-"}));
    EXPECT_FALSE(view.shownProperties().join(",").contains("Created"));

    // Only the exact lower-case words "deleting" and "deleted" disable the button. "Deleting" with
    // a capital leaves it enabled, as do failed and unknown states.
    const std::pair<const char*, bool> states[] = {{"pending", true}, {"failed", true},  {"unknown", true},
                                                   {"Deleting", true}, {"deleting", false}, {"deleted", false}};
    for (const auto& [state, enabled] : states) {
        // A copy of the selected gateway is altered and handed straight to the view, so the states
        // can be tried without a recorded answer for each.
        NATGateway gateway = *s.vm()->selectedGateway();
        gateway.state = state;
        view.setGateway(gateway);
        EXPECT_EQ(view.deleteButton()->isEnabled(), enabled) << state;
    }
}

TEST(NATGatewayDetailView, DeletesAfterTheConfirmationWithoutAReload) {
    RoutedFakeAws aws;
    answerRecordedNats(aws);
    test::Gate gate;
    // Replaces the immediate answer set above: the reply is held back until the gate opens, which
    // keeps the deletion in progress long enough to inspect the screen.
    aws.answerAfter("DeleteNatGateway", gate, 200, test::ec2Ok("DeleteNatGateway"));
    NatScreen s(aws, NavigationItem::natGateways);
    s.show();
    s.vm()->setSelectedId("nat-0123456789abcdef0");
    NATGatewayDetailView& view = *s.detail();
    EXPECT_TRUE(view.actionIndicator()->isHidden());

    view.deleteButton()->click();
    QMessageBox* box = view.confirmation();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Delete NAT Gateway?");
    EXPECT_EQ(box->informativeText(), "Are you sure you want to delete NAT gateway egress-a? This action cannot be undone.");
    box->reject();
    // Pending asynchronous work is run first; otherwise an empty list could just mean that the
    // request had not gone out yet.
    test::drainAsync();
    EXPECT_TRUE(aws.requestsOf("DeleteNatGateway").empty()) << "cancelling sends nothing";

    view.deleteButton()->click();
    // The box is fetched again from the view, since the pointer above belongs to the confirmation
    // that was rejected.
    test::child<QPushButton>(view.confirmation(), "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return s.vm()->isPerformingAction(); }));
    EXPECT_FALSE(view.deleteButton()->isEnabled());
    EXPECT_FALSE(view.actionIndicator()->isHidden());
    // This gateway is pending, a state that normally allows deletion, so the disabled button can
    // only come from the action still running.
    s.vm()->setSelectedId("nat-00000000000000001");
    EXPECT_FALSE(view.deleteButton()->isEnabled()) << "another gateway cannot be deleted meanwhile";
    EXPECT_FALSE(view.actionIndicator()->isHidden());
    // Back to the gateway being deleted, so that its removal also has to close the inspector.
    s.vm()->setSelectedId("nat-0123456789abcdef0");

    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !s.vm()->isPerformingAction(); }));
    // The deleted row is gone from the list, which leaves two of the three gateways.
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"nat-0fedcba9876543210", "nat-00000000000000001"}));
    EXPECT_FALSE(s.view->frame()->isInspectorShown());
    EXPECT_TRUE(s.view->frame()->errorBanner()->isHidden());
    // The single request is the load from show(); the row was taken out locally, unlike on the
    // parameter screen, which loads its list again.
    EXPECT_EQ(aws.requestsOf("DescribeNatGateways").size(), 1u);
}

TEST(NATGatewayDetailView, ARefusedDeletionShowsTheBannerOverTheTable) {
    RoutedFakeAws aws;
    answerRecordedNats(aws);
    // Set after the recorded answers, so the deletion is refused while the list still loads
    // normally.
    test::failAction(aws, "DeleteNatGateway", 403, "UnauthorizedOperation", "You are not authorized to perform this operation.");
    NatScreen s(aws, NavigationItem::natGateways);
    s.show();
    s.vm()->setSelectedId("nat-0123456789abcdef0");
    // Opens the confirmation directly instead of through the button; the request again goes out
    // only after the confirm button.
    s.detail()->confirmDelete();
    test::child<QPushButton>(s.detail()->confirmation(), "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return s.vm()->errorMessage().has_value(); }));
    EXPECT_FALSE(s.view->frame()->errorBanner()->isHidden());
    EXPECT_EQ(s.view->frame()->errorBanner()->message(), "You are not authorized to perform this operation.");
    EXPECT_EQ(s.view->frame()->currentPage(), ListScreenFrame::Page::table) << "not the access-denied view";
    // A refused deletion removes nothing: all three rows stay, and with the action over and the
    // gateway still available, Delete can be used again.
    EXPECT_EQ(s.table()->model()->rowCount(), 3);
    EXPECT_TRUE(s.detail()->deleteButton()->isEnabled());
}

}  // namespace
}  // namespace pelko

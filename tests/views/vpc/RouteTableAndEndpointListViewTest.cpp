// The route table and VPC endpoint screens offscreen against a fake EC2: columns, cells, sorting,
// search, the route table's Routes and Associations tabs and inspector, the endpoint's route
// tables panel with its link to the route table screen, and the endpoint inspector.

#include "Pelko/viewmodels/vpc/RouteTableViewModel.h"
#include "Pelko/viewmodels/vpc/VPCEndpointViewModel.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/vpc/RouteTableDetailView.h"
#include "Pelko/views/vpc/RouteTableListView.h"
#include "Pelko/views/vpc/VPCEndpointDetailView.h"
#include "Pelko/views/vpc/VPCEndpointListView.h"
#include "viewmodels/vpc/NetworkTestSupport.h"
#include "views/vpc/NetworkScreenTestSupport.h"
#include "support/ui/SubTableClicks.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace pelko {
namespace {

using test::columnTexts;
using test::headerTexts;
using test::isSecondary;
using test::NetworkScreen;
using test::RoutedFakeAws;
using test::waitUntil;

// Feeds canned EC2 answers to the two screens and checks what their tables, bottom panels and
// inspectors show. The two fixture lists are turned into XML, and each test registers its answers
// on its own fake before show(), which starts the load and waits for it. From there the view model
// drives everything: a search filters the table, and a selected id fills the panel and the
// inspector. Pressing a link opens nothing by itself; it leaves a pending navigation request in
// the app, which the tests read. The expected texts and orders follow from the fixtures, so a
// change to one of them reaches several tests.
const std::vector<test::RouteTableSpec> kRouteTables = {
    {.id = "rtb-0b",
     .vpcId = "vpc-0x",
     .routes = {{"10.0.0.0/16", "gatewayId", "local"},
                {"0.0.0.0/0", "natGatewayId", "nat-0a", "blackhole"},
                {"192.168.0.0/16", "", "", std::nullopt}},
     .associations = {{"rtbassoc-0main", std::nullopt, true}, {"rtbassoc-0sub", "subnet-0s"}},
     .tags = {{"Name", "main routes"}}},
    {.id = "rtb-0a", .vpcId = "-"},
};

using RouteTableScreen = NetworkScreen<RouteTableListView>;
using EndpointScreen = NetworkScreen<VPCEndpointListView>;

QStringList subColumn(const SubTable* table, int column) {
    return columnTexts(table, column);
}

TEST(RouteTableListView, ListsSortsAndSearchesItsRouteTables) {
    RoutedFakeAws aws;
    aws.answer("DescribeRouteTables", 200, test::routeTablesXml(kRouteTables));
    RouteTableScreen s(aws, NavigationItem::routeTables);
    s.show();
    EXPECT_EQ(s.view->windowTitle(), "Route Tables");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Search route tables...");
    EXPECT_EQ(headerTexts(s.table()->model()), QStringList({"Name", "Route Table ID", "VPC ID", "Main", "Routes"}));
    // Before a header is clicked, rows keep the order of the answer: rtb-0b, then rtb-0a, whose
    // missing Name tag shows as "-".
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"main routes", "-"}));
    // "Yes" comes from an association flagged as main. rtb-0b has one beside its subnet
    // association; rtb-0a has no associations and so gets "No", drawn as secondary text.
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"Yes", "No"}));
    EXPECT_TRUE(isSecondary(s.table()->model(), 1, 3));
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"3", "0"}));
    // Here "-" is the VPC id itself, not a placeholder, and it sorts before "vpc-0x". The click
    // therefore turns the answer's order round.
    test::clickHeader(s.table(), 2);
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"rtb-0a", "rtb-0b"})) << "by VPC ID: \"-\" first";
    test::clickHeader(s.table(), 4);
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"rtb-0a", "rtb-0b"})) << "Routes does not sort";
    // The query is in capitals while the id is "vpc-0x", so the match ignores case.
    s.search("VPC-0X");
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"rtb-0b"}));
    // This subnet id occurs only in an association of rtb-0b. Associations are not searched, so no
    // row is left and the frame changes to its no-results page.
    s.search("subnet-0s");
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::noResults);
}

TEST(RouteTableListView, TheBottomPanelShowsRoutesAndAssociationsOfTheSelectedTable) {
    RoutedFakeAws aws;
    aws.answer("DescribeRouteTables", 200, test::routeTablesXml(kRouteTables));
    RouteTableScreen s(aws, NavigationItem::routeTables);
    s.show();
    BottomTabPanel* panel = s.view->bottomPanel();
    EXPECT_FALSE(s.frame()->isBottomPanelShown()) << "no selection, no panel";
    s.vm()->setSelectedId("rtb-0b");
    ASSERT_TRUE(s.frame()->isBottomPanelShown());
    EXPECT_DOUBLE_EQ(s.frame()->topRatio(), 0.5);
    EXPECT_EQ(panel->picker()->titles(), QStringList({"Routes", "Associations"}));
    EXPECT_EQ(panel->currentTab(), 0);

    SubTable* routes = s.view->routesTable();
    EXPECT_EQ(headerTexts(routes->model()), QStringList({"Destination", "Target", "Target Type", "State"}));
    EXPECT_EQ(subColumn(routes, 0), QStringList({"10.0.0.0/16", "0.0.0.0/0", "192.168.0.0/16"}));
    // The third route has neither a target kind nor a target id, so both its Target and its Target
    // Type fall back to "-".
    EXPECT_EQ(subColumn(routes, 1), QStringList({"local", "nat-0a", "-"}));
    // The type is worked out from the field that carried the target: gatewayId gives "Gateway",
    // natGatewayId gives "NAT Gateway".
    EXPECT_EQ(subColumn(routes, 2), QStringList({"Gateway", "NAT Gateway", "-"}));
    // The first route leaves the state to the spec's default, which shows as "active"; the third
    // has no state at all and shows "unknown".
    EXPECT_EQ(subColumn(routes, 3), QStringList({"active", "blackhole", "unknown"}));
    const auto dot = [&](int row) { return test::badgeColor(routes->model(), row, 3); };
    EXPECT_EQ(dot(0), systemColor(SystemColor::green));
    EXPECT_EQ(dot(1), systemColor(SystemColor::orange));
    // A missing state gets the same orange as a blackhole; of these three only the active route is
    // green.
    EXPECT_EQ(dot(2), systemColor(SystemColor::orange));

    panel->setCurrentTab(1);
    SubTable* associations = s.view->associationsTable();
    EXPECT_EQ(headerTexts(associations->model()), QStringList({"Association ID", "Subnet ID", "Main"}));
    // The main association belongs to the VPC and not to a subnet, so its cell holds a plain "-"
    // without a link.
    EXPECT_EQ(subColumn(associations, 1), QStringList({"-", "subnet-0s"}));
    EXPECT_FALSE(test::hasCellControl(associations, 0, 1)) << "no subnet, no link";
    // The Main column mixes two kinds of cell: a main association has a badge, any other has the
    // text "No" and no badge data at all.
    const QVariant mainBadge = associations->model()->index(0, 2).data(BadgeRole);
    ASSERT_TRUE(mainBadge.isValid());
    EXPECT_EQ(mainBadge.value<CellBadge>().text, "Main");
    EXPECT_EQ(mainBadge.value<CellBadge>().color, systemColor(SystemColor::blue));
    EXPECT_FALSE(associations->model()->index(1, 2).data(BadgeRole).isValid());
    EXPECT_EQ(associations->model()->index(1, 2).data().toString(), "No");
    // Row 1 is the subnet association. The click must leave a request with both the target screen
    // and the subnet id, as the subnet screen needs the id to select its row.
    ASSERT_TRUE(test::clickCellControl(associations, 1, 1));
    EXPECT_EQ(s.app.app->pendingNavigation(), (NavigationRequest{NavigationItem::subnets, "subnet-0s"}));

    // Another table keeps the chosen tab and shows its empty states.
    s.vm()->setSelectedId("rtb-0a");
    EXPECT_EQ(panel->currentTab(), 1);
    // Both stacks are checked although only tab 1 is in front: a new selection refreshes the
    // hidden tab too, so rtb-0b's routes do not linger there.
    EXPECT_EQ(panel->stack(0)->page(), ContentStack::Page::empty);
    EXPECT_EQ(panel->stack(0)->emptyView()->title(), "No Routes");
    EXPECT_EQ(panel->stack(1)->page(), ContentStack::Page::empty);
    EXPECT_EQ(panel->stack(1)->emptyView()->title(), "No Associations");

    // A search that hides the selected table keeps panel and inspector.
    s.search("main");
    EXPECT_TRUE(s.frame()->isBottomPanelShown());
    EXPECT_TRUE(s.frame()->isInspectorShown());
    s.vm()->clearSelection();
    EXPECT_FALSE(s.frame()->isBottomPanelShown());
}

TEST(RouteTableDetailView, ShowsTheMainBadgeTheVPCLinkAndTags) {
    RoutedFakeAws aws;
    aws.answer("DescribeRouteTables", 200, test::routeTablesXml(kRouteTables));
    RouteTableScreen s(aws, NavigationItem::routeTables);
    s.show();
    s.vm()->setSelectedId("rtb-0b");
    // The reference is kept across the next selection, so the inspector has to be updated in place
    // and not replaced by a new widget.
    RouteTableDetailView& view = *s.view->detailView();
    EXPECT_EQ(view.titleLabel()->text(), "main routes");
    EXPECT_EQ(view.idLabel()->text(), "rtb-0b");
    EXPECT_FALSE(view.mainBadge()->isHidden());
    EXPECT_EQ(view.mainBadge()->text(), "Main Route Table");
    // "VPC ID" stands without "=value" because its value is a link button and not text. The tag
    // row follows the fixed properties.
    EXPECT_EQ(view.shownProperties(),
              QStringList({"Route Table ID=rtb-0b", "VPC ID", "Main=Yes", "Name=main routes"}));
    EXPECT_EQ(view.copyButton()->toolTip(), "Copy Route Table ID");

    s.vm()->setSelectedId("rtb-0a");
    // Without a Name tag the title falls back to the id.
    EXPECT_EQ(view.titleLabel()->text(), "rtb-0a");
    EXPECT_TRUE(view.mainBadge()->isHidden());
    EXPECT_EQ(view.shownProperties(), QStringList({"Route Table ID=rtb-0a", "VPC ID", "Main=No"}));
    auto links = view.propertiesWidget()->findChildren<ResourceLinkButton*>();
    // The count is asserted before links[0] is used. The link is made even for the VPC id "-", and
    // the request carries that id unchanged.
    ASSERT_EQ(links.size(), 1);
    links[0]->click();
    EXPECT_EQ(s.app.app->pendingNavigation(), (NavigationRequest{NavigationItem::vpcs, "-"}));
}

// Each endpoint leaves something out or empty to reach another branch. vpce-0b has no state of its
// own and lists with the default "available"; vpce-0a has no tags and nothing to link to; vpce-0c
// has an empty group id, an empty Name and a second DNS entry without a hosted zone. The ids are
// out of order so that sorting is visible.
const std::vector<test::EndpointSpec> kEndpoints = {
    {.id = "vpce-0b",
     .type = "Gateway",
     .service = "com.amazonaws.eu-west-1.s3",
     .vpcId = "vpc-0x",
     .routeTableIds = {"rtb-0b", "rtb-0a"},
     .tags = {{"Name", "s3 path"}}},
    {.id = "vpce-0a",
     .type = "GatewayLoadBalancer",
     .service = "com.amazonaws.vpce.eu-west-1.vpce-svc-0abc",
     .state = "pendingAcceptance",
     .vpcId = "vpc-0y"},
    {.id = "vpce-0c",
     .type = "Interface",
     .service = "com.amazonaws.eu-west-1.ssm",
     .state = "rejected",
     .vpcId = "vpc-0y",
     .subnetIds = {"subnet-0a", "subnet-0b"},
     .groupIds = {"sg-0a", ""},
     .interfaceIds = {"eni-0a"},
     .dns = {{"vpce-0c.ssm.eu-west-1.vpce.amazonaws.com", "Z7HUB22UULQXV"}, {"ssm.eu-west-1.amazonaws.com"}},
     .privateDns = true,
     .created = "2024-05-01T12:30:00.000Z",
     .tags = {{"env", "prod"}, {"Name", ""}}},
};

// Answers DescribeVpcEndpoints with kEndpoints and DescribeRouteTables by id with kRouteTables'
// tables of those ids, in the order asked for.
void answerEndpoints(RoutedFakeAws& aws) {
    aws.answer("DescribeVpcEndpoints", 200, test::endpointsXml(kEndpoints));
    // Works out the answer anew for each request, so one route serves both the endpoint panel,
    // which asks by id, and the route table screen.
    aws.route("DescribeRouteTables", [](const test::RecordedRequest& request) {
        std::vector<test::RouteTableSpec> tables;
        // EC2 numbers list parameters from 1, and the loop ends at the first number that is
        // absent. RouteTableId.1=rtb-0b with RouteTableId.2=rtb-0a gives those two tables in that
        // order; an id not in the fixture adds nothing.
        for (int n = 1; request.formParam("RouteTableId." + std::to_string(n)); ++n) {
            const std::string id = request.form("RouteTableId." + std::to_string(n));
            for (const auto& t : kRouteTables)
                if (t.id == id) tables.push_back(t);
        }
        // Taken when no table matched, which is the case for a request without ids.
        if (tables.empty()) tables = kRouteTables;  // the route table screen's own list
        return aws::HttpResponse{200, {}, test::routeTablesXml(tables)};
    });
}

TEST(VPCEndpointListView, ListsSortsAndSearchesItsEndpoints) {
    RoutedFakeAws aws;
    answerEndpoints(aws);
    EndpointScreen s(aws, NavigationItem::vpcEndpoints);
    s.show();
    EXPECT_EQ(s.view->windowTitle(), "VPC Endpoints");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Search VPC endpoints...");
    EXPECT_EQ(headerTexts(s.table()->model()), QStringList({"Name", "Endpoint ID", "Service", "Type", "VPC ID", "State"}));
    // The column shows the part after the last dot: "com.amazonaws.eu-west-1.s3" becomes "s3", and
    // the longer "com.amazonaws.vpce.eu-west-1.vpce-svc-0abc" becomes "vpce-svc-0abc".
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"s3", "vpce-svc-0abc", "ssm"}));
    // Only the first letter stays a capital, so "GatewayLoadBalancer" loses its inner ones.
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"Gateway", "Gatewayloadbalancer", "Interface"}));
    EXPECT_EQ(columnTexts(s.table(), 5), QStringList({"available", "pendingAcceptance", "rejected"}));
    const auto dot = [&](int row) { return test::badgeColor(s.table()->model(), row, 5); };
    EXPECT_EQ(dot(0), systemColor(SystemColor::green));
    EXPECT_EQ(dot(1), systemColor(SystemColor::orange));
    EXPECT_EQ(dot(2), systemColor(SystemColor::red));

    test::clickHeader(s.table(), 2);
    // After the common "com.amazonaws." the names go on with "eu-west-1.s3", "eu-west-1.ssm" and
    // "vpce.", which gives this order.
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"s3", "ssm", "vpce-svc-0abc"})) << "by the full service name";
    test::clickHeader(s.table(), 0);
    // An absent Name tag (vpce-0a) and an empty one (vpce-0c) both show "-", and they sort before
    // "s3 path".
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"-", "-", "s3 path"}));
    // Matches the types Gateway and GatewayLoadBalancer whatever their case. The sort by name
    // still holds, so vpce-0a with "-" comes before vpce-0b.
    s.search("GATEWAY");
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"vpce-0a", "vpce-0b"}));
}

TEST(VPCEndpointListView, ThePanelListsTheSelectedEndpointsRouteTablesAndLinksToThem) {
    RoutedFakeAws aws;
    answerEndpoints(aws);
    // The endpoint screen takes no request: one for it stays for a screen that does.
    EndpointScreen s(aws, NavigationItem::vpcEndpoints);
    // Set before show(), so that the first load would meet the request if this screen looked for
    // one.
    s.app.app->setPendingNavigation(NavigationRequest{NavigationItem::vpcEndpoints, "vpce-0a"});
    s.show();
    EXPECT_TRUE(s.vm()->selectedId().isEmpty());
    EXPECT_TRUE(s.app.app->pendingNavigation().has_value());

    // The gate holds the answer back until open(). Without it the tables could arrive before the
    // loading page is checked.
    test::Gate gate;
    const std::string body = test::routeTablesXml({kRouteTables[0], kRouteTables[1]});
    // Has to be registered before the selection below, because selecting the endpoint sends the
    // request.
    aws.answerAfter("DescribeRouteTables", gate, 200, body);
    BottomTabPanel* panel = s.view->bottomPanel();
    s.vm()->setSelectedId("vpce-0b");
    ASSERT_TRUE(s.frame()->isBottomPanelShown());
    EXPECT_EQ(panel->picker()->titles(), QStringList({"Route Tables"}));
    EXPECT_EQ(panel->stack(0)->page(), ContentStack::Page::loading);
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return panel->stack(0)->page() == ContentStack::Page::content; }));
    SubTable* tables = s.view->routeTablesTable();
    EXPECT_EQ(headerTexts(tables->model()), QStringList({"Name", "Route Table ID", "Main", "Associations"}));
    EXPECT_EQ(subColumn(tables, 0), QStringList({"main routes", "-"}));
    EXPECT_EQ(subColumn(tables, 2), QStringList({"Yes", "No"}));
    // A count of associations, not of subnets: rtb-0b has its main one and one with a subnet,
    // which makes 2.
    EXPECT_EQ(subColumn(tables, 3), QStringList({"2", "0"}));

    // The link opens the route table screen, which selects the table after its first load.
    EXPECT_EQ(tables->cellControl(1, 1).text, "rtb-0a");
    ASSERT_TRUE(test::clickCellControl(tables, 1, 1));
    EXPECT_EQ(s.app.app->pendingNavigation(), (NavigationRequest{NavigationItem::routeTables, "rtb-0a"}));
    // Puts the answers by id back in place of the gated one before another screen loads.
    answerEndpoints(aws);
    // Built on the same app and not through a second NetworkScreen, which would have an app of its
    // own and so no pending request.
    std::unique_ptr<RouteTableListView> routeTables(
        dynamic_cast<RouteTableListView*>(makeScreen(NavigationItem::routeTables, *s.app.app)));
    ASSERT_NE(routeTables, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !routeTables->viewModel()->isLoading(); }));
    EXPECT_EQ(routeTables->viewModel()->selectedId(), "rtb-0a");
    // The selection uses up the request; left in place, it could be applied again by a later
    // screen.
    EXPECT_FALSE(s.app.app->pendingNavigation().has_value());

    // An endpoint without route tables shows the panel's empty state at once.
    s.vm()->setSelectedId("vpce-0a");
    EXPECT_TRUE(s.frame()->isBottomPanelShown());
    // Checked without waiting: this endpoint names no route tables, so there is nothing to load
    // first.
    EXPECT_EQ(panel->stack(0)->page(), ContentStack::Page::empty);
    EXPECT_EQ(panel->stack(0)->emptyView()->title(), "No Route Tables");
    EXPECT_EQ(panel->stack(0)->emptyView()->description(), "No route tables associated with this endpoint.");
}

TEST(VPCEndpointDetailView, ShowsBadgesPropertiesLinkSectionsDnsEntriesAndTags) {
    RoutedFakeAws aws;
    answerEndpoints(aws);
    EndpointScreen s(aws, NavigationItem::vpcEndpoints);
    s.show();
    s.vm()->setSelectedId("vpce-0c");
    VPCEndpointDetailView& view = *s.view->detailView();
    EXPECT_EQ(view.titleLabel()->text(), "vpce-0c") << "an empty Name tag: the id is the title";
    EXPECT_EQ(view.copyButton()->toolTip(), "Copy Endpoint ID");
    EXPECT_EQ(view.copyButton()->value(), "vpce-0c");
    EXPECT_EQ(view.stateBadge()->labelText(), "rejected");
    EXPECT_EQ(view.stateBadge()->dotColor(), systemColor(SystemColor::red));
    EXPECT_EQ(view.typeBadge()->text(), "Interface");
    EXPECT_EQ(view.typeBadge()->color(), systemColor(SystemColor::blue));
    const QStringList properties = view.shownProperties();
    // Guards properties[6] below: six fixed rows come first, then the creation time.
    ASSERT_GE(properties.size(), 7);
    EXPECT_EQ(properties.mid(0, 6), QStringList({"Endpoint ID=vpce-0c", "VPC ID", "Service Name=com.amazonaws.eu-west-1.ssm",
                                                 "Type=Interface", "State=rejected", "Private DNS=Enabled"}));
    // Only the label is checked, so the way the time is formatted stays open.
    EXPECT_TRUE(properties[6].startsWith("Created=")) << properties[6].toStdString();
    // The answer lists env before Name, but the inspector puts Name first. The empty Name still
    // gets a row, although it is not used as the title.
    EXPECT_EQ(properties.mid(7), QStringList({"Name=", "env=prod"}));

    QStringList headings;
    // Picks out the headings by font weight, so any other label made bold in these sections would
    // join the list.
    for (QLabel* label : view.sectionsWidget()->findChildren<QLabel*>())
        if (label->font().bold() || label->font().weight() > QFont::Normal) headings << label->text();
    EXPECT_EQ(headings, QStringList({"Subnets (2)", "Security Groups (2)", "Network Interfaces (1)", "DNS Entries (2)",
                                     "Tags"}));
    QStringList linkTexts;
    for (auto* link : view.sectionsWidget()->findChildren<ResourceLinkButton*>()) linkTexts << link->text();
    // The empty group id keeps its link with an empty text. That is why the heading counts two
    // groups and why the interface is at index 4.
    EXPECT_EQ(linkTexts, QStringList({"subnet-0a", "subnet-0b", "sg-0a", "", "eni-0a"}));
    // The numbers index the link list above: 0 and 1 are subnets, 2 and 3 security groups, 4 the
    // interface. One link of each section is pressed, since each leads to a different screen.
    const struct {
        int link;
        NavigationRequest request;
    } presses[] = {
        {1, {NavigationItem::subnets, "subnet-0b"}},
        {3, {NavigationItem::securityGroups, ""}},
        {4, {NavigationItem::networkInterfaces, "eni-0a"}},
    };
    for (const auto& press : presses) {
        view.sectionsWidget()->findChildren<ResourceLinkButton*>()[press.link]->click();
        // Each press replaces the request left by the one before.
        EXPECT_EQ(s.app.app->pendingNavigation(), press.request);
    }
    QStringList dns;
    for (QLabel* label : view.sectionsWidget()->findChildren<QLabel*>())
        if (label->objectName() == "dnsName" || label->objectName() == "hostedZone") dns << label->text();
    // Two entries give three labels, as the second entry has no hosted zone and its line is left
    // out.
    EXPECT_EQ(dns, QStringList({"vpce-0c.ssm.eu-west-1.vpce.amazonaws.com", "Hosted Zone: Z7HUB22UULQXV",
                                "ssm.eu-west-1.amazonaws.com"}));

    // A gateway endpoint: a purple badge; with nothing to list, only the properties and its tags.
    s.vm()->setSelectedId("vpce-0b");
    EXPECT_EQ(view.titleLabel()->text(), "s3 path");
    EXPECT_EQ(view.typeBadge()->color(), systemColor(SystemColor::purple));
    // This endpoint has two route tables, but they appear only in the bottom panel and not as
    // links here. The check follows the selection directly, so vpce-0c's links must be out of the
    // widget by then, not just waiting to be deleted.
    EXPECT_TRUE(view.sectionsWidget()->findChildren<ResourceLinkButton*>().isEmpty());
    EXPECT_TRUE(view.shownProperties().contains("Private DNS=Disabled"));
    // Without a creation time the row is dropped, not shown with a placeholder.
    for (const QString& row : view.shownProperties()) EXPECT_FALSE(row.startsWith("Created"));

    s.vm()->setSelectedId("vpce-0a");
    EXPECT_EQ(view.typeBadge()->text(), "Gatewayloadbalancer");
    // Purple is for the exact type Gateway; this one begins with the same word and is still blue.
    EXPECT_EQ(view.typeBadge()->color(), systemColor(SystemColor::blue));
    EXPECT_EQ(view.stateBadge()->dotColor(), systemColor(SystemColor::orange));
    // With no tags either, even the "Tags" heading is absent.
    EXPECT_TRUE(view.sectionsWidget()->findChildren<QLabel*>().isEmpty()) << "no sections at all";
}

}  // namespace
}  // namespace pelko

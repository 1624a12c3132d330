// The VPC and subnet screens offscreen against a fake EC2: columns, cells, plain sorting on header
// clicks only, search with its placeholders, the inspectors' rows, copy and links, and the pending
// navigation after the appearance load.

#include "Pelko/viewmodels/vpc/SubnetViewModel.h"
#include "Pelko/viewmodels/vpc/VPCListViewModel.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/vpc/SubnetDetailView.h"
#include "Pelko/views/vpc/SubnetListView.h"
#include "Pelko/views/vpc/VPCDetailView.h"
#include "Pelko/views/vpc/VPCListView.h"
#include "viewmodels/vpc/NetworkTestSupport.h"
#include "views/vpc/NetworkScreenTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>

namespace pelko {
namespace {

using test::columnTexts;
using test::headerTexts;
using test::isSecondary;
using test::NetworkScreen;
using test::RoutedFakeAws;

// The order 0c, 0a, 0b is ascending by neither id, name nor CIDR, so a sort that ran before a
// header click would show up in the rows. Between them the rows cover a default VPC whose state is
// left to the spec, a pending one, and one with no state and an empty Name tag. Reordering them
// changes what the tests below expect.
const std::vector<test::VpcSpec> kVpcs = {
    {.id = "vpc-0c", .cidr = "172.31.0.0/16", .isDefault = true, .tags = {{"Name", "beta"}, {"env", "prod"}}},
    {.id = "vpc-0a", .state = "pending", .cidr = "10.1.0.0/16", .tags = {{"Name", "Alpha"}}},
    {.id = "vpc-0b", .state = std::nullopt, .cidr = "10.0.0.0/16", .tags = {{"Name", ""}}},
};

// The first subnet has its fields and a tag filled in. The second covers the gaps: no tags, no
// available IP count, "-" as its VPC id and a state other than "available". Here too the ids come
// in descending order, 0b before 0a.
const std::vector<test::SubnetSpec> kSubnets = {
    {.id = "subnet-0b", .vpcId = "vpc-0c", .cidr = "172.31.0.0/20", .zone = "eu-west-1b",
     .availableIps = "4091", .mapPublicIp = "true", .tags = {{"Name", "public"}}},
    {.id = "subnet-0a", .vpcId = "-", .cidr = "10.1.0.0/24", .zone = "eu-west-1a", .availableIps = std::nullopt,
     .state = "failed-insufficient-capacity"},
};

using VPCScreen = NetworkScreen<VPCListView>;
using SubnetScreen = NetworkScreen<SubnetListView>;

TEST(VPCListView, ListsSortsAndSearchesItsVPCs) {
    RoutedFakeAws aws;
    aws.answer("DescribeVpcs", 200, test::vpcsXml(kVpcs));
    VPCScreen s(aws, NavigationItem::vpcs);
    // The answer has to be registered before this call, which starts the first load. The rows are
    // read straight afterwards with no wait, so the tests rely on that load being finished when
    // show() returns.
    s.show();
    const QAbstractItemModel* model = s.table()->model();
    EXPECT_EQ(s.view->windowTitle(), "VPCs");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Search VPCs...");
    EXPECT_EQ(s.frame()->refreshButton()->toolTip(), "Refresh VPCs");
    EXPECT_EQ(headerTexts(model), QStringList({"Name", "VPC ID", "CIDR Block", "State", "Default"}));
    // The header already points at column 1 while the rows below are still unsorted. The indicator
    // alone does not reorder anything; a click does.
    EXPECT_EQ(s.table()->horizontalHeader()->sortIndicatorSection(), 1) << "VPC ID ascending at first";
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"vpc-0c", "vpc-0a", "vpc-0b"})) << "the service's order";
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"beta", "Alpha", "-"}));
    EXPECT_TRUE(isSecondary(model, 2, 0)) << "an empty Name reads as a secondary dash";
    EXPECT_FALSE(isSecondary(model, 0, 0));
    EXPECT_EQ(columnTexts(s.table(), 3), QStringList({"available", "pending", "unknown"}));
    const auto dot = [&](int row) { return test::badgeColor(model, row, 3); };
    EXPECT_EQ(dot(0), systemColor(SystemColor::green));
    EXPECT_EQ(dot(1), systemColor(SystemColor::orange));
    // A missing state becomes "unknown" and shares the orange dot with "pending".
    EXPECT_EQ(dot(2), systemColor(SystemColor::orange));
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"Yes", "No", "No"}));
    // Only the "Yes" of the default VPC has the primary look; "No" is dimmed like the dash of an
    // unnamed row.
    EXPECT_FALSE(isSecondary(model, 0, 4));
    EXPECT_TRUE(isSecondary(model, 1, 4));

    test::clickHeader(s.table(), 0);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"-", "Alpha", "beta"})) << "plain order, the unnamed first";
    test::clickHeader(s.table(), 4);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"-", "Alpha", "beta"})) << "Default does not sort";
    test::clickHeader(s.table(), 2);
    EXPECT_EQ(columnTexts(s.table(), 2), QStringList({"10.0.0.0/16", "10.1.0.0/16", "172.31.0.0/16"}));

    s.search("10.");
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"vpc-0b", "vpc-0a"}));
    s.search("nothing-here");
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::noResults);
    s.search("");
    EXPECT_EQ(s.frame()->currentPage(), ListScreenFrame::Page::table);
}

TEST(VPCDetailView, ShowsHeaderPropertiesAndSortedTags) {
    RoutedFakeAws aws;
    aws.answer("DescribeVpcs", 200, test::vpcsXml(kVpcs));
    VPCScreen s(aws, NavigationItem::vpcs);
    s.show();
    EXPECT_FALSE(s.frame()->isInspectorShown()) << "no selection, no inspector";
    // The selection is set on the view model, not by a click in the table, and the inspector has
    // to follow it.
    s.vm()->setSelectedId("vpc-0c");
    EXPECT_TRUE(s.frame()->isInspectorShown());
    // This reference is used again after the next selection, so the screen must refill the same
    // detail view and not replace it.
    VPCDetailView& view = *s.view->detailView();
    EXPECT_EQ(view.titleLabel()->text(), "beta");
    EXPECT_EQ(view.idLabel()->text(), "vpc-0c");
    EXPECT_EQ(view.stateBadge()->labelText(), "available");
    EXPECT_EQ(view.stateBadge()->dotColor(), systemColor(SystemColor::green));
    // Each row reads as label=value, fixed properties first and tags after them. Plain order
    // compares character codes: "N" is 78 and "e" is 101, so Name precedes env, while an order
    // that ignores case would put env first.
    EXPECT_EQ(view.shownProperties(),
              QStringList({"VPC ID=vpc-0c", "CIDR Block=172.31.0.0/16", "State=available", "Default=Yes",
                           "Owner ID=111122223333", "Name=beta", "env=prod"}))
        << "the Name tag is listed with the others, before env in plain order";
    EXPECT_EQ(view.copyButton()->toolTip(), "Copy VPC ID");
    view.copyButton()->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "vpc-0c");

    // An empty Name tag: the id is the title; the tag is still listed.
    s.vm()->setSelectedId("vpc-0b");
    EXPECT_EQ(view.titleLabel()->text(), "vpc-0b");
    EXPECT_EQ(view.stateBadge()->dotColor(), systemColor(SystemColor::orange));
    // mid(1) drops the leading VPC ID row. The closing "Name=" shows that an empty tag value is
    // kept here, although the title treats it as no name.
    EXPECT_EQ(view.shownProperties().mid(1),
              QStringList({"CIDR Block=10.0.0.0/16", "State=unknown", "Default=No", "Owner ID=111122223333", "Name="}));
}

TEST(SubnetListView, ListsSortsAndSearchesItsSubnets) {
    RoutedFakeAws aws;
    aws.answer("DescribeSubnets", 200, test::subnetsXml(kSubnets));
    SubnetScreen s(aws, NavigationItem::subnets);
    s.show();
    EXPECT_EQ(s.view->windowTitle(), "Subnets");
    EXPECT_EQ(s.frame()->searchField()->placeholderText(), "Search subnets...");
    EXPECT_EQ(headerTexts(s.table()->model()),
              QStringList({"Name", "Subnet ID", "VPC ID", "CIDR Block", "AZ", "Available IPs"}));
    EXPECT_EQ(s.table()->horizontalHeader()->sortIndicatorSection(), 1);
    EXPECT_EQ(columnTexts(s.table(), 0), QStringList({"public", "-"}));
    EXPECT_EQ(columnTexts(s.table(), 5), QStringList({"4091", "0"})) << "no grouping; a missing count is 0";
    // The service sent eu-west-1b first, so this click has to swap the two rows.
    test::clickHeader(s.table(), 4);
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"eu-west-1a", "eu-west-1b"}));
    test::clickHeader(s.table(), 5);
    EXPECT_EQ(columnTexts(s.table(), 4), QStringList({"eu-west-1a", "eu-west-1b"})) << "Available IPs does not sort";
    // The search ignores case and looks at the VPC ID column as well: "VPC-0C" finds subnet-0b
    // through its vpc-0c.
    s.search("VPC-0C");
    EXPECT_EQ(columnTexts(s.table(), 1), QStringList({"subnet-0b"}));
}

TEST(SubnetDetailView, ShowsItsPropertiesAndOpensItsVPC) {
    RoutedFakeAws aws;
    aws.answer("DescribeSubnets", 200, test::subnetsXml(kSubnets));
    SubnetScreen s(aws, NavigationItem::subnets);
    s.show();
    s.vm()->setSelectedId("subnet-0b");
    SubnetDetailView& view = *s.view->detailView();
    EXPECT_EQ(view.titleLabel()->text(), "public");
    EXPECT_EQ(view.stateBadge()->dotColor(), systemColor(SystemColor::green));
    // "VPC ID" stands without "=value" because its value is a link button, which is checked
    // separately below.
    EXPECT_EQ(view.shownProperties(),
              QStringList({"Subnet ID=subnet-0b", "VPC ID", "CIDR Block=172.31.0.0/20", "Availability Zone=eu-west-1b",
                           "Available IPs=4091", "Auto-assign Public IP=Yes", "State=available", "Name=public"}));
    EXPECT_EQ(view.copyButton()->toolTip(), "Copy Subnet ID");
    auto links = view.propertiesWidget()->findChildren<ResourceLinkButton*>();
    // An assertion that stops the test, since links[0] would be out of range on an empty list.
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0]->text(), "vpc-0c");
    // The click only leaves a request with the app, naming the target screen and the id. No VPC
    // screen exists here to take it, so it can be read back.
    links[0]->click();
    EXPECT_EQ(s.app.app->pendingNavigation(), (NavigationRequest{NavigationItem::vpcs, "vpc-0c"}));

    // Any state but "available" is orange; no tags, no tags section; the "-" VPC still links.
    s.vm()->setSelectedId("subnet-0a");
    EXPECT_EQ(view.titleLabel()->text(), "subnet-0a");
    EXPECT_EQ(view.stateBadge()->labelText(), "failed-insufficient-capacity");
    EXPECT_EQ(view.stateBadge()->dotColor(), systemColor(SystemColor::orange));
    // The subnet shown before had a Name tag, so its section must be gone by now. A label merely
    // waiting for deletion would still be a child and be found.
    EXPECT_TRUE(view.sectionsWidget()->findChildren<QLabel*>().isEmpty()) << "no Tags section";
    EXPECT_TRUE(view.shownProperties().contains("Auto-assign Public IP=No"));
    EXPECT_TRUE(view.shownProperties().contains("Available IPs=0"));
    // The buttons are looked up again because the earlier list belongs to the previous selection.
    links = view.propertiesWidget()->findChildren<ResourceLinkButton*>();
    ASSERT_EQ(links.size(), 1);
    links[0]->click();
    EXPECT_EQ(s.app.app->pendingNavigation(), (NavigationRequest{NavigationItem::vpcs, "-"}));
}

TEST(NetworkNavigation, AScreenTakesItsOwnRequestAfterTheAppearanceLoadOnly) {
    struct Case {
        // Every case must hold a request, as the trace line in the loop dereferences it unchecked.
        std::optional<NavigationRequest> request;
        const char* profile;
        QString selected;
        // True when the request is gone after show(). That depends on the screen it names, not on
        // whether the id is found: "-" selects nothing and is still used up, while a subnets
        // request stays for its own screen.
        bool cleared;
    };
    const Case cases[] = {
        {NavigationRequest{NavigationItem::vpcs, "vpc-0a"}, "work", "vpc-0a", true},
        {NavigationRequest{NavigationItem::vpcs, "-"}, "work", "", true},
        {NavigationRequest{NavigationItem::vpcs, "VPC-0A"}, "work", "", true},  // ids compare exactly
        {NavigationRequest{NavigationItem::subnets, "vpc-0a"}, "work", "", false},
        {NavigationRequest{NavigationItem::vpcs, "vpc-0a"}, nullptr, "", true},  // no profile: nothing loads
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request->resourceIdentifier + (c.profile ? "" : " without a profile"));
        // A fresh fake and screen for each case keep selections, pending requests and recorded
        // calls from carrying over.
        RoutedFakeAws aws;
        aws.answer("DescribeVpcs", 200, test::vpcsXml(kVpcs));
        VPCScreen s(aws, NavigationItem::vpcs, c.profile);
        // The request must be in place before show(), since the screen takes it only as part of
        // appearing.
        s.app.app->setPendingNavigation(c.request);
        s.show();
        EXPECT_EQ(s.vm()->selectedId(), c.selected);
        EXPECT_EQ(s.frame()->isInspectorShown(), !c.selected.isEmpty());
        EXPECT_EQ(s.app.app->pendingNavigation().has_value(), !c.cleared);
        // Without a profile the request is dropped even though no DescribeVpcs call goes out, so
        // clearing it cannot hinge on a finished load.
        if (!c.profile) {
            EXPECT_TRUE(aws.requestsOf("DescribeVpcs").empty());
        }
    }

    // A request set after the appearance is not taken by a later load (Refresh).
    RoutedFakeAws aws;
    aws.answer("DescribeSubnets", 200, test::subnetsXml(kSubnets));
    SubnetScreen s(aws, NavigationItem::subnets);
    s.show();
    s.app.app->setPendingNavigation(NavigationRequest{NavigationItem::subnets, "subnet-0a"});
    s.frame()->refreshAction()->trigger();
    ASSERT_TRUE(test::waitUntil([&] { return !s.vm()->isLoading(); }));
    // subnet-0a is in the reloaded answer, so a refresh that looked at the request would have had
    // a row to select. The empty selection and the surviving request together show that it did
    // not.
    EXPECT_TRUE(s.vm()->selectedId().isEmpty());
    EXPECT_TRUE(s.app.app->pendingNavigation().has_value());
}

}  // namespace
}  // namespace pelko

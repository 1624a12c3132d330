// The VPC, subnet, route table and VPC endpoint screens end to end against moto: the default VPC
// ("Yes", a green dot) beside a VPC made through a raw client, its subnet, the route tables with
// the main association and a subnet's, and a gateway endpoint whose route table the panel fetches
// by id.

#include "Pelko/viewmodels/vpc/RouteTableViewModel.h"
#include "Pelko/viewmodels/vpc/SubnetViewModel.h"
#include "Pelko/viewmodels/vpc/VPCEndpointViewModel.h"
#include "Pelko/viewmodels/vpc/VPCListViewModel.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/vpc/RouteTableListView.h"
#include "Pelko/views/vpc/SubnetListView.h"
#include "Pelko/views/vpc/VPCEndpointListView.h"
#include "Pelko/views/vpc/VPCListView.h"
#include "support/ui/ScreenTestSupport.h"
#include "views/ec2/EC2ScreenMotoTestSupport.h"
#include "support/ui/SubTableClicks.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::waitUntil;

// Makes its resources in moto with raw EC2 queries, then reads them back through the four screens,
// each built, loaded and destroyed in its own block. The ids returned by the create calls tie the
// two halves together: rows are looked up by them, and later searches and selections use them too.
// The creation order matters, because the subnet, route table and endpoint all name the VPC, and
// the association names both table and subnet. The app is made after all of these calls, so each
// screen's first load can already find everything.
class NetworkScreensMoto : public test::EC2ScreenMotoTest {
protected:
    NetworkScreensMoto() : EC2ScreenMotoTest("me-south-1") {}

    // The table row of an id, or -1.
    template <typename View>
    static int rowOf(const View& view, const std::string& id) {
        return view.frame()->model()->rowOfId(QString::fromStdString(id));
    }
    template <typename View>
    static QString cell(const View& view, int row, int column) {
        // Reads the text from the table view's model, while rowOf asks the frame's model for the
        // row, so the two must number their rows alike. A row of -1 gives an invalid index and so
        // an empty text, which fails a comparison instead of reading another row.
        return view.frame()->tableView()->model()->index(row, column).data().toString();
    }
};

TEST_F(NetworkScreensMoto, TheFourScreensListWhatTheAccountHolds) {
    auto ec2 = client(aws::services::ec2(), region());
    const std::string vpcId =
        ec2.callQuery("CreateVpc", {{"CidrBlock", "10.30.0.0/16"}}).root().child("vpc").childText("vpcId");
    // Stops here on a failed creation, before an empty VPC id goes into the requests that follow.
    ASSERT_FALSE(vpcId.empty());
    ec2.callQuery("CreateTags", {{"ResourceId.1", vpcId}, {"Tag.1.Key", "Name"}, {"Tag.1.Value", "screens"}});
    const std::string subnetId = ec2.callQuery("CreateSubnet", {{"VpcId", vpcId}, {"CidrBlock", "10.30.1.0/24"}})
                                     .root()
                                     .child("subnet")
                                     .childText("subnetId");
    // A second table for this VPC: EC2 makes the main one together with the VPC, so this one is
    // not main.
    const std::string tableId =
        ec2.callQuery("CreateRouteTable", {{"VpcId", vpcId}}).root().child("routeTable").childText("routeTableId");
    ec2.callQuery("AssociateRouteTable", {{"RouteTableId", tableId}, {"SubnetId", subnetId}});
    // No endpoint type is sent, which EC2 takes as a gateway endpoint, the kind that is attached
    // to route tables.
    const std::string endpointId =
        ec2.callQuery("CreateVpcEndpoint", {{"VpcId", vpcId},
                                            {"ServiceName", "com.amazonaws." + region() + ".s3"},
                                            {"RouteTableId.1", tableId}})
            .root()
            .child("vpcEndpoint")
            .childText("vpcEndpointId");
    ASSERT_FALSE(endpointId.empty());
    auto app = makeApp();
    ASSERT_TRUE(app->selectedProfile().has_value());

    // VPCs: the default one says "Yes" with a green dot; the new one carries its name.
    {
        VPCListView view(*app);
        ASSERT_TRUE(showLoaded(view));
        const auto& vpcs = view.viewModel()->vpcs();
        const auto defaultVpc = std::find_if(vpcs.begin(), vpcs.end(), [](const VPC& v) { return v.isDefault; });
        ASSERT_NE(defaultVpc, vpcs.end()) << "moto makes a default VPC in every region";
        // The position in vpcs() is not used as the row; the id is looked up, so the check does
        // not depend on the table's order.
        const int row = rowOf(view, defaultVpc->vpcId);
        ASSERT_GE(row, 0);
        EXPECT_EQ(cell(view, row, 4), "Yes");
        EXPECT_EQ(cell(view, row, 3), "available");
        EXPECT_EQ(view.frame()->tableView()->model()->index(row, 3).data(BadgeRole).value<CellBadge>().color,
                  systemColor(SystemColor::green));
        const int created = rowOf(view, vpcId);
        ASSERT_GE(created, 0);
        EXPECT_EQ(cell(view, created, 0), "screens");
        EXPECT_EQ(cell(view, created, 2), "10.30.0.0/16");
        EXPECT_EQ(cell(view, created, 4), "No");
    }

    // Subnets: the new one in its VPC.
    {
        SubnetListView view(*app);
        ASSERT_TRUE(showLoaded(view));
        const int row = rowOf(view, subnetId);
        ASSERT_GE(row, 0);
        EXPECT_EQ(cell(view, row, 2), QString::fromStdString(vpcId));
        EXPECT_EQ(cell(view, row, 3), "10.30.1.0/24");
        // The search matches the VPC ID column, so the default VPC's subnets drop out and the one
        // subnet made here is left.
        view.viewModel()->setSearchText(QString::fromStdString(vpcId));
        EXPECT_EQ(view.viewModel()->filteredSubnets().size(), 1u);
    }

    // Route tables: the new VPC's main table and the one associated with the subnet.
    {
        RouteTableListView view(*app);
        ASSERT_TRUE(showLoaded(view));
        // Leaves only the new VPC's tables, so the default VPC's main table cannot be the one that
        // isMain() finds below.
        view.viewModel()->setSearchText(QString::fromStdString(vpcId));
        const auto tables = view.viewModel()->filteredRouteTables();
        ASSERT_EQ(tables.size(), 2u) << "the main table and the new one";
        const auto main = std::find_if(tables.begin(), tables.end(), [](const VPCRouteTable& t) { return t.isMain(); });
        ASSERT_NE(main, tables.end());
        EXPECT_EQ(cell(view, rowOf(view, main->routeTableId), 3), "Yes");
        EXPECT_EQ(cell(view, rowOf(view, tableId), 3), "No");
        // front() on an empty list is undefined, so the list is checked first. The route expected
        // there is the local one, covering the VPC's whole range.
        ASSERT_FALSE(main->routes.empty());
        EXPECT_EQ(main->routes.front().destinationCidr, "10.30.0.0/16");
        EXPECT_EQ(main->routes.front().targetId, "local");

        view.viewModel()->setSelectedId(QString::fromStdString(tableId));
        ASSERT_TRUE(view.frame()->isBottomPanelShown());
        view.bottomPanel()->setCurrentTab(1);
        SubTable* associations = view.associationsTable();
        // One row, for the explicit subnet association; its subnet id is a link in column 1.
        ASSERT_EQ(associations->model()->rowCount(), 1);
        ASSERT_TRUE(test::hasCellControl(associations, 0, 1));
        EXPECT_EQ(associations->cellControl(0, 1).text, QString::fromStdString(subnetId));
    }

    // Endpoints: the gateway endpoint, whose route table the panel fetches by id.
    {
        VPCEndpointListView view(*app);
        ASSERT_TRUE(showLoaded(view));
        const int row = rowOf(view, endpointId);
        ASSERT_GE(row, 0);
        // The full service name ends in ".s3", and the column shows just that last part.
        EXPECT_EQ(cell(view, row, 2), "s3");
        EXPECT_EQ(cell(view, row, 4), QString::fromStdString(vpcId));
        view.viewModel()->setSelectedId(QString::fromStdString(endpointId));
        ContentStack* stack = view.bottomPanel()->stack(0);
        // Selecting the endpoint starts a separate fetch, so the page and the tables are read only
        // once its loading flag has cleared.
        ASSERT_TRUE(waitUntil([&] { return !view.viewModel()->isLoadingRouteTables(); }, 20000));
        EXPECT_EQ(stack->page(), ContentStack::Page::content);
        ASSERT_EQ(view.viewModel()->endpointRouteTables().size(), 1u);
        EXPECT_EQ(view.viewModel()->endpointRouteTables()[0].routeTableId, tableId);
    }
}

}  // namespace
}  // namespace pelko

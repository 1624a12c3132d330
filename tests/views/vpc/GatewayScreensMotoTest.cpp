// The internet gateway, NAT gateway, network ACL and network interface screens end to end against
// moto: a gateway attached to a new VPC, a NAT gateway created and deleted (moto marks it deleted at
// once, so the reload shows Delete disabled), the VPC's default ACL with its rules and subnet, and
// an interface tagged with a value that would break a badly encoded request.

#include "Pelko/viewmodels/vpc/InternetGatewayViewModel.h"
#include "Pelko/viewmodels/vpc/NATGatewayViewModel.h"
#include "Pelko/viewmodels/vpc/NetworkACLViewModel.h"
#include "Pelko/viewmodels/vpc/NetworkInterfaceViewModel.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/frame/TagEditorView.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/vpc/InternetGatewayDetailView.h"
#include "Pelko/views/vpc/InternetGatewayListView.h"
#include "Pelko/views/vpc/NATGatewayDetailView.h"
#include "Pelko/views/vpc/NATGatewayListView.h"
#include "Pelko/views/vpc/NetworkACLListView.h"
#include "Pelko/views/vpc/NetworkInterfaceDetailView.h"
#include "Pelko/views/vpc/NetworkInterfaceListView.h"
#include "support/ui/ScreenTestSupport.h"
#include "views/ec2/EC2ScreenMotoTestSupport.h"
#include "support/ui/Found.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace pelko {
namespace {

using test::waitUntil;

// Each test first creates its resources in moto through a raw query client, then builds the app
// and a list view and compares cells, view model and inspector with the ids the create calls
// returned. Resources must exist before showLoaded, because the first expectations read what that
// load brought. Changes made through the screen are checked once against the view model and, where
// the server's own record matters, again after refresh. Rows are looked up by id, never by
// position, so other resources in the account do not disturb a test.
class GatewayScreensMoto : public test::EC2ScreenMotoTest {
protected:
    GatewayScreensMoto() : EC2ScreenMotoTest("ca-west-1") {}

    // The ids stay std::string, as the XML reader returns them. Tests convert cells to std::string
    // to compare them, and ids to QString to select with them.
    struct Network {
        std::string vpcId;
        std::string subnetId;
    };

    // A new VPC with one subnet, made through a raw client as another tool would.
    Network makeNetwork(const std::string& cidrPrefix) {
        auto ec2 = client(aws::services::ec2(), region());
        Network network;
        network.vpcId =
            ec2.callQuery("CreateVpc", {{"CidrBlock", cidrPrefix + ".0.0/16"}}).root().child("vpc").childText("vpcId");
        network.subnetId = ec2.callQuery("CreateSubnet", {{"VpcId", network.vpcId}, {"CidrBlock", cidrPrefix + ".1.0/24"}})
                               .root()
                               .child("subnet")
                               .childText("subnetId");
        return network;
    }

    // Returns whether the reload came through. The result may not be dropped: after a failed
    // reload, the expectations that follow would read the old rows.
    template <typename View>
    [[nodiscard]] static bool refresh(View& view) {
        view.frame()->refreshAction()->trigger();
        return reloaded(view);
    }
    // Looks the row up in the frame's model and reads its text from the table view's model, so
    // both must order their rows alike. A missing id gives "<no row>", which makes a comparison
    // fail with a readable text instead of an empty one.
    template <typename View>
    static QString cell(const View& view, const std::string& id, int column) {
        const int row = view.frame()->model()->rowOfId(QString::fromStdString(id));
        if (row < 0) return QStringLiteral("<no row>");
        return view.frame()->tableView()->model()->index(row, column).data().toString();
    }
};

TEST_F(GatewayScreensMoto, AnInternetGatewayAttachedToAVpcShowsItsVpcAndState) {
    const Network network = makeNetwork("10.41");
    auto ec2 = client(aws::services::ec2(), region());
    const std::string igwId =
        ec2.callQuery("CreateInternetGateway", {}).root().child("internetGateway").childText("internetGatewayId");
    ASSERT_FALSE(igwId.empty());
    ec2.callQuery("AttachInternetGateway", {{"InternetGatewayId", igwId}, {"VpcId", network.vpcId}});
    auto app = makeApp();

    InternetGatewayListView view(*app);
    ASSERT_TRUE(showLoaded(view));
    EXPECT_EQ(cell(view, igwId, 2).toStdString(), network.vpcId);
    EXPECT_EQ(cell(view, igwId, 3), "available") << "an attached gateway reads available, as AWS says it";
    const int row = view.frame()->model()->rowOfId(QString::fromStdString(igwId));
    // The badge travels in a data role of its own beside the cell's text, so the colour needs a
    // check separate from "available".
    EXPECT_EQ(view.frame()->tableView()->model()->index(row, 3).data(BadgeRole).value<CellBadge>().color,
              systemColor(SystemColor::green));

    view.viewModel()->setSelectedId(QString::fromStdString(igwId));
    const auto links = view.detailView()->sectionsWidget()->findChildren<ResourceLinkButton*>();
    // The VPC is the one resource this inspector links to. The assertion also guards the index
    // below.
    ASSERT_EQ(links.size(), 1);
    links[0]->click();
    // The click is judged by the request it leaves in the app: which screen to open and which id
    // to select there.
    ASSERT_TRUE(app->pendingNavigation().has_value());
    EXPECT_EQ(*app->pendingNavigation(), (NavigationRequest{NavigationItem::vpcs, network.vpcId}));
}

TEST_F(GatewayScreensMoto, ANatGatewayIsDeletedAndThenListedAsDeleted) {
    const Network network = makeNetwork("10.42");
    auto ec2 = client(aws::services::ec2(), region());
    const std::string allocationId = ec2.callQuery("AllocateAddress", {{"Domain", "vpc"}}).root().childText("allocationId");
    // Only the subnet and the address allocation are sent. The VPC id expected in column 2
    // therefore has to come from the server's answer.
    const std::string natId = ec2.callQuery("CreateNatGateway", {{"SubnetId", network.subnetId}, {"AllocationId", allocationId}})
                                  .root()
                                  .child("natGateway")
                                  .childText("natGatewayId");
    ASSERT_FALSE(natId.empty());
    auto app = makeApp();

    NATGatewayListView view(*app);
    ASSERT_TRUE(showLoaded(view));
    EXPECT_EQ(cell(view, natId, 2).toStdString(), network.vpcId);
    EXPECT_EQ(cell(view, natId, 3).toStdString(), network.subnetId);
    const QString id = QString::fromStdString(natId);
    view.viewModel()->setSelectedId(id);
    // The inspector is held by reference for the whole test: the same button is read before the
    // deletion and again after the gateway has come back.
    NATGatewayDetailView& detail = *view.detailView();
    ASSERT_TRUE(detail.deleteButton()->isEnabled()) << cell(view, natId, 4).toStdString();

    // The first click only opens the confirmation; the deletion starts with the confirm button
    // inside it.
    detail.deleteButton()->click();
    ASSERT_NE(detail.confirmation(), nullptr);
    test::child<QPushButton>(detail.confirmation(), "confirmButton")->click();
    // On success the item leaves the list without a reload. If the deletion fails, the item stays,
    // the wait runs out after 20 seconds and the view model's error is printed.
    ASSERT_TRUE(waitUntil([&] { return view.viewModel()->itemWithId(id) == nullptr; }, 20000))
        << view.viewModel()->errorMessage().value_or("").toStdString();
    EXPECT_FALSE(view.viewModel()->errorMessage().has_value());
    EXPECT_TRUE(view.viewModel()->selectedId().isEmpty());

    ASSERT_TRUE(refresh(view));
    ASSERT_NE(view.viewModel()->itemWithId(id), nullptr) << "AWS still reports the gateway";
    EXPECT_EQ(cell(view, natId, 4), "deleted");
    // The deletion emptied the selection, so the gateway must be selected again before the button
    // can reflect its new state.
    view.viewModel()->setSelectedId(id);
    EXPECT_FALSE(detail.deleteButton()->isEnabled());
}

TEST_F(GatewayScreensMoto, TheDefaultAclOfANewVpcShowsItsRulesAndSubnet) {
    const Network network = makeNetwork("10.43");
    auto app = makeApp();

    NetworkACLListView view(*app);
    ASSERT_TRUE(showLoaded(view));
    // The test creates no ACL: EC2 gives every new VPC a default one. Other VPCs have theirs too,
    // so both the VPC id and the default flag are needed to find the right one.
    const NetworkACL* acl = nullptr;
    for (const NetworkACL& candidate : view.viewModel()->networkACLs())
        if (candidate.vpcId == network.vpcId && candidate.isDefault) acl = &candidate;
    ASSERT_NE(acl, nullptr) << "the VPC's default ACL";
    // The id is copied out, so nothing below depends on the pointer into the view model's list.
    const std::string aclId = acl->networkAclId;
    EXPECT_EQ(cell(view, aclId, 3), "Yes");

    view.viewModel()->setSelectedId(QString::fromStdString(aclId));
    ASSERT_TRUE(view.frame()->isBottomPanelShown());
    const QStringList inbound = test::columnTexts(view.inboundTable(), 0);
    EXPECT_TRUE(inbound.contains("#100")) << inbound.join(",").toStdString();
    // 32767 is the number EC2 reports for the rule that denies whatever no earlier rule matched.
    // Sorting by number puts it at the end.
    EXPECT_EQ(inbound.last(), "#32767") << "the catch-all rule last";
    EXPECT_EQ(test::columnTexts(view.inboundTable(), 1).last(), "DENY");
    EXPECT_FALSE(test::columnTexts(view.outboundTable(), 0).isEmpty());

    view.bottomPanel()->setCurrentTab(2);
    // A subnet that was never given an ACL belongs to its VPC's default one, so it appears here
    // without any associating call.
    EXPECT_TRUE(test::columnTexts(view.associationsTable(), 1).contains(QString::fromStdString(network.subnetId)));
}

TEST_F(GatewayScreensMoto, AnInterfaceIsListedAndItsTagsChangeThroughTheInspector) {
    const Network network = makeNetwork("10.44");
    auto ec2 = client(aws::services::ec2(), region());
    const std::string eniId =
        ec2.callQuery("CreateNetworkInterface", {{"SubnetId", network.subnetId}, {"Description", "screens test"}})
            .root()
            .child("networkInterface")
            .childText("networkInterfaceId");
    ASSERT_FALSE(eniId.empty());
    auto app = makeApp();

    NetworkInterfaceListView view(*app);
    ASSERT_TRUE(showLoaded(view));
    NetworkInterfaceViewModel* vm = view.viewModel();
    const QString id = QString::fromStdString(eniId);
    ASSERT_NE(vm->itemWithId(id), nullptr);
    EXPECT_EQ(cell(view, eniId, 4).toStdString(), network.subnetId);
    EXPECT_EQ(cell(view, eniId, 5).toStdString(), network.vpcId);
    EXPECT_EQ(vm->itemWithId(id)->description, "screens test");

    vm->setSelectedId(id);
    TagSection* tags = view.detailView()->tagSection();
    tags->addTagButton()->click();
    tags->editor()->keyField()->setText("team");
    // Sent unescaped, this would end the value after "a" and add a second Action parameter to the
    // form body.
    tags->editor()->valueField()->setText("a&Action=DeleteVpc");
    tags->editor()->addButton()->click();
    // Both conditions are needed: the action must have ended, and the section must show its
    // result.
    ASSERT_TRUE(waitUntil([&] { return !vm->isPerformingAction() && tags->tags().size() == 1; }, 20000));
    ASSERT_FALSE(vm->errorMessage().has_value()) << vm->errorMessage()->toStdString();
    // The section already shows the tag. Only a reload proves what the server stored.
    ASSERT_TRUE(refresh(view));
    EXPECT_EQ(vm->itemWithId(id)->tags, (TagMap{{"team", "a&Action=DeleteVpc"}})) << "the value came back as typed";

    tags->requestDelete("team");
    // requestDelete opens a message box as a child of the tag section, and the tag stays until
    // that box is confirmed.
    test::child<QPushButton>(test::child<QMessageBox>(tags), "confirmButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !vm->isPerformingAction() && tags->tags().isEmpty(); }, 20000));
    ASSERT_TRUE(refresh(view));
    EXPECT_TRUE(vm->itemWithId(id)->tags.empty());
}

}  // namespace
}  // namespace pelko

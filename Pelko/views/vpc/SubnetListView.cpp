/*
 * Builds the subnet screen in its constructor: the view model, table model and inspector are
 * created and tied together by the ListScreenFrame. A selected row reaches the inspector through
 * SubnetDetailView::setSubnet. The inspector gets only the AppViewModel, not the list's view
 * model, because it changes nothing and needs the former just for its VPC link.
 */
#include "Pelko/views/vpc/SubnetListView.h"

#include "Pelko/viewmodels/vpc/SubnetViewModel.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/vpc/NetworkColumns.h"
#include "Pelko/views/vpc/SubnetDetailView.h"

namespace pelko {

SubnetListView::SubnetListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new SubnetViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Subnets"),
                              .searchPlaceholder = QStringLiteral("Search subnets..."),
                              .loadingText = QStringLiteral("Loading subnets..."),
                              .refreshToolTip = QStringLiteral("Refresh subnets"),
                              .emptySymbol = QStringLiteral("rectangle.split.3x1"),
                              .emptyTitle = QStringLiteral("No Subnets"),
                              .emptyDescription = QStringLiteral("No subnets found in this region.")});

    using Column = TableColumn<VPCSubnet>;
    // Rows take their identity from the view model's id function, so that table and view model
    // agree on which subnet is which.
    model_ = new ListTableModel<VPCSubnet>(vm_->idOf(), this);
    // Keep Subnet ID second: setSort(1) below picks the sorted column by its position, counted
    // from 0.
    model_->setColumns({
        nameTagColumn<VPCSubnet>(100, 160),
        plainTextColumn<VPCSubnet>(QStringLiteral("Subnet ID"), &VPCSubnet::subnetId, 140, 180),
        plainTextColumn<VPCSubnet>(QStringLiteral("VPC ID"), &VPCSubnet::vpcId, 130, 170),
        plainTextColumn<VPCSubnet>(QStringLiteral("CIDR Block"), &VPCSubnet::cidrBlock, 100, 130),
        plainTextColumn<VPCSubnet>(QStringLiteral("AZ"), &VPCSubnet::availabilityZone, 90, 120, false),
        // A plain integer, without grouping separators.
        Column::text(QStringLiteral("Available IPs"),
                     [](const VPCSubnet& s) { return QString::number(s.availableIpCount); })
            .widths(70, 90),
    });
    // The header shows Subnet ID ascending; a load shows the service's order until the user sorts.
    model_->setSort(1, Qt::AscendingOrder);

    detail_ = new SubnetDetailView(app_);
    frame_->setInspectorWidths(280, 350, 450);
    // The setter is passed as a member pointer, since the inspector is all that a selection has to
    // update here.
    frame_->bind(vm_, model_, detail_, &SubnetDetailView::setSubnet);

    // Called last, when the frame already has its model and inspector to work with.
    followSelectedContext(app_, *frame_, *vm_, {{NavigationItem::subnets}});
}

}  // namespace pelko

#include "moc_SubnetListView.cpp"

/*
 * Assembles the NAT gateway screen from a view model, a table model and an inspector, all joined
 * by one list frame. The frame's bind connects the three, so that a selected row ends in the
 * inspector's setGateway. The inspector shares the list's view model, which is how its Delete
 * button acts on the same list. The table model and the inspector are created before bind because
 * both are passed to it.
 */
#include "Pelko/views/vpc/NATGatewayListView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/vpc/NATGatewayViewModel.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/vpc/NATGatewayDetailView.h"
#include "Pelko/views/vpc/NetworkColumns.h"

namespace pelko {

NATGatewayListView::NATGatewayListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new NATGatewayViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("NAT Gateways"),
                              .searchPlaceholder = QStringLiteral("Search NAT gateways..."),
                              .loadingText = QStringLiteral("Loading NAT gateways..."),
                              .refreshToolTip = QStringLiteral("Refresh NAT gateways"),
                              .emptySymbol = QStringLiteral("arrow.triangle.branch"),
                              .emptyTitle = QStringLiteral("No NAT Gateways"),
                              .emptyDescription = QStringLiteral("No NAT gateways found in this region.")});

    using Column = TableColumn<NATGateway>;
    model_ = new ListTableModel<NATGateway>(vm_->idOf(), this);
    // The position in this list is the column index, counted from 0: the name is 0 and NAT GW ID
    // is 1. The setSort call below relies on that, so a column inserted before the id needs a new
    // index there.
    model_->setColumns({
        nameTagColumn<NATGateway>(100, 150),
        plainTextColumn<NATGateway>(QStringLiteral("NAT GW ID"), &NATGateway::natGatewayId, 140, 180),
        plainTextColumn<NATGateway>(QStringLiteral("VPC ID"), &NATGateway::vpcId, 130, 170),
        plainTextColumn<NATGateway>(QStringLiteral("Subnet ID"), &NATGateway::subnetId, 140, 180),
        Column::badgeColumn(QStringLiteral("State"),
                            [](const NATGateway& g) -> std::optional<CellBadge> {
                                // The dot is green for "available" and orange for, say, "pending".
                                // Sorting uses the raw state text instead of the badge, so
                                // "available" comes before "deleted" in ascending order.
                                return CellBadge::dot(qs(g.state), systemColor(availabilityColor(g.state)));
                            })
            .sortedByPlainText([](const NATGateway& g) -> const std::string& { return g.state; })
            .widths(80, 110),
    });
    // The header shows NAT GW ID ascending; a load shows the service's order until the user sorts.
    model_->setSort(1, Qt::AscendingOrder);

    detail_ = new NATGatewayDetailView(app_, vm_);
    frame_->setInspectorWidths(280, 350, 450);
    frame_->bind(vm_, model_, detail_, &NATGatewayDetailView::setGateway);

    // The braces list the navigation targets this screen answers to; a pending request for another
    // screen is not its own.
    followSelectedContext(app_, *frame_, *vm_, {{NavigationItem::natGateways}});
}

}  // namespace pelko

#include "moc_NATGatewayListView.cpp"

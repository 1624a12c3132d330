#include "Pelko/views/vpc/InternetGatewayListView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/vpc/InternetGatewayViewModel.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/vpc/InternetGatewayDetailView.h"
#include "Pelko/views/vpc/NetworkColumns.h"

namespace pelko {

InternetGatewayListView::InternetGatewayListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new InternetGatewayViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Internet Gateways"),
                              .searchPlaceholder = QStringLiteral("Search internet gateways..."),
                              .loadingText = QStringLiteral("Loading internet gateways..."),
                              .refreshToolTip = QStringLiteral("Refresh internet gateways"),
                              .emptySymbol = QStringLiteral("globe"),
                              .emptyTitle = QStringLiteral("No Internet Gateways"),
                              .emptyDescription = QStringLiteral("No internet gateways found in this region.")});

    using Column = TableColumn<InternetGateway>;
    model_ = new ListTableModel<InternetGateway>(vm_->idOf(), this);
    model_->setColumns({
        nameTagColumn<InternetGateway>(100, 160),
        plainTextColumn<InternetGateway>(QStringLiteral("IGW ID"), &InternetGateway::internetGatewayId, 140, 180),
        Column::text(QStringLiteral("VPC ID"),
                     [](const InternetGateway& g) {
                         const std::string* vpcId = g.firstVpcId();
                         return vpcId ? qs(*vpcId) : QStringLiteral("-");
                     })
            .mono()
            .toned([](const InternetGateway& g) { return g.firstVpcId() ? CellTone::primary : CellTone::secondary; })
            .widths(130, 170),
        Column::badgeColumn(QStringLiteral("State"),
                            [](const InternetGateway& g) -> std::optional<CellBadge> {
                                return CellBadge::dot(qs(g.state()), systemColor(availabilityColor(g.state())));
                            })
            .widths(80, 110),
    });
    // The header shows IGW ID ascending; a load shows the service's order until the user sorts.
    model_->setSort(1, Qt::AscendingOrder);

    detail_ = new InternetGatewayDetailView(app_);
    frame_->setInspectorWidths(280, 350, 450);
    frame_->bind(vm_, model_, detail_, &InternetGatewayDetailView::setGateway);

    followSelectedContext(app_, *frame_, *vm_, {{NavigationItem::internetGateways}});
}

}  // namespace pelko

#include "moc_InternetGatewayListView.cpp"

/*
 * Assembles the endpoint screen in its constructor: a table model, an inspector and a bottom panel
 * of route tables, all placed in one ListScreenFrame and fed by one view model. After that the
 * only work left to the class itself is to copy the view model's route tables and loading flag
 * into the panel each time routeTablesChanged fires. Each part is created before it is handed to
 * the frame, so the constructor's steps depend on their order.
 */
#include "Pelko/views/vpc/VPCEndpointListView.h"

#include "Pelko/viewmodels/vpc/VPCEndpointViewModel.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/vpc/NetworkColumns.h"
#include "Pelko/views/vpc/NetworkInspector.h"
#include "Pelko/views/vpc/VPCEndpointDetailView.h"

namespace pelko {

// The view model and the frame are children of this widget, so Qt deletes them with it. The other
// pointer members have no value until the body assigns them, so no step may use one before its
// assignment.
VPCEndpointListView::VPCEndpointListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new VPCEndpointViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("VPC Endpoints"),
                              .searchPlaceholder = QStringLiteral("Search VPC endpoints..."),
                              .loadingText = QStringLiteral("Loading VPC endpoints..."),
                              .refreshToolTip = QStringLiteral("Refresh VPC endpoints"),
                              .emptySymbol = QStringLiteral("point.3.filled.connected.trianglepath.dotted"),
                              .emptyTitle = QStringLiteral("No VPC Endpoints"),
                              .emptyDescription = QStringLiteral("No VPC endpoints found in this region.")});

    using Column = TableColumn<VPCEndpoint>;
    // Row ids come from the view model's own id function, so the table and the view model mean the
    // same endpoint by an id.
    model_ = new ListTableModel<VPCEndpoint>(vm_->idOf(), this);
    // Column positions count from 0 and setSort below names Endpoint ID as 1, so a column put in
    // front of it means changing that number too.
    model_->setColumns({
        nameTagColumn<VPCEndpoint>(100, 150),
        plainTextColumn<VPCEndpoint>(QStringLiteral("Endpoint ID"), &VPCEndpoint::vpcEndpointId, 150, 200),
        // The last piece of the service name, sorted by the whole name.
        Column::text(QStringLiteral("Service"), [](const VPCEndpoint& e) { return qs(e.shortServiceName()); })
            .sortedByPlainText([](const VPCEndpoint& e) -> const std::string& { return e.serviceName; })
            .widths(60, 100),
        Column::text(QStringLiteral("Type"), [](const VPCEndpoint& e) { return qs(e.typeLabel()); })
            .sortedByPlainText([](const VPCEndpoint& e) -> const std::string& { return e.endpointType; })
            .widths(70, 90),
        plainTextColumn<VPCEndpoint>(QStringLiteral("VPC ID"), &VPCEndpoint::vpcId, 130, 170),
        Column::badgeColumn(QStringLiteral("State"),
                            [](const VPCEndpoint& e) -> std::optional<CellBadge> {
                                return CellBadge::dot(qs(e.state), systemColor(e.stateColor()));
                            })
            .sortedByPlainText([](const VPCEndpoint& e) -> const std::string& { return e.state; })
            .widths(80, 100),
    });
    // The header shows Endpoint ID ascending; a load shows the service's order until the user sorts.
    model_->setSort(1, Qt::AscendingOrder);

    // The bottom panel: the selected endpoint's route tables, fetched by the view model.
    using RouteTableColumn = TableColumn<VPCRouteTable>;
    routeTablesModel_ = new ListTableModel<VPCRouteTable>(
        [](const VPCRouteTable& table) { return qs(table.routeTableId); }, this);
    // The id column must stay at position 1, where setCellControls below places the links.
    routeTablesModel_->setColumns({
        nameTagColumn<VPCRouteTable>(100, 150),
        RouteTableColumn::text(QStringLiteral("Route Table ID"),
                               [](const VPCRouteTable& t) { return qs(t.routeTableId); })
            .mono()
            .widths(150, 200),
        routeTableMainColumn(50, 60),
        RouteTableColumn::text(QStringLiteral("Associations"),
                               [](const VPCRouteTable& t) { return QString::number(t.associations.size()); })
            .widths(70, 90),
    });
    routeTables_ = new SubTable(routeTablesModel_);
    // The lambda keeps its own copy of the navigate callback and looks up the table by row when it
    // is called, so a link follows the items the model holds at that moment.
    routeTables_->setCellControls(1, [this, navigate = navigateThrough(app_)](int row) {
        return navigationCell(navigate, NavigationItem::routeTables, qs(routeTablesModel_->itemAt(row).routeTableId));
    });
    panel_ = new BottomTabPanel;
    panel_->setHeaderDivider(true);
    panel_->addTab(QStringLiteral("Route Tables"), routeTables_);
    panel_->setLoadingText(QStringLiteral("Loading route tables..."));
    // Index 0 is the Route Tables tab added just above; showRouteTables sets its state under the
    // same index.
    panel_->setEmptyState(0, QStringLiteral("arrow.triangle.swap"), QStringLiteral("No Route Tables"),
                          QStringLiteral("No route tables associated with this endpoint."));
    frame_->setBottomPanel(panel_);
    frame_->setTopRatio(0.5);
    connect(vm_, &VPCEndpointViewModel::routeTablesChanged, this, &VPCEndpointListView::showRouteTables);
    // The connection only reports later changes, so this direct call gives the panel its first
    // state. It needs both routeTablesModel_ and panel_ to be set already.
    showRouteTables();

    detail_ = new VPCEndpointDetailView(app_);
    frame_->setInspectorWidths(280, 350, 450);
    // The inspector is filled through the setter passed here, which takes one endpoint.
    frame_->bind(vm_, model_, detail_, &VPCEndpointDetailView::setEndpoint);

    followSelectedContext(app_, *frame_, *vm_);
}

void VPCEndpointListView::showRouteTables() {
    // Rows and the empty flag come from the same view model list, so they agree. With no tables
    // and no fetch running, the flags are loading false and empty true; during a refetch over two
    // old tables they are loading true and empty false.
    routeTablesModel_->setItems(vm_->endpointRouteTables());
    // Loading wins over route tables an earlier fetch left.
    panel_->setState(0, {.loading = vm_->isLoadingRouteTables(), .empty = vm_->endpointRouteTables().empty()});
}

}  // namespace pelko

#include "moc_VPCEndpointListView.cpp"

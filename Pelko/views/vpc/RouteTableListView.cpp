/*
 * Builds the route table screen: a main table, an inspector, and a bottom panel with one tab for
 * routes and one for associations. The constructor creates the two tab models first, then their
 * tables, then the panel, because each takes the one before. Selecting a row runs showRouteTable,
 * which passes the same route table to the inspector and both tab models and updates the tabs'
 * empty states. Links in the associations tab navigate through the AppViewModel.
 */
#include "Pelko/views/vpc/RouteTableListView.h"

#include "Pelko/viewmodels/vpc/RouteTableViewModel.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/vpc/NetworkColumns.h"
#include "Pelko/views/vpc/NetworkInspector.h"
#include "Pelko/views/vpc/RouteTableDetailView.h"

namespace pelko {

namespace {

using Route = VPCRouteTable::Route;
using Association = VPCRouteTable::Association;

// The routes of the selected table, in their stored order: no selection, no sorting.
ListTableModel<Route>* makeRoutesModel(QObject* parent) {
    using Column = TableColumn<Route>;
    // Rows are identified by the route's own UUID rather than by its destination or target.
    auto* model = new ListTableModel<Route>([](const Route& r) { return qs(r.id.uuidString()); }, parent);
    model->setColumns({
        Column::text(QStringLiteral("Destination"), [](const Route& r) { return qs(r.destinationCidr); })
            .mono()
            .widths(120, 180),
        Column::text(QStringLiteral("Target"), [](const Route& r) { return qs(r.targetId); }).mono().widths(120, 200),
        Column::text(QStringLiteral("Target Type"), [](const Route& r) { return qs(r.targetType); })
            .oneLine()
            .widths(80, 120),
        // Only an active route is green; a blackhole, a filtered or an unknown one is orange.
        Column::badgeColumn(QStringLiteral("State"),
                            [](const Route& r) -> std::optional<CellBadge> {
                                // The comparison is exact and case-sensitive: "active" gives
                                // green, while "Active" or an empty state would give orange. The
                                // text beside the dot is the state as stored.
                                return CellBadge::dot(qs(r.state), systemColor(r.state == "active" ? SystemColor::green
                                                                                                  : SystemColor::orange));
                            })
            .widths(60, 80),
    });
    return model;
}

// The associations of the selected table; the subnet cell holds a link, set by the view.
ListTableModel<Association>* makeAssociationsModel(QObject* parent) {
    using Column = TableColumn<Association>;
    auto* model = new ListTableModel<Association>([](const Association& a) { return qs(a.associationId); }, parent);
    // The text getter gives every row a value, "Main" or "No"; the capsule set below is added only
    // for main associations.
    Column main = Column::text(QStringLiteral("Main"), [](const Association& a) {
                      return a.isMain ? QStringLiteral("Main") : QStringLiteral("No");
                  })
                      .secondary()
                      .widths(60, 80);
    // Returning no badge leaves a non-main row with its plain "No".
    main.badge = [](const Association& a) -> std::optional<CellBadge> {
        if (!a.isMain) return std::nullopt;
        return CellBadge::capsule(QStringLiteral("Main"), systemColor(SystemColor::blue));
    };
    // Subnet ID has to stay at index 1, since the view attaches its link controls to that column
    // by number. The main column is moved in last, after its badge has been set.
    model->setColumns({
        Column::text(QStringLiteral("Association ID"), [](const Association& a) { return qs(a.associationId); })
            .mono()
            .widths(150, 220),
        optionalTextColumn<Association>(QStringLiteral("Subnet ID"), &Association::subnetId, 150, 200),
        std::move(main),
    });
    return model;
}

}  // namespace

RouteTableListView::RouteTableListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new RouteTableViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Route Tables"),
                              .searchPlaceholder = QStringLiteral("Search route tables..."),
                              .loadingText = QStringLiteral("Loading route tables..."),
                              .refreshToolTip = QStringLiteral("Refresh route tables"),
                              .emptySymbol = QStringLiteral("arrow.triangle.swap"),
                              .emptyTitle = QStringLiteral("No Route Tables"),
                              .emptyDescription = QStringLiteral("No route tables found in this region.")});

    using Column = TableColumn<VPCRouteTable>;
    // The view model's id function is used here too, so both identify a route table in the same
    // way.
    model_ = new ListTableModel<VPCRouteTable>(vm_->idOf(), this);
    // setSort(1) below refers to Route Table ID by its position, counted from 0. The route count
    // is taken from the routes held in each table, the same ones the bottom panel lists.
    model_->setColumns({
        nameTagColumn<VPCRouteTable>(100, 150),
        plainTextColumn<VPCRouteTable>(QStringLiteral("Route Table ID"), &VPCRouteTable::routeTableId, 140, 180),
        plainTextColumn<VPCRouteTable>(QStringLiteral("VPC ID"), &VPCRouteTable::vpcId, 130, 170),
        routeTableMainColumn(50, 60),
        Column::text(QStringLiteral("Routes"), [](const VPCRouteTable& t) { return QString::number(t.routes.size()); })
            .widths(50, 60),
    });
    // The header shows Route Table ID ascending; a load shows the service's order until the user sorts.
    model_->setSort(1, Qt::AscendingOrder);

    // The bottom panel: the selected table's routes and associations.
    routesModel_ = makeRoutesModel(this);
    associationsModel_ = makeAssociationsModel(this);
    routes_ = new SubTable(routesModel_);
    associations_ = new SubTable(associationsModel_);
    // The row is resolved in the associations model when the control is asked for, so the links
    // fit whichever route table is shown. The navigation callback is made once and kept in the
    // lambda. An association without a subnet gets an empty control, as there is no screen to link
    // to.
    associations_->setCellControls(1, [this, navigate = navigateThrough(app_)](int row) {
        const Association& association = associationsModel_->itemAt(row);
        if (!association.subnetId) return CellControl{};
        return navigationCell(navigate, NavigationItem::subnets, qs(*association.subnetId));
    });
    panel_ = new BottomTabPanel;
    panel_->setHeaderDivider(true);
    // The returned indexes are kept because the empty texts below and showRouteTable address the
    // tabs through them; nothing there relies on the order in which the tabs were added.
    routesTab_ = panel_->addTab(QStringLiteral("Routes"), routes_);
    associationsTab_ = panel_->addTab(QStringLiteral("Associations"), associations_);
    panel_->setEmptyState(routesTab_, QStringLiteral("arrow.triangle.swap"), QStringLiteral("No Routes"),
                          QStringLiteral("No routes found for this route table."));
    panel_->setEmptyState(associationsTab_, QStringLiteral("link"), QStringLiteral("No Associations"),
                          QStringLiteral("No associations found for this route table."));
    frame_->setBottomPanel(panel_);
    frame_->setTopRatio(0.5);

    detail_ = new RouteTableDetailView(app_);
    frame_->setInspectorWidget(detail_);
    frame_->setInspectorWidths(280, 350, 450);
    // A lambda is used here instead of a setter of the inspector, because a selection must update
    // the bottom panel as well. A null table means there is nothing to show and leaves the
    // inspector and tab models as they are.
    frame_->bind(vm_, model_, [this](const VPCRouteTable* table) {
        if (table) showRouteTable(*table);
    });

    // Follows the context only after the panel, inspector and selection handler are in place.
    followSelectedContext(app_, *frame_, *vm_, {{NavigationItem::routeTables}});
}

// The one place that moves inspector and tabs to another route table, so the three cannot show
// different ones. Both empty flags are set each time: a table with three routes and no
// associations shows its rows in the first tab and "No Associations" in the second, and the next
// selection overwrites both.
void RouteTableListView::showRouteTable(const VPCRouteTable& table) {
    detail_->setRouteTable(table);
    routesModel_->setItems(table.routes);
    associationsModel_->setItems(table.associations);
    panel_->setState(routesTab_, {.empty = table.routes.empty()});
    panel_->setState(associationsTab_, {.empty = table.associations.empty()});
}

}  // namespace pelko

#include "moc_RouteTableListView.cpp"

/*
 * Builds the routes table, its inspector and the API picker, and ties them together through one
 * view model. The constructor does all the wiring: the frame gets its texts, the table model its
 * columns, and bind joins view model, table and inspector before the picker is attached. The two
 * methods after it reach the picker bar's widgets.
 */
#include "Pelko/views/apigateway/ApiGatewayRouteListView.h"

#include "Pelko/viewmodels/apigateway/ApiGatewayRouteViewModel.h"
#include "Pelko/views/apigateway/ApiGatewayApiPicker.h"
#include "Pelko/views/apigateway/ApiGatewayBadges.h"
#include "Pelko/views/apigateway/ApiGatewayRouteDetailView.h"
#include "Pelko/views/frame/TableModel.h"

namespace pelko {

// The app view model is kept by reference, so it must outlive this view. The route view model and
// the frame are children of the view, and Qt deletes them with it.
ApiGatewayRouteListView::ApiGatewayRouteListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new ApiGatewayRouteViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Routes"),
                              .searchPlaceholder = QStringLiteral("Filter routes..."),
                              .loadingText = QStringLiteral("Loading routes..."),
                              .refreshToolTip = QStringLiteral("Refresh"),
                              .emptySymbol = QStringLiteral("arrow.triangle.branch"),
                              .emptyTitle = QStringLiteral("No Routes"),
                              .emptyDescription = QStringLiteral("No routes found for this API.")});

    // No column sorts: the routes keep the service's order.
    using Column = TableColumn<ApiGatewayRoute>;
    // Rows are identified by the view model's own id function, so the table and the view model
    // agree on which route a row stands for.
    model_ = new ListTableModel<ApiGatewayRoute>(vm_->idOf(), this);
    model_->setColumns({
        Column::text(QStringLiteral("Route Key"), [](const ApiGatewayRoute& r) { return qs(r.routeKey); })
            .medium()
            .oneLine()
            .widths(150, 220),
        Column::badgeColumn(QStringLiteral("Authorization Type"),
                            [](const ApiGatewayRoute& r) -> std::optional<CellBadge> {
                                // The inspector's header badge comes from the same helper, so a
                                // route gets the same text and color in both places.
                                return authorizationTypeBadge(r.authorizationType);
                            })
            .widths(80, 120),
        Column::text(QStringLiteral("Target"), [](const ApiGatewayRoute& r) { return qs(r.target); })
            .oneLine()
            .widths(150, 250),
        Column::badgeColumn(QStringLiteral("API Key Required"),
                            [](const ApiGatewayRoute& r) -> std::optional<CellBadge> {
                                return yesNoBadge(r.apiKeyRequired, SystemColor::orange);
                            })
            .widths(60, 100),
        Column::badgeColumn(QStringLiteral("Managed"),
                            [](const ApiGatewayRoute& r) -> std::optional<CellBadge> {
                                return yesNoBadge(r.apiGatewayManaged, SystemColor::blue);
                            })
            .widths(60, 80),
    });

    detail_ = new ApiGatewayRouteDetailView(vm_);
    frame_->setInspectorWidths(280, 320, 400);
    // bind is given setRoute as the way to show a route in the inspector, so detail_ has to exist
    // by now.
    frame_->bind(vm_, model_, detail_, &ApiGatewayRouteDetailView::setRoute);
    apiBar_ = wireApiPicker(app_, *frame_, vm_, QStringLiteral("Choose an API to browse its routes."));
}

// apiBar_ is assigned in the constructor's last statement, so this method and apiSpinner() can be
// used only after construction.
QComboBox* ApiGatewayRouteListView::apiPicker() const {
    return apiBar_->picker();
}

BusyIndicator* ApiGatewayRouteListView::apiSpinner() const {
    return apiBar_->spinner();
}

}  // namespace pelko

#include "moc_ApiGatewayRouteListView.cpp"

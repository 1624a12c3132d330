/*
 * Shows one route in an inspector and starts its deletion. setRoute keeps a copy of the route,
 * fills the title and the header badge that the constructor set up, then builds the property rows
 * anew. confirmDelete works from that copy and puts the view model's deleteRoute behind a
 * confirmation, so it does nothing until a route has been set.
 */
#include "Pelko/views/apigateway/ApiGatewayRouteDetailView.h"

#include "Pelko/viewmodels/apigateway/ApiGatewayRouteViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/apigateway/ApiGatewayBadges.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

ApiGatewayRouteDetailView::ApiGatewayRouteDetailView(ApiGatewayRouteViewModel* viewModel, QWidget* parent)
    : DeleteOnlyInspector(viewModel, new CapsuleBadge, parent), vm_(viewModel) {
    setObjectName(QStringLiteral("apiGatewayRouteDetailView"));
    // The badge is created inside the base constructor's argument list, so no member holds it yet.
    // It is looked up by type here, before setRoute has added any rows.
    authorization_ = findChild<CapsuleBadge*>();
    authorization_->setObjectName(QStringLiteral("authorizationBadge"));
}

void ApiGatewayRouteDetailView::setRoute(const ApiGatewayRoute& route) {
    route_ = route;
    titleLabel()->setText(qs(route.routeKey));
    const CellBadge authorization = authorizationTypeBadge(route.authorizationType);
    authorization_->setText(authorization.text);
    authorization_->setColor(authorization.color);

    // The rows are built again on each call because their number depends on the route: an empty
    // authorizer id or operation name gets no row.
    QVBoxLayout* column = replaceSections();
    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    properties->addWidget(new PropertyRow(QStringLiteral("Route ID"), qs(route.routeId), QStringLiteral("Route ID")));
    properties->addWidget(propertyRowBody(QStringLiteral("Route Key"), qs(route.routeKey)));
    properties->addWidget(propertyRowBody(QStringLiteral("Target"), qs(route.target)));
    properties->addWidget(propertyRowBody(QStringLiteral("Authorization Type"), qs(route.authorizationType)));
    if (!route.authorizerId.empty())
        properties->addWidget(propertyRowBody(QStringLiteral("Authorizer ID"), qs(route.authorizerId)));
    properties->addWidget(badgeRow(QStringLiteral("API Key Required"), yesNoBadge(route.apiKeyRequired, SystemColor::orange)));
    properties->addWidget(badgeRow(QStringLiteral("Managed"), yesNoBadge(route.apiGatewayManaged, SystemColor::blue)));
    if (!route.operationName.empty())
        properties->addWidget(propertyRowBody(QStringLiteral("Operation Name"), qs(route.operationName)));
}

void ApiGatewayRouteDetailView::confirmDelete() {
    if (!route_) return;
    // The id is copied into the callback now, so a setRoute call while the confirmation is open
    // does not change which route is deleted.
    confirmDeletion(QString::fromLatin1(kDeleteTitle), QString::fromLatin1(kDeleteMessage),
                    [vm = vm_, id = qs(route_->routeId)] { vm->deleteRoute(id); });
}

}  // namespace pelko

#include "moc_ApiGatewayRouteDetailView.cpp"

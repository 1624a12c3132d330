#include "Pelko/viewmodels/apigateway/ApiGatewayRouteViewModel.h"

namespace pelko {

ApiGatewayRouteViewModel::ApiGatewayRouteViewModel(QObject* parent)
    : ApiGatewayChildViewModel([](const ApiGatewayRoute& route) { return qs(route.routeId); },
                               &ApiGatewayV2Service::getRoutes, &ApiGatewayV2Service::deleteRoute, parent) {
    // Not the route's id: users search what the table shows.
    searchRowsBy([](const ApiGatewayRoute& route, SearchFields& fields) {
        fields.add(route.routeKey);
        fields.add(route.target);
        fields.add(route.authorizationType);
    });
}

}  // namespace pelko

#include "moc_ApiGatewayRouteViewModel.cpp"

#include "Pelko/viewmodels/apigateway/ApiGatewayRouteViewModel.h"

namespace pelko {

ApiGatewayRouteViewModel::ApiGatewayRouteViewModel(QObject* parent)
    : ApiGatewayChildViewModel([](const ApiGatewayRoute& route) { return qs(route.routeId); },
                               &ApiGatewayV2Service::getRoutes, &ApiGatewayV2Service::deleteRoute, parent) {}

bool ApiGatewayRouteViewModel::matchesSearch(const ApiGatewayRoute& route, const SearchNeedle& needle) const {
    // Not the route's id: users search what the table shows.
    return needle.matches(route.routeKey) || needle.matches(route.target) || needle.matches(route.authorizationType);
}

}  // namespace pelko

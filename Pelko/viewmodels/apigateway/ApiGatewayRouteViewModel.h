#pragma once
// The state of the routes screen: the APIs of one profile and region for the "API:" picker, the
// chosen API's routes in the service's order, the search over their keys, targets and
// authorization types, the selected route, and its deletion (see ApiGatewayChildViewModel).

#include "Pelko/models/apigateway/ApiGatewayRoute.h"
#include "Pelko/viewmodels/apigateway/ApiGatewayChildViewModel.h"

namespace pelko {

class ApiGatewayRouteViewModel : public ApiGatewayChildViewModel<ApiGatewayRoute> {
    Q_OBJECT
public:
    explicit ApiGatewayRouteViewModel(QObject* parent = nullptr);

    const std::vector<ApiGatewayRoute>& routes() const { return items(); }
    std::vector<ApiGatewayRoute> filteredRoutes() const { return filteredItems(); }
    const ApiGatewayRoute* selectedRoute() const { return selectedItem(); }
    QString selectedRouteId() const { return selectedId(); }
    bool isLoadingRoutes() const { return isLoading(); }

    void loadRoutes(Finished finished = {}) { loadChildren(std::move(finished)); }
    // Deletes a route of the chosen API, then reads its routes again; nothing without a chosen API.
    void deleteRoute(const QString& routeId, ActionDone<void> done = {}) { deleteChild(routeId, std::move(done)); }
};

}  // namespace pelko

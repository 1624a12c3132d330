#pragma once
// The inspector of the routes screen: the route key with its authorization badge, "Delete" after the
// "Delete Route" confirmation, and its properties (with a copy button for the route id). The
// deletion goes through the list's ApiGatewayRouteViewModel, for the API chosen there.

#include "Pelko/models/apigateway/ApiGatewayRoute.h"
#include "Pelko/views/frame/DeleteOnlyInspector.h"

#include <optional>

namespace pelko {

class ApiGatewayRouteViewModel;
class CapsuleBadge;

class ApiGatewayRouteDetailView : public DeleteOnlyInspector {
    Q_OBJECT
public:
    static constexpr const char* kDeleteTitle = "Delete Route";
    static constexpr const char* kDeleteMessage = "Are you sure you want to delete this route? This action cannot be undone.";

    explicit ApiGatewayRouteDetailView(ApiGatewayRouteViewModel* viewModel, QWidget* parent = nullptr);

    void setRoute(const ApiGatewayRoute& route);
    const std::optional<ApiGatewayRoute>& route() const { return route_; }

    void confirmDelete() override;

    CapsuleBadge* authorizationBadge() const { return authorization_; }

private:
    ApiGatewayRouteViewModel* vm_;
    CapsuleBadge* authorization_;
    std::optional<ApiGatewayRoute> route_;
};

}  // namespace pelko

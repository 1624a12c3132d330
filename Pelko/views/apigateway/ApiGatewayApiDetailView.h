#pragma once
// The inspector of the APIs screen: the API's name with its protocol badge, "Delete" after the
// "Delete API" confirmation, its properties (with copy buttons for the id and the endpoint), its
// execute-API endpoint and CORS switches, and its creation time. It changes nothing itself: the
// deletion goes through the list's ApiGatewayApiViewModel.

#include "Pelko/models/apigateway/ApiGatewayApi.h"
#include "Pelko/views/frame/DeleteOnlyInspector.h"

#include <optional>

namespace pelko {

class ApiGatewayApiViewModel;
class CapsuleBadge;

class ApiGatewayApiDetailView : public DeleteOnlyInspector {
    Q_OBJECT
public:
    static constexpr const char* kDeleteTitle = "Delete API";
    static constexpr const char* kDeleteMessage = "Are you sure you want to delete this API? This action cannot be undone.";

    explicit ApiGatewayApiDetailView(ApiGatewayApiViewModel* viewModel, QWidget* parent = nullptr);

    void setApi(const ApiGatewayApi& api);
    const std::optional<ApiGatewayApi>& api() const { return api_; }

    void confirmDelete() override;

    CapsuleBadge* protocolBadge() const { return protocol_; }

private:
    ApiGatewayApiViewModel* vm_;
    CapsuleBadge* protocol_;
    std::optional<ApiGatewayApi> api_;
};

}  // namespace pelko

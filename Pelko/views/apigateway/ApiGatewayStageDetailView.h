#pragma once
// The inspector of the stages screen: the stage's name with its deployment-mode badge, "Delete"
// after the "Delete Stage" confirmation (which names the stage), its properties (with a copy button
// for the deployment id), its default route settings and its timeline. The deletion goes through
// the list's ApiGatewayStageViewModel, for the API chosen there.

#include "Pelko/models/apigateway/ApiGatewayStage.h"
#include "Pelko/views/frame/DeleteOnlyInspector.h"

#include <optional>

namespace pelko {

class ApiGatewayStageViewModel;
class CapsuleBadge;

class ApiGatewayStageDetailView : public DeleteOnlyInspector {
    Q_OBJECT
public:
    static constexpr const char* kDeleteTitle = "Delete Stage";

    explicit ApiGatewayStageDetailView(ApiGatewayStageViewModel* viewModel, QWidget* parent = nullptr);

    // `Are you sure you want to delete stage "prod"? This action cannot be undone.`
    static QString deleteMessage(const QString& stageName);

    void setStage(const ApiGatewayStage& stage);
    const std::optional<ApiGatewayStage>& stage() const { return stage_; }

    void confirmDelete() override;

    CapsuleBadge* deploymentBadge() const { return deployment_; }

private:
    ApiGatewayStageViewModel* vm_;
    CapsuleBadge* deployment_;
    std::optional<ApiGatewayStage> stage_;
};

}  // namespace pelko

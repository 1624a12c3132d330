#include "Pelko/viewmodels/apigateway/ApiGatewayStageViewModel.h"

namespace pelko {

ApiGatewayStageViewModel::ApiGatewayStageViewModel(QObject* parent)
    : ApiGatewayChildViewModel([](const ApiGatewayStage& stage) { return qs(stage.stageName); },
                               &ApiGatewayV2Service::getStages, &ApiGatewayV2Service::deleteStage, parent) {}

bool ApiGatewayStageViewModel::matchesSearch(const ApiGatewayStage& stage, const SearchNeedle& needle) const {
    return needle.matches(stage.stageName) || needle.matches(stage.description) || needle.matches(stage.deploymentId);
}

}  // namespace pelko

#include "Pelko/viewmodels/apigateway/ApiGatewayStageViewModel.h"

namespace pelko {

ApiGatewayStageViewModel::ApiGatewayStageViewModel(QObject* parent)
    : ApiGatewayChildViewModel([](const ApiGatewayStage& stage) { return qs(stage.stageName); },
                               &ApiGatewayV2Service::getStages, &ApiGatewayV2Service::deleteStage, parent) {
    searchRowsBy([](const ApiGatewayStage& stage, SearchFields& fields) {
        fields.add(stage.stageName);
        fields.add(stage.description);
        fields.add(stage.deploymentId);
    });
}

}  // namespace pelko

#include "moc_ApiGatewayStageViewModel.cpp"

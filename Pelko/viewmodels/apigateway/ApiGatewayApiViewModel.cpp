#include "Pelko/viewmodels/apigateway/ApiGatewayApiViewModel.h"

#include "Pelko/services/ApiGatewayV2Service.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

ApiGatewayApiViewModel::ApiGatewayApiViewModel(QObject* parent)
    : ListViewModel([](const ApiGatewayApi& api) { return qs(api.apiId); }, parent),
      service_(std::make_shared<ApiGatewayV2Service>()) {
    // The name, the id or the endpoint holds the search text (any case).
    searchRowsBy([](const ApiGatewayApi& api, SearchFields& fields) {
        fields.add(api.name);
        fields.add(api.apiId);
        fields.add(api.apiEndpoint);
    });
}

ApiGatewayApiViewModel::~ApiGatewayApiViewModel() = default;

void ApiGatewayApiViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &ApiGatewayV2Service::getApis, std::move(finished));
}

QString ApiGatewayApiViewModel::notConfiguredText() const {
    return notConfiguredTextOf(service_);
}

void ApiGatewayApiViewModel::deleteApi(const QString& apiId, ActionDone<void> done) {
    performAction([service = inContext(service_), id = utf8(apiId)] { service()->deleteApi(id); }, std::move(done),
                  [this](Finished finish) { reload(std::move(finish)); });
}

}  // namespace pelko

#include "moc_ApiGatewayApiViewModel.cpp"

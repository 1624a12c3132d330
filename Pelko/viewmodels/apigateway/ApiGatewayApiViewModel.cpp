#include "Pelko/viewmodels/apigateway/ApiGatewayApiViewModel.h"

#include "Pelko/services/ApiGatewayV2Service.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

ApiGatewayApiViewModel::ApiGatewayApiViewModel(QObject* parent)
    : ListViewModel([](const ApiGatewayApi& api) { return qs(api.apiId); }, parent),
      service_(std::make_shared<ApiGatewayV2Service>()) {}

ApiGatewayApiViewModel::~ApiGatewayApiViewModel() = default;

bool ApiGatewayApiViewModel::matchesSearch(const ApiGatewayApi& api, const SearchNeedle& needle) const {
    return needle.matches(api.name) || needle.matches(api.apiId) || needle.matches(api.apiEndpoint);
}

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

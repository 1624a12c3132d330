#pragma once
// The state of the APIs screen: the HTTP and WebSocket APIs of one profile and region, the search
// over their names, ids and endpoints, the selected API, and its deletion.
//
// A load always builds a new client; a delete runs in the newest load's account and region (before
// any load it fails with the service's "not configured" text and sends nothing) and is followed by
// a whole new load. A deleted API's id stays selected; it selects nothing once the reload is in.

#include "Pelko/models/apigateway/ApiGatewayApi.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"

#include <memory>
#include <vector>

namespace pelko {

class ApiGatewayV2Service;

class ApiGatewayApiViewModel : public ListViewModel<ApiGatewayApi> {
    Q_OBJECT
public:
    explicit ApiGatewayApiViewModel(QObject* parent = nullptr);
    ~ApiGatewayApiViewModel() override;

    const std::vector<ApiGatewayApi>& apis() const { return items(); }
    std::vector<ApiGatewayApi> filteredApis() const { return filteredItems(); }
    const ApiGatewayApi* selectedApi() const { return selectedItem(); }

    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    QString notConfiguredText() const override;

    void deleteApi(const QString& apiId, ActionDone<void> done = {});

private:
    std::shared_ptr<ApiGatewayV2Service> service_;
};

}  // namespace pelko

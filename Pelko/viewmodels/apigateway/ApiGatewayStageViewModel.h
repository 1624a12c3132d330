#pragma once
// The state of the stages screen: the APIs of one profile and region for the "API:" picker, the
// chosen API's stages in the service's order, the search over their names, descriptions and
// deployment ids, the selected stage (by name), and its deletion (see ApiGatewayChildViewModel).

#include "Pelko/models/apigateway/ApiGatewayStage.h"
#include "Pelko/viewmodels/apigateway/ApiGatewayChildViewModel.h"

namespace pelko {

class ApiGatewayStageViewModel : public ApiGatewayChildViewModel<ApiGatewayStage> {
    Q_OBJECT
public:
    explicit ApiGatewayStageViewModel(QObject* parent = nullptr);

    const std::vector<ApiGatewayStage>& stages() const { return items(); }
    std::vector<ApiGatewayStage> filteredStages() const { return filteredItems(); }
    const ApiGatewayStage* selectedStage() const { return selectedItem(); }
    QString selectedStageName() const { return selectedId(); }
    bool isLoadingStages() const { return isLoading(); }

    void loadStages(Finished finished = {}) { loadChildren(std::move(finished)); }
    // Deletes a stage of the chosen API, then reads its stages again; nothing without a chosen API.
    void deleteStage(const QString& stageName, ActionDone<void> done = {}) { deleteChild(stageName, std::move(done)); }
};

}  // namespace pelko

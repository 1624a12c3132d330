#pragma once
// The stages screen ("Stages"): an "API:" picker of the selected account and region's APIs, the chosen
// API's stages in the service's order (no sorting) in a searchable table, and the stage inspector
// beside it. The API list loads when the screen is shown and when the profile or region changes
// (which drops the chosen API); choosing an API loads its stages; Refresh and the retries load both.

#include "Pelko/models/apigateway/ApiGatewayStage.h"

#include <QWidget>


class QComboBox;

namespace pelko {

class AppViewModel;
class ParentPickerBar;
class ApiGatewayStageDetailView;
class ApiGatewayStageViewModel;
class BusyIndicator;
class ListScreenFrame;
template <typename T>
class ListTableModel;

class ApiGatewayStageListView : public QWidget {
    Q_OBJECT
public:
    explicit ApiGatewayStageListView(AppViewModel& app, QWidget* parent = nullptr);

    ApiGatewayStageViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ApiGatewayStage>* tableModel() const { return model_; }
    ApiGatewayStageDetailView* detailView() const { return detail_; }
    QComboBox* apiPicker() const;
    BusyIndicator* apiSpinner() const;

private:
    AppViewModel& app_;
    ApiGatewayStageViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ApiGatewayStage>* model_;
    ApiGatewayStageDetailView* detail_;
    ParentPickerBar* apiBar_;
};

}  // namespace pelko

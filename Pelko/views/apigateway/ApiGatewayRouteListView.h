#pragma once
// The routes screen ("Routes"): an "API:" picker of the selected account and region's APIs, the chosen
// API's routes in the service's order (no sorting) in a searchable table, and the route inspector
// beside it. The API list loads when the screen is shown and when the profile or region changes
// (which drops the chosen API); choosing an API loads its routes; Refresh and the retries load both.

#include "Pelko/models/apigateway/ApiGatewayRoute.h"

#include <QWidget>


class QComboBox;

namespace pelko {

class AppViewModel;
class ParentPickerBar;
class ApiGatewayRouteDetailView;
class ApiGatewayRouteViewModel;
class BusyIndicator;
class ListScreenFrame;
template <typename T>
class ListTableModel;

class ApiGatewayRouteListView : public QWidget {
    Q_OBJECT
public:
    explicit ApiGatewayRouteListView(AppViewModel& app, QWidget* parent = nullptr);

    ApiGatewayRouteViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ApiGatewayRoute>* tableModel() const { return model_; }
    ApiGatewayRouteDetailView* detailView() const { return detail_; }
    QComboBox* apiPicker() const;
    BusyIndicator* apiSpinner() const;

private:
    AppViewModel& app_;
    ApiGatewayRouteViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ApiGatewayRoute>* model_;
    ApiGatewayRouteDetailView* detail_;
    ParentPickerBar* apiBar_;
};

}  // namespace pelko

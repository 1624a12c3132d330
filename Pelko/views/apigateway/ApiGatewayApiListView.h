#pragma once
// The APIs screen: the HTTP and WebSocket APIs of the selected account and region in a searchable
// table that sorts by name on a header click only (a load shows the service's order), with the API
// inspector beside it. The screen loads when it is shown, when the profile or region changes, and
// on Refresh and retry.

#include "Pelko/models/apigateway/ApiGatewayApi.h"

#include <QWidget>

namespace pelko {

class AppViewModel;
class ApiGatewayApiDetailView;
class ApiGatewayApiViewModel;
class ListScreenFrame;
template <typename T>
class ListTableModel;

class ApiGatewayApiListView : public QWidget {
    Q_OBJECT
public:
    explicit ApiGatewayApiListView(AppViewModel& app, QWidget* parent = nullptr);

    ApiGatewayApiViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ApiGatewayApi>* tableModel() const { return model_; }
    ApiGatewayApiDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    ApiGatewayApiViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ApiGatewayApi>* model_;
    ApiGatewayApiDetailView* detail_;
};

}  // namespace pelko

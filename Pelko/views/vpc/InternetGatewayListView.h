#pragma once
// The internet gateway screen: the gateways of the selected account in the selected region, in a
// searchable, sortable table with the gateway inspector beside it. The screen only reads. It loads
// when it is shown (and then selects the gateway a pending navigation request names), when the
// profile or region changes, and on Refresh and retry.

#include <QWidget>

namespace pelko {

class AppViewModel;
class InternetGatewayDetailView;
class InternetGatewayViewModel;
class ListScreenFrame;
struct InternetGateway;
template <typename T>
class ListTableModel;

class InternetGatewayListView : public QWidget {
    Q_OBJECT
public:
    explicit InternetGatewayListView(AppViewModel& app, QWidget* parent = nullptr);

    InternetGatewayViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<InternetGateway>* tableModel() const { return model_; }
    InternetGatewayDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    InternetGatewayViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<InternetGateway>* model_;
    InternetGatewayDetailView* detail_;
};

}  // namespace pelko

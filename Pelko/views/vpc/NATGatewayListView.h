#pragma once
// The NAT gateway screen: the gateways of the selected account in the selected region, in a
// searchable table sortable by every column, with the gateway inspector beside it, where a gateway
// is deleted after a confirmation. The screen loads when it is shown (and then selects the gateway
// a pending navigation request names), when the profile or region changes, and on Refresh and
// retry; a deletion never reloads it.

#include <QWidget>

namespace pelko {

class AppViewModel;
class ListScreenFrame;
class NATGatewayDetailView;
class NATGatewayViewModel;
struct NATGateway;
template <typename T>
class ListTableModel;

class NATGatewayListView : public QWidget {
    Q_OBJECT
public:
    explicit NATGatewayListView(AppViewModel& app, QWidget* parent = nullptr);

    NATGatewayViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<NATGateway>* tableModel() const { return model_; }
    NATGatewayDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    NATGatewayViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<NATGateway>* model_;
    NATGatewayDetailView* detail_;
};

}  // namespace pelko

#pragma once
// The VPC endpoint screen: the endpoints of the selected account in the selected region, in a
// searchable, sortable table with the endpoint inspector beside it and, while one is selected, a
// bottom panel of its "Route Tables" (each id a link to the route table screen). It only reads.
// The screen loads when it is shown, when the profile or region changes, and on Refresh and retry;
// no other screen links here, so it takes no navigation request.

#include <QWidget>

namespace pelko {

class AppViewModel;
class BottomTabPanel;
class ListScreenFrame;
class SubTable;
class VPCEndpointDetailView;
class VPCEndpointViewModel;
struct VPCEndpoint;
struct VPCRouteTable;
template <typename T>
class ListTableModel;

class VPCEndpointListView : public QWidget {
    Q_OBJECT
public:
    explicit VPCEndpointListView(AppViewModel& app, QWidget* parent = nullptr);

    VPCEndpointViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<VPCEndpoint>* tableModel() const { return model_; }
    VPCEndpointDetailView* detailView() const { return detail_; }
    BottomTabPanel* bottomPanel() const { return panel_; }
    SubTable* routeTablesTable() const { return routeTables_; }


private:
    void showRouteTables();

    AppViewModel& app_;
    VPCEndpointViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<VPCEndpoint>* model_;
    VPCEndpointDetailView* detail_;
    BottomTabPanel* panel_;
    ListTableModel<VPCRouteTable>* routeTablesModel_;
    SubTable* routeTables_;
};

}  // namespace pelko

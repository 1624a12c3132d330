#pragma once
// The route table screen: the route tables of the selected account in the selected region, in a
// searchable, sortable table with the route table inspector beside it and, while one is selected,
// a bottom panel with its "Routes" and "Associations" (whose subnets link to the subnet screen). It
// only reads. The screen loads when it is shown (and then selects the route table a pending
// navigation request names), when the profile or region changes, and on Refresh and retry.

#include "Pelko/models/vpc/VPCRouteTable.h"

#include <QWidget>

namespace pelko {

class AppViewModel;
class BottomTabPanel;
class ListScreenFrame;
class RouteTableDetailView;
class RouteTableViewModel;
class SubTable;
template <typename T>
class ListTableModel;

class RouteTableListView : public QWidget {
    Q_OBJECT
public:
    explicit RouteTableListView(AppViewModel& app, QWidget* parent = nullptr);

    RouteTableViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<VPCRouteTable>* tableModel() const { return model_; }
    RouteTableDetailView* detailView() const { return detail_; }
    BottomTabPanel* bottomPanel() const { return panel_; }
    // The tabs' tables.
    SubTable* routesTable() const { return routes_; }
    SubTable* associationsTable() const { return associations_; }


private:
    void showRouteTable(const VPCRouteTable& table);

    AppViewModel& app_;
    RouteTableViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<VPCRouteTable>* model_;
    RouteTableDetailView* detail_;
    BottomTabPanel* panel_;
    ListTableModel<VPCRouteTable::Route>* routesModel_;
    ListTableModel<VPCRouteTable::Association>* associationsModel_;
    SubTable* routes_;
    SubTable* associations_;
    int routesTab_ = 0;
    int associationsTab_ = 1;
};

}  // namespace pelko

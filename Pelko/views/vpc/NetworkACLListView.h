#pragma once
// The network ACL screen: the ACLs of the selected account in the selected region, in a
// searchable, sortable table with the ACL inspector beside it and, under the table for the selected
// ACL, a panel of three tabs: its inbound rules, its outbound rules and its subnet associations
// (each subnet a link to the subnet screen). The chosen tab stays across selections. The screen
// only reads; it loads when it is shown, when the profile or region changes, and on Refresh and
// retry. No screen links to network ACLs, so it leaves pending navigation requests alone.

#include "Pelko/models/vpc/NetworkACL.h"

#include <QWidget>

namespace pelko {

class AppViewModel;
class BottomTabPanel;
class ListScreenFrame;
class NetworkACLDetailView;
class NetworkACLViewModel;
class SubTable;
template <typename T>
class ListTableModel;

class NetworkACLListView : public QWidget {
    Q_OBJECT
public:
    explicit NetworkACLListView(AppViewModel& app, QWidget* parent = nullptr);

    NetworkACLViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<NetworkACL>* tableModel() const { return model_; }
    NetworkACLDetailView* detailView() const { return detail_; }
    BottomTabPanel* bottomPanel() const { return panel_; }
    // The tables of the three tabs.
    SubTable* inboundTable() const { return inbound_; }
    SubTable* outboundTable() const { return outbound_; }
    SubTable* associationsTable() const { return associations_; }

private:
    void showRulesAndAssociations(const NetworkACL* acl);

    AppViewModel& app_;
    NetworkACLViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<NetworkACL>* model_;
    NetworkACLDetailView* detail_;
    BottomTabPanel* panel_;
    ListTableModel<NetworkACL::Entry>* inboundModel_;
    ListTableModel<NetworkACL::Entry>* outboundModel_;
    ListTableModel<NetworkACL::Association>* associationsModel_;
    SubTable* inbound_;
    SubTable* outbound_;
    SubTable* associations_;
    int inboundTab_;
    int outboundTab_;
    int associationsTab_;
};

}  // namespace pelko

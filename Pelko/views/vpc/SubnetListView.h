#pragma once
// The subnet screen: the subnets of the selected account in the selected region, in a searchable,
// sortable table with the subnet inspector beside it. It only reads. The screen loads when it is
// shown (and then selects the subnet a pending navigation request names), when the profile or
// region changes, and on Refresh and retry.

#include <QWidget>

namespace pelko {

class AppViewModel;
class ListScreenFrame;
class SubnetDetailView;
class SubnetViewModel;
struct VPCSubnet;
template <typename T>
class ListTableModel;

class SubnetListView : public QWidget {
    Q_OBJECT
public:
    explicit SubnetListView(AppViewModel& app, QWidget* parent = nullptr);

    SubnetViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<VPCSubnet>* tableModel() const { return model_; }
    SubnetDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    SubnetViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<VPCSubnet>* model_;
    SubnetDetailView* detail_;
};

}  // namespace pelko

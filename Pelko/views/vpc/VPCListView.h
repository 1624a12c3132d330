#pragma once
// The VPC screen: the VPCs of the selected account in the selected region, in a searchable,
// sortable table with the VPC inspector beside it. It only reads. The screen loads when it is shown
// (and then selects the VPC a pending navigation request names), when the profile or region
// changes, and on Refresh and retry.

#include <QWidget>

namespace pelko {

class AppViewModel;
class ListScreenFrame;
class VPCDetailView;
class VPCListViewModel;
struct VPC;
template <typename T>
class ListTableModel;

class VPCListView : public QWidget {
    Q_OBJECT
public:
    explicit VPCListView(AppViewModel& app, QWidget* parent = nullptr);

    VPCListViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<VPC>* tableModel() const { return model_; }
    VPCDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    VPCListViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<VPC>* model_;
    VPCDetailView* detail_;
};

}  // namespace pelko

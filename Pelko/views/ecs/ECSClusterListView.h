#pragma once
// The ECS cluster screen ("Clusters"): the clusters of the selected account and region in a
// searchable table that sorts by name on a header click (a load shows the service's order), with
// the cluster inspector beside it, where a cluster is deleted after a confirmation. The screen loads
// when it is shown, on Refresh and retry, and when the profile or region changes, which first
// closes a confirmation of the old account.

#include <QWidget>

namespace pelko {

class AppViewModel;
class ECSClusterDetailView;
class ECSClusterViewModel;
class ListScreenFrame;
struct ECSCluster;
template <typename T>
class ListTableModel;

class ECSClusterListView : public QWidget {
    Q_OBJECT
public:
    explicit ECSClusterListView(AppViewModel& app, QWidget* parent = nullptr);

    ECSClusterViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ECSCluster>* tableModel() const { return model_; }
    ECSClusterDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    ECSClusterViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ECSCluster>* model_;
    ECSClusterDetailView* detail_;
};

}  // namespace pelko

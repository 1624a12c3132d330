#pragma once
// The cache cluster screen ("Clusters"): the ElastiCache clusters of the selected account and
// region in a searchable table that sorts on a header click, with the cluster inspector beside it,
// where a cluster is deleted. The screen loads when it is shown, on Refresh and retry, and when the
// profile or region changes, which first closes a confirmation of the old account.

#include <QWidget>

namespace pelko {

class AppViewModel;
class ElastiCacheClusterDetailView;
class ElastiCacheClusterViewModel;
class ListScreenFrame;
struct ElastiCacheCluster;
template <typename T>
class ListTableModel;

class ElastiCacheClusterListView : public QWidget {
    Q_OBJECT
public:
    explicit ElastiCacheClusterListView(AppViewModel& app, QWidget* parent = nullptr);

    ElastiCacheClusterViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ElastiCacheCluster>* tableModel() const { return model_; }
    ElastiCacheClusterDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    ElastiCacheClusterViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ElastiCacheCluster>* model_;
    ElastiCacheClusterDetailView* detail_;
};

}  // namespace pelko

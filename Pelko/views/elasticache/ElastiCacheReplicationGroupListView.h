#pragma once
// The replication group screen ("Replication Groups"): the ElastiCache replication groups of the
// selected account and region in a searchable table that sorts on a header click, with the group
// inspector beside it, where a group is deleted with its member clusters. The screen loads when it
// is shown, on Refresh and retry, and when the profile or region changes, which first closes a
// confirmation of the old account.

#include <QWidget>

namespace pelko {

class AppViewModel;
class ElastiCacheReplicationGroupDetailView;
class ElastiCacheReplicationGroupViewModel;
class ListScreenFrame;
struct ElastiCacheReplicationGroup;
template <typename T>
class ListTableModel;

class ElastiCacheReplicationGroupListView : public QWidget {
    Q_OBJECT
public:
    explicit ElastiCacheReplicationGroupListView(AppViewModel& app, QWidget* parent = nullptr);

    ElastiCacheReplicationGroupViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ElastiCacheReplicationGroup>* tableModel() const { return model_; }
    ElastiCacheReplicationGroupDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    ElastiCacheReplicationGroupViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ElastiCacheReplicationGroup>* model_;
    ElastiCacheReplicationGroupDetailView* detail_;
};

}  // namespace pelko

#pragma once
// The read-only cache subnet group screen ("Subnet Groups"): the ElastiCache subnet groups of the
// selected account and region in a searchable table that sorts on a header click, with the group
// inspector beside it. The screen loads when it is shown, on Refresh and retry, and when the
// profile or region changes.

#include <QWidget>

namespace pelko {

class AppViewModel;
class ElastiCacheSubnetGroupDetailView;
class ElastiCacheSubnetGroupViewModel;
class ListScreenFrame;
struct ElastiCacheSubnetGroup;
template <typename T>
class ListTableModel;

class ElastiCacheSubnetGroupListView : public QWidget {
    Q_OBJECT
public:
    explicit ElastiCacheSubnetGroupListView(AppViewModel& app, QWidget* parent = nullptr);

    ElastiCacheSubnetGroupViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ElastiCacheSubnetGroup>* tableModel() const { return model_; }
    ElastiCacheSubnetGroupDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    ElastiCacheSubnetGroupViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ElastiCacheSubnetGroup>* model_;
    ElastiCacheSubnetGroupDetailView* detail_;
};

}  // namespace pelko

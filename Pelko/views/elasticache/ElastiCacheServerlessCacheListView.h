#pragma once
// The serverless cache screen ("Serverless Caches"): the ElastiCache serverless caches of the
// selected account and region in a searchable table that sorts on a header click, with the cache
// inspector beside it, where a cache is deleted. The screen loads when it is shown, on Refresh and
// retry, and when the profile or region changes, which first closes a confirmation of the old
// account.

#include <QWidget>

namespace pelko {

class AppViewModel;
class ElastiCacheServerlessCacheDetailView;
class ElastiCacheServerlessCacheViewModel;
class ListScreenFrame;
struct ElastiCacheServerlessCache;
template <typename T>
class ListTableModel;

class ElastiCacheServerlessCacheListView : public QWidget {
    Q_OBJECT
public:
    explicit ElastiCacheServerlessCacheListView(AppViewModel& app, QWidget* parent = nullptr);

    ElastiCacheServerlessCacheViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ElastiCacheServerlessCache>* tableModel() const { return model_; }
    ElastiCacheServerlessCacheDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    ElastiCacheServerlessCacheViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ElastiCacheServerlessCache>* model_;
    ElastiCacheServerlessCacheDetailView* detail_;
};

}  // namespace pelko

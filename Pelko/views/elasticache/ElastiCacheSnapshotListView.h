#pragma once
// The ElastiCache snapshot screen ("Snapshots"): the snapshots of the selected account and region
// in a searchable table that sorts on a header click, with the snapshot inspector beside it, where
// a snapshot is deleted, and the "Create Snapshot" sheet behind the toolbar's plus button. The
// screen loads when it is shown, on Refresh and retry, and when the profile or region changes,
// which first closes the sheet and any confirmation of the old account.

#include <QPointer>
#include <QWidget>

namespace pelko {

class AppViewModel;
class ElastiCacheCreateSnapshotSheet;
class ElastiCacheSnapshotDetailView;
class ElastiCacheSnapshotViewModel;
class ListScreenFrame;
struct ElastiCacheSnapshot;
template <typename T>
class ListTableModel;

class ElastiCacheSnapshotListView : public QWidget {
    Q_OBJECT
public:
    explicit ElastiCacheSnapshotListView(AppViewModel& app, QWidget* parent = nullptr);

    ElastiCacheSnapshotViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<ElastiCacheSnapshot>* tableModel() const { return model_; }
    ElastiCacheSnapshotDetailView* detailView() const { return detail_; }

    // What the toolbar's plus button does: the sheet, always with empty fields.
    void openCreateSheet();
    ElastiCacheCreateSnapshotSheet* createSheet() const;

private:
    AppViewModel& app_;
    ElastiCacheSnapshotViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<ElastiCacheSnapshot>* model_;
    ElastiCacheSnapshotDetailView* detail_;
    QPointer<ElastiCacheCreateSnapshotSheet> sheet_;
};

}  // namespace pelko

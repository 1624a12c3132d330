#pragma once
// The DB snapshot screen ("DB Snapshots"): the DB snapshots of the selected account and region in
// a searchable, sortable table with the snapshot inspector beside it, where snapshots are restored
// from, deleted and tagged. The screen loads when it is shown, on Refresh and retry, and when the
// profile or region changes, which first closes the restore sheet and any confirmation of the old
// account.

#include <QWidget>

namespace pelko {

class AppViewModel;
class ListScreenFrame;
class RDSSnapshotDetailView;
class RDSSnapshotViewModel;
struct RDSSnapshot;
template <typename T>
class ListTableModel;

class RDSSnapshotListView : public QWidget {
    Q_OBJECT
public:
    explicit RDSSnapshotListView(AppViewModel& app, QWidget* parent = nullptr);

    RDSSnapshotViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<RDSSnapshot>* tableModel() const { return model_; }
    RDSSnapshotDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    RDSSnapshotViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<RDSSnapshot>* model_;
    RDSSnapshotDetailView* detail_;
};

}  // namespace pelko

#pragma once
// The EBS snapshot screen: the snapshots of the selected account in the selected region, in a
// searchable, sortable table with the snapshot inspector beside it. Deleting and tagging
// happen in the inspector. The screen loads when it is shown (and then selects the snapshot a pending
// navigation request names), when the profile or region changes, and on Refresh and retry.

#include <QWidget>

namespace pelko {

class AppViewModel;
class ListScreenFrame;
class SnapshotDetailView;
class SnapshotViewModel;
struct EBSSnapshot;
template <typename T>
class ListTableModel;

class SnapshotListView : public QWidget {
    Q_OBJECT
public:
    explicit SnapshotListView(AppViewModel& app, QWidget* parent = nullptr);

    SnapshotViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<EBSSnapshot>* tableModel() const { return model_; }
    SnapshotDetailView* detailView() const { return detail_; }

    // Loads with the selected profile and region; with no profile selected, nothing loads and the
    // rows of an earlier profile are dropped.
    void reload();

private:
    AppViewModel& app_;
    SnapshotViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<EBSSnapshot>* model_;
    SnapshotDetailView* detail_;
};

}  // namespace pelko

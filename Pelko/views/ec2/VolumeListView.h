#pragma once
// The EBS volume screen: the volumes of the selected account in the selected region, in a
// searchable, sortable table with the volume inspector beside it. Deleting, detaching and tagging
// happen in the inspector. The screen loads when it is shown (and then selects the volume a pending
// navigation request names), when the profile or region changes, and on Refresh and retry.

#include <QWidget>

namespace pelko {

class AppViewModel;
class ListScreenFrame;
class VolumeDetailView;
class VolumeViewModel;
struct EBSVolume;
template <typename T>
class ListTableModel;

class VolumeListView : public QWidget {
    Q_OBJECT
public:
    explicit VolumeListView(AppViewModel& app, QWidget* parent = nullptr);

    VolumeViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<EBSVolume>* tableModel() const { return model_; }
    VolumeDetailView* detailView() const { return detail_; }

    // Loads with the selected profile and region; with no profile selected, nothing loads and the
    // rows of an earlier profile are dropped.
    void reload();

private:
    AppViewModel& app_;
    VolumeViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<EBSVolume>* model_;
    VolumeDetailView* detail_;
};

}  // namespace pelko

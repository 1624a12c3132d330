#pragma once
// The EBS volume screen: the volumes of the selected account in the selected region, in a
// searchable, sortable table with the volume inspector beside it. "+" opens the create-volume sheet
// (while a profile is selected), after which the list reloads; deleting, detaching and tagging
// happen in the inspector. The screen loads when it is shown (and then selects the volume a pending
// navigation request names), when the profile or region changes, and on Refresh and retry.

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace pelko {

class AppViewModel;
class CreateVolumeSheet;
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
    // Opens the create-volume sheet (the toolbar's "+"); nothing while no profile is selected.
    void openCreateVolume();

    QToolButton* createButton() const { return createButton_; }
    // The create-volume sheet while it is open.
    CreateVolumeSheet* createVolumeSheet() const;

private:
    AppViewModel& app_;
    VolumeViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<EBSVolume>* model_;
    VolumeDetailView* detail_;
    QToolButton* createButton_;
    QPointer<CreateVolumeSheet> createSheet_;
};

}  // namespace pelko

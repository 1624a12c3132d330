#pragma once
// The inspector of the EBS snapshot screen: the snapshot's display name, id and state, "Create
// Volume" (the create-volume sheet for the snapshot), "Delete" (after the "Delete Snapshot?"
// confirmation), its properties with a copy button for the id and a link to the volume it was
// taken from, and its tags with adding and deleting. It changes nothing itself: every action goes
// through the list's SnapshotViewModel, which also updates the list and the selection afterwards;
// the volume link, and a created volume, go to the volume screen through AppViewModel's pending
// navigation (a created volume with an empty id: the screen opens with nothing selected).
//
// The widgets live as long as the inspector: showing another snapshot (or the same one after a
// tag change) only changes their texts, so an open tag editor stays open and a copy mark runs out.

#include "Pelko/models/ec2/EBSSnapshot.h"

#include <QPointer>
#include <QString>
#include "Pelko/views/frame/ResourceInspector.h"

#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QMessageBox;
class QPushButton;

namespace pelko {

class AppViewModel;
class BusyIndicator;
class CopyButton;
class CreateVolumeSheet;
class PropertyRow;
class ResourceLinkButton;
class SnapshotViewModel;
class StatusBadgeView;
class TagSection;

class SnapshotDetailView : public ResourceInspector {
    Q_OBJECT
public:
    SnapshotDetailView(AppViewModel& app, SnapshotViewModel* viewModel, QWidget* parent = nullptr);

    void setSnapshot(const EBSSnapshot& snapshot);
    const std::optional<EBSSnapshot>& snapshot() const { return snapshot_; }

    // Opens the create-volume sheet for the snapshot (what "Create Volume" does).
    void openCreateVolume();
    // Opens the "Delete Snapshot?" confirmation (what "Delete" does).
    void confirmDelete();

    // ---- For tests and keyboard access.
    StatusBadgeView* stateBadge() const { return badge_; }
    QPushButton* createVolumeButton() const { return createVolume_; }
    QPushButton* deleteButton() const { return delete_; }
    CopyButton* copySnapshotIdButton() const;
    ResourceLinkButton* volumeLink() const { return volumeLink_; }
    // The delete confirmation while it is open.
    QMessageBox* deleteConfirmation() const;
    // The create-volume sheet while it is open.
    CreateVolumeSheet* createVolumeSheet() const;

private:
    void refreshBusy();

    AppViewModel& app_;
    SnapshotViewModel* vm_;
    std::optional<EBSSnapshot> snapshot_;
    StatusBadgeView* badge_;
    QPushButton* createVolume_;
    QPushButton* delete_;
    ResourceLinkButton* volumeLink_;
    std::vector<PropertyRow*> rows_;
    QPointer<CreateVolumeSheet> createVolumeSheet_;
};

}  // namespace pelko

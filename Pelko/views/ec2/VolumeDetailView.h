#pragma once
// The inspector of the EBS volume screen: the volume's display name, id and state, the "Actions"
// menu ("Create Snapshot" and "Attach" with their sheets, "Detach" after the "Detach Volume?" confirmation, "Delete" after "Delete Volume?"), its
// properties with a link to the snapshot it was created from, its attachments with a link to each
// instance, and its tags with adding and deleting. It changes nothing itself: every action goes
// through the list's VolumeViewModel, which also updates the list and the selection afterwards;
// the links go through AppViewModel's pending navigation.
//
// The header, the menu and the tag section live as long as the inspector (an open tag editor stays
// open across a tag change); the properties and attachments, whose rows depend on the volume, are
// rebuilt for each volume shown.

#include "Pelko/models/NavigationItem.h"
#include "Pelko/models/ec2/EBSVolume.h"

#include <QPointer>
#include <QString>
#include "Pelko/views/frame/ResourceInspector.h"

#include <QWidget>

#include <optional>

class QAction;
class QLabel;
class QMessageBox;
class QToolButton;
class QVBoxLayout;

namespace pelko {

class AppViewModel;
class AttachVolumeView;
class BusyIndicator;
class CopyButton;
class CreateSnapshotSheet;
class StatusBadgeView;
class TagSection;
class VolumeViewModel;

class VolumeDetailView : public ResourceInspector {
    Q_OBJECT
public:
    VolumeDetailView(AppViewModel& app, VolumeViewModel* viewModel, QWidget* parent = nullptr);

    void setVolume(const EBSVolume& volume);
    const std::optional<EBSVolume>& volume() const { return volume_; }

    // The message of the detach confirmation: it names the first attachment's instance, if any.
    static QString detachMessage(const EBSVolume& volume);

    // Opens the create-snapshot sheet ("Create Snapshot" in the menu).
    void openCreateSnapshot();
    // Opens the attach sheet ("Attach" in the menu).
    void openAttach();
    // Open the confirmations ("Detach" and "Delete" in the menu).
    void confirmDetach();
    void confirmDelete();

    // ---- For tests and keyboard access.
    CopyButton* copyVolumeIdButton() const { return copy_; }
    StatusBadgeView* stateBadge() const { return badge_; }
    QToolButton* actionsButton() const { return actions_; }
    QAction* createSnapshotAction() const { return createSnapshot_; }
    QAction* attachAction() const { return attach_; }
    QAction* detachAction() const { return detach_; }
    QAction* deleteAction() const { return delete_; }
    // The properties and attachments of the shown volume.
    QWidget* detailsWidget() const { return details_; }
    // The create-snapshot sheet while it is open.
    CreateSnapshotSheet* createSnapshotSheet() const;
    // The attach sheet while it is open.
    AttachVolumeView* attachSheet() const;

private:
    void rebuildDetails();
    void refreshActions();
    void navigate(NavigationItem item, const QString& identifier);

    AppViewModel& app_;
    VolumeViewModel* vm_;
    std::optional<EBSVolume> volume_;
    CopyButton* copy_;
    StatusBadgeView* badge_;
    QToolButton* actions_;
    QAction* createSnapshot_;
    QAction* attach_;
    QAction* detach_;
    QAction* delete_;
    QVBoxLayout* detailsHost_;
    QWidget* details_ = nullptr;
    QPointer<CreateSnapshotSheet> snapshotSheet_;
    QPointer<AttachVolumeView> attachSheet_;
};

}  // namespace pelko

#pragma once
// The inspector of the DB snapshot screen: the snapshot's identifier with a copy button and its
// status; "Restore" (the restore sheet) and "Delete" (after "Delete DB Snapshot?"), enabled
// whatever the status, since AWS decides; the properties; the tags with adding and deleting. Every
// action goes through the list's RDSSnapshotViewModel, in the account and region the inspector was
// showing when the user chose it; while any action runs the controls are disabled.
//
// The widgets live as long as the inspector: showing another snapshot (or the same one after a tag
// change) only changes their texts.

#include "Pelko/models/rds/RDSSnapshot.h"
#include "Pelko/views/frame/PropertyRowList.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <QPointer>
#include <QString>

#include <optional>

class QLabel;
class QMessageBox;
class QPushButton;

namespace pelko {

class BusyIndicator;
class CopyButton;
class PropertyRow;
class RDSRestoreSnapshotSheet;
class RDSSnapshotViewModel;
class StatusBadgeView;
class TagSection;

class RDSSnapshotDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit RDSSnapshotDetailView(RDSSnapshotViewModel* viewModel, QWidget* parent = nullptr);

    void setSnapshot(const RDSSnapshot& snapshot);
    const std::optional<RDSSnapshot>& snapshot() const { return snapshot_; }

    // What "Restore" and "Delete" do.
    void openRestoreSheet();
    void confirmDelete();
    // Closes the restore sheet and the confirmation (the account or region changed).
    void closeSheets();

    static QString deleteMessage(const QString& snapshotId);

    // ---- For tests.
    StatusBadgeView* statusBadge() const { return badge_; }
    CopyButton* copyIdentifierButton() const { return copyId_; }
    QPushButton* restoreButton() const { return restore_; }
    RDSRestoreSnapshotSheet* restoreSheet() const;

private:
    QPointer<RDSSnapshotViewModel> vm_;
    std::optional<RDSSnapshot> snapshot_;
    CopyButton* copyId_;
    StatusBadgeView* badge_;
    QPushButton* restore_;
    QPushButton* delete_;
    PropertyRowList rows_;
    PropertyRow* created_;
    QPointer<RDSRestoreSnapshotSheet> restoreSheet_;
};

}  // namespace pelko

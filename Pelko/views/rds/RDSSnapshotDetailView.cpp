/*
 * Shows one snapshot in an inspector and offers to restore or delete it. The constructor builds
 * the widgets once, and setSnapshot() stores a copy of the snapshot and refills them. That copy
 * feeds the restore sheet, the delete question and the tag section, which therefore have nothing
 * to act on before the first setSnapshot(). The two actions also need the view model and do
 * nothing without it.
 */
#include "Pelko/views/rds/RDSSnapshotDetailView.h"

#include "Pelko/viewmodels/rds/RDSSnapshotViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/ResourceTags.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/rds/RDSRestoreSnapshotSheet.h"
#include "Pelko/views/rds/RDSStatusBadgeView.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

// The "Properties" rows before "Created", in order.
PropertyRowList::Entries propertyRows(const RDSSnapshot& s) {
    // Used with an empty snapshot to create the rows and with a real one to fill them, so it must
    // return the same labels in the same order whatever the snapshot holds. That is why a missing
    // availability zone becomes "-" instead of dropping its row.
    return {
        {QStringLiteral("DB Instance"), qs(s.dbInstanceIdentifier)},
        {QStringLiteral("Engine"), qs(s.engine)},
        {QStringLiteral("Engine Version"), qs(s.engineVersion)},
        {QStringLiteral("Status"), snapshotStatusIndicator(s).text},
        {QStringLiteral("Storage (GB)"), QString::number(s.allocatedStorage)},
        {QStringLiteral("Type"), qs(s.snapshotType)},
        {QStringLiteral("Encrypted"), yesNo(s.encrypted)},
        {QStringLiteral("Availability Zone"), s.availabilityZone ? qs(*s.availabilityZone) : QStringLiteral("-")},
    };
}

}  // namespace

RDSSnapshotDetailView::RDSSnapshotDetailView(RDSSnapshotViewModel* viewModel, QWidget* parent)
    : ResourceInspector(viewModel, parent),
      vm_(viewModel),
      copyId_(new CopyButton(QStringLiteral("Snapshot ID"))),
      badge_(new StatusBadgeView),
      restore_(actionButton(QStringLiteral("arrow.counterclockwise"), QStringLiteral("Restore"),
                            QStringLiteral("restoreButton"))),
      delete_(actionButton(QStringLiteral("trash.fill"), QStringLiteral("Delete"), QStringLiteral("deleteButton"))),
      created_(propertyRowBody(QStringLiteral("Created"), QString())) {
    setObjectName(QStringLiteral("rdsSnapshotDetailView"));
    QVBoxLayout* column = this->column();

    idLabel_->setObjectName(QStringLiteral("identifierLabel"));
    addHeader({.id = true, .badge = badge_, .besideId = copyId_});
    connect(restore_, &QPushButton::clicked, this, &RDSSnapshotDetailView::openRestoreSheet);
    connect(delete_, &QPushButton::clicked, this, &RDSSnapshotDetailView::confirmDelete);
    addActions({restore_, delete_});

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    rows_.add(properties, propertyRows(RDSSnapshot{}));
    // "Created" is kept out of the row list because it is hidden when the snapshot has no creation
    // time. Being added after the list, it stays the last row of the section.
    properties->addWidget(created_);
    // The id is looked up each time the function is called, so the tag section gets the snapshot
    // shown at that moment. Before the first setSnapshot() it gets an empty string.
    addTags(*vm_, [this] { return snapshot_ ? qs(snapshot_->dbSnapshotIdentifier) : QString(); });
    column->addStretch(1);
}

// Replaces everything that depends on the snapshot, so nothing of the previous one stays visible.
// The badge text and the "Status" row both come from snapshotStatusIndicator() and thus agree.
void RDSSnapshotDetailView::setSnapshot(const RDSSnapshot& snapshot) {
    snapshot_ = snapshot;
    const QString id = qs(snapshot.dbSnapshotIdentifier);
    title_->setText(id);
    idLabel_->setText(id);
    copyId_->setValue(id);
    const SnapshotStatusIndicator status = snapshotStatusIndicator(snapshot);
    badge_->setBadge(status.text, status.color);
    rows_.setValues(propertyRows(snapshot));
    // The row must be shown again as well as hidden, since the same widget serves snapshots with
    // and without a creation time. Its old value stays in place while it is hidden.
    created_->setVisible(snapshot.snapshotCreateTime.has_value());
    if (snapshot.snapshotCreateTime) created_->setValue(abbreviatedDateTime(*snapshot.snapshotCreateTime));
    tags_->setTags(tagEntries(snapshot.tags));
}

RDSRestoreSnapshotSheet* RDSSnapshotDetailView::restoreSheet() const { return restoreSheet_; }

QString RDSSnapshotDetailView::deleteMessage(const QString& snapshotId) {
    return QStringLiteral("Are you sure you want to delete snapshot %1? This action cannot be undone.").arg(snapshotId);
}

// Closes an open confirmation or earlier sheet first, so that restoreSheet_ refers to the only
// sheet in use. The sheet copies the texts it needs, so a later setSnapshot() does not change what
// it restores.
void RDSSnapshotDetailView::openRestoreSheet() {
    if (!snapshot_ || !vm_) return;
    closeSheets();
    // Every opening starts from the snapshot's proposal, never from what an earlier one held.
    restoreSheet_ = new RDSRestoreSnapshotSheet(*snapshot_, vm_, window());
    restoreSheet_->open();
}

void RDSSnapshotDetailView::confirmDelete() {
    if (!snapshot_ || !vm_) return;
    const QString id = qs(snapshot_->dbSnapshotIdentifier);
    // The id is captured when the question is asked, so the snapshot deleted is the one named in
    // the message, even if the inspector shows another by the time of the answer. vm_ is checked
    // again because it may have gone away while the question was open.
    confirmDeletion(QStringLiteral("Delete DB Snapshot?"), deleteMessage(id), [this, id] {
        if (vm_) vm_->deleteSnapshot(id);
    });
}

// Ends whichever dialog is open and can be called when there is none. The sheet is rejected, which
// closes it without submitting.
void RDSSnapshotDetailView::closeSheets() {
    closeConfirmation();
    if (restoreSheet_) restoreSheet_->reject();
}

}  // namespace pelko

#include "moc_RDSSnapshotDetailView.cpp"

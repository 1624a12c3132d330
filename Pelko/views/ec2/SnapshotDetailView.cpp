/*
 * Fills the snapshot inspector and starts its actions. The constructor builds the widgets once,
 * with blank values, and wires the signals; setSnapshot then stores a copy of the snapshot and
 * writes its texts into those same widgets. The buttons, the volume link and the tag section read
 * the stored copy when they are used, so they act on the snapshot shown last. Deleting goes
 * through the view model, whose busy signal also switches both buttons.
 */
#include "Pelko/views/ec2/SnapshotDetailView.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/ec2/SnapshotViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/ec2/CreateVolumeSheet.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ResourceTags.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace pelko {

namespace {

// The property rows after the volume link, in order: label and value. "Started" shows only with a
// start time.
std::vector<std::pair<QString, QString>> propertyRows(const EBSSnapshot& s) {
    // The number and order of entries must be the same for every snapshot, because the rows are
    // built from one call and refilled by position from later ones. A missing start time therefore
    // gives an empty value instead of dropping its entry.
    return {
        {QStringLiteral("State"), qs(s.state.label())},
        {QStringLiteral("Progress"), qs(s.progress)},
        {QStringLiteral("Size"), QString::number(s.volumeSize) + QStringLiteral(" GiB")},
        {QStringLiteral("Description"), s.snapshotDescription.empty() ? QStringLiteral("-") : qs(s.snapshotDescription)},
        {QStringLiteral("Encrypted"), yesNo(s.encrypted)},
        {QStringLiteral("Owner"), qs(s.ownerId)},
        {QStringLiteral("Started"), s.startTime ? abbreviatedDateTime(*s.startTime) : QString()},
    };
}

}  // namespace

SnapshotDetailView::SnapshotDetailView(AppViewModel& app, SnapshotViewModel* viewModel, QWidget* parent)
    : ResourceInspector(parent),
      app_(app),
      vm_(viewModel),
      badge_(new StatusBadgeView),
      createVolume_(new QPushButton(pelkoIcon(QStringLiteral("externaldrive.fill.badge.plus")),
                                    QStringLiteral("Create Volume"))),
      delete_(new QPushButton(pelkoIcon(QStringLiteral("trash.fill")), QStringLiteral("Delete"))),
      volumeLink_(new ResourceLinkButton) {
    setObjectName(QStringLiteral("snapshotDetailView"));
    QVBoxLayout* column = inspectorColumn(this);

    // Header: display name, id, state badge.
    idLabel_->setObjectName(QStringLiteral("snapshotIdLabel"));
    addResourceHeader(column, title_, idLabel_, badge_);

    // Actions. Neither depends on the snapshot's state.
    createVolume_->setAutoDefault(false);
    createVolume_->setObjectName(QStringLiteral("createVolumeButton"));
    delete_->setAutoDefault(false);
    delete_->setObjectName(QStringLiteral("deleteButton"));
    addActionRow(column, {createVolume_, delete_, busy_});

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    auto* idRow = new PropertyRow(QStringLiteral("Snapshot ID"), QString(), QStringLiteral("Snapshot ID"));
    // Has to be the first element of rows_: setSnapshot and copySnapshotIdButton reach it as
    // rows_[0]. The volume link comes next on screen but is not part of rows_.
    rows_.push_back(idRow);
    properties->addWidget(idRow);
    properties->addWidget(propertyBlock(QStringLiteral("Volume ID"), volumeLink_), 0, Qt::AlignLeft);
    // An empty snapshot supplies the labels; the values it gives stand only until setSnapshot
    // replaces them.
    for (const auto& [label, value] : propertyRows(EBSSnapshot{})) {
        PropertyRow* row = propertyRowBody(label, value);
        rows_.push_back(row);
        properties->addWidget(row);
    }
    column->addWidget(horizontalDivider());

    column->addWidget(tags_);
    column->addStretch(1);

    connect(createVolume_, &QPushButton::clicked, this, &SnapshotDetailView::openCreateVolume);
    connect(delete_, &QPushButton::clicked, this, &SnapshotDetailView::confirmDelete);
    connect(volumeLink_, &QAbstractButton::clicked, this, [this] {
        // The id is read at the click, not captured, because this one link serves each snapshot
        // shown in turn. Before the first setSnapshot a click does nothing.
        if (snapshot_) navigateThrough(app_)(NavigationRequest{NavigationItem::volumes, snapshot_->volumeId});
    });
    // The lambda also looks up the id when it is called, and gives an empty string while no
    // snapshot is set.
    bindResourceTags(*tags_, *vm_, [this] { return snapshot_ ? qs(snapshot_->snapshotId) : QString(); });
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &SnapshotDetailView::refreshBusy);
    // The signal reports changes only, so the starting state is set here.
    refreshBusy();
}

void SnapshotDetailView::setSnapshot(const EBSSnapshot& snapshot) {
    snapshot_ = snapshot;
    title_->setText(qs(snapshot.displayName()));
    idLabel_->setText(qs(snapshot.snapshotId));
    badge_->setBadge(qs(snapshot.state.label()), snapshot.state.color());
    rows_[0]->setValue(qs(snapshot.snapshotId));
    volumeLink_->setText(qs(snapshot.volumeId));
    const auto values = propertyRows(snapshot);
    // Entry i belongs to row i + 1, as row 0 is the id: "State" (entry 0) goes to rows_[1] and
    // "Started" (entry 6) to rows_[7].
    for (size_t i = 0; i < values.size(); ++i) rows_[i + 1]->setValue(values[i].second);
    // The label must match the one in propertyRows. Visibility is set both ways, so the row comes
    // back when a snapshot with a start time follows one without.
    propertyRow(QStringLiteral("Started"))->setVisible(snapshot.startTime.has_value());
    tags_->setTags(tagEntries(snapshot.tags));
}

CopyButton* SnapshotDetailView::copySnapshotIdButton() const { return rows_[0]->copyButton(); }

QMessageBox* SnapshotDetailView::deleteConfirmation() const { return confirmation_; }

void SnapshotDetailView::openCreateVolume() {
    if (!snapshot_ || !app_.accountContext().hasProfile()) return;
    // The new volume shows on the volume screen, which opens with nothing selected.
    createVolumeSheet_ = CreateVolumeSheet::fromSnapshot(
        *snapshot_, vm_,
        [navigate = navigateThrough(app_)] { navigate(NavigationRequest{NavigationItem::volumes, std::string()}); },
        window());
    createVolumeSheet_->open();
}

// The member is a QPointer, so this gives null before the first sheet and again once a sheet has
// been destroyed.
CreateVolumeSheet* SnapshotDetailView::createVolumeSheet() const { return createVolumeSheet_; }

void SnapshotDetailView::confirmDelete() {
    if (!snapshot_) return;
    // The callback keeps its own copy of the id: another snapshot may be shown before the user
    // confirms, and the deletion must still go to the one the question was about.
    const QString id = qs(snapshot_->snapshotId);
    confirmation_ = confirmAction(
        this, QStringLiteral("Delete Snapshot?"),
        QStringLiteral("Are you sure you want to delete snapshot %1? This action cannot be undone.")
            .arg(qs(snapshot_->displayName())),
        QStringLiteral("Delete"), vm_->whileContextUnchanged([this, id] { vm_->deleteSnapshot(id); }));
}

void SnapshotDetailView::refreshBusy() {
    const bool busy = vm_->isPerformingAction();
    // Both buttons are off exactly while the indicator shows, so neither can start a second action
    // during a running one.
    createVolume_->setEnabled(!busy);
    delete_->setEnabled(!busy);
    busy_->setVisible(busy);
}

}  // namespace pelko

#include "moc_SnapshotDetailView.cpp"

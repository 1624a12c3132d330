/*
 * Shows one EBS volume and offers its actions. The constructor builds the lasting parts (header,
 * menu, tag section) and an empty host layout; setVolume stores a copy of the volume, updates the
 * header, has the details rebuilt inside the host and sets which actions are allowed. The menu
 * handlers read the stored copy and do nothing before the first volume arrives. Detaching and
 * deleting pass through a confirmation to the view model, while the links end in navigate().
 */
#include "Pelko/views/ec2/VolumeDetailView.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/ec2/VolumeViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/ec2/AttachVolumeView.h"
#include "Pelko/views/ec2/CreateSnapshotSheet.h"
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

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

VolumeDetailView::VolumeDetailView(AppViewModel& app, VolumeViewModel* viewModel, QWidget* parent)
    : ResourceInspector(parent),
      app_(app),
      vm_(viewModel),
      copy_(new CopyButton(QStringLiteral("Volume ID"))),
      badge_(new StatusBadgeView),
      detailsHost_(new QVBoxLayout) {
    setObjectName(QStringLiteral("volumeDetailView"));
    QVBoxLayout* column = inspectorColumn(this);

    // Header: display name, id with its copy button, state badge.
    idLabel_->setObjectName(QStringLiteral("volumeIdLabel"));
    addResourceHeader(column, title_, idLabel_, badge_, copy_);

    // Actions.
    auto* menu = new QMenu(this);
    createSnapshot_ = menu->addAction(pelkoIcon(QStringLiteral("camera")), QStringLiteral("Create Snapshot"));
    attach_ = menu->addAction(pelkoIcon(QStringLiteral("externaldrive.fill.badge.plus")), QStringLiteral("Attach"));
    detach_ = menu->addAction(pelkoIcon(QStringLiteral("externaldrive.fill.badge.minus")), QStringLiteral("Detach"));
    menu->addSeparator();
    delete_ = menu->addAction(pelkoIcon(QStringLiteral("trash")), QStringLiteral("Delete"));
    actions_ = actionsMenuButton(menu);
    addActionRow(column, {actions_, busy_});

    // Properties and attachments, then the tags.
    detailsHost_->setContentsMargins(0, 0, 0, 0);
    // Still empty here, but added now to keep its place between the actions and the tags;
    // rebuildDetails later changes only what is inside it.
    column->addLayout(detailsHost_);
    column->addWidget(horizontalDivider());
    column->addWidget(tags_);
    column->addStretch(1);

    connect(createSnapshot_, &QAction::triggered, this, &VolumeDetailView::openCreateSnapshot);
    connect(attach_, &QAction::triggered, this, &VolumeDetailView::openAttach);
    connect(detach_, &QAction::triggered, this, &VolumeDetailView::confirmDetach);
    connect(delete_, &QAction::triggered, this, &VolumeDetailView::confirmDelete);
    // The lambda reads volume_ when it is called, so one binding serves each volume shown later.
    bindResourceTags(*tags_, *vm_, [this] { return volume_ ? qs(volume_->volumeId) : QString(); });
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &VolumeDetailView::refreshActions);
    // Sets the starting state. With no volume yet, this reaches only the menu button and the busy
    // indicator.
    refreshActions();
}

void VolumeDetailView::setVolume(const EBSVolume& volume) {
    // Must come before the calls below: rebuildDetails dereferences volume_, and refreshActions
    // reads it too.
    volume_ = volume;
    title_->setText(qs(volume.displayName()));
    idLabel_->setText(qs(volume.volumeId));
    copy_->setValue(qs(volume.volumeId));
    badge_->setBadge(qs(volume.state.label()), volume.state.color());
    rebuildDetails();
    tags_->setTags(tagEntries(volume.tags));
    // Needed even when the busy state is the same, because the allowed actions depend on the
    // volume.
    refreshActions();
}

QString VolumeDetailView::detachMessage(const EBSVolume& volume) {
    // The empty case is answered first, since front() on an empty vector is undefined.
    if (volume.attachments.empty())
        return QStringLiteral("Are you sure you want to detach volume %1?").arg(qs(volume.volumeId));
    // The two-argument arg() fills both markers in one pass, so a percent sign inside the first id
    // is not taken for a marker. For a volume attached to i-1 and i-2 the text names i-1.
    return QStringLiteral("Are you sure you want to detach volume %1 from instance %2?")
        .arg(qs(volume.volumeId), qs(volume.attachments.front().instanceId));
}

void VolumeDetailView::rebuildDetails() {
    // This call also sets details_, which starts as null and is used just below. The rows that
    // follow are made anew each time, so no member keeps a pointer to one of them.
    QVBoxLayout* column = replaceInspectorContent(detailsHost_, details_);
    column->setContentsMargins(0, 0, 0, 0);
    details_->setObjectName(QStringLiteral("volumeDetails"));
    // Requires a stored volume; setVolume, the sole caller, has just set it.
    const EBSVolume& volume = *volume_;

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    auto addRow = [properties](const QString& label, const QString& value) {
        PropertyRow* row = propertyRowBody(label, value);
        // Makes a row findable by its label: "Size" gets the object name "block:Size".
        row->setObjectName(QStringLiteral("block:") + label);
        properties->addWidget(row);
    };
    addRow(QStringLiteral("Size"), QString::number(volume.size) + QStringLiteral(" GiB"));
    addRow(QStringLiteral("Type"), qs(volume.volumeType));
    addRow(QStringLiteral("State"), qs(volume.state.label()));
    // The test is for presence, not for the number: a value of 0 still gets its row, and a missing
    // one leaves the row out.
    if (volume.iops) addRow(QStringLiteral("IOPS"), QString::number(*volume.iops));
    if (volume.throughput) addRow(QStringLiteral("Throughput"), QString::number(*volume.throughput) + QStringLiteral(" MiB/s"));
    addRow(QStringLiteral("Encrypted"), yesNo(volume.encrypted));
    addRow(QStringLiteral("Availability Zone"), qs(volume.availabilityZone));
    // Either a link or a plain dash, hence the common base type; one of the two branches sets it.
    QWidget* snapshot = nullptr;
    if (volume.snapshotId) {
        // Whatever the id holds: an empty one gives a link with an empty text.
        auto* link = new ResourceLinkButton(qs(*volume.snapshotId));
        // Copied for the lambda, because "volume" refers into volume_, which the next setVolume
        // overwrites.
        const QString id = qs(*volume.snapshotId);
        connect(link, &QAbstractButton::clicked, this, [this, id] { navigate(NavigationItem::snapshots, id); });
        snapshot = link;
    } else {
        QLabel* dash = plainLabel(QStringLiteral("-"));
        dash->setFont(monospacedFont());
        setSecondaryText(dash);
        snapshot = dash;
    }
    properties->addWidget(propertyBlock(QStringLiteral("Snapshot ID"), snapshot), 0, Qt::AlignLeft);
    if (volume.createTime) addRow(QStringLiteral("Created"), abbreviatedDateTime(*volume.createTime));

    // Leaves the method, so a section meant for every volume has to be added above this line.
    if (volume.attachments.empty()) return;
    column->addWidget(horizontalDivider());
    auto* attachments = new QVBoxLayout;
    attachments->setSpacing(8);
    attachments->addWidget(sectionHeading(QStringLiteral("Attachments")));
    column->addLayout(attachments);
    for (const EBSVolume::AttachmentInfo& attachment : volume.attachments) {
        auto* block = new QVBoxLayout;
        block->setSpacing(4);
        block->setContentsMargins(0, 0, 0, 4);
        auto* link = new ResourceLinkButton(qs(attachment.instanceId));
        // Declared inside the loop so that each link captures its own id; two attachments give
        // links to two instances.
        const QString instanceId = qs(attachment.instanceId);
        connect(link, &QAbstractButton::clicked, this, [this, instanceId] { navigate(NavigationItem::ec2, instanceId); });
        block->addWidget(propertyBlock(QStringLiteral("Instance ID"), link), 0, Qt::AlignLeft);
        block->addWidget(propertyRowBody(QStringLiteral("Device"), qs(attachment.device)));
        block->addWidget(propertyRowBody(QStringLiteral("Attachment State"), qs(attachment.state)));
        attachments->addLayout(block);
    }
}

void VolumeDetailView::refreshActions() {
    // Busy locks the menu as a whole through its button. The states of the single actions are kept
    // apart from that, so they need no restoring when the work ends.
    const bool busy = vm_->isPerformingAction();
    actions_->setEnabled(!busy);
    busy_->setVisible(busy);
    if (!volume_) return;
    // An available volume without attachments can be attached or deleted but not detached; one in
    // use with an attachment can be detached only. In any other state both attach and detach are
    // off. "Create Snapshot" has no condition of its own.
    attach_->setEnabled(volume_->state.is(EBSVolume::StateCase::available));
    detach_->setEnabled(volume_->state.is(EBSVolume::StateCase::inUse));
    // Goes by the attachment list, not by the state as the two lines above do.
    delete_->setEnabled(volume_->attachments.empty());
}

// Null before the first sheet and once the sheet is destroyed, as the member is a QPointer; the
// same holds for attachSheet().
CreateSnapshotSheet* VolumeDetailView::createSnapshotSheet() const { return snapshotSheet_; }

AttachVolumeView* VolumeDetailView::attachSheet() const { return attachSheet_; }

void VolumeDetailView::openAttach() {
    if (!volume_) return;
    attachSheet_ = new AttachVolumeView(qs(volume_->volumeId), vm_, window());
    attachSheet_->open();
}

void VolumeDetailView::openCreateSnapshot() {
    if (!volume_) return;
    snapshotSheet_ = new CreateSnapshotSheet(*volume_, vm_, window());
    snapshotSheet_->open();
}

void VolumeDetailView::navigate(NavigationItem item, const QString& identifier) {
    // The links carry a QString while the request holds UTF-8 text, so the conversion back is made
    // here for all of them.
    navigateThrough(app_)(NavigationRequest{item, utf8(identifier)});
}

void VolumeDetailView::confirmDetach() {
    if (!volume_) return;
    // Copied so that the detach goes to the volume named in the question, even if another one is
    // shown before the user confirms.
    const QString id = qs(volume_->volumeId);
    confirmation_ = confirmAction(this, QStringLiteral("Detach Volume?"), detachMessage(*volume_),
                                  QStringLiteral("Detach"),
                                  vm_->whileContextUnchanged([this, id] { vm_->detachVolume(id); }));
}

void VolumeDetailView::confirmDelete() {
    if (!volume_) return;
    // The question shows the display name, but the deletion goes by this id, captured for the same
    // reason as in confirmDetach.
    const QString id = qs(volume_->volumeId);
    confirmation_ = confirmAction(
        this, QStringLiteral("Delete Volume?"),
        QStringLiteral("Are you sure you want to delete volume %1? This action cannot be undone.").arg(qs(volume_->displayName())),
        QStringLiteral("Delete"), vm_->whileContextUnchanged([this, id] { vm_->deleteVolume(id); }));
}

}  // namespace pelko

#include "moc_VolumeDetailView.cpp"

/*
 * Shows one database instance in the inspector and starts the actions on it. The constructor
 * builds the rows once, and setInstance() later fills them and enables the actions that fit the
 * instance's status. Start goes straight to the view model, stop and reboot ask for confirmation
 * first, and snapshot, delete and modify open a sheet through showSheet(), which closes whatever
 * was open before. A running action in the view model disables the menu button and Modify.
 */
#include "Pelko/views/rds/RDSDetailView.h"

#include "Pelko/viewmodels/rds/RDSViewModel.h"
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
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/rds/RDSCreateSnapshotSheet.h"
#include "Pelko/views/rds/RDSDeleteInstanceSheet.h"
#include "Pelko/views/rds/RDSModifyInstanceSheet.h"
#include "Pelko/views/rds/RDSStatusBadgeView.h"

#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

// Shared by the row list, the constructor and copyEndpointButton(), which recognise the row by
// this label.
const QString kEndpoint = QStringLiteral("Endpoint");

// The dash stands only for a missing value; a text that is present but empty is shown empty.
QString orDash(const std::optional<std::string>& text) { return text ? qs(*text) : QStringLiteral("-"); }

// The "Properties" rows, in order; "Endpoint" carries the copy button.
std::vector<std::pair<QString, QString>> propertyRows(const RDSInstance& db) {
    // The number and order of the rows must not depend on the instance, because setInstance()
    // matches values to the existing rows by index. An absent value gets a dash instead of
    // dropping its row.
    return {
        {QStringLiteral("Engine"), qs(db.engine)},
        {QStringLiteral("Engine Version"), qs(db.engineVersion)},
        {QStringLiteral("Instance Class"), qs(db.dbInstanceClass)},
        {QStringLiteral("Storage (GB)"), QString::number(db.allocatedStorage)},
        {QStringLiteral("Storage Type"), orDash(db.storageType)},
        {QStringLiteral("Multi-AZ"), yesNo(db.multiAZ)},
        {QStringLiteral("Availability Zone"), orDash(db.availabilityZone)},
        {QStringLiteral("VPC ID"), orDash(db.vpcId)},
        {QStringLiteral("Master Username"), orDash(db.masterUsername)},
        {QStringLiteral("DB Name"), orDash(db.dbName)},
        {kEndpoint, qs(db.endpointDisplay())},
    };
}

}  // namespace

RDSDetailView::RDSDetailView(RDSViewModel* viewModel, QWidget* parent)
    : ResourceInspector(viewModel, parent),
      vm_(viewModel),
      copyId_(new CopyButton(QStringLiteral("Identifier"))),
      badge_(new RDSStatusBadgeView),
      menu_(new QMenu(this)),
      actions_(actionsMenuButton(menu_)),
      modify_(new QPushButton(pelkoIcon(QStringLiteral("slider.horizontal.3")), QStringLiteral("Modify"))),
      created_(propertyRowBody(QStringLiteral("Created"), QString())) {
    setObjectName(QStringLiteral("rdsDetailView"));
    QVBoxLayout* column = this->column();

    idLabel_->setObjectName(QStringLiteral("identifierLabel"));
    addHeader({.id = true, .badge = badge_, .besideId = copyId_});

    // The texts of Start, Stop and Reboot are also their keys: refreshActions() finds them through
    // action() and uses the result without a null check, so both places must change together.
    menu_->addAction(pelkoIcon(QStringLiteral("play.fill")), QStringLiteral("Start"), this, [this] { start(); });
    menu_->addAction(pelkoIcon(QStringLiteral("stop.fill")), QStringLiteral("Stop"), this, [this] { confirmStop(); });
    menu_->addAction(pelkoIcon(QStringLiteral("arrow.clockwise")), QStringLiteral("Reboot"), this,
                     [this] { confirmReboot(); });
    menu_->addSeparator();
    menu_->addAction(pelkoIcon(QStringLiteral("camera")), QStringLiteral("Create Snapshot"), this,
                     [this] { openCreateSnapshotSheet(); });
    menu_->addSeparator();
    menu_->addAction(pelkoIcon(QStringLiteral("trash")), QStringLiteral("Delete"), this, [this] { openDeleteSheet(); });
    modify_->setObjectName(QStringLiteral("modifyButton"));
    modify_->setAutoDefault(false);
    connect(modify_, &QPushButton::clicked, this, &RDSDetailView::openModifySheet);
    addActionRow(column, {actions_, modify_, busy_});

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    // A default instance supplies the labels here; its values are placeholders until setInstance()
    // replaces them.
    for (const auto& [label, value] : propertyRows(RDSInstance{})) {
        auto* row = label == kEndpoint ? new PropertyRow(label, value, label) : propertyRowBody(label, value);
        rows_.push_back(row);
        properties->addWidget(row);
    }
    // Kept out of rows_ because it is hidden when there is no creation time, which would not fit
    // the matching by index.
    properties->addWidget(created_);
    // The callback looks up the identifier when it is called, so it follows the instance shown at
    // that moment and gives an empty text before the first one.
    addTags(*vm_, [this] { return instance_ ? qs(instance_->dbInstanceIdentifier) : QString(); });
    column->addStretch(1);

    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &RDSDetailView::refreshBusy);
    // Sets the starting state, since an action may already be running when the view is built and
    // the signal reports only later changes.
    refreshBusy();
}

// Copies the instance, so the view does not depend on the caller's object. Can be called again for
// another instance or for fresh data of the same one; the widgets are reused.
void RDSDetailView::setInstance(const RDSInstance& instance) {
    instance_ = instance;
    const QString id = qs(instance.dbInstanceIdentifier);
    title_->setText(id);
    idLabel_->setText(id);
    copyId_->setValue(id);
    badge_->setStatus(instance.status);
    const auto values = propertyRows(instance);
    // Both lists come from propertyRows(), so index i means the same label in each.
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setValue(values[i].second);
    created_->setVisible(instance.createdAt.has_value());
    if (instance.createdAt) created_->setValue(abbreviatedDateTime(*instance.createdAt));
    tags_->setTags(tagEntries(instance.tags));
    refreshActions();
}

FormSheet* RDSDetailView::openSheet() const { return sheet_; }

// Compares the exact text and returns null when nothing matches; separators are in the list too,
// but have no text to match.
QAction* RDSDetailView::action(const QString& text) const {
    for (QAction* a : menu_->actions()) {
        if (a->text() == text) return a;
    }
    return nullptr;
}

CopyButton* RDSDetailView::copyEndpointButton() const { return propertyRow(kEndpoint)->copyButton(); }

// The creation row is checked separately because it is not in rows_. It is found even while
// hidden; an unknown label gives null.
PropertyRow* RDSDetailView::propertyRow(const QString& label) const {
    if (label == created_->label()) return created_;
    for (PropertyRow* row : rows_) {
        if (row->label() == label) return row;
    }
    return nullptr;
}

QString RDSDetailView::stopMessage(const QString& id) {
    return QStringLiteral("Are you sure you want to stop %1?").arg(id);
}

QString RDSDetailView::rebootMessage(const QString& id) {
    return QStringLiteral("Are you sure you want to reboot %1?").arg(id);
}

void RDSDetailView::start() {
    if (!instance_ || !vm_) return;
    vm_->startInstance(qs(instance_->dbInstanceIdentifier));
}

// The id is copied into the callback, so the instance named in the question is the one stopped,
// even if the view shows another by the time the user confirms. confirmReboot() does the same.
void RDSDetailView::confirmStop() {
    if (!instance_ || !vm_) return;
    const QString id = qs(instance_->dbInstanceIdentifier);
    confirm(QStringLiteral("Stop Database?"), stopMessage(id), QStringLiteral("Stop"),
            [this, id] { vm_->stopInstance(id); });
}

void RDSDetailView::confirmReboot() {
    if (!instance_ || !vm_) return;
    const QString id = qs(instance_->dbInstanceIdentifier);
    confirm(QStringLiteral("Reboot Database?"), rebootMessage(id), QStringLiteral("Reboot"),
            [this, id] { vm_->rebootInstance(id); });
}

// As with the other two sheets, the instance is passed as it is at opening, and the top-level
// window becomes the parent.
void RDSDetailView::openCreateSnapshotSheet() {
    if (instance_ && vm_) showSheet(new RDSCreateSnapshotSheet(*instance_, vm_, window()));
}

void RDSDetailView::openDeleteSheet() {
    if (instance_ && vm_) showSheet(new RDSDeleteInstanceSheet(*instance_, vm_, window()));
}

void RDSDetailView::openModifySheet() {
    if (instance_ && vm_) showSheet(new RDSModifyInstanceSheet(*instance_, vm_, window()));
}

// The old sheet has to be closed before sheet_ is replaced; the other way round, closeSheets()
// would reject the new one.
void RDSDetailView::showSheet(FormSheet* sheet) {
    closeSheets();
    sheet_ = sheet;
    sheet->open();
}

// Closes a pending confirmation as well as a sheet. Rejecting counts as cancelling, so nothing is
// submitted.
void RDSDetailView::closeSheets() {
    closeConfirmation();
    if (sheet_) sheet_->reject();
}

// Start needs a stopped instance, stop and reboot an available one; in any other status, or
// without an instance, all three are disabled. Snapshot and delete are not tied to the status
// here.
void RDSDetailView::refreshActions() {
    const bool stopped = instance_ && instance_->status.is(RDSInstance::StatusCase::stopped);
    const bool available = instance_ && instance_->status.is(RDSInstance::StatusCase::available);
    action(QStringLiteral("Start"))->setEnabled(stopped);
    action(QStringLiteral("Stop"))->setEnabled(available);
    action(QStringLiteral("Reboot"))->setEnabled(available);
}

// Disables the menu button as a whole and leaves its entries alone, so the states set by
// refreshActions() are still right when the action ends.
void RDSDetailView::refreshBusy() {
    const bool busy = vm_ && vm_->isPerformingAction();
    actions_->setEnabled(!busy);
    modify_->setEnabled(!busy);
    busy_->setVisible(busy);
}

}  // namespace pelko

#include "moc_RDSDetailView.cpp"

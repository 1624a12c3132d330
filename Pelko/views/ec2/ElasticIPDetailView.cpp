/*
 * Shows one Elastic IP address and offers the actions its state allows. The constructor builds the
 * widgets once; setAddress then stores an address and refills them, so the inspector is reused
 * from one address to the next. The menu handlers, the link and the tag section read the stored
 * address when they run, not when they are connected. Two separate facts drive the display: the
 * association id decides the badge and the menu, the instance id decides between link and dash.
 */
#include "Pelko/views/ec2/ElasticIPDetailView.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/ec2/ElasticIPViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/ec2/AssociateEIPToInstanceSheet.h"
#include "Pelko/views/frame/ResourceTags.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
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

namespace {
// The instance an address is associated with, or nullptr: an empty id (an address on an interface
// no instance holds) is none either.
const std::string* associatedInstance(const ElasticIP& address) {
    // The result points into the given address, so it is valid only while that address lives and
    // stays unchanged.
    return address.instanceId && !address.instanceId->empty() ? &*address.instanceId : nullptr;
}
}  // namespace

AssociationStatus associationStatusLabel(const ElasticIP& address) {
    // Only the presence of the association id counts, so an address with an association id but an
    // empty instance id reads "Associated" while its instance row shows a dash.
    if (address.associationId) return {QStringLiteral("Associated"), SystemColor::green};
    return {QStringLiteral("Disassociated"), SystemColor::orange};
}

// The view model must not be null: the constructor dereferences it for the tag section and again
// through refreshActions.
ElasticIPDetailView::ElasticIPDetailView(AppViewModel& app, ElasticIPViewModel* viewModel, QWidget* parent)
    : ResourceInspector(parent),
      app_(app),
      vm_(viewModel),
      badge_(new StatusBadgeView),
      instanceLink_(new ResourceLinkButton),
      noInstance_(plainLabel(QStringLiteral("-"))) {
    setObjectName(QStringLiteral("elasticIPDetailView"));
    QVBoxLayout* column = inspectorColumn(this);

    // Header: display title, allocation id, association state.
    idLabel_->setObjectName(QStringLiteral("allocationIdLabel"));
    addResourceHeader(column, title_, idLabel_, badge_);

    // Actions.
    auto* menu = new QMenu(this);
    associate_ = menu->addAction(pelkoIcon(QStringLiteral("link")), QStringLiteral("Associate"));
    disassociate_ = menu->addAction(pelkoIcon(QStringLiteral("link.badge.plus")), QStringLiteral("Disassociate"));
    menu->addSeparator();
    release_ = menu->addAction(pelkoIcon(QStringLiteral("trash")), QStringLiteral("Release"));
    actions_ = actionsMenuButton(menu);
    addActionRow(column, {actions_, busy_});

    // Properties: the instance's row is a link, or a dash without one.
    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    const auto addRow = [&](PropertyRow* row) {
        // The order of the addRow calls is the index order setAddress relies on: the third call,
        // "Association ID", becomes rows_[2] and receives values[2]. A row added or moved here
        // needs the same change in that array.
        rows_.push_back(row);
        properties->addWidget(row);
    };
    addRow(propertyRowBody(QStringLiteral("Public IP"), QString()));
    addRow(new PropertyRow(QStringLiteral("Allocation ID"), QString(), QStringLiteral("Allocation ID")));
    addRow(propertyRowBody(QStringLiteral("Association ID"), QString()));
    auto* instance = new QWidget;
    auto* instanceRow = new QHBoxLayout(instance);
    instanceRow->setContentsMargins(0, 0, 0, 0);
    instanceRow->addWidget(instanceLink_);
    noInstance_->setFont(monospacedFont());
    setSecondaryText(noInstance_);
    instanceRow->addWidget(noInstance_);
    // This row bypasses addRow and so takes no slot in rows_. It holds both the link and the dash,
    // and setAddress shows exactly one of them.
    properties->addWidget(propertyBlock(QStringLiteral("Instance ID"), instance), 0, Qt::AlignLeft);
    addRow(propertyRowBody(QStringLiteral("Private IP"), QString()));
    addRow(propertyRowBody(QStringLiteral("Network Interface"), QString()));
    addRow(propertyRowBody(QStringLiteral("Domain"), QString()));
    column->addWidget(horizontalDivider());

    column->addWidget(tags_);
    column->addStretch(1);

    connect(associate_, &QAction::triggered, this, &ElasticIPDetailView::openAssociate);
    connect(disassociate_, &QAction::triggered, this, &ElasticIPDetailView::confirmDisassociate);
    connect(release_, &QAction::triggered, this, &ElasticIPDetailView::confirmRelease);
    connect(instanceLink_, &QAbstractButton::clicked, this, [this] {
        // The address is looked up at click time, so the link follows the latest setAddress.
        // Without an instance the click does nothing.
        if (const std::string* instance = address_ ? associatedInstance(*address_) : nullptr)
            navigateThrough(app_)(NavigationRequest{NavigationItem::ec2, *instance});
    });
    // The getter gives the tag section the current allocation id, or an empty string before the
    // first setAddress.
    bindResourceTags(*tags_, *vm_, [this] { return address_ ? qs(address_->allocationId) : QString(); });
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &ElasticIPDetailView::refreshActions);
    refreshActions();
}

QString ElasticIPDetailView::displayTitle(const ElasticIP& address) {
    const std::string name = address.name();
    return name.empty() ? qs(address.publicIP) : qs(name);
}

// An address can be associated without naming an instance; the question then ends in "from the
// instance?" instead of an id.
QString ElasticIPDetailView::disassociateMessage(const ElasticIP& address) {
    const std::string* instance = associatedInstance(address);
    return QStringLiteral("Are you sure you want to disassociate %1 from %2?")
        .arg(qs(address.publicIP), instance ? qs(*instance) : QStringLiteral("the instance"));
}

QString ElasticIPDetailView::releaseMessage(const ElasticIP& address) {
    return QStringLiteral("Are you sure you want to release %1? This action cannot be undone.").arg(qs(address.publicIP));
}

void ElasticIPDetailView::setAddress(const ElasticIP& address) {
    // Stored first because refreshActions, called at the end, reads address_ and not the
    // parameter.
    address_ = address;
    title_->setText(displayTitle(address));
    idLabel_->setText(qs(address.allocationId));
    const AssociationStatus status = associationStatusLabel(address);
    badge_->setBadge(status.label, status.color);
    const QString values[] = {qs(address.publicIP), qs(address.allocationId), qsOrDash(address.associationId),
                              qsOrDash(address.privateIP), qsOrDash(address.networkInterfaceId), qs(address.domain)};
    // The loop is bounded by rows_, so values needs at least as many entries, in the order the
    // rows were added. The instance id is missing here because its row is filled separately below.
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setValue(values[i]);
    const std::string* instance = associatedInstance(address);
    instanceLink_->setText(instance ? qs(*instance) : QString());
    instanceLink_->setVisible(instance != nullptr);
    noInstance_->setVisible(instance == nullptr);
    tags_->setTags(tagEntries(address.tags));
    refreshActions();
}

// QPointer casts to the sheet type here, which needs the full class; the header only
// forward-declares it.
AssociateEIPToInstanceSheet* ElasticIPDetailView::associateSheet() const { return associateSheet_; }

// Runs after each setAddress and whenever the view model starts or ends an action. A running
// action disables the whole menu button, while the association decides the single items:
// Disassociate is enabled only with an association id, Associate and Release only without one.
void ElasticIPDetailView::refreshActions() {
    const bool busy = vm_->isPerformingAction();
    actions_->setEnabled(!busy);
    busy_->setVisible(busy);
    const bool associated = address_ && address_->associationId.has_value();
    associate_->setEnabled(!associated);
    disassociate_->setEnabled(associated);
    release_->setEnabled(!associated);
}

void ElasticIPDetailView::openAssociate() {
    // Repeats the menu's condition, since this method is public and can be called without going
    // through the menu.
    if (!address_ || address_->associationId) return;
    associateSheet_ = new AssociateEIPToInstanceSheet(*address_, vm_, window());
    associateSheet_->open();
}

void ElasticIPDetailView::confirmDisassociate() {
    if (!address_ || !address_->associationId) return;
    // Copied before the question opens and captured by value, so a setAddress while it is open
    // cannot redirect the answer to another address.
    const QString associationId = qs(*address_->associationId);
    confirmation_ = confirmAction(this, QStringLiteral("Disassociate Address?"), disassociateMessage(*address_),
                                  QStringLiteral("Disassociate"), vm_->whileContextUnchanged([this, associationId] {
                                      vm_->disassociateAddress(associationId);
                                  }));
}

void ElasticIPDetailView::confirmRelease() {
    // An associated address is turned away here; it has to be disassociated before it can be
    // released.
    if (!address_ || address_->associationId) return;
    const QString id = qs(address_->allocationId);
    confirmation_ = confirmAction(this, QStringLiteral("Release Address?"), releaseMessage(*address_),
                                  QStringLiteral("Release"),
                                  vm_->whileContextUnchanged([this, id] { vm_->releaseAddress(id); }));
}

}  // namespace pelko

#include "moc_ElasticIPDetailView.cpp"

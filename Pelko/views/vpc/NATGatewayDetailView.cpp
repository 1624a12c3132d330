/*
 * Fills the shared network inspector with one NAT gateway and runs its Delete button. The
 * constructor installs the badge and the action row once; setGateway then keeps a copy of the
 * gateway, updates header and badge, and rebuilds the rows. That copy and the view model's busy
 * flag together decide in refreshActions whether Delete can be clicked, so refreshActions runs
 * after a change of either.
 */
#include "Pelko/views/vpc/NATGatewayDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/vpc/NATGatewayViewModel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/vpc/NetworkColumns.h"

#include <QPushButton>

namespace pelko {

NATGatewayDetailView::NATGatewayDetailView(AppViewModel& app, NATGatewayViewModel* viewModel, QWidget* parent)
    : NetworkInspector({.idLabel = QStringLiteral("NAT Gateway ID"), .actions = viewModel}, &app, parent),
      vm_(viewModel),
      badge_(new StatusBadgeView),
      delete_(actionButton(QStringLiteral("trash.fill"), QStringLiteral("Delete"), QStringLiteral("deleteButton"))) {
    setObjectName(QStringLiteral("natGatewayDetailView"));
    setHeaderBadge(badge_);
    setActionRow({delete_});

    connect(delete_, &QPushButton::clicked, this, &NATGatewayDetailView::confirmDelete);
    // Without this connection, an action that starts or ends while the same gateway stays shown
    // would leave the button and the spinner in their earlier state.
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &NATGatewayDetailView::refreshActions);
    // No gateway is stored yet, so this first call leaves Delete disabled until setGateway runs.
    refreshActions();
}

void NATGatewayDetailView::setGateway(const NATGateway& gateway) {
    gateway_ = gateway;
    showResource(gateway.name(), gateway.natGatewayId);
    badge_->setBadge(qs(gateway.state), availabilityColor(gateway.state));
    // This has to come before the addRow calls, which append to the boxes it returns; the previous
    // gateway's rows go with the old boxes.
    const Content content = rebuild();
    addRow(content.properties, QStringLiteral("State"), qs(gateway.state));
    addRow(content.properties, QStringLiteral("Connectivity Type"), qs(gateway.connectivityType));
    addLinkRow(content.properties, QStringLiteral("VPC ID"), NavigationItem::vpcs, qs(gateway.vpcId));
    addLinkRow(content.properties, QStringLiteral("Subnet ID"), NavigationItem::subnets, qs(gateway.subnetId));
    addRow(content.properties, QStringLiteral("Public IP"), qsOrDash(gateway.publicIp));
    addRow(content.properties, QStringLiteral("Private IP"), qsOrDash(gateway.privateIp));
    // Without a creation time the row is left out, while the two addresses above keep their rows
    // in any case.
    if (gateway.createTime) addRow(content.properties, QStringLiteral("Created"), numericDateTime(*gateway.createTime));
    addTags(content.sections, gateway.tags);
    refreshActions();
}

QString NATGatewayDetailView::deleteMessage(const NATGateway& gateway) {
    return QStringLiteral("Are you sure you want to delete NAT gateway ") + qs(gateway.displayName()) +
           QStringLiteral("? This action cannot be undone.");
}

void NATGatewayDetailView::refreshActions() {
    const bool busy = vm_->isPerformingAction();
    busy_->setVisible(busy);
    // gateway_ is tested before it is dereferenced, because the optional is empty until the first
    // setGateway.
    delete_->setEnabled(!busy && gateway_ && gateway_->isDeletable());
}

void NATGatewayDetailView::confirmDelete() {
    if (!gateway_) return;
    // The callback holds its own copy of the id, so confirming deletes the gateway named in the
    // message even if setGateway has replaced gateway_ in the meantime.
    const QString id = qs(gateway_->natGatewayId);
    confirmDeletion(QStringLiteral("Delete NAT Gateway?"), deleteMessage(*gateway_),
                    [vm = vm_, id] { vm->deleteGateway(id); });
}

}  // namespace pelko

#include "moc_NATGatewayDetailView.cpp"

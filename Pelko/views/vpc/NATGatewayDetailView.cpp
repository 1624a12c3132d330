#include "Pelko/views/vpc/NATGatewayDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/vpc/NATGatewayViewModel.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/vpc/NetworkColumns.h"

#include <QMessageBox>
#include <QPushButton>

namespace pelko {

NATGatewayDetailView::NATGatewayDetailView(AppViewModel& app, NATGatewayViewModel* viewModel, QWidget* parent)
    : NetworkInspector({.idLabel = QStringLiteral("NAT Gateway ID")}, &app, parent),
      vm_(viewModel),
      badge_(new StatusBadgeView),
      delete_(new QPushButton(pelkoIcon(QStringLiteral("trash.fill")), QStringLiteral("Delete"))),
      busy_(new BusyIndicator(14)) {
    setObjectName(QStringLiteral("natGatewayDetailView"));
    setHeaderBadge(badge_);
    delete_->setObjectName(QStringLiteral("deleteButton"));
    delete_->setAutoDefault(false);
    setActionRow({delete_, busy_});

    connect(delete_, &QPushButton::clicked, this, &NATGatewayDetailView::confirmDelete);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &NATGatewayDetailView::refreshActions);
    refreshActions();
}

void NATGatewayDetailView::setGateway(const NATGateway& gateway) {
    gateway_ = gateway;
    showResource(gateway.name(), gateway.natGatewayId);
    badge_->setBadge(qs(gateway.state), availabilityColor(gateway.state));
    const Content content = rebuild();
    addRow(content.properties, QStringLiteral("State"), qs(gateway.state));
    addRow(content.properties, QStringLiteral("Connectivity Type"), qs(gateway.connectivityType));
    addLinkRow(content.properties, QStringLiteral("VPC ID"), NavigationItem::vpcs, qs(gateway.vpcId));
    addLinkRow(content.properties, QStringLiteral("Subnet ID"), NavigationItem::subnets, qs(gateway.subnetId));
    addRow(content.properties, QStringLiteral("Public IP"), qsOrDash(gateway.publicIp));
    addRow(content.properties, QStringLiteral("Private IP"), qsOrDash(gateway.privateIp));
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
    delete_->setEnabled(!busy && gateway_ && gateway_->isDeletable());
}

QMessageBox* NATGatewayDetailView::confirmation() const {
    return confirmation_;
}

void NATGatewayDetailView::confirmDelete() {
    if (!gateway_) return;
    const QString id = qs(gateway_->natGatewayId);
    confirmation_ = confirmAction(this, QStringLiteral("Delete NAT Gateway?"), deleteMessage(*gateway_),
                                  QStringLiteral("Delete"),
                                  vm_->whileContextUnchanged([this, id] { vm_->deleteGateway(id); }));
}

}  // namespace pelko

/*
 * Shows one subnet in the inspector. The constructor installs a lasting state badge, and each
 * setSubnet call stores the subnet, updates the header and badge, then rebuilds the property rows
 * and tags.
 */
#include "Pelko/views/vpc/SubnetDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/vpc/NetworkColumns.h"

namespace pelko {

SubnetDetailView::SubnetDetailView(AppViewModel& app, QWidget* parent)
    : NetworkInspector({.idLabel = QStringLiteral("Subnet ID")}, &app, parent), badge_(new StatusBadgeView) {
    setObjectName(QStringLiteral("subnetDetailView"));
    setHeaderBadge(badge_);
}

void SubnetDetailView::setSubnet(const VPCSubnet& subnet) {
    subnet_ = subnet;
    showResource(subnet.name(), subnet.subnetId);
    // The state appears twice, coloured here and as plain text in the State row; both come from
    // the same field and must be changed together.
    badge_->setBadge(qs(subnet.state), availabilityColor(subnet.state));
    // The rows below go into the layouts returned by this call, so it has to run before any of
    // them is added.
    const Content content = rebuild();
    addLinkRow(content.properties, QStringLiteral("VPC ID"), NavigationItem::vpcs, qs(subnet.vpcId));
    addRow(content.properties, QStringLiteral("CIDR Block"), qs(subnet.cidrBlock));
    addRow(content.properties, QStringLiteral("Availability Zone"), qs(subnet.availabilityZone));
    addRow(content.properties, QStringLiteral("Available IPs"), QString::number(subnet.availableIpCount));
    addRow(content.properties, QStringLiteral("Auto-assign Public IP"), yesNo(subnet.mapPublicIpOnLaunch));
    addRow(content.properties, QStringLiteral("State"), qs(subnet.state));
    addTags(content.sections, subnet.tags);
}

}  // namespace pelko

#include "moc_SubnetDetailView.cpp"

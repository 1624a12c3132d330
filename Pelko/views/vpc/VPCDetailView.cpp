/*
 * Shows one VPC in the inspector: setVpc stores it, updates the header and the lasting state
 * badge, then rebuilds the rows and tags.
 */
#include "Pelko/views/vpc/VPCDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/vpc/NetworkColumns.h"

namespace pelko {

// The base gets a null AppViewModel because this inspector has no links. A link row added here
// would first need a real one passed in.
VPCDetailView::VPCDetailView(QWidget* parent)
    : NetworkInspector({.idLabel = QStringLiteral("VPC ID")}, nullptr, parent), badge_(new StatusBadgeView) {
    setObjectName(QStringLiteral("vpcDetailView"));
    setHeaderBadge(badge_);
}

void VPCDetailView::setVpc(const VPC& vpc) {
    vpc_ = vpc;
    showResource(vpc.name(), vpc.vpcId);
    badge_->setBadge(qs(vpc.state), availabilityColor(vpc.state));
    const Content content = rebuild();
    addRow(content.properties, QStringLiteral("CIDR Block"), qs(vpc.cidrBlock));
    addRow(content.properties, QStringLiteral("State"), qs(vpc.state));
    addRow(content.properties, QStringLiteral("Default"), yesNo(vpc.isDefault));
    addRow(content.properties, QStringLiteral("Owner ID"), qs(vpc.ownerId));
    addTags(content.sections, vpc.tags);
}

}  // namespace pelko

#include "moc_VPCDetailView.cpp"

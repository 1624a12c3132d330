/*
 * Shows one network ACL in the shared inspector, read-only. The constructor places the default
 * badge once, and each setACL call stores the ACL, updates the header and builds the rows anew.
 */
#include "Pelko/views/vpc/NetworkACLDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/vpc/NetworkColumns.h"

namespace pelko {

NetworkACLDetailView::NetworkACLDetailView(AppViewModel& app, QWidget* parent)
    : NetworkInspector({.idLabel = QStringLiteral("ACL ID"), .copyInHeader = true}, &app, parent),
      defaultBadge_(new CapsuleBadge(QStringLiteral("Default ACL"), systemColor(SystemColor::blue))) {
    setObjectName(QStringLiteral("networkACLDetailView"));
    setHeaderBadge(defaultBadge_);
}

void NetworkACLDetailView::setACL(const NetworkACL& acl) {
    acl_ = acl;
    showResource(acl.name(), acl.networkAclId);
    // The badge belongs to the lasting header, which rebuild does not replace, so it has to be
    // switched both on and off here for each ACL.
    defaultBadge_->setVisible(acl.isDefault);
    const Content content = rebuild();
    // With copyInHeader the base class makes no id row, so the id gets a plain row here.
    addRow(content.properties, QStringLiteral("Network ACL ID"), qs(acl.networkAclId));
    addLinkRow(content.properties, QStringLiteral("VPC ID"), NavigationItem::vpcs, qs(acl.vpcId));
    addRow(content.properties, QStringLiteral("Default"), yesNo(acl.isDefault));
    addTags(content.sections, acl.tags);
}

}  // namespace pelko

#include "moc_NetworkACLDetailView.cpp"

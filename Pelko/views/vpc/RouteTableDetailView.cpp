/*
 * Shows one route table in the inspector: setRouteTable stores it, updates the header, then
 * rebuilds the rows and tags below. The badge is created once with fixed text and colour, and is
 * only shown or hidden afterwards.
 */
#include "Pelko/views/vpc/RouteTableDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/vpc/NetworkColumns.h"

namespace pelko {

RouteTableDetailView::RouteTableDetailView(AppViewModel& app, QWidget* parent)
    : NetworkInspector({.idLabel = QStringLiteral("Route Table ID")}, &app, parent),
      mainBadge_(new CapsuleBadge(QStringLiteral("Main Route Table"), systemColor(SystemColor::blue))) {
    setObjectName(QStringLiteral("routeTableDetailView"));
    mainBadge_->setObjectName(QStringLiteral("mainBadge"));
    setHeaderBadge(mainBadge_);
}

void RouteTableDetailView::setRouteTable(const VPCRouteTable& table) {
    table_ = table;
    showResource(table.name(), table.routeTableId);
    // Set on every call in both directions, otherwise the badge of a main table would stay visible
    // for the next one selected.
    mainBadge_->setVisible(table.isMain());
    const Content content = rebuild();
    addLinkRow(content.properties, QStringLiteral("VPC ID"), NavigationItem::vpcs, qs(table.vpcId));
    addRow(content.properties, QStringLiteral("Main"), yesNo(table.isMain()));
    addTags(content.sections, table.tags);
}

}  // namespace pelko

#include "moc_RouteTableDetailView.cpp"

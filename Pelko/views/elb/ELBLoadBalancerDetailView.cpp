/*
 * Fills the inspector for one load balancer and starts its deletion. The public constructor builds
 * the badge row and delegates to the private one, which gives the row to the base class and keeps
 * pointers to the two badges in it. setLoadBalancer stores a copy of its argument, updates title
 * and badges in place and builds the sections anew. confirmDelete works from that stored copy, so
 * it does nothing until a load balancer has been set.
 */
#include "Pelko/views/elb/ELBLoadBalancerDetailView.h"

#include "Pelko/viewmodels/elb/ELBLoadBalancerViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/elb/ELBViewSupport.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

namespace {
// The type badge and the state badge, side by side under the name.
QWidget* badgeRow() {
    // Created without a parent; the constructor passes it on to DeleteOnlyInspector.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* type = new CapsuleBadge;
    type->setObjectName(QStringLiteral("typeBadge"));
    auto* state = new CapsuleBadge;
    state->setObjectName(QStringLiteral("stateBadge"));
    layout->addWidget(type);
    layout->addWidget(state);
    // The stretch takes the spare width, so both badges stay together at the leading edge.
    layout->addStretch(1);
    return row;
}
}  // namespace

// Delegating gives the new row a name, so that one pointer can serve both the base class
// constructor and the badge lookups.
ELBLoadBalancerDetailView::ELBLoadBalancerDetailView(ELBLoadBalancerViewModel* viewModel, QWidget* parent)
    : ELBLoadBalancerDetailView(viewModel, badgeRow(), parent) {}

// findChild matches on type and object name, so the names here must equal those set in badgeRow.
// With a mismatch the pointer would be null, and setLoadBalancer uses both without a check.
ELBLoadBalancerDetailView::ELBLoadBalancerDetailView(ELBLoadBalancerViewModel* viewModel, QWidget* badges,
                                                     QWidget* parent)
    : DeleteOnlyInspector(viewModel, badges, parent),
      vm_(viewModel),
      typeBadge_(badges->findChild<CapsuleBadge*>(QStringLiteral("typeBadge"))),
      stateBadge_(badges->findChild<CapsuleBadge*>(QStringLiteral("stateBadge"))) {
    setObjectName(QStringLiteral("loadBalancerDetailView"));
}

void ELBLoadBalancerDetailView::setLoadBalancer(const ELBLoadBalancer& lb) {
    loadBalancer_ = lb;
    titleLabel()->setText(qs(lb.loadBalancerName));
    typeBadge_->setText(typeBadgeText(lb.type));
    typeBadge_->setColor(typeBadgeColor(lb.type));
    stateBadge_->setText(stateLabel(lb.state));
    stateBadge_->setColor(stateColor(lb.state));

    // Title and badges are set through lasting pointers, whereas everything below goes into the
    // column returned here and is rebuilt on each call.
    QVBoxLayout* column = replaceSections();
    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    properties->addWidget(propertyRowBody(QStringLiteral("Name"), qs(lb.loadBalancerName)));
    properties->addWidget(new PropertyRow(QStringLiteral("ARN"), qs(lb.loadBalancerArn), QStringLiteral("ARN")));
    properties->addWidget(new PropertyRow(QStringLiteral("DNS Name"), qs(lb.dnsName), QStringLiteral("DNS Name")));
    properties->addWidget(propertyRowBody(QStringLiteral("Type"), typeBadgeText(lb.type)));
    properties->addWidget(propertyRowBody(QStringLiteral("Scheme"), qs(lb.scheme)));
    properties->addWidget(propertyRowBody(QStringLiteral("State"), stateLabel(lb.state)));
    properties->addWidget(propertyRowBody(QStringLiteral("VPC ID"), qs(lb.vpcId)));
    properties->addWidget(propertyRowBody(QStringLiteral("IP Address Type"), qs(lb.ipAddressType)));
    // The time is optional: without one the "Created" row is left out instead of showing an empty
    // value.
    if (lb.createdTime) properties->addWidget(propertyRowBody(QStringLiteral("Created"), abbreviatedDateTime(*lb.createdTime)));
    column->addWidget(horizontalDivider());

    QVBoxLayout* zones = addInspectorSection(column, QStringLiteral("Availability Zones"));
    // An empty zone list keeps its section and says "None", while an empty security group list
    // drops the heading and its divider too.
    if (lb.availabilityZones.empty()) {
        QLabel* none = captionLabel(QStringLiteral("None"));
        none->setObjectName(QStringLiteral("noZonesLabel"));
        zones->addWidget(none);
    }
    for (const std::string& zone : lb.availabilityZones) zones->addWidget(selectableMonoLine(qs(zone)));

    if (!lb.securityGroups.empty()) {
        column->addWidget(horizontalDivider());
        QVBoxLayout* groups = addInspectorSection(column, QStringLiteral("Security Groups"));
        for (const std::string& group : lb.securityGroups) groups->addWidget(selectableMonoLine(qs(group)));
    }
}

// The callback holds its own copy of the ARN, so a setLoadBalancer call made before it runs can't
// redirect the deletion to another load balancer.
void ELBLoadBalancerDetailView::confirmDelete() {
    if (!loadBalancer_) return;
    confirmDeletion(QStringLiteral("Delete Load Balancer"), QString::fromLatin1(kDeleteMessage),
                    [vm = vm_, arn = qs(loadBalancer_->loadBalancerArn)] { vm->deleteLoadBalancer(arn); });
}

}  // namespace pelko

#include "moc_ELBLoadBalancerDetailView.cpp"

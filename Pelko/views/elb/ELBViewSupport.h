#pragma once
// What the load-balancing screens share: the colours and texts of a load balancer's type and state
// and of a target's health, and the monospaced, selectable lines of an inspector's lists.

#include "Pelko/models/elb/ELBLoadBalancer.h"
#include "Pelko/models/elb/ELBTargetGroup.h"

#include <QColor>
#include <QString>

class QLabel;

namespace pelko {

// "ALB", "NLB" or "GLB".
QString typeBadgeText(ELBLoadBalancerType type);
QColor typeBadgeColor(ELBLoadBalancerType type);
// "Active", "Active Impaired"...
QString stateLabel(ELBLoadBalancerState state);
QColor stateColor(ELBLoadBalancerState state);
// "Healthy", "Unavailable"...
QString healthLabel(ELBTargetHealthState state);
QColor healthColor(ELBTargetHealthState state);

// One value of an inspector's list (a zone, a security group): monospaced, selectable plain text.
QLabel* selectableMonoLine(const QString& text);

}  // namespace pelko

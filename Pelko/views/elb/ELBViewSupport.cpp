/*
 * Turns load-balancer types, load-balancer states and target health states into display texts and
 * colours. Each label and colour pair reads the same stateRowOf row, so a change to that row
 * reaches tables and inspectors together.
 */
#include "Pelko/views/elb/ELBViewSupport.h"

#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>

namespace pelko {

namespace {
// Passes the length explicitly because a string_view need not end in a null character.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

QString typeBadgeText(ELBLoadBalancerType type) {
    return text(stateRowOf(type).label);
}

QColor typeBadgeColor(ELBLoadBalancerType type) {
    return systemColor(stateRowOf(type).color);
}

QString stateLabel(ELBLoadBalancerState state) {
    return text(stateRowOf(state).label);
}

QColor stateColor(ELBLoadBalancerState state) {
    return systemColor(stateRowOf(state).color);
}

QString healthLabel(ELBTargetHealthState state) {
    return text(stateRowOf(state).label);
}

QColor healthColor(ELBTargetHealthState state) {
    return systemColor(stateRowOf(state).color);
}

QLabel* selectableMonoLine(const QString& value) {
    QLabel* label = plainLabel(value);
    label->setFont(monospacedFont());
    // Both flags are needed for selecting text with the mouse and with the keyboard.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

}  // namespace pelko

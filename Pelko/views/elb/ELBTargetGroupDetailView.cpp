/*
 * Fills the inspector for one target group and starts its deletion. setTargetGroup stores a copy
 * of the group and rebuilds two sections, the general properties and the health-check settings.
 * confirmDelete takes the ARN from that copy and leaves the deletion itself to the view model.
 */
#include "Pelko/views/elb/ELBTargetGroupDetailView.h"

#include "Pelko/viewmodels/elb/ELBTargetGroupViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

namespace {
// Formats a duration for the health-check rows: 30 becomes "30s".
QString seconds(std::int64_t n) {
    return QString::number(n) + QLatin1Char('s');
}
}  // namespace

// The null argument stands where the load-balancer inspector passes its badge row; this one has no
// badges.
ELBTargetGroupDetailView::ELBTargetGroupDetailView(ELBTargetGroupViewModel* viewModel, QWidget* parent)
    : DeleteOnlyInspector(viewModel, nullptr, parent), vm_(viewModel) {
    setObjectName(QStringLiteral("targetGroupDetailView"));
}

void ELBTargetGroupDetailView::setTargetGroup(const ELBTargetGroup& group) {
    group_ = group;
    titleLabel()->setText(qs(group.targetGroupName));

    QVBoxLayout* column = replaceSections();
    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    properties->addWidget(propertyRowBody(QStringLiteral("Name"), qs(group.targetGroupName)));
    properties->addWidget(new PropertyRow(QStringLiteral("ARN"), qs(group.targetGroupArn), QStringLiteral("ARN")));
    properties->addWidget(propertyRowBody(QStringLiteral("Protocol"), qs(group.protocol_)));
    properties->addWidget(propertyRowBody(QStringLiteral("Port"), QString::number(group.port)));
    properties->addWidget(propertyRowBody(QStringLiteral("VPC"), qs(group.vpcId)));
    properties->addWidget(propertyRowBody(QStringLiteral("Target Type"), qs(group.targetType)));
    column->addWidget(horizontalDivider());

    // Named apart from the properties above, whose "Protocol" and "Port" rows carry the same labels.
    QVBoxLayout* health = addInspectorSection(column, QStringLiteral("Health Check"));
    // The order here is the order on screen. The health-check port is already text and goes
    // through qs, unlike the numeric port of the group above.
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Protocol"), qs(group.healthCheckProtocol)},
        {QStringLiteral("Port"), qs(group.healthCheckPort)},
        {QStringLiteral("Path"), qs(group.healthCheckPath)},
        {QStringLiteral("Interval"), seconds(group.healthCheckIntervalSeconds)},
        {QStringLiteral("Timeout"), seconds(group.healthCheckTimeoutSeconds)},
        {QStringLiteral("Healthy Threshold"), QString::number(group.healthyThresholdCount)},
        {QStringLiteral("Unhealthy Threshold"), QString::number(group.unhealthyThresholdCount)},
    };
    for (const auto& [label, value] : rows) {
        PropertyRow* row = propertyRowBody(label, value);
        // The prefix yields names such as "healthCheck:Port", so a lookup by object name can tell
        // this row from the "Port" row under "Properties".
        row->setObjectName(QStringLiteral("healthCheck:") + label);
        health->addWidget(row);
    }
}

// Without a stored group there is nothing to delete. The callback copies the ARN, so showing
// another group before it runs doesn't change which one is deleted.
void ELBTargetGroupDetailView::confirmDelete() {
    if (!group_) return;
    confirmDeletion(QStringLiteral("Delete Target Group"), QString::fromLatin1(kDeleteMessage),
                    [vm = vm_, arn = qs(group_->targetGroupArn)] { vm->deleteTargetGroup(arn); });
}

}  // namespace pelko

#include "moc_ELBTargetGroupDetailView.cpp"

#include "Pelko/views/cloudwatch/CloudWatchAlarmDetailView.h"

#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/cloudwatch/CloudWatchViewSupport.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cstdio>

namespace pelko {

namespace {
QString thresholdText(double threshold) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", threshold);
    return QString::fromLatin1(buffer);
}

// An empty list is a row reading "None"; otherwise the label and one selectable line per action.
QWidget* actionList(const QString& label, const std::vector<std::string>& actions) {
    if (actions.empty()) return propertyRowBody(label, QStringLiteral("None"));
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("actionList"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* title = new QLabel(label);
    title->setTextFormat(Qt::PlainText);
    title->setFont(captionFont());
    setSecondaryText(title);
    column->addWidget(title);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(captionFont().pointSizeF());
    for (const std::string& action : actions) {
        auto* line = new BoundedLabel(qs(action), PropertyRow::kValueLines);
        line->setFont(mono);
        line->setWordWrap(true);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        line->setObjectName(QStringLiteral("actionArn"));
        column->addWidget(line);
    }
    return block;
}
}  // namespace

CloudWatchAlarmDetailView::CloudWatchAlarmDetailView(QWidget* parent) : ResourceInspector(parent) {
    addHeader({.status = true});
    addSectionsHost();
    column()->addStretch(1);
}

void CloudWatchAlarmDetailView::setAlarm(const CloudWatchAlarm& alarm) {
    if (alarm_ == alarm) return;
    alarm_ = alarm;
    showHeader(qs(alarm.alarmName));
    statusBadge()->setText(cloudwatch::alarmStateText(alarm.state));
    statusBadge()->setColor(cloudwatch::alarmStateColor(alarm.state));

    QVBoxLayout* column = replaceSections();
    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    properties->addWidget(propertyRowBody(QStringLiteral("Name"), qs(alarm.alarmName)));
    properties->addWidget(new PropertyRow(QStringLiteral("ARN"), qs(alarm.alarmArn), QStringLiteral("ARN")));
    properties->addWidget(propertyRowBody(QStringLiteral("State"), cloudwatch::alarmStateText(alarm.state)));
    properties->addWidget(propertyRowBody(QStringLiteral("State Reason"), qs(alarm.stateReason)));
    if (alarm.stateUpdatedTimestamp) {
        properties->addWidget(propertyRowBody(QStringLiteral("State Updated"),
                                              abbreviatedDateTime(*alarm.stateUpdatedTimestamp)));
    }
    properties->addWidget(
        propertyRowBody(QStringLiteral("Actions Enabled"), yesNo(alarm.actionsEnabled)));
    column->addWidget(horizontalDivider());

    QVBoxLayout* metric = addInspectorSection(column, QStringLiteral("Metric"));
    metric->addWidget(propertyRowBody(QStringLiteral("Namespace"), qs(alarm.namespace_)));
    metric->addWidget(propertyRowBody(QStringLiteral("Metric Name"), qs(alarm.metricName)));
    metric->addWidget(propertyRowBody(QStringLiteral("Statistic"), qs(alarm.statistic)));
    metric->addWidget(propertyRowBody(QStringLiteral("Period"), qs(alarm.periodText())));
    metric->addWidget(propertyRowBody(QStringLiteral("Evaluation Periods"), QString::number(alarm.evaluationPeriods)));
    metric->addWidget(propertyRowBody(QStringLiteral("Comparison"), qs(alarm.comparisonText())));
    metric->addWidget(propertyRowBody(QStringLiteral("Threshold"), thresholdText(alarm.threshold)));
    column->addWidget(horizontalDivider());

    QVBoxLayout* actions = addInspectorSection(column, QStringLiteral("Actions"));
    actions->addWidget(actionList(QStringLiteral("Alarm Actions"), alarm.alarmActions));
    actions->addWidget(actionList(QStringLiteral("OK Actions"), alarm.okActions));
    actions->addWidget(actionList(QStringLiteral("Insufficient Data Actions"), alarm.insufficientDataActions));
}

}  // namespace pelko

#include "moc_CloudWatchAlarmDetailView.cpp"

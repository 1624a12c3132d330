/*
 * Turns an alarm state into the label and the colour that the CloudWatch screens show for it.
 */
#include "Pelko/views/cloudwatch/CloudWatchViewSupport.h"

#include "Pelko/views/frame/SystemColors.h"

namespace pelko::cloudwatch {

QString alarmStateText(CloudWatchAlarm::AlarmState state) {
    switch (state) {
    case CloudWatchAlarm::AlarmState::ok: return QStringLiteral("OK");
    case CloudWatchAlarm::AlarmState::alarm: return QStringLiteral("ALARM");
    // Leaves the switch for the shared fallback below, which also serves a value outside the enum.
    // Without a default case, compilers can warn about a newly added state.
    case CloudWatchAlarm::AlarmState::insufficientData: break;
    }
    return QStringLiteral("Insufficient Data");
}

QColor alarmStateColor(CloudWatchAlarm::AlarmState state) {
    switch (state) {
    case CloudWatchAlarm::AlarmState::ok: return systemColor(SystemColor::green);
    case CloudWatchAlarm::AlarmState::alarm: return systemColor(SystemColor::red);
    case CloudWatchAlarm::AlarmState::insufficientData: break;
    }
    return secondaryTextColor();
}

}  // namespace pelko::cloudwatch

#pragma once
// What the CloudWatch screens share: date texts in the user's locale, the inspector's title font
// and the alarm state presentation ("OK" green, "ALARM" red, "Insufficient Data" dimmed).

#include "Pelko/aws/DateTime.h"
#include "Pelko/models/cloudwatch/CloudWatchAlarm.h"

#include "Pelko/viewmodels/shared/QtText.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QLabel;

namespace pelko::cloudwatch {

// "Jan 5, 2024, 3:04 PM": an abbreviated date with a short time, in local time.
QString abbreviatedDateTime(aws::TimePoint time);
// "Jan 5, 2024, 3:04:05 PM": the same with seconds (log event times).
QString abbreviatedDateTimeWithSeconds(aws::TimePoint time);
// "January 5, 2024": the date without time of day.
QString dateText(aws::TimePoint time);
// "5 minutes ago", relative to now.
QString relativeText(aws::TimePoint time);

// The title-2 font of an inspector's header, semibold.
QFont inspectorTitleFont();
// The inspector's title: plain text in that font, wrapping, named "inspectorTitle".
QLabel* inspectorTitle(const QString& text);

QString alarmStateText(CloudWatchAlarm::AlarmState state);
QColor alarmStateColor(CloudWatchAlarm::AlarmState state);

}  // namespace pelko::cloudwatch

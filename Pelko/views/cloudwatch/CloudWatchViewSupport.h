#pragma once
// What the CloudWatch screens share: the alarm state presentation ("OK" green, "ALARM" red,
// "Insufficient Data" dimmed).

#include "Pelko/models/cloudwatch/CloudWatchAlarm.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <QColor>
#include <QString>

namespace pelko::cloudwatch {

QString alarmStateText(CloudWatchAlarm::AlarmState state);
QColor alarmStateColor(CloudWatchAlarm::AlarmState state);

}  // namespace pelko::cloudwatch

#pragma once
// One CloudWatch metric alarm as the alarm screens show it, built from a MetricAlarm record of
// DescribeAlarms. Never changed once built: a reload replaces the whole list.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

struct CloudWatchAlarm {
    enum class AlarmState { ok, alarm, insufficientData };

    // "OK", "ALARM", "INSUFFICIENT_DATA".
    static std::string_view rawValue(AlarmState state);
    // Exactly the three raw values; anything else is no state.
    static std::optional<AlarmState> alarmState(std::string_view rawValue);

    std::string alarmName = "-";
    std::string alarmArn = "-";
    AlarmState state = AlarmState::insufficientData;
    std::string stateReason = "-";
    std::optional<aws::TimePoint> stateUpdatedTimestamp;
    std::string metricName = "-";
    std::string namespace_ = "-";  // the metric's namespace ("namespace" is a keyword)
    std::string statistic = "-";
    long long period = 0;  // seconds
    long long evaluationPeriods = 0;
    std::string comparisonOperator = "-";  // the AWS name, such as "GreaterThanOrEqualToThreshold"
    double threshold = 0.0;
    bool actionsEnabled = true;
    std::vector<std::string> alarmActions;
    std::vector<std::string> okActions;
    std::vector<std::string> insufficientDataActions;

    // A MetricAlarm element of a DescribeAlarms answer (query protocol). Never fails: a missing or
    // unreadable member keeps the default above; a state text that names no state reads as
    // insufficientData.
    static CloudWatchAlarm fromMetricAlarm(const aws::XmlNode& metricAlarm);

    // Identity for tables and selection.
    const std::string& id() const { return alarmName; }

    // The condition, such as ">= 80.0": comparison symbol, a blank, the threshold with one decimal.
    std::string comparisonText() const;
    // The period in words: "30 seconds", "1 minute", "5 minutes", "1 hour", "24 hours".
    std::string periodText() const;

    bool operator==(const CloudWatchAlarm&) const = default;
};

}  // namespace pelko

/*
 * Builds an alarm from a MetricAlarm element and words its condition and period for display.
 * `fromMetricAlarm` reads the members one by one, each with its own fallback, and passes the state
 * text through `alarmState`, the inverse of `rawValue`. `comparisonText` and `periodText` work
 * only on the stored fields, so they can be called at any time after the mapping.
 */
#include "Pelko/models/cloudwatch/CloudWatchAlarm.h"

#include "Pelko/aws/XmlRecord.h"
#include "Pelko/models/DecimalText.h"

namespace pelko {

std::string_view CloudWatchAlarm::rawValue(AlarmState state) {
    switch (state) {
    case AlarmState::ok: return "OK";
    case AlarmState::alarm: return "ALARM";
    case AlarmState::insufficientData: return "INSUFFICIENT_DATA";
    }
    // Reached only by a value outside the enumerators; it reads as the same state that
    // `fromMetricAlarm` falls back to.
    return "INSUFFICIENT_DATA";
}

std::optional<CloudWatchAlarm::AlarmState> CloudWatchAlarm::alarmState(std::string_view rawValue) {
    if (rawValue == "OK") return AlarmState::ok;
    if (rawValue == "ALARM") return AlarmState::alarm;
    if (rawValue == "INSUFFICIENT_DATA") return AlarmState::insufficientData;
    return std::nullopt;
}

CloudWatchAlarm CloudWatchAlarm::fromMetricAlarm(const aws::XmlNode& record) {
    using aws::textOr;
    CloudWatchAlarm alarm;
    alarm.alarmName = textOr(record, "AlarmName", "-");
    alarm.alarmArn = textOr(record, "AlarmArn", "-");
    // Two fallbacks meet in one state: a missing text leaves the member's default, and an
    // unrecognised one, such as "ok" in lower case, gets it from `value_or`.
    if (auto state = aws::optionalText(record, "StateValue")) {
        alarm.state = alarmState(*state).value_or(AlarmState::insufficientData);
    }
    alarm.stateReason = textOr(record, "StateReason", "-");
    alarm.stateUpdatedTimestamp = aws::optionalTime(record, "StateUpdatedTimestamp");
    alarm.metricName = textOr(record, "MetricName", "-");
    alarm.namespace_ = textOr(record, "Namespace", "-");
    alarm.statistic = textOr(record, "Statistic", "-");
    alarm.period = aws::optionalInt(record, "Period").value_or(0);
    alarm.evaluationPeriods = aws::optionalInt(record, "EvaluationPeriods").value_or(0);
    alarm.comparisonOperator = textOr(record, "ComparisonOperator", "-");
    alarm.threshold = aws::optionalDouble(record, "Threshold").value_or(0.0);
    // Unlike the other fallbacks this one is not empty or zero: an alarm counts as having its
    // actions enabled unless the record says otherwise.
    alarm.actionsEnabled = aws::optionalBool(record, "ActionsEnabled").value_or(true);
    alarm.alarmActions = aws::memberTexts(record, "AlarmActions");
    alarm.okActions = aws::memberTexts(record, "OKActions");
    alarm.insufficientDataActions = aws::memberTexts(record, "InsufficientDataActions");
    return alarm;
}

std::string CloudWatchAlarm::comparisonText() const {
    // An operator without a symbol is shown by its AWS name, so a new one still gives a readable
    // condition; "GreaterThanThreshold" with 80 gives "> 80.0".
    std::string symbol;
    if (comparisonOperator == "GreaterThanOrEqualToThreshold") symbol = ">=";
    else if (comparisonOperator == "GreaterThanThreshold") symbol = ">";
    else if (comparisonOperator == "LessThanThreshold") symbol = "<";
    else if (comparisonOperator == "LessThanOrEqualToThreshold") symbol = "<=";
    else if (comparisonOperator == "LessThanLowerOrGreaterThanUpperThreshold") symbol = "< lower or > upper";
    else if (comparisonOperator == "LessThanLowerThreshold") symbol = "< lower";
    else if (comparisonOperator == "GreaterThanUpperThreshold") symbol = "> upper";
    else symbol = comparisonOperator;
    return symbol + " " + fixedDecimal(threshold, 1);
}

std::string CloudWatchAlarm::periodText() const {
    // Exactly 60 and 3600 have their own branches for the singular. Elsewhere the division drops
    // the remainder: 300 / 60 gives "5 minutes", 86400 / 3600 gives "24 hours".
    const long long p = period;
    if (p <= 59) return std::to_string(p) + " seconds";
    if (p == 60) return "1 minute";
    if (p < 3600) return std::to_string(p / 60) + " minutes";
    if (p == 3600) return "1 hour";
    return std::to_string(p / 3600) + " hours";
}

}  // namespace pelko

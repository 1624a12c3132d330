#include "Pelko/models/cloudwatch/CloudWatchAlarm.h"

#include "Pelko/models/DecimalText.h"

namespace pelko {

namespace {

using aws::XmlNode;

// XML numbers and booleans may carry surrounding white space.
std::string_view trimmed(std::string_view text) {
    const auto notSpace = text.find_first_not_of(" \t\r\n");
    if (notSpace == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(notSpace, last - notSpace + 1);
}

std::string textOr(const XmlNode& record, std::string_view member, const char* fallback) {
    if (auto text = record.optionalChildText(member)) return *text;
    return fallback;
}

std::optional<long long> integerMember(const XmlNode& record, std::string_view member) {
    auto text = record.optionalChildText(member);
    if (!text) return std::nullopt;
    return parseInteger(trimmed(*text));
}

std::optional<double> doubleMember(const XmlNode& record, std::string_view member) {
    auto text = record.optionalChildText(member);
    if (!text) return std::nullopt;
    return parseDouble(trimmed(*text));
}

std::optional<bool> booleanMember(const XmlNode& record, std::string_view member) {
    auto text = record.optionalChildText(member);
    if (!text) return std::nullopt;
    const std::string_view value = trimmed(*text);
    if (value == "true") return true;
    if (value == "false") return false;
    return std::nullopt;
}

// A query-protocol list: <Member><member>a</member><member>b</member></Member>.
std::vector<std::string> stringList(const XmlNode& record, std::string_view member) {
    std::vector<std::string> values;
    for (const XmlNode& item : record.list(member, "member")) values.push_back(item.text());
    return values;
}

}  // namespace

std::string_view CloudWatchAlarm::rawValue(AlarmState state) {
    switch (state) {
    case AlarmState::ok: return "OK";
    case AlarmState::alarm: return "ALARM";
    case AlarmState::insufficientData: return "INSUFFICIENT_DATA";
    }
    return "INSUFFICIENT_DATA";
}

std::optional<CloudWatchAlarm::AlarmState> CloudWatchAlarm::alarmState(std::string_view rawValue) {
    if (rawValue == "OK") return AlarmState::ok;
    if (rawValue == "ALARM") return AlarmState::alarm;
    if (rawValue == "INSUFFICIENT_DATA") return AlarmState::insufficientData;
    return std::nullopt;
}

CloudWatchAlarm CloudWatchAlarm::fromMetricAlarm(const XmlNode& record) {
    CloudWatchAlarm alarm;
    alarm.alarmName = textOr(record, "AlarmName", "-");
    alarm.alarmArn = textOr(record, "AlarmArn", "-");
    if (auto state = record.optionalChildText("StateValue")) {
        alarm.state = alarmState(*state).value_or(AlarmState::insufficientData);
    }
    alarm.stateReason = textOr(record, "StateReason", "-");
    if (auto updated = record.optionalChildText("StateUpdatedTimestamp")) {
        alarm.stateUpdatedTimestamp = aws::parseAwsTimestamp(trimmed(*updated));
    }
    alarm.metricName = textOr(record, "MetricName", "-");
    alarm.namespace_ = textOr(record, "Namespace", "-");
    alarm.statistic = textOr(record, "Statistic", "-");
    alarm.period = integerMember(record, "Period").value_or(0);
    alarm.evaluationPeriods = integerMember(record, "EvaluationPeriods").value_or(0);
    alarm.comparisonOperator = textOr(record, "ComparisonOperator", "-");
    alarm.threshold = doubleMember(record, "Threshold").value_or(0.0);
    alarm.actionsEnabled = booleanMember(record, "ActionsEnabled").value_or(true);
    alarm.alarmActions = stringList(record, "AlarmActions");
    alarm.okActions = stringList(record, "OKActions");
    alarm.insufficientDataActions = stringList(record, "InsufficientDataActions");
    return alarm;
}

std::string CloudWatchAlarm::comparisonText() const {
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
    const long long p = period;
    if (p <= 59) return std::to_string(p) + " seconds";
    if (p == 60) return "1 minute";
    if (p < 3600) return std::to_string(p / 60) + " minutes";
    if (p == 3600) return "1 hour";
    return std::to_string(p / 3600) + " hours";
}

}  // namespace pelko

/*
 * Builds the response bodies that the tests hand to the fake AWS, as XML text for CloudWatch and
 * as JSON for CloudWatch Logs. A test fills small spec structs or name lists, passes them to a
 * builder and registers the resulting string under an operation name, with the HTTP status chosen
 * there. The builders keep no state, so the same input gives the same body. Optional values that
 * are empty are left out of the JSON rather than written as null, which is how a test describes a
 * group without retention or a last page.
 */
#pragma once
// Shared set-up of the CloudWatch view-model and screen tests: the routed fake AWS
// (support/ui/RoutedFakeAws.h) and small builders of CloudWatch (query XML) and CloudWatch Logs
// (json 1.1) answers.

#include "support/ui/RoutedFakeAws.h"

#include <nlohmann/json.hpp>

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pelko::test {

// The CloudWatch and CloudWatch Logs screens' tests route their requests by operation name.
using FakeCloudWatch = RoutedFakeAws;

// --- CloudWatch (query protocol)

struct AlarmSpec {
    // The only field without a preset value; a test names the alarm and overrides just what it
    // checks.
    std::string name;
    std::string metric = "CPUUtilization";
    std::string nameSpace = "AWS/EC2";
    std::string state = "OK";
    bool actionsEnabled = true;
};

// Values are joined into the XML as they are, without escaping, so names must not contain
// characters such as "&" or "<". Statistic, period and threshold are the same for each alarm, and
// an empty list still gives a well-formed answer.
inline std::string alarmsXml(const std::vector<AlarmSpec>& alarms) {
    std::string members;
    for (const AlarmSpec& a : alarms) {
        members += "<member><AlarmName>" + a.name + "</AlarmName><AlarmArn>arn:aws:cloudwatch:eu-west-1:1:alarm:" +
                   a.name + "</AlarmArn><ActionsEnabled>" + (a.actionsEnabled ? "true" : "false") +
                   "</ActionsEnabled><StateValue>" + a.state + "</StateValue><StateReason>r</StateReason><MetricName>" +
                   a.metric + "</MetricName><Namespace>" + a.nameSpace +
                   "</Namespace><Statistic>Average</Statistic><Period>300</Period><EvaluationPeriods>1</EvaluationPeriods>"
                   "<Threshold>80.0</Threshold><ComparisonOperator>GreaterThanThreshold</ComparisonOperator></member>";
    }
    return "<DescribeAlarmsResponse xmlns=\"http://monitoring.amazonaws.com/doc/2010-08-01/\"><DescribeAlarmsResult>"
           "<MetricAlarms>" + members + "</MetricAlarms><CompositeAlarms/></DescribeAlarmsResult>"
           "<ResponseMetadata><RequestId>1</RequestId></ResponseMetadata></DescribeAlarmsResponse>";
}

// The action name forms the root element: "DeleteAlarms" gives "DeleteAlarmsResponse". There is no
// result element, so this suits actions that return no data.
inline std::string queryOk(const std::string& action) {
    return "<" + action + "Response xmlns=\"http://monitoring.amazonaws.com/doc/2010-08-01/\"><ResponseMetadata>"
           "<RequestId>2</RequestId></ResponseMetadata></" + action + "Response>";
}

// Only the body; the test has to register it with an error status itself.
inline std::string queryError(const std::string& code, const std::string& message) {
    return "<ErrorResponse xmlns=\"http://monitoring.amazonaws.com/doc/2010-08-01/\"><Error><Type>Sender</Type><Code>" +
           code + "</Code><Message>" + message + "</Message></Error><RequestId>3</RequestId></ErrorResponse>";
}

// --- CloudWatch Logs (json 1.1)

struct GroupSpec {
    // Tests fill this by position, as in {"app/audit", 365, 900, 0}, so the order of the fields
    // must not change.
    std::string name;
    std::optional<int> retention = std::nullopt;
    long long storedBytes = 0;
    long long metricFilters = 0;
    std::optional<long long> creationMs = 1706781600000;
};

// The ARN is derived from the name and ends in ":*": "app/audit" gives
// "arn:aws:logs:eu-west-1:1:log-group:app/audit:*". Searches by ARN in the tests depend on this
// form.
inline std::string groupsJson(const std::vector<GroupSpec>& groups) {
    nlohmann::json list = nlohmann::json::array();
    for (const GroupSpec& g : groups) {
        nlohmann::json record{{"logGroupName", g.name},
                              {"arn", "arn:aws:logs:eu-west-1:1:log-group:" + g.name + ":*"},
                              {"storedBytes", g.storedBytes},
                              {"metricFilterCount", g.metricFilters}};
        if (g.retention) record["retentionInDays"] = *g.retention;
        if (g.creationMs) record["creationTime"] = *g.creationMs;
        list.push_back(record);
    }
    return nlohmann::json{{"logGroups", list}}.dump();
}

// Without nextToken the key is missing from the body, which marks the last page.
inline std::string streamsJson(const std::vector<std::string>& names, std::optional<std::string> nextToken = {}) {
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& name : names) {
        list.push_back({{"logStreamName", name}, {"creationTime", 1709301600123LL}});
    }
    nlohmann::json body{{"logStreams", list}};
    if (nextToken) body["nextToken"] = *nextToken;
    return body.dump();
}

inline std::string eventsJson(const std::vector<std::string>& messages, std::optional<std::string> forward = {}) {
    nlohmann::json list = nlohmann::json::array();
    long long t = 1709301600456LL;
    // Each event is one millisecond later than the one before, so three messages end in 456, 457
    // and 458 and their order is unambiguous.
    for (const std::string& message : messages) list.push_back({{"timestamp", t++}, {"message", message}});
    nlohmann::json body{{"events", list}};
    // Independent of the messages, so an empty page can still carry a forward token.
    if (forward) body["nextForwardToken"] = *forward;
    body["nextBackwardToken"] = "b/backward";
    return body.dump();
}

// The error code travels in "__type" and the text in "message"; the tests expect that text
// unchanged in errorMessage().
inline std::string logsError(const std::string& type, const std::string& message) {
    return nlohmann::json{{"__type", type}, {"message", message}}.dump();
}

// The request body of a json 1.1 request.
inline nlohmann::json bodyOf(const RecordedRequest& request) {
    return request.json();
}

}  // namespace pelko::test

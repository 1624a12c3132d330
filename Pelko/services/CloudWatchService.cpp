#include "Pelko/services/CloudWatchService.h"

#include "Pelko/models/DecimalText.h"
#include "Pelko/services/Pagination.h"

#include <algorithm>

namespace pelko {

namespace {

using aws::QueryParams;
using aws::XmlDocument;
using aws::XmlNode;

// Query answers put the output members in <ActionResult> inside <ActionResponse>.
XmlNode resultOf(const XmlDocument& response, std::string_view action) {
    return response.root().child(std::string(action) + "Result");
}

std::optional<double> doubleMember(const XmlNode& record, std::string_view member) {
    auto text = record.optionalChildText(member);
    if (!text) return std::nullopt;
    return parseDouble(*text);
}

void setAlarmActions(aws::AwsClient& client, std::string_view action, const std::string& alarmName) {
    QueryParams params;
    params.add("AlarmNames.member.1", alarmName);
    client.callQuery(action, params);
}

}  // namespace

CloudWatchService::CloudWatchService() : RegionalService(aws::services::cloudwatch()) {}

std::vector<CloudWatchAlarm> CloudWatchService::describeAlarms() const {
    auto handle = client();
    return collectPages<CloudWatchAlarm>("DescribeAlarms", [&](const std::optional<std::string>& token) {
        // Only the page token: without AlarmTypes the service lists metric alarms alone, in pages
        // of its own size.
        QueryParams params;
        if (token) params.add("NextToken", *token);
        const XmlDocument response = handle->callQuery("DescribeAlarms", params);
        const XmlNode result = resultOf(response, "DescribeAlarms");
        Page<CloudWatchAlarm> page;
        for (const XmlNode& record : result.list("MetricAlarms", "member")) {
            page.items.push_back(CloudWatchAlarm::fromMetricAlarm(record));
        }
        page.nextToken = result.optionalChildText("NextToken");
        return page;
    });
}

void CloudWatchService::enableAlarmActions(const std::string& alarmName) const {
    auto handle = client();
    setAlarmActions(*handle, "EnableAlarmActions", alarmName);
}

void CloudWatchService::disableAlarmActions(const std::string& alarmName) const {
    auto handle = client();
    setAlarmActions(*handle, "DisableAlarmActions", alarmName);
}

std::vector<MetricDataPoint> CloudWatchService::getMetricStatistics(const std::string& namespaceName,
                                                                    const std::string& metricName,
                                                                    const std::vector<Dimension>& dimensions,
                                                                    aws::TimePoint startTime, aws::TimePoint endTime,
                                                                    long long periodSeconds) const {
    auto handle = client();
    QueryParams params;
    params.add("Namespace", namespaceName);
    params.add("MetricName", metricName);
    if (dimensions.empty()) {
        // The query protocol writes an empty list as the bare list name, as AWS SDKs do.
        params.add("Dimensions", "");
    }
    for (size_t i = 0; i < dimensions.size(); ++i) {
        const std::string prefix = "Dimensions.member." + std::to_string(i + 1);
        params.add(prefix + ".Name", dimensions[i].first);
        params.add(prefix + ".Value", dimensions[i].second);
    }
    params.add("StartTime", aws::formatRfc3339(startTime));
    params.add("EndTime", aws::formatRfc3339(endTime));
    params.add("Period", std::to_string(periodSeconds));
    params.add("Statistics.member.1", "Average");

    const XmlDocument response = handle->callQuery("GetMetricStatistics", params);
    std::vector<MetricDataPoint> points;
    for (const XmlNode& datapoint : resultOf(response, "GetMetricStatistics").list("Datapoints", "member")) {
        auto stamp = datapoint.optionalChildText("Timestamp");
        if (!stamp) continue;
        auto timestamp = aws::parseAwsTimestamp(*stamp);
        if (!timestamp) continue;  // a time stamp that cannot be read places the point nowhere
        points.push_back({*timestamp, doubleMember(datapoint, "Average"), doubleMember(datapoint, "Maximum")});
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const MetricDataPoint& a, const MetricDataPoint& b) { return a.timestamp < b.timestamp; });
    return points;
}

}  // namespace pelko

#include "Pelko/services/CloudWatchService.h"

#include "Pelko/services/PagedList.h"

#include <algorithm>

namespace pelko {

namespace {

using aws::QueryParams;
using aws::XmlDocument;
using aws::XmlNode;

void setAlarmActions(aws::AwsClient& client, std::string_view action, const std::string& alarmName) {
    QueryParams params;
    params.add("AlarmNames.member.1", alarmName);
    client.callQuery(action, params);
}

}  // namespace

CloudWatchService::CloudWatchService() : RegionalService(aws::services::cloudwatch()) {}

std::vector<CloudWatchAlarm> CloudWatchService::describeAlarms() const {
    auto handle = client();
    // Only the page token: without AlarmTypes the service lists metric alarms alone, in pages of its
    // own size.
    return collectQueryList<CloudWatchAlarm>(*handle, "DescribeAlarms", {}, "MetricAlarms",
                                             &CloudWatchAlarm::fromMetricAlarm);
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
    for (const XmlNode& datapoint : aws::members(handle->queryOutput(response, "GetMetricStatistics"), "Datapoints")) {
        // A missing time stamp, or one that cannot be read, places the point nowhere.
        auto timestamp = aws::optionalTime(datapoint, "Timestamp");
        if (!timestamp) continue;
        points.push_back({*timestamp, aws::optionalDouble(datapoint, "Average"), aws::optionalDouble(datapoint, "Maximum")});
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const MetricDataPoint& a, const MetricDataPoint& b) { return a.timestamp < b.timestamp; });
    return points;
}

}  // namespace pelko

#include "Pelko/services/CloudWatchService.h"

#include "Pelko/services/PagedList.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace pelko {

namespace {

using aws::QueryParams;
using aws::XmlDocument;
using aws::XmlNode;

void setAlarmActions(aws::AwsClient& client, std::string_view action, const std::string& alarmName) {
    QueryParams params;
    aws::QueryWriter(params, aws::Protocol::query).addList("AlarmNames", {alarmName});
    client.callQuery(action, params);
}

}  // namespace

CloudWatchService::CloudWatchService() : RegionalService(aws::services::cloudwatch()) {}

std::vector<CloudWatchAlarm> CloudWatchService::describeAlarms() const {
    auto handle = client();
    // Without AlarmTypes the service lists metric alarms alone; the largest page it allows, as the
    // whole list is read.
    return collectQueryList<CloudWatchAlarm>(*handle, "DescribeAlarms", {{"MaxRecords", "100"}}, "MetricAlarms",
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
    aws::QueryWriter request(params, aws::Protocol::query);
    request.add("Namespace", namespaceName).add("MetricName", metricName);
    request.addList("Dimensions", dimensions, [](aws::QueryWriter& dimension, const Dimension& d) {
        dimension.add("Name", d.first).add("Value", d.second);
    });
    request.add("StartTime", aws::formatRfc3339(startTime))
        .add("EndTime", aws::formatRfc3339(endTime))
        .add("Period", std::to_string(periodSeconds))
        .addList("Statistics", {"Average"});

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

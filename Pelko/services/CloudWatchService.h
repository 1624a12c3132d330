#pragma once
// The one object through which the application talks to the CloudWatch API: the alarm list,
// enabling and disabling an alarm's actions, and the statistics of one metric over a time window
// (the EC2 and RDS metric charts). Every user creates its own instance.
//
// Blocking and thread-safe (see ServiceBase): the three metric requests of one chart panel may run
// at once on one service.

#include "Pelko/aws/DateTime.h"
#include "Pelko/models/cloudwatch/CloudWatchAlarm.h"
#include "Pelko/models/cloudwatch/MetricDataPoint.h"
#include "Pelko/services/ServiceBase.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelko {

class CloudWatchService : public RegionalService<CloudWatchService> {
public:
    static constexpr const char* kDisplayName = "CloudWatch";

    // (name, value), such as ("InstanceId", "i-0abc").
    using Dimension = std::pair<std::string, std::string>;

    CloudWatchService();

    // Every metric alarm of the region, over all pages in the service's order. Composite alarms are
    // not listed. Any failing page fails the whole list.
    std::vector<CloudWatchAlarm> describeAlarms() const;

    void enableAlarmActions(const std::string& alarmName) const;
    void disableAlarmActions(const std::string& alarmName) const;

    // The "Average" statistic (and "Maximum" when the service returns it) of one metric in
    // [startTime, endTime), one point per period, earliest first. Datapoints without a timestamp
    // are dropped.
    std::vector<MetricDataPoint> getMetricStatistics(const std::string& namespaceName, const std::string& metricName,
                                                     const std::vector<Dimension>& dimensions, aws::TimePoint startTime,
                                                     aws::TimePoint endTime, long long periodSeconds) const;
};

// The one error of CloudWatchService itself: an operation asked for before any client was built.
// Errors of AWS and of the client layer reach callers unchanged.
using CloudWatchServiceError = CloudWatchService::Error;

}  // namespace pelko

#pragma once
// The one object through which the application talks to the CloudWatch API: the alarm list,
// enabling and disabling an alarm's actions, and the statistics of one metric over a time window
// (the EC2 and RDS metric charts). Every user creates its own instance.
//
// Blocking and thread-safe (see ServiceBase): the three metric requests of one chart panel may run
// at once on one service.

#include "Pelko/aws/DateTime.h"
#include "Pelko/models/CloudWatchAlarm.h"
#include "Pelko/services/ServiceBase.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace pelko {

// The service's own failure: an operation ran before any configure().
class CloudWatchServiceError : public std::runtime_error {
public:
    enum class Code { notConfigured };

    explicit CloudWatchServiceError(Code code);
    static CloudWatchServiceError notConfigured() { return CloudWatchServiceError(Code::notConfigured); }

    Code code() const { return code_; }
    bool operator==(const CloudWatchServiceError& other) const { return code_ == other.code_; }

private:
    Code code_;
};

class CloudWatchService : public RegionalService {
public:
    // One sample of a metric.
    struct MetricDataPoint {
        aws::TimePoint timestamp;
        std::optional<double> average;
        std::optional<double> maximum;

        bool operator==(const MetricDataPoint&) const = default;
    };

    // (name, value), such as ("InstanceId", "i-0abc").
    using Dimension = std::pair<std::string, std::string>;

    CloudWatchService();

    // Every metric alarm of the region, over all pages in the service's order. Composite alarms are
    // not listed. Any failing page fails the whole list.
    std::vector<CloudWatchAlarm> describeAlarms();

    void enableAlarmActions(const std::string& alarmName);
    void disableAlarmActions(const std::string& alarmName);

    // The "Average" statistic (and "Maximum" when the service returns it) of one metric in
    // [startTime, endTime), one point per period, earliest first. Datapoints without a timestamp
    // are dropped.
    std::vector<MetricDataPoint> getMetricStatistics(const std::string& namespaceName, const std::string& metricName,
                                                     const std::vector<Dimension>& dimensions, aws::TimePoint startTime,
                                                     aws::TimePoint endTime, long long periodSeconds);

protected:
    [[noreturn]] void throwNotConfigured() const override;
};

using MetricDataPoint = CloudWatchService::MetricDataPoint;

}  // namespace pelko

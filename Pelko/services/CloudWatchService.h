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

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace pelko {

// The one error of CloudWatchService itself: an operation was asked for before any client was
// built.
// Errors of AWS and of the client layer reach callers unchanged, never wrapped in this type.
class CloudWatchServiceError : public std::runtime_error {
public:
    enum class Kind { notConfigured };

    explicit CloudWatchServiceError(Kind kind);
    static CloudWatchServiceError notConfigured() { return CloudWatchServiceError(Kind::notConfigured); }

    Kind kind() const { return kind_; }
    // The text the screens show; no failure reason, recovery suggestion or help anchor.
    std::string errorDescription() const { return what(); }

    friend bool operator==(const CloudWatchServiceError& a, const CloudWatchServiceError& b) {
        return a.kind_ == b.kind_;
    }

private:
    Kind kind_;
};

class CloudWatchService : public RegionalService {
public:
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

}  // namespace pelko

template <>
struct std::hash<pelko::CloudWatchServiceError> {
    std::size_t operator()(const pelko::CloudWatchServiceError& error) const noexcept {
        return std::hash<int>{}(static_cast<int>(error.kind()));
    }
};

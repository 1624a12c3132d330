#pragma once
// One sample of a CloudWatch metric: its time and the statistics the service returned for it.

#include "Pelko/aws/DateTime.h"

#include <optional>

namespace pelko {

struct MetricDataPoint {
    aws::TimePoint timestamp;
    std::optional<double> average;
    std::optional<double> maximum;

    bool operator==(const MetricDataPoint&) const = default;
};

}  // namespace pelko

#pragma once
// The history lengths of the instance metrics tab: the shared metrics panel's periods.

#include "Pelko/viewmodels/shared/MetricsPanel.h"

namespace pelko {

using EC2MetricsPeriod = MetricsPeriod;
using EC2MetricsPeriodInfo = MetricsPeriodInfo;
inline constexpr const auto& ec2MetricsPeriods = metricsPeriods;

}  // namespace pelko

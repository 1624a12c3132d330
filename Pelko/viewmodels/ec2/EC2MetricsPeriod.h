#pragma once
// The history lengths of the instance metrics tab: how far back a load reaches (`duration`) and
// how long one data point is (`statisticsPeriod`), both in seconds. The raw value is also the
// text of the period's segment in the picker.

#include <array>
#include <string_view>

namespace pelko {

enum class EC2MetricsPeriod { oneHour, threeHours, twelveHours, oneDay, threeDays, oneWeek };

struct EC2MetricsPeriodInfo {
    EC2MetricsPeriod period;
    std::string_view rawValue;
    long long duration;
    long long statisticsPeriod;
};

// Every period, in picker order.
inline constexpr std::array<EC2MetricsPeriodInfo, 6> ec2MetricsPeriods = {{
    {EC2MetricsPeriod::oneHour, "1h", 3600, 300},
    {EC2MetricsPeriod::threeHours, "3h", 10800, 300},
    {EC2MetricsPeriod::twelveHours, "12h", 43200, 900},
    {EC2MetricsPeriod::oneDay, "1d", 86400, 1800},
    {EC2MetricsPeriod::threeDays, "3d", 259200, 3600},
    {EC2MetricsPeriod::oneWeek, "1w", 604800, 21600},
}};

constexpr const EC2MetricsPeriodInfo& info(EC2MetricsPeriod period) {
    return ec2MetricsPeriods[static_cast<std::size_t>(period)];
}

}  // namespace pelko

#pragma once
// One CloudWatch Logs log group, built from a LogGroup record of DescribeLogGroups. Never changed
// once built.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"

#include <optional>
#include <string>

namespace pelko {

struct CloudWatchLogGroup {
    std::string logGroupName = "-";
    std::string logGroupArn = "-";
    std::optional<aws::TimePoint> creationTime;
    std::optional<long long> retentionInDays;  // none: the group's events never expire
    long long storedBytes = 0;
    long long metricFilterCount = 0;

    // A LogGroup object of a DescribeLogGroups answer. Never fails: a missing member keeps the
    // default above. The ARN is the record's "arn" member (not "logGroupArn").
    static CloudWatchLogGroup fromLogGroup(aws::JsonValue record);

    // Identity for tables and selection.
    const std::string& id() const { return logGroupName; }

    // "512 B", "1.5 KB", "1.0 MB", "2.3 GB" (units of 1024, one decimal above bytes).
    std::string storedSizeText() const;
    // "Never expire" without a retention, "1 day", otherwise "<n> days" (365 reads "365 days").
    std::string retentionText() const;

    bool operator==(const CloudWatchLogGroup&) const = default;
};

}  // namespace pelko

#pragma once
// One stream of a CloudWatch Logs log group, built from a LogStream record of DescribeLogStreams.
// Its ARN, stored bytes and upload sequence token are not carried.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"

#include <optional>
#include <string>

namespace pelko {

struct CloudWatchLogStream {
    std::string logStreamName = "-";
    std::optional<aws::TimePoint> creationTime;
    std::optional<aws::TimePoint> firstEventTimestamp;
    std::optional<aws::TimePoint> lastEventTimestamp;
    std::optional<aws::TimePoint> lastIngestionTime;

    // A LogStream object of a DescribeLogStreams answer. Never fails.
    static CloudWatchLogStream fromLogStream(aws::JsonValue record);

    // Identity for tables and selection.
    const std::string& id() const { return logStreamName; }

    bool operator==(const CloudWatchLogStream&) const = default;
};

}  // namespace pelko

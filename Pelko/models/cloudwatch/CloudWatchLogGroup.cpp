/*
 * Maps a LogGroup record to a value and words its size and retention for the tables, both computed
 * from the stored numbers on each call.
 */
#include "Pelko/models/cloudwatch/CloudWatchLogGroup.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/DecimalText.h"

namespace pelko {

CloudWatchLogGroup CloudWatchLogGroup::fromLogGroup(aws::JsonValue record) {
    CloudWatchLogGroup group;
    group.logGroupName = aws::optionalText(record, "logGroupName").value_or("-");
    group.logGroupArn = aws::optionalText(record, "arn").value_or("-");
    group.creationTime = aws::optionalEpochMillisecondsTime(record, "creationTime");
    // Kept optional, with no fallback number, because `retentionText` reads absence as "Never
    // expire"; a 0 here would read "0 days".
    group.retentionInDays = aws::optionalInt(record, "retentionInDays");
    group.storedBytes = aws::optionalInt(record, "storedBytes").value_or(0);
    group.metricFilterCount = aws::optionalInt(record, "metricFilterCount").value_or(0);
    return group;
}

std::string CloudWatchLogGroup::storedSizeText() const {
    const long long b = storedBytes;
    if (b <= 1023) return std::to_string(b) + " B";
    // The division needs a double to keep the fraction: 1536 / 1024.0 is 1.5, shown as "1.5 KB",
    // where whole numbers would give 1. Each limit is one byte below the next unit, so 1048576 is
    // the first size in MB.
    const double bytes = static_cast<double>(b);
    if (b <= 1048575) return fixedDecimal(bytes / 1024.0, 1) + " KB";
    if (b <= 1073741823) return fixedDecimal(bytes / 1048576.0, 1) + " MB";
    return fixedDecimal(bytes / 1073741824.0, 1) + " GB";
}

std::string CloudWatchLogGroup::retentionText() const {
    if (!retentionInDays) return "Never expire";
    if (*retentionInDays == 1) return "1 day";
    return std::to_string(*retentionInDays) + " days";
}

}  // namespace pelko

#include "Pelko/models/cloudwatch/CloudWatchLogGroup.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/ByteCountText.h"

namespace pelko {

CloudWatchLogGroup CloudWatchLogGroup::fromLogGroup(aws::JsonValue record) {
    CloudWatchLogGroup group;
    group.logGroupName = aws::optionalText(record, "logGroupName").value_or("-");
    group.logGroupArn = aws::optionalText(record, "arn").value_or("-");
    group.creationTime = aws::optionalEpochMillisecondsTime(record, "creationTime");
    group.retentionInDays = aws::optionalInt(record, "retentionInDays");
    group.storedBytes = aws::optionalInt(record, "storedBytes").value_or(0);
    group.metricFilterCount = aws::optionalInt(record, "metricFilterCount").value_or(0);
    return group;
}

std::string CloudWatchLogGroup::storedSizeText() const { return binarySizeText(storedBytes); }

std::string CloudWatchLogGroup::retentionText() const {
    if (!retentionInDays) return "Never expire";
    if (*retentionInDays == 1) return "1 day";
    return std::to_string(*retentionInDays) + " days";
}

}  // namespace pelko

#include "Pelko/models/cloudwatch/CloudWatchLogGroup.h"

#include "Pelko/models/cloudwatch/CloudWatchLogsRecord.h"
#include "Pelko/models/DecimalText.h"

namespace pelko {

CloudWatchLogGroup CloudWatchLogGroup::fromLogGroup(const nlohmann::json& record) {
    CloudWatchLogGroup group;
    group.logGroupName = logsrecord::text(record, "logGroupName").value_or("-");
    group.logGroupArn = logsrecord::text(record, "arn").value_or("-");
    group.creationTime = logsrecord::millisecondsDate(record, "creationTime");
    group.retentionInDays = logsrecord::integer(record, "retentionInDays");
    group.storedBytes = logsrecord::integer(record, "storedBytes").value_or(0);
    group.metricFilterCount = logsrecord::integer(record, "metricFilterCount").value_or(0);
    return group;
}

std::string CloudWatchLogGroup::storedSizeText() const {
    const long long b = storedBytes;
    if (b <= 1023) return std::to_string(b) + " B";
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

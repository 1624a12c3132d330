#include "Pelko/models/cloudwatch/CloudWatchLogStream.h"

#include "Pelko/models/cloudwatch/CloudWatchLogsRecord.h"

namespace pelko {

CloudWatchLogStream CloudWatchLogStream::fromLogStream(const nlohmann::json& record) {
    CloudWatchLogStream stream;
    stream.logStreamName = logsrecord::text(record, "logStreamName").value_or("-");
    stream.creationTime = logsrecord::millisecondsDate(record, "creationTime");
    stream.firstEventTimestamp = logsrecord::millisecondsDate(record, "firstEventTimestamp");
    stream.lastEventTimestamp = logsrecord::millisecondsDate(record, "lastEventTimestamp");
    stream.lastIngestionTime = logsrecord::millisecondsDate(record, "lastIngestionTime");
    return stream;
}

}  // namespace pelko

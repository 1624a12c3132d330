/*
 * Maps a LogStream record to a value, reading each of the four times as epoch milliseconds on its
 * own, so a stream without events can lack its event times and still keep its name and creation
 * time.
 */
#include "Pelko/models/cloudwatch/CloudWatchLogStream.h"

#include "Pelko/aws/JsonRecord.h"

namespace pelko {

CloudWatchLogStream CloudWatchLogStream::fromLogStream(aws::JsonValue record) {
    CloudWatchLogStream stream;
    stream.logStreamName = aws::optionalText(record, "logStreamName").value_or("-");
    stream.creationTime = aws::optionalEpochMillisecondsTime(record, "creationTime");
    stream.firstEventTimestamp = aws::optionalEpochMillisecondsTime(record, "firstEventTimestamp");
    stream.lastEventTimestamp = aws::optionalEpochMillisecondsTime(record, "lastEventTimestamp");
    stream.lastIngestionTime = aws::optionalEpochMillisecondsTime(record, "lastIngestionTime");
    return stream;
}

}  // namespace pelko

#include "Pelko/models/cloudwatch/CloudWatchLogEvent.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/UUID.h"

namespace pelko {

CloudWatchLogEvent CloudWatchLogEvent::fromOutputLogEvent(aws::JsonValue record) {
    CloudWatchLogEvent event;
    event.id = UUID::random().uuidString();
    event.timestamp = aws::optionalEpochMillisecondsTime(record, "timestamp");
    event.message = aws::optionalText(record, "message").value_or(std::string());
    event.ingestionTime = aws::optionalEpochMillisecondsTime(record, "ingestionTime");
    return event;
}

}  // namespace pelko

#include "Pelko/models/cloudwatch/CloudWatchLogEvent.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/UUID.h"

namespace pelko {

namespace {

constexpr aws::JsonFieldNames<3> kEventFields{"timestamp", "message", "ingestionTime"};
enum : size_t { kTimestamp, kMessage, kIngestionTime };

}  // namespace

CloudWatchLogEvent CloudWatchLogEvent::fromOutputLogEvent(aws::JsonValue record) {
    const aws::JsonFields<kEventFields> fields(record);
    CloudWatchLogEvent event;
    event.id = UUID::random();
    event.timestamp = fields.epochMillisecondsTime(kTimestamp);
    event.message = fields.textOr(kMessage, "");
    event.ingestionTime = fields.epochMillisecondsTime(kIngestionTime);
    return event;
}

}  // namespace pelko

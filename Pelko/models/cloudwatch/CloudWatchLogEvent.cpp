#include "Pelko/models/cloudwatch/CloudWatchLogEvent.h"

#include "Pelko/models/cloudwatch/CloudWatchLogsRecord.h"
#include "Pelko/models/UUID.h"

namespace pelko {

CloudWatchLogEvent CloudWatchLogEvent::fromOutputLogEvent(const nlohmann::json& record) {
    CloudWatchLogEvent event;
    event.id = UUID::random().uuidString();
    event.timestamp = logsrecord::millisecondsDate(record, "timestamp");
    event.message = logsrecord::text(record, "message").value_or(std::string());
    event.ingestionTime = logsrecord::millisecondsDate(record, "ingestionTime");
    return event;
}

}  // namespace pelko

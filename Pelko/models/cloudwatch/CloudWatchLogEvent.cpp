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
    event.messageLines = linesOf(event.message);
    return event;
}

int CloudWatchLogEvent::linesOf(std::string_view text) {
    int lines = 1;
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r' && c != '\xE2') continue;
        size_t last = i;  // the break's last byte
        if (c == '\r') {
            if (i + 1 < size && text[i + 1] == '\n') last = i + 1;
        } else if (c == '\xE2') {
            // U+2028 and U+2029 are E2 80 A8 and E2 80 A9.
            if (i + 2 >= size || text[i + 1] != '\x80' || (text[i + 2] != '\xA8' && text[i + 2] != '\xA9')) continue;
            last = i + 2;
        }
        if (last + 1 < size) ++lines;
        i = last;
    }
    return lines;
}

}  // namespace pelko

#include "Pelko/models/cloudwatch/CloudWatchLogEvent.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/TextLines.h"

#include <atomic>

namespace pelko {

namespace {

constexpr aws::JsonFieldNames<3> kEventFields{"timestamp", "message", "ingestionTime"};
enum : size_t { kTimestamp, kMessage, kIngestionTime };

std::atomic<std::uint64_t> nextId{1};

}  // namespace

std::uint64_t CloudWatchLogEvent::newIds(std::size_t count) {
    return nextId.fetch_add(count, std::memory_order_relaxed);
}

CloudWatchLogEvent CloudWatchLogEvent::fromOutputLogEvent(aws::JsonValue record) {
    BlockTextWriter messages;
    return fromOutputLogEvent(record, newIds(1), messages);
}

CloudWatchLogEvent CloudWatchLogEvent::fromOutputLogEvent(aws::JsonValue record, std::uint64_t id,
                                                          BlockTextWriter& messages) {
    const aws::JsonFields<kEventFields> fields(record);
    CloudWatchLogEvent event;
    event.id = id;
    event.timestamp = fields.epochMillisecondsTime(kTimestamp);
    // The lines are counted over the bytes just copied, while they are at hand.
    event.message = messages.add(fields.textView(kMessage).value_or(""));
    event.messageLines = textLines(event.message);
    event.ingestionTime = fields.epochMillisecondsTime(kIngestionTime);
    return event;
}

}  // namespace pelko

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
    CloudWatchLogEvent event;
    readOutputLogEvent(event, record, newIds(1), messages);
    return event;
}

void CloudWatchLogEvent::readOutputLogEvent(CloudWatchLogEvent& event, aws::JsonValue record, std::uint64_t id,
                                            BlockTextWriter& messages) {
    const aws::JsonFields<kEventFields> fields(record);
    event.id = id;
    // Each field is set in place: a page's events are written once, where they stay.
    fields.readEpochMillisecondsTime(kTimestamp, event.timestamp);
    // The lines are counted over the bytes just copied, while they are at hand.
    event.message = messages.add(fields.textView(kMessage).value_or(""));
    event.messageLines = textLines(event.message);
    fields.readEpochMillisecondsTime(kIngestionTime, event.ingestionTime);
}

}  // namespace pelko

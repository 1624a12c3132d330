#pragma once
// One event of a CloudWatch Logs stream, built from an OutputLogEvent record of GetLogEvents.
// Events carry no identity of their own: every mapping gives the event a new number of the
// process's own, so the same event fetched twice is two rows.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"
#include "Pelko/models/BlockText.h"

#include <cstdint>
#include <optional>

namespace pelko {

struct CloudWatchLogEvent {
    // Unique among the events the process mapped (counted from 1; 0 before one is given). Only a
    // row's identity: a counter serves as well as a random id and costs nothing per event.
    std::uint64_t id = 0;
    std::optional<aws::TimePoint> timestamp;
    // Kept with the other messages of its page (one block for many events, not a heap block each).
    BlockText message;
    std::optional<aws::TimePoint> ingestionTime;
    // The lines of the message (textLines), counted where the event is mapped (off the UI thread),
    // so that a table of many events is sized without reading their texts; 0 when not counted.
    int messageLines = 0;

    // `count` ids no event has had, the first of them returned (the others follow it).
    static std::uint64_t newIds(std::size_t count);
    // An OutputLogEvent object of a GetLogEvents answer. Never fails; a missing message is empty.
    static CloudWatchLogEvent fromOutputLogEvent(aws::JsonValue record);
    // The same into an event made where it stays (a page's, as its list grows), with an id from
    // newIds (a page takes its events' ids at once) and its message copied by the page's writer.
    static void readOutputLogEvent(CloudWatchLogEvent& event, aws::JsonValue record, std::uint64_t id,
                                   BlockTextWriter& messages);

    bool operator==(const CloudWatchLogEvent&) const = default;
};

}  // namespace pelko

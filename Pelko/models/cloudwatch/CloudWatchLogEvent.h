#pragma once
// One event of a CloudWatch Logs stream, built from an OutputLogEvent record of GetLogEvents.
// Events carry no identity of their own: every mapping gives the event a new random UUID, so the
// same event fetched twice is two rows.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonDocument.h"
#include "Pelko/models/UUID.h"

#include <optional>
#include <string>
#include <string_view>

namespace pelko {

struct CloudWatchLogEvent {
    UUID id;  // random, kept as its 16 bytes: its text is made when a table asks for the row's id
    std::optional<aws::TimePoint> timestamp;
    std::string message;
    std::optional<aws::TimePoint> ingestionTime;
    // The lines of the message, counted where the event is mapped (off the UI thread), so that a
    // table of many events is sized without reading their texts; 0 when not counted.
    int messageLines = 0;

    // An OutputLogEvent object of a GetLogEvents answer. Never fails; a missing message is empty.
    static CloudWatchLogEvent fromOutputLogEvent(aws::JsonValue record);
    // The lines of a UTF-8 text: broken at \n, \r, \r\n, U+2028 and U+2029; a break at the very
    // end starts no line of its own, so a text has one line at least.
    static int linesOf(std::string_view text);

    bool operator==(const CloudWatchLogEvent&) const = default;
};

}  // namespace pelko

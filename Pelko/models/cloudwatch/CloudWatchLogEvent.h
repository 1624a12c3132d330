#pragma once
// One event of a CloudWatch Logs stream, built from an OutputLogEvent record of GetLogEvents.
// Events carry no identity of their own: every mapping gives the event a new random UUID, so the
// same event fetched twice is two rows.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonDocument.h"
#include "Pelko/models/UUID.h"

#include <optional>
#include <string>

namespace pelko {

struct CloudWatchLogEvent {
    UUID id;  // random, kept as its 16 bytes: its text is made when a table asks for the row's id
    std::optional<aws::TimePoint> timestamp;
    std::string message;
    std::optional<aws::TimePoint> ingestionTime;

    // An OutputLogEvent object of a GetLogEvents answer. Never fails; a missing message is empty.
    static CloudWatchLogEvent fromOutputLogEvent(aws::JsonValue record);

    bool operator==(const CloudWatchLogEvent&) const = default;
};

}  // namespace pelko

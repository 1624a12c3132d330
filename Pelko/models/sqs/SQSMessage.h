#pragma once
// One message as ReceiveMessage returned it, with three of its system attributes decoded. Message
// attributes are not kept.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pelko {

struct SQSMessage {
    // "unknown" when the record carries none (several such messages then share it).
    std::string messageId = "unknown";
    std::string receiptHandle;
    std::string body;
    std::string md5OfBody;
    // Milliseconds since 1970 in the message's attributes.
    std::optional<aws::TimePoint> sentTimestamp;
    std::int64_t approximateReceiveCount = 0;
    std::optional<aws::TimePoint> approximateFirstReceiveTimestamp;

    const std::string& id() const { return messageId; }

    static SQSMessage fromMessage(aws::JsonValue record);

    bool operator==(const SQSMessage&) const = default;
};

}  // namespace pelko

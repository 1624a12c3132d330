/*
 * Reads one JSON message in two steps, first its own fields and then the nested attributes object,
 * whose numbers arrive as text and are parsed strictly.
 */
#include "Pelko/models/sqs/SQSMessage.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/aws/Text.h"
#include "Pelko/models/sqs/SQSQueue.h"

namespace pelko {

namespace {

// The text "1500" gives 1.5 seconds, so the part below a second survives; text that is no plain
// decimal gives no date.
std::optional<aws::TimePoint> millisecondsDate(std::string_view text) {
    const auto number = parseStrictDecimal(text);
    if (!number) return std::nullopt;
    return aws::fromEpochSeconds(*number / 1000.0);
}

constexpr aws::JsonFieldNames<5> kMessageFields{"MessageId", "ReceiptHandle", "Body", "MD5OfBody", "Attributes"};
// These values index kMessageFields, so both lists must keep the same order; a swap would compile
// and fill the wrong members.
enum : size_t { kMessageId, kReceiptHandle, kBody, kMD5OfBody, kAttributes };

constexpr aws::JsonFieldNames<3> kAttributeFields{"SentTimestamp", "ApproximateReceiveCount",
                                                  "ApproximateFirstReceiveTimestamp"};
enum : size_t { kSentTimestamp, kApproximateReceiveCount, kApproximateFirstReceiveTimestamp };

}  // namespace

SQSMessage SQSMessage::fromMessage(aws::JsonValue record) {
    const aws::JsonFields<kMessageFields> fields(record);
    SQSMessage m;
    m.messageId = fields.textOr(kMessageId, "unknown");
    m.receiptHandle = fields.textOr(kReceiptHandle, "");
    // The body (up to 256 KB) is copied once, straight from the document into the row.
    m.body = fields.textOr(kBody, "");
    m.md5OfBody = fields.textOr(kMD5OfBody, "");
    const auto attributes = fields.object(kAttributes);
    // Without an attributes object the dates stay empty and the count stays 0, the same count that
    // unreadable text gives below.
    if (!attributes) return m;
    const aws::JsonFields<kAttributeFields> attribute(*attributes);
    if (const auto sent = attribute.textView(kSentTimestamp)) m.sentTimestamp = millisecondsDate(*sent);
    if (const auto count = attribute.textView(kApproximateReceiveCount))
        m.approximateReceiveCount = aws::parseStrictInteger(*count).value_or(0);
    if (const auto first = attribute.textView(kApproximateFirstReceiveTimestamp))
        m.approximateFirstReceiveTimestamp = millisecondsDate(*first);
    return m;
}

}  // namespace pelko

#include "Pelko/models/sqs/SQSMessage.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/aws/Text.h"
#include "Pelko/models/sqs/SQSQueue.h"

namespace pelko {

namespace {

std::optional<aws::TimePoint> millisecondsDate(std::string_view text) {
    const auto number = parseStrictDecimal(text);
    if (!number) return std::nullopt;
    return aws::fromEpochSeconds(*number / 1000.0);
}

}  // namespace

SQSMessage SQSMessage::fromMessage(aws::JsonValue record) {
    SQSMessage m;
    m.messageId = aws::textOr(record, "MessageId", "unknown");
    m.receiptHandle = aws::textOr(record, "ReceiptHandle", "");
    m.body = aws::textOr(record, "Body", "");
    m.md5OfBody = aws::textOr(record, "MD5OfBody", "");
    const auto attributes = aws::optionalObject(record, "Attributes");
    if (!attributes) return m;
    if (const auto sent = aws::optionalText(*attributes, "SentTimestamp")) m.sentTimestamp = millisecondsDate(*sent);
    if (const auto count = aws::optionalText(*attributes, "ApproximateReceiveCount"))
        m.approximateReceiveCount = aws::parseStrictInteger(*count).value_or(0);
    if (const auto first = aws::optionalText(*attributes, "ApproximateFirstReceiveTimestamp"))
        m.approximateFirstReceiveTimestamp = millisecondsDate(*first);
    return m;
}

}  // namespace pelko

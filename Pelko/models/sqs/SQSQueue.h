#pragma once
// One SQS queue as the queue screen lists it: its URL as ListQueues gave it and the attribute map
// GetQueueAttributes returned for it. SQS keeps every attribute as text, so each is read by a
// strict rule: a count that does not read is 0, a setting that does not read keeps SQS's own
// default, a date that does not read is none.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pelko {

struct SQSQueue {
    static constexpr std::int64_t kDefaultVisibilityTimeout = 30;
    static constexpr std::int64_t kDefaultMaximumMessageSize = 262144;
    static constexpr std::int64_t kDefaultMessageRetentionPeriod = 345600;
    static constexpr std::int64_t kDefaultDelaySeconds = 0;

    std::string queueUrl;
    // The last component of the URL's path (".fifo" included); the whole text when it is no URL.
    std::string queueName;
    std::string queueArn = "-";
    std::int64_t approximateMessageCount = 0;
    std::int64_t approximateMessagesNotVisible = 0;
    std::int64_t approximateMessagesDelayed = 0;
    // Seconds since 1970, possibly fractional.
    std::optional<aws::TimePoint> createdTimestamp;
    std::optional<aws::TimePoint> lastModifiedTimestamp;
    std::int64_t visibilityTimeout = kDefaultVisibilityTimeout;
    std::int64_t maximumMessageSize = kDefaultMaximumMessageSize;
    std::int64_t messageRetentionPeriod = kDefaultMessageRetentionPeriod;
    std::int64_t delaySeconds = kDefaultDelaySeconds;
    // Only the exact text "true" counts.
    bool isFifo = false;
    bool contentBasedDeduplication = false;
    // The dead-letter policy as SQS returns it (JSON text, unparsed), "-" when there is none.
    std::string redrivePolicy = "-";

    // The receive count after which SQS moves a message to the dead-letter queue, read from the
    // redrive policy (a number or a decimal text, as SQS and the other tools write it); none
    // without a policy or when it names no count of 1 or more.
    std::optional<std::int64_t> maxReceiveCount() const;

    const std::string& id() const { return queueUrl; }

    static SQSQueue from(const std::string& queueUrl, const std::map<std::string, std::string>& attributes);
    // From the Attributes object of a GetQueueAttributes answer (none or not an object: no attributes).
    static SQSQueue fromAttributes(const std::string& queueUrl, const std::optional<aws::JsonValue>& attributes);

    // "4 days", "23 hours", "1 minute", "1 seconds": the retention period, truncated to its largest unit.
    std::string retentionPeriodText() const { return durationText(messageRetentionPeriod); }
    // "256 KB" above 1023 bytes (truncated), else "1023 B".
    std::string maximumMessageSizeText() const;

    // The rule of retentionPeriodText for any number of seconds (the sheets' hints use it too).
    static std::string durationText(std::int64_t seconds);
    static std::string queueNameFromUrl(std::string_view url);

    bool operator==(const SQSQueue&) const = default;
};

// A decimal number of the kind SQS writes for its dates: an optional sign, digits with an optional
// fraction (or an exponent); no blank and nothing else anywhere. None otherwise.
std::optional<double> parseStrictDecimal(std::string_view text);

}  // namespace pelko

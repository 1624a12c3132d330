/*
 * Builds queue rows from a URL and text attributes, and derives display texts and the receive
 * limit from the stored values. Both factories start with withUrl, then hand their entries to
 * applyAttribute, so a map and a JSON object are read by the same rules. Fields whose attribute
 * never arrives keep the struct's defaults. The redrive policy is stored as raw text and parsed
 * anew on each call of maxReceiveCount.
 */
#include "Pelko/models/sqs/SQSQueue.h"

#include "Pelko/aws/JsonDocument.h"
#include "Pelko/aws/Text.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace pelko {

namespace {

std::optional<aws::TimePoint> epochDate(std::string_view text, double unitsPerSecond) {
    const auto number = parseStrictDecimal(text);
    if (!number) return std::nullopt;
    return aws::fromEpochSeconds(*number / unitsPerSecond);
}

void setCount(std::int64_t& field, std::string_view text) { field = aws::parseStrictInteger(text).value_or(0); }

// Writes the fallback instead of leaving the field alone, so unreadable text also replaces a value
// set by an earlier entry with the same key.
void setSetting(std::int64_t& field, std::string_view text, std::int64_t fallback) {
    field = aws::parseStrictInteger(text).value_or(fallback);
}

// One attribute into its field; attributes the screens do not show are left out.
void applyAttribute(SQSQueue& q, std::string_view key, std::string_view value) {
    if (key == "QueueArn") q.queueArn = std::string(value);
    else if (key == "ApproximateNumberOfMessages") setCount(q.approximateMessageCount, value);
    else if (key == "ApproximateNumberOfMessagesNotVisible") setCount(q.approximateMessagesNotVisible, value);
    else if (key == "ApproximateNumberOfMessagesDelayed") setCount(q.approximateMessagesDelayed, value);
    else if (key == "CreatedTimestamp") q.createdTimestamp = epochDate(value, 1.0);
    else if (key == "LastModifiedTimestamp") q.lastModifiedTimestamp = epochDate(value, 1.0);
    else if (key == "VisibilityTimeout") setSetting(q.visibilityTimeout, value, SQSQueue::kDefaultVisibilityTimeout);
    else if (key == "MaximumMessageSize") setSetting(q.maximumMessageSize, value, SQSQueue::kDefaultMaximumMessageSize);
    else if (key == "MessageRetentionPeriod")
        setSetting(q.messageRetentionPeriod, value, SQSQueue::kDefaultMessageRetentionPeriod);
    else if (key == "DelaySeconds") setSetting(q.delaySeconds, value, SQSQueue::kDefaultDelaySeconds);
    else if (key == "FifoQueue") q.isFifo = value == "true";
    else if (key == "ContentBasedDeduplication") q.contentBasedDeduplication = value == "true";
    else if (key == "RedrivePolicy") q.redrivePolicy = std::string(value);
}

SQSQueue withUrl(const std::string& queueUrl) {
    SQSQueue q;
    q.queueUrl = queueUrl;
    q.queueName = SQSQueue::queueNameFromUrl(queueUrl);
    return q;
}

// What a URL may hold unencoded (RFC 3986's reserved and unreserved characters, and "%"), by byte:
// looked up for every character of every queue's URL, a thousand of them a listing.
constexpr std::array<bool, 256> kUrlCharacters = [] {
    std::array<bool, 256> table{};
    for (int c = '0'; c <= '9'; ++c) table[c] = true;
    for (int c = 'a'; c <= 'z'; ++c) table[c] = true;
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = true;
    // The cast keeps the index within 0 to 255 where char is signed. Bytes from 128 up stay false,
    // so a text with raw UTF-8 letters does not count as a URL.
    for (const char c : std::string_view("-._~:/?#[]@!$&'()*+,;=%")) table[static_cast<unsigned char>(c)] = true;
    return table;
}();

bool isUrlCharacter(unsigned char c) { return kUrlCharacters[c]; }

}  // namespace

std::optional<double> parseStrictDecimal(std::string_view text) {
    std::string_view rest = text;
    bool negative = false;
    // The sign is taken off by hand because from_chars accepts no leading "+". A second sign, as
    // in "+-5", then fails the first-character test below.
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // from_chars would also take "inf", "nan" and hexadecimal forms: a date is digits.
    if (rest.empty() || !(std::isdigit(static_cast<unsigned char>(rest.front())) || rest.front() == '.')) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
    // The end check rejects trailing characters: "12 " stops after the 2 and gives none. A number
    // too large for a double, such as "1e400", is reported through the error code.
    if (error != std::errc() || end != rest.data() + rest.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

// Works on the path alone: "/12/orders/?a=b" is cut to "/12/orders/", trimmed to "/12/orders" and
// gives "orders". A text holding any character a URL may not contain comes back whole.
std::string SQSQueue::queueNameFromUrl(std::string_view url) {
    if (url.empty()) return std::string(url);
    for (const char c : url) {
        if (!isUrlCharacter(static_cast<unsigned char>(c))) return std::string(url);
    }
    std::string_view path = url;
    if (const auto scheme = url.find("://"); scheme != std::string_view::npos) {
        const auto slash = url.find('/', scheme + 3);
        path = slash == std::string_view::npos ? std::string_view() : url.substr(slash);
    }
    // The query or fragment has to go before the trailing slashes are trimmed; in the other order
    // a slash in front of "?" would remain and the name would be empty.
    if (const auto cut = path.find_first_of("?#"); cut != std::string_view::npos) path = path.substr(0, cut);
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    if (path == "/") return "/";
    const auto last = path.rfind('/');
    return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

SQSQueue SQSQueue::from(const std::string& queueUrl, const std::map<std::string, std::string>& attributes) {
    SQSQueue q = withUrl(queueUrl);
    for (const auto& [key, value] : attributes) applyAttribute(q, key, value);
    return q;
}

SQSQueue SQSQueue::fromAttributes(const std::string& queueUrl, const std::optional<aws::JsonValue>& attributes) {
    SQSQueue q = withUrl(queueUrl);
    simdjson::dom::object object;
    // A missing value and one that is not an object both end here, with only the URL and name
    // filled in.
    if (!attributes || attributes->get_object().get(object) != simdjson::SUCCESS) return q;
    for (const auto field : object) {
        std::string_view text;
        // Values that are not JSON strings are skipped, so their fields keep the defaults. The
        // views are copied or parsed inside applyAttribute, and the row holds no reference to the
        // document.
        if (field.value.get_string().get(text) == simdjson::SUCCESS) applyAttribute(q, field.key, text);
    }
    return q;
}

std::string SQSQueue::durationText(std::int64_t s) {
    const auto unit = [](std::int64_t n, const char* word) {
        return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
    };
    // Negative numbers also take this branch. Above it, integer division drops the remainder: 5400
    // gives "1 hour" and 345600 gives "4 days".
    if (s < 60) return std::to_string(s) + " seconds";
    if (s < 3600) return unit(s / 60, "minute");
    if (s < 86400) return unit(s / 3600, "hour");
    return unit(s / 86400, "day");
}

std::optional<std::int64_t> SQSQueue::maxReceiveCount() const {
    // With exceptions turned off, text that is not JSON, such as the default "-", yields a
    // discarded value, which fails the object test below.
    const nlohmann::json policy = nlohmann::json::parse(redrivePolicy, nullptr, false);
    if (!policy.is_object()) return std::nullopt;
    const auto found = policy.find("maxReceiveCount");
    if (found == policy.end()) return std::nullopt;
    std::optional<std::int64_t> count;
    if (found->is_number_integer()) count = found->get<std::int64_t>();
    else if (found->is_string()) count = aws::parseStrictInteger(found->get<std::string>());
    // Also catches an unsigned JSON number beyond the signed 64-bit range, which turns negative in
    // the conversion above.
    if (!count || *count < 1) return std::nullopt;
    return count;
}

std::string SQSQueue::maximumMessageSizeText() const {
    // 1024 gives "1 KB" and 1500 does too, since the division truncates.
    if (maximumMessageSize > 1023) return std::to_string(maximumMessageSize / 1024) + " KB";
    return std::to_string(maximumMessageSize) + " B";
}

}  // namespace pelko

/*
 * Decides whether a failed call may be tried again and how fast calls may go out. RetryQuota is a
 * shared budget that attempts draw on and give back to. AdaptiveRateLimiter is a token bucket:
 * reserve takes a token and returns the time to wait without sleeping itself, and onAttemptEnded
 * feeds each outcome back to set the rate. Each of the two classes guards its state with its own
 * mutex, while the remaining functions answer from fixed tables and their arguments alone.
 */
#include "Pelko/aws/RetryPolicy.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pelko::aws {

// Takes the whole amount or nothing and never waits; after false there is nothing to release.
bool RetryQuota::acquire(int amount) {
    std::lock_guard lock(mutex_);
    if (amount > available_) return false;
    available_ -= amount;
    return true;
}

void RetryQuota::release(int amount) {
    std::lock_guard lock(mutex_);
    // The cap keeps surplus releases from growing the budget beyond kCapacity.
    available_ = std::min(kCapacity, available_ + amount);
}

int RetryQuota::available() const {
    std::lock_guard lock(mutex_);
    return available_;
}

namespace {
// One send every two seconds at the slowest. This floor also keeps the division by fillRate_ in
// reserve away from zero.
constexpr double kMinFillRate = 0.5;
constexpr double kBeta = 0.7;
constexpr double kScale = 0.4;
constexpr double kSmoothing = 0.8;
constexpr double kBucketsPerSecond = 2;  // half-second buckets
constexpr double kMaxRateAdjustScale = 2.0;
}  // namespace

AdaptiveRateLimiter::AdaptiveRateLimiter(Clock clock) : clock_(std::move(clock)) {
    const double t = now();
    lastBucket_ = std::floor(t);
    lastFail_ = t;
}

double AdaptiveRateLimiter::now() const {
    if (clock_) return clock_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Takes no lock, so the caller must hold mutex_; the same goes for measure. A negative lastRefill_
// means no refill has happened yet: the first call only notes the time, as there is no earlier
// moment to credit tokens from.
void AdaptiveRateLimiter::refill(double t) {
    if (lastRefill_ < 0) {
        lastRefill_ = t;
        return;
    }
    capacity_ = std::min(maxCapacity_, capacity_ + (t - lastRefill_) * fillRate_);
    lastRefill_ = t;
}

// Counts ended attempts and updates the rate only when a new half-second bucket begins; until then
// the previous rate is returned. Example: the fifth attempt since bucket 100.0 ends at 100.7, so
// bucket is 100.5 and current is 5 / 0.5 = 10; with an old rate of 5 the result is 10 * 0.8 + 5 *
// 0.2 = 9.
double AdaptiveRateLimiter::measure(double t) {
    const double bucket = std::floor(t * kBucketsPerSecond) / kBucketsPerSecond;
    ++count_;
    if (bucket > lastBucket_) {
        const double current = count_ / (bucket - lastBucket_);
        measuredRate_ = current * kSmoothing + measuredRate_ * (1 - kSmoothing);
        count_ = 0;
        lastBucket_ = bucket;
    }
    return measuredRate_;
}

std::chrono::milliseconds AdaptiveRateLimiter::reserve() {
    std::lock_guard lock(mutex_);
    if (!enabled_) return std::chrono::milliseconds(0);
    refill(now());
    // The token is taken now; a caller that must wait for it leaves the bucket below zero, so
    // callers on other threads queue up behind it rather than all sending when it refills.
    const double wait = capacity_ >= 1 ? 0.0 : (1 - capacity_) / fillRate_;
    // With 0.25 tokens and a fill rate of 0.5 the wait is 0.75 / 0.5 = 1.5 s and the bucket drops
    // to -0.75; a second caller at that instant waits 1.75 / 0.5 = 3.5 s.
    capacity_ -= 1;
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(wait * 1000)));
}

void AdaptiveRateLimiter::onAttemptEnded(bool throttled) {
    std::lock_guard lock(mutex_);
    const double t = now();
    const double measured = measure(t);
    double rate;
    if (!throttled) {
        // A cubic curve over the time since the last throttling: it climbs quickly, flattens near
        // wMax_, reaches it after k_ seconds, then accelerates beyond it to probe for more.
        rate = kScale * std::pow(t - lastFail_ - k_, 3) + wMax_;
    } else {
        // Once limiting, the fill rate may be below the measured one, and the lower of the two
        // counts as the rate that was refused.
        wMax_ = enabled_ ? std::min(measured, fillRate_) : measured;
        // Chosen so that the curve starts exactly at the reduced rate. For wMax_ = 10, k_ is
        // cbrt(7.5), about 1.96 s; at the moment of throttling the cubic gives -3 + 10 = 7, the
        // same as wMax_ * kBeta.
        k_ = std::cbrt(wMax_ * (1 - kBeta) / kScale);
        lastFail_ = t;
        rate = wMax_ * kBeta;
        enabled_ = true;
    }
    // Until the first throttled attempt only the measurement is kept up, so reserve lets every
    // caller through at once.
    if (!enabled_) return;
    // The bucket's rate, never more than twice what is actually sent.
    refill(t);
    // The refill above comes before the new rate is set, so the time already passed is credited at
    // the old one.
    const double maxRate = std::min(rate, kMaxRateAdjustScale * measured);
    fillRate_ = std::max(maxRate, kMinFillRate);
    maxCapacity_ = std::max(maxRate, 1.0);
    // A lowered ceiling also removes tokens saved up under the higher one, which would otherwise
    // go out as a burst.
    capacity_ = std::min(capacity_, maxCapacity_);
}

bool AdaptiveRateLimiter::limiting() const {
    std::lock_guard lock(mutex_);
    return enabled_;
}

double AdaptiveRateLimiter::sendRate() const {
    std::lock_guard lock(mutex_);
    return fillRate_;
}

namespace {

// One policy of the retry data: an error code, answered with this HTTP status.
struct CodeRule {
    std::string_view endpointPrefix;  // empty: every service
    std::string_view code;
    int status;
};

// botocore's _retry.json, the policies with an error code: the common ones, then those of the
// services the app calls (Organizations', Kinesis', CloudSearch's and Glacier's are not among them).
constexpr std::array<CodeRule, 15> kLegacyCodeRules{{
    {"", "Throttling", 400},
    {"", "ThrottlingException", 400},
    {"", "ThrottledException", 400},
    {"", "RequestThrottledException", 400},
    {"", "ProvisionedThroughputExceededException", 400},
    {"dynamodb", "ReplicatedWriteConflictException", 409},
    {"dynamodb", "TransactionInProgressException", 400},
    {"ec2", "RequestLimitExceeded", 503},
    {"ec2", "EC2ThrottledException", 503},
    {"sqs", "RequestThrottled", 403},
    {"s3", "RequestTimeout", 400},
    {"s3", "BadDigest", 400},
    {"route53", "Throttling", 400},
    {"route53", "PriorRequestNotComplete", 400},
    {"sts", "IDPCommunicationError", 400},
}};

}  // namespace

// The returned reference is to a static object, so callers may keep it.
const LegacyRetrySettings& legacyRetrySettings(std::string_view endpointPrefix) {
    static const LegacyRetrySettings common;
    static const LegacyRetrySettings dynamodb{10, std::chrono::milliseconds(50)};
    return endpointPrefix == "dynamodb" ? dynamodb : common;
}

bool legacyRetryable(std::string_view endpointPrefix, int httpStatus, std::string_view code) {
    if (httpStatus == 429 || httpStatus == 500 || httpStatus == 502 || httpStatus == 503 || httpStatus == 504 ||
        httpStatus == 509)
        return true;
    // The listed statuses were enough by themselves; here code and status must both match.
    // "RequestThrottled" from sqs is retried with 403 but not with 400.
    return std::any_of(kLegacyCodeRules.begin(), kLegacyCodeRules.end(), [&](const CodeRule& rule) {
        return rule.code == code && rule.status == httpStatus &&
               (rule.endpointPrefix.empty() || rule.endpointPrefix == endpointPrefix);
    });
}

// Goes by the code alone, whatever the HTTP status.
bool modeledRetryable(std::string_view endpointPrefix, std::string_view code) {
    return endpointPrefix == "dynamodb" && code == "ReplicatedWriteConflictException";
}

bool checksAnswerCrc32(std::string_view endpointPrefix) {
    return endpointPrefix == "dynamodb";
}

// The common reflected CRC-32, as in zlib: "123456789" gives 0xCBF43926 and empty input gives 0.
// The table is built once, on first use.
std::uint32_t crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace pelko::aws

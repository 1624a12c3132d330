#pragma once
// What the retry modes keep between the calls of one client: the retry quota of the standard and
// adaptive modes, and the adaptive mode's client-side send rate. And what each mode retries for
// each service, as botocore's retry data and service models say.

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

namespace pelko::aws {

// A client's allowance of retries: each retry takes some (more after a time-out), a call that
// succeeds gives back what its retry took, or a little when it needed none. An endpoint that keeps
// failing thus soon gets first attempts only, instead of every call tripling the load on it.
class RetryQuota {
public:
    static constexpr int kCapacity = 500;
    static constexpr int kRetryCost = 5;
    static constexpr int kTimeoutRetryCost = 10;
    static constexpr int kNoRetryRefund = 1;

    // Takes `amount` when that much is left.
    bool acquire(int amount);
    void release(int amount);
    int available() const;

private:
    mutable std::mutex mutex_;
    int available_ = kCapacity;
};

// The adaptive mode's send rate: nothing is held back until a throttling answer arrives; from then
// on attempts go out at a rate (a token bucket) that drops to 70 % of the measured rate after each
// throttling answer and grows back along a cubic curve while answers succeed.
class AdaptiveRateLimiter {
public:
    // Seconds on a monotonic clock; null = std::chrono::steady_clock.
    using Clock = std::function<double()>;
    explicit AdaptiveRateLimiter(Clock clock = {});

    // Takes the next attempt's token and says how long to wait before sending it (zero while the
    // rate is not limited or a token is at hand).
    std::chrono::milliseconds reserve();
    // Every answer (or failure) of an attempt adjusts the rate; `throttled` for a throttling answer.
    void onAttemptEnded(bool throttled);

    bool limiting() const;
    // Attempts a second the bucket lets out while limiting.
    double sendRate() const;

private:
    double now() const;
    void refill(double t);
    double measure(double t);

    Clock clock_;
    mutable std::mutex mutex_;
    bool enabled_ = false;
    // Token bucket.
    double fillRate_ = 0.5;
    double maxCapacity_ = 1;
    double capacity_ = 0;
    double lastRefill_ = -1;
    // Measured send rate, in half-second buckets, smoothed.
    double measuredRate_ = 0;
    double lastBucket_ = 0;
    int count_ = 0;
    // Cubic curve.
    double wMax_ = 0;
    double k_ = 0;
    double lastFail_ = 0;
};

// The legacy mode's settings of one service, by its endpoint prefix ("dynamodb", "ec2"), as
// botocore's retry data (_retry.json) gives them; a service without an entry of its own has the
// common ones.
struct LegacyRetrySettings {
    // Every attempt, the first one included, when no max_attempts / AWS_MAX_ATTEMPTS is set.
    int maxAttempts = 5;
    // Retry n (0 for the first) waits base x 2^n: a random base of rand(0,1) x the client's base
    // delay, or this fixed one (DynamoDB: 50 ms, then 100 ms, 200 ms, ...).
    std::optional<std::chrono::milliseconds> fixedBase;
};
const LegacyRetrySettings& legacyRetrySettings(std::string_view endpointPrefix);

// Whether the legacy mode tries an error answer of the service again: the statuses 429, 500, 502,
// 503, 504 and 509 whatever the code, and each error code with the status the retry data pairs it
// with, the common ones ("Throttling" with 400, ...) and the service's own ("RequestLimitExceeded"
// with 503 for EC2, "RequestThrottled" with 403 for SQS, ...). A code another service uses for
// something else (LimitExceededException is a quota reached for most) is not retried there.
bool legacyRetryable(std::string_view endpointPrefix, int httpStatus, std::string_view code);

// Whether the service's model marks the error shape of `code` "retryable" (the standard and
// adaptive modes retry it as a transient error): DynamoDB's ReplicatedWriteConflictException.
bool modeledRetryable(std::string_view endpointPrefix, std::string_view code);

// Whether an answer of the service carries an x-amz-crc32 checksum of its body that every retry
// mode checks (DynamoDB): a damaged answer is then tried again like a transient error.
bool checksAnswerCrc32(std::string_view endpointPrefix);

// The CRC-32 (IEEE 802.3, as zlib's crc32) of the bytes: DynamoDB's x-amz-crc32 header.
std::uint32_t crc32(std::string_view bytes);

}  // namespace pelko::aws

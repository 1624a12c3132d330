#pragma once
// What the retry modes keep between the calls of one client: the retry quota of the standard and
// adaptive modes, and the adaptive mode's client-side send rate.

#include <chrono>
#include <functional>
#include <mutex>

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

}  // namespace pelko::aws

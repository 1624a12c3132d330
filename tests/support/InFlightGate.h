#pragma once
// Shows that a service sends some requests at the same time: each request that passes the gate is
// held until `expected` are held together (or a generous bound has passed, so a fault fails the
// test instead of hanging it), and the most ever held at once is kept. With the limit as
// `expected`, `mostAtOnce()` is the limit when the requests overlap and 1 when they go in turn.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace pelko::test {

class InFlightGate {
public:
    explicit InFlightGate(size_t expected) : expected_(expected) {}

    // Call from the transport's handler around the answer of one request.
    template <typename Answer>
    auto pass(Answer answer) {
        {
            std::unique_lock lock(mutex_);
            ++held_;
            most_ = std::max(most_, held_);
            if (held_ >= expected_) opened_ = true;
            wake_.notify_all();
            wake_.wait_for(lock, std::chrono::seconds(30), [&] { return opened_; });
        }
        auto result = answer();
        std::lock_guard lock(mutex_);
        --held_;
        return result;
    }

    size_t mostAtOnce() const {
        std::lock_guard lock(mutex_);
        return most_;
    }

private:
    const size_t expected_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    size_t held_ = 0;
    size_t most_ = 0;
    bool opened_ = false;
};

}  // namespace pelko::test

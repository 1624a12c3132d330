#pragma once
// Cooperative cancellation of a long blocking operation (the sign-in's polling, paging): the owner
// keeps a copy and calls cancel(); the operation checks it at its cancellation points and wakes
// from its waits at once. Copies share one state.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace pelko {

// Thrown by an operation that stopped because it was cancelled. Not a failure to report: callers
// show no message for it.
class OperationCancelled : public std::runtime_error {
public:
    OperationCancelled() : std::runtime_error("The operation was cancelled.") {}
};

class CancellationToken {
public:
    CancellationToken();

    void cancel() const;
    bool isCancelled() const;
    // Throws OperationCancelled when cancelled.
    void throwIfCancelled() const;
    // Waits up to `duration` on the monotonic clock; returns early, with false, when cancelled.
    bool waitFor(std::chrono::steady_clock::duration duration) const;

private:
    struct State {
        mutable std::mutex mutex;
        mutable std::condition_variable wake;
        bool cancelled = false;
    };
    std::shared_ptr<State> state_;
};

}  // namespace pelko

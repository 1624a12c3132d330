#pragma once
// Cooperative cancellation of a long blocking operation (the sign-in's polling, paging): the owner
// keeps a copy and calls cancel(); the operation checks it at its cancellation points and wakes
// from its waits at once. Copies share one state.
//
// A token may also be made the current cancellation of a thread for the length of some work
// (CancellationScope): the paging loop and every service operation check it before they send, so
// a load stops at its next request once its owner cancelled it, without the token being handed
// down through every service call.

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

// Makes `token` the current cancellation of this thread until the scope ends (scopes nest: the
// previous one is current again afterwards).
//
//   CancellationScope scope(load.cancellation);
//   service->describeParameters();   // throws OperationCancelled at its next page once cancelled
class CancellationScope {
public:
    explicit CancellationScope(CancellationToken token);
    ~CancellationScope();
    CancellationScope(const CancellationScope&) = delete;
    CancellationScope& operator=(const CancellationScope&) = delete;

    // The current cancellation of this thread; null outside every scope.
    static const CancellationToken* current();
    // Throws OperationCancelled when this thread's current cancellation is cancelled.
    static void throwIfCancelled();

private:
    CancellationToken token_;
    const CancellationToken* previous_;
};

}  // namespace pelko

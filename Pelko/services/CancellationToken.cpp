/*
 * Shares a cancelled flag between copies of a token through one mutex-guarded state, and keeps a
 * per-thread pointer to the token in force. Nothing here resets the flag, so a cancelled token
 * stays cancelled.
 */
#include "Pelko/services/CancellationToken.h"

#include <utility>

namespace pelko {

CancellationToken::CancellationToken() : state_(std::make_shared<State>()) {}

void CancellationToken::cancel() const {
    {
        std::lock_guard lock(state_->mutex);
        state_->cancelled = true;
    }
    state_->wake.notify_all();
}

bool CancellationToken::isCancelled() const {
    std::lock_guard lock(state_->mutex);
    return state_->cancelled;
}

void CancellationToken::throwIfCancelled() const {
    if (isCancelled()) throw OperationCancelled();
}

bool CancellationToken::waitFor(std::chrono::steady_clock::duration duration) const {
    std::unique_lock lock(state_->mutex);
    // wait_until on steady_clock: a change of the wall clock neither shortens nor stretches the wait.
    const auto deadline = std::chrono::steady_clock::now() + duration;
    // The predicate is tested before sleeping and after each wake-up, so an earlier cancel()
    // returns at once and a spurious wake-up does not end the wait.
    state_->wake.wait_until(lock, deadline, [this] { return state_->cancelled; });
    return !state_->cancelled;
}

namespace {
thread_local const CancellationToken* currentCancellation = nullptr;
}  // namespace

CancellationScope::CancellationScope(CancellationToken token)
    : token_(std::move(token)), previous_(currentCancellation) {
    // Points into this object, so a scope must end on the thread that opened it, innermost first.
    currentCancellation = &token_;
}

CancellationScope::~CancellationScope() { currentCancellation = previous_; }

const CancellationToken* CancellationScope::current() { return currentCancellation; }

void CancellationScope::throwIfCancelled() {
    if (currentCancellation != nullptr) currentCancellation->throwIfCancelled();
}

}  // namespace pelko

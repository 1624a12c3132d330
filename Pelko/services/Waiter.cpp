/*
 * Provides the sleep before each attempt of Waiter::wait.
 */
#include "Pelko/services/Waiter.h"

namespace pelko {

Waiter::Waiter(WaitSchedule schedule, CancellationToken cancel, Sleeper sleeper)
    : schedule_(schedule), cancel_(std::move(cancel)), sleeper_(std::move(sleeper)) {}

void Waiter::sleepOnce() const {
    cancel_.throwIfCancelled();
    if (sleeper_) sleeper_(schedule_.interval);
    else cancel_.waitFor(schedule_.interval);
    // The sleeper is not given the token, so a cancellation during its sleep surfaces here, before
    // the next describe.
    cancel_.throwIfCancelled();
}

}  // namespace pelko

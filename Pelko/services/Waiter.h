#pragma once
// Polls a describe call until what it returns is in the wanted state: an instance stopped, a
// database available, a service's tasks running. Blocking, for a worker thread:
//
//   Waiter waiter({std::chrono::seconds(3), 60}, cancel);
//   const bool stopped = waiter.wait([&] { return service.describeInstances(); },
//                                    [&](const auto& instances) { return isStopped(instances, id); });
//
// Each attempt first sleeps one interval, then describes; the wait ends as soon as `reached`
// holds for an answer (true), or after maxAttempts answers without it (false: the caller decides
// whether to go on). A failing describe ends the wait with its error. A cancelled token ends it
// with OperationCancelled, at once also in the middle of a sleep. Tests inject a sleeper, which
// then takes the place of the real wait.

#include "Pelko/services/CancellationToken.h"

#include <chrono>
#include <functional>
#include <utility>

namespace pelko {

struct WaitSchedule {
    std::chrono::milliseconds interval;
    int maxAttempts = 1;
};

class Waiter {
public:
    using Sleeper = std::function<void(std::chrono::milliseconds)>;

    explicit Waiter(WaitSchedule schedule, CancellationToken cancel = {}, Sleeper sleeper = {});

    const WaitSchedule& schedule() const { return schedule_; }

    template <typename Describe, typename Reached>
    bool wait(Describe&& describe, Reached&& reached) const {
        for (int attempt = 0; attempt < schedule_.maxAttempts; ++attempt) {
            sleepOnce();
            if (reached(describe())) return true;
            cancel_.throwIfCancelled();
        }
        return false;
    }

private:
    // One interval: through the sleeper when one is set, otherwise on the token's clock. Throws
    // OperationCancelled when the token is (or becomes) cancelled.
    void sleepOnce() const;

    WaitSchedule schedule_;
    CancellationToken cancel_;
    Sleeper sleeper_;
};

}  // namespace pelko

#pragma once
// Numbers requests so that a late answer never lands on the wrong thing.
//
//   const auto ticket = loads_.begin();                // every older ticket is now stale
//   runAsync(this, work, [this, ticket](auto result) {
//       if (!loads_.isCurrent(ticket)) return;          // a newer load (or a context change) won
//       ...
//   });
//
// invalidate() makes every outstanding ticket stale without starting a request: call it when the
// profile or region changes, or when the thing a selection-driven fetch was for is deselected.
// Main thread only.
//
// A stale request is also stopped: each ticket has a cancellation (cancellation()), cancelled as
// soon as the ticket goes stale (a newer begin(), invalidate(), or the sequence's owner going away).
// Work run under it (cancellable(), Async.h) sends no further request once nobody waits for its
// answer: a load of an account switched away from stops at its next page.
//
// runLatest() does both steps for a fetch driven by the selection:
//
//   runLatest(this, detailFetches_, [service, id] { return service->describe(id); },
//             [this](AsyncResult<Detail> r) { ... only the answer for the newest selection ... });

#include "Pelko/services/CancellationToken.h"
#include "Pelko/viewmodels/shared/Async.h"

#include <cstdint>
#include <utility>

namespace pelko {

class RequestSequence {
public:
    using Ticket = std::uint64_t;

    RequestSequence() = default;
    RequestSequence(const RequestSequence&) = delete;
    RequestSequence& operator=(const RequestSequence&) = delete;
    ~RequestSequence() { cancellation_.cancel(); }

    Ticket begin() {
        invalidate();
        return current_;
    }
    bool isCurrent(Ticket ticket) const { return ticket == current_; }
    void invalidate() {
        cancellation_.cancel();
        cancellation_ = CancellationToken();
        ++current_;
    }
    Ticket current() const { return current_; }
    // The cancellation of the newest ticket: cancelled when that ticket goes stale.
    const CancellationToken& cancellation() const { return cancellation_; }

private:
    Ticket current_ = 0;
    CancellationToken cancellation_;
};

// Runs `work` as the newest request of `sequence` (which must live as long as `receiver`, typically
// as its member); `done` runs only when no newer request was started and nothing invalidated it.
template <typename Work, typename Done>
void runLatest(QObject* receiver, RequestSequence& sequence, Work&& work, Done&& done) {
    using R = detail::WorkResult<Work>;
    const RequestSequence::Ticket ticket = sequence.begin();
    runAsync(receiver, cancellable(sequence.cancellation(), std::forward<Work>(work)),
             [&sequence, ticket, done = std::forward<Done>(done)](AsyncResult<R> result) mutable {
                 if (sequence.isCurrent(ticket)) done(std::move(result));
             });
}

}  // namespace pelko

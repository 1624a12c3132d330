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

#include <cstdint>

namespace pelko {

class RequestSequence {
public:
    using Ticket = std::uint64_t;

    Ticket begin() { return ++current_; }
    bool isCurrent(Ticket ticket) const { return ticket == current_; }
    void invalidate() { ++current_; }
    Ticket current() const { return current_; }

private:
    Ticket current_ = 0;
};

}  // namespace pelko

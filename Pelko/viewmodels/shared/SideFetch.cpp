/*
 * Judges a landing answer by two marks its fetch took at the start: a request ticket and a
 * generation that only resetStatus() advances.
 */
#include "Pelko/viewmodels/shared/SideFetch.h"

namespace pelko {

SideFetchBase::SideFetchBase(QObject* owner) : QObject(owner) {}

SideFetchBase::Ticket SideFetchBase::beginFetch() {
    isLoading_ = true;
    errorMessage_.reset();
    return Ticket{requests_.begin(), generation_};
}

SideFetchBase::Fate SideFetchBase::fateOf(const Ticket& ticket) const {
    // Tested first, since a reset invalidates the requests too and would otherwise pass for
    // superseded.
    if (ticket.generation != generation_) return Fate::reset;
    return requests_.isCurrent(ticket.request) ? Fate::current : Fate::superseded;
}

void SideFetchBase::finish(const std::exception_ptr& error) {
    isLoading_ = false;
    // A cancellation ends the loading but leaves no message and skips the handler.
    if (error && !isCancellation(error)) {
        errorMessage_ = userFacingMessage(error);
        if (onFailure_) onFailure_(error);
    }
    emit changed();
}

void SideFetchBase::dropFetches() {
    requests_.invalidate();
    isLoading_ = false;
}

void SideFetchBase::resetStatus() {
    dropFetches();
    ++generation_;
    errorMessage_.reset();
}

}  // namespace pelko

#include "moc_SideFetch.cpp"

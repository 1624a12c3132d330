#pragma once
// A secondary fetch of a view model: whatever a screen reads beside its list (a detail attribute,
// a bottom tab's rows, a chart's points, a sheet's choices). It holds the fetched value, whether a
// fetch is running and the text of the last failure, and says every change with one signal:
//
//   SideFetch<std::vector<SecurityGroupRule>> rules_{this, {.clearOnFailure = true}};
//   ...
//   rules_.fetch([service, ids] { return service->describeRules(ids); });
//   connect(&rules_, &SideFetchBase::changed, view, &RulesTab::refresh);
//
// Only the newest fetch lands: an answer that a newer fetch superseded is dropped and reported to
// nobody (the newer one reports). reset() (a change of profile or region) empties the value and
// drops every answer in flight; their callers still hear how their call ended (often cancelled:
// a superseded or reset fetch sends no further request), but nothing of the old account reaches
// the value. setValue() replaces the value outright (another subject's, or none): a fetch under
// way was for what it replaces, so it is dropped as superseded.
//
// edit() records a change AWS accepted in the value the fetch holds (a tag added, a setting
// switched): it applies to the value at once, and again to the answer of the fetch under way when
// that lands, since the fetch may have been read before the change. The fetch is not dropped: its
// caller hears it as usual, so what follows it (the next read of a chain) still runs.
//
// A fetch whose work returns PartialValue<T> delivers a value and a failure at once: several
// requests of which the first ones answered (the value keeps what they brought) before one failed.
//
// Failures land in errorMessage() and, when an owner installed one, in its failure handler (the
// EC2 screen shows them in its banner). Main thread only; `work` runs on the thread pool.

#include "Pelko/viewmodels/shared/Async.h"
#include "Pelko/viewmodels/shared/ErrorHelpers.h"
#include "Pelko/viewmodels/shared/RequestSequence.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace pelko {

// The outcome of work that may fail part-way: `value` holds what arrived, `error` the first failure.
template <typename T>
struct PartialValue {
    T value;
    std::exception_ptr error;
};

// The part of a fetch that does not depend on the value's type (Qt signals cannot live in a
// template).
class SideFetchBase : public QObject {
    Q_OBJECT
public:
    using FailureHandler = std::function<void(const std::exception_ptr&)>;

    explicit SideFetchBase(QObject* owner);

    bool isLoading() const { return isLoading_; }
    // The text of the newest landed failure; cleared when a fetch starts.
    const std::optional<QString>& errorMessage() const { return errorMessage_; }

    // Called with every failure that lands (not with dropped ones).
    void setFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }

    // Empty value, nothing loading, no failure; every answer in flight is dropped.
    virtual void reset() = 0;

signals:
    // The value, isLoading or errorMessage changed.
    void changed();

protected:
    struct Ticket {
        RequestSequence::Ticket request;
        std::uint64_t generation;
    };
    enum class Fate { current, superseded, reset };

    Ticket beginFetch();
    // The newest fetch's cancellation: cancelled once it is superseded, reset or its owner is gone.
    const CancellationToken& fetchCancellation() const { return requests_.cancellation(); }
    Fate fateOf(const Ticket& ticket) const;
    // Ends the current fetch: isLoading drops, a failure is recorded and handed on.
    void finish(const std::exception_ptr& error);
    // Drops the fetches in flight as superseded; isLoading drops.
    void dropFetches();
    // Drops the fetches in flight as reset (their callers still hear); no loading, no failure.
    void resetStatus();

private:
    RequestSequence requests_;
    std::uint64_t generation_ = 0;
    bool isLoading_ = false;
    std::optional<QString> errorMessage_;
    FailureHandler onFailure_;
};

template <typename T>
class SideFetch : public SideFetchBase {
public:
    struct Policy {
        // The value empties when a fetch starts (a search whose old results no longer apply).
        bool clearOnStart = false;
        // A failure empties the value (otherwise it keeps what it held).
        bool clearOnFailure = false;
    };
    using Done = std::function<void(AsyncResult<T>)>;

    explicit SideFetch(QObject* owner, Policy policy = {}) : SideFetchBase(owner), policy_(policy) {}

    const T& value() const { return value_; }

    void setValue(T value) {
        dropFetches();
        edits_.clear();
        value_ = std::move(value);
        emit changed();
    }

    // Applies `change` to the value now and to the answer of the fetch under way, if any.
    void edit(std::function<void(T&)> change) {
        change(value_);
        if (isLoading()) edits_.push_back(std::move(change));
        emit changed();
    }

    void reset() override {
        resetStatus();
        edits_.clear();
        value_ = T{};
        emit changed();
    }

    // Runs `work` off the main thread as the newest fetch. `work` returns T or PartialValue<T>.
    template <typename Work>
    void fetch(Work&& work, Done done = {}) {
        using R = detail::WorkResult<Work>;
        static_assert(std::is_same_v<R, T> || std::is_same_v<R, PartialValue<T>>,
                      "the work returns the fetch's value type or a PartialValue of it");
        const Ticket ticket = beginFetch();
        // This fetch reads after every change recorded so far.
        edits_.clear();
        if (policy_.clearOnStart) value_ = T{};
        emit changed();
        runAsync(this, cancellable(fetchCancellation(), std::forward<Work>(work)),
                 [this, ticket, done = std::move(done)](AsyncResult<R> result) mutable {
                     std::optional<T> arrived;
                     std::exception_ptr error;
                     if (!result.ok()) {
                         error = result.error();
                     } else if constexpr (std::is_same_v<R, T>) {
                         arrived.emplace(result.takeValue());
                     } else {
                         arrived.emplace(std::move(result.value().value));
                         error = result.value().error;
                     }
                     const Fate fate = fateOf(ticket);
                     if (fate == Fate::superseded) return;
                     // The caller's copy is taken only when it listens, before anything can change
                     // the value again.
                     std::optional<AsyncResult<T>> outcome;
                     if (done) outcome = error ? AsyncResult<T>::failure(error) : AsyncResult<T>::success(*arrived);
                     if (fate == Fate::current) {
                         if (arrived) {
                             value_ = std::move(*arrived);
                             // Changes accepted while this fetch was under way, which it may predate.
                             for (const auto& change : edits_) change(value_);
                         } else if (policy_.clearOnFailure) {
                             value_ = T{};
                         }
                         edits_.clear();
                         finish(error);
                     }
                     if (done) done(std::move(*outcome));
                 });
    }

private:

    Policy policy_;
    T value_{};
    std::vector<std::function<void(T&)>> edits_;  // recorded while the current fetch is under way
};

}  // namespace pelko

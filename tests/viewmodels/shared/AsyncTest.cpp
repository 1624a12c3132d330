/*
 * Checks how background work gets back to the main thread and which answers still count when
 * several overlap. runAsync takes work off the main thread and delivers its value or exception
 * there, as long as the receiver lives; RequestSequence hands out tickets, and a newer ticket or
 * an invalidation makes the earlier ones stale. Promises used as gates force the order of events,
 * and a test that expects nothing to arrive drains the queue before it looks. Callbacks write to
 * locals by reference, so a test has to wait for them before it returns.
 */
#include "Pelko/viewmodels/shared/Async.h"
#include "Pelko/viewmodels/shared/RequestSequence.h"
#include "support/ui/EventLoopWaits.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>

namespace pelko {
namespace {

using test::drainAsync;
using test::waitUntil;

TEST(RunAsync, DeliversTheValueOnTheMainThread) {
    QObject receiver;
    std::optional<int> value;
    QThread* deliveredOn = nullptr;
    QThread* workedOn = nullptr;
    runAsync(
        &receiver,
        [&workedOn] {
            workedOn = QThread::currentThread();
            return 42;
        },
        [&](AsyncResult<int> result) {
            deliveredOn = QThread::currentThread();
            // An ASSERT inside a lambda leaves only the lambda. The value then stays empty, and
            // the wait below is what stops the test.
            ASSERT_TRUE(result.ok());
            value = result.value();
        });
    ASSERT_TRUE(waitUntil([&] { return value.has_value(); })) << "no answer arrived";
    EXPECT_EQ(*value, 42);
    EXPECT_EQ(deliveredOn, QThread::currentThread()) << "the answer must arrive on the main thread";
    EXPECT_NE(workedOn, QThread::currentThread()) << "the work must not run on the main thread";
}

TEST(RunAsync, DeliversTheExceptionOfFailedWork) {
    QObject receiver;
    std::optional<QString> text;
    // The return type is spelled out because a lambda that only throws would count as returning
    // void, and the callback takes an AsyncResult<int>.
    runAsync(
        &receiver, []() -> int { throw std::runtime_error("boom"); },
        [&](AsyncResult<int> result) {
            ASSERT_FALSE(result.ok());
            try {
                // The error is an exception_ptr, so rethrowing it is the way to its type and text.
                // Catching runtime_error shows that the type survived the change of thread.
                std::rethrow_exception(result.error());
            } catch (const std::runtime_error& e) {
                text = QString::fromUtf8(e.what());
            }
        });
    ASSERT_TRUE(waitUntil([&] { return text.has_value(); }));
    EXPECT_EQ(*text, "boom");
}

TEST(RunAsync, VoidWorkReportsSuccessAndFailure) {
    QObject receiver;
    int successes = 0;
    int failures = 0;
    runAsync(&receiver, [] {}, [&](AsyncResult<void> r) { (r.ok() ? successes : failures)++; });
    runAsync(&receiver, [] { throw std::logic_error("no"); }, [&](AsyncResult<void> r) { (r.ok() ? successes : failures)++; });
    // Waits for the sum because the two calls may finish in either order. Both callbacks run on
    // the main thread, so plain counters are enough.
    ASSERT_TRUE(waitUntil([&] { return successes + failures == 2; }));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 1);
}

TEST(RunAsync, DropsTheAnswerWhenTheReceiverIsGone) {
    auto receiver = std::make_unique<QObject>();
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    // Atomic because a worker thread writes it and the main thread reads it.
    std::atomic<bool> workFinished{false};
    bool delivered = false;
    runAsync(
        receiver.get(),
        [opened, &workFinished] {
            opened.wait();
            workFinished = true;
            return 1;
        },
        [&delivered](AsyncResult<int>) { delivered = true; });
    receiver.reset();  // the view model goes away while its call is in flight
    // Opened only after the receiver is destroyed, so the work is certain to finish with nobody
    // left to answer.
    gate.set_value();
    drainAsync();
    // Shows that the work did run to its end; without this, a missing delivery could just mean
    // that nothing had happened.
    EXPECT_TRUE(workFinished.load());
    EXPECT_FALSE(delivered) << "an answer reached a destroyed receiver";
}

TEST(RunAsync, DropsTheAnswerWhenTheReceiverDiesAfterTheWorkFinished) {
    auto receiver = std::make_unique<QObject>();
    bool delivered = false;
    runAsync(receiver.get(), [] { return 1; }, [&delivered](AsyncResult<int>) { delivered = true; });
    // Blocks the main thread without running its event loop, so the callback cannot slip in before
    // the receiver is deleted on the next line.
    QThreadPool::globalInstance()->waitForDone();  // the answer is now posted, not yet delivered
    receiver.reset();
    drainAsync();
    EXPECT_FALSE(delivered);
}

// A unique_ptr cannot be copied, so a copy anywhere between the work and the callback would
// already stop this test from compiling.
TEST(RunAsync, CarriesMoveOnlyValues) {
    QObject receiver;
    std::unique_ptr<int> got;
    runAsync(&receiver, [] { return std::make_unique<int>(7); },
             [&](AsyncResult<std::unique_ptr<int>> r) { got = r.takeValue(); });
    ASSERT_TRUE(waitUntil([&] { return got != nullptr; }));
    EXPECT_EQ(*got, 7);
}

TEST(RequestSequence, OnlyTheNewestTicketIsCurrent) {
    RequestSequence sequence;
    const auto first = sequence.begin();
    EXPECT_TRUE(sequence.isCurrent(first));
    const auto second = sequence.begin();
    EXPECT_FALSE(sequence.isCurrent(first)) << "a superseded request must be stale";
    EXPECT_TRUE(sequence.isCurrent(second));
    sequence.invalidate();
    EXPECT_FALSE(sequence.isCurrent(second)) << "invalidate() must make every outstanding ticket stale";
}

TEST(RequestSequence, AStaleTicketsCancellationIsCancelled) {
    // A newer ticket, an invalidation and the end of the sequence each cancel the ticket they
    // made stale, and only that one.
    CancellationToken first;
    // Both tokens are declared outside the block so that they outlive the sequence and can still
    // be asked after its end.
    CancellationToken second;
    {
        RequestSequence sequence;
        sequence.begin();
        // Gives the token of the ticket that is current now, so it has to be fetched before the
        // next begin().
        first = sequence.cancellation();
        sequence.begin();
        EXPECT_TRUE(first.isCancelled()) << "superseded by a newer ticket";
        second = sequence.cancellation();
        EXPECT_FALSE(second.isCancelled());
        sequence.invalidate();
        EXPECT_TRUE(second.isCancelled()) << "invalidated";
        // After invalidate() a fresh token is there without a call to begin(), so the cancellation
        // just made does not spill over to what comes next.
        second = sequence.cancellation();
        EXPECT_FALSE(second.isCancelled()) << "the next ticket starts afresh";
    }
    EXPECT_TRUE(second.isCancelled()) << "the sequence's owner is gone";
}

TEST(RunAsync, CancellableWorkRunsUnderItsTokenAndNotAtAllOnceCancelled) {
    QObject receiver;
    CancellationToken token;
    // Three states: empty if the work never ran, false if it ran without a token in scope, true if
    // it ran under one.
    std::optional<bool> ranUnderToken;
    std::optional<bool> ok;
    runAsync(
        &receiver, cancellable(token, [&] { ranUnderToken = CancellationScope::current() != nullptr; return 1; }),
        [&](AsyncResult<int> result) { ok = result.ok(); });
    ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    EXPECT_EQ(ranUnderToken, true);

    // Cancelled before the work is even handed over, so the outcome does not depend on how soon a
    // thread picks it up.
    token.cancel();
    bool ran = false;
    std::exception_ptr error;
    runAsync(&receiver, cancellable(token, [&] { ran = true; }), [&](AsyncResult<void> result) { error = result.error(); });
    // Cancelled work is not dropped silently: the callback still runs and gets OperationCancelled
    // as its error.
    ASSERT_TRUE(waitUntil([&] { return error != nullptr; }));
    EXPECT_FALSE(ran) << "work cancelled while it waited for a thread must not start";
    EXPECT_THROW(std::rethrow_exception(error), OperationCancelled);
}

TEST(RequestSequence, DropsTheLateAnswerOfASupersededRequest) {
    QObject receiver;
    RequestSequence sequence;
    QString shown;
    std::promise<void> slowGate;
    std::shared_future<void> slowOpened = slowGate.get_future().share();

    // The ticket is taken before the work starts and compared in the callback, so it tells which
    // request was the newest when the answer arrives, not when it was sent.
    const auto slowTicket = sequence.begin();
    runAsync(
        &receiver,
        [slowOpened] {
            slowOpened.wait();
            return QString("old");
        },
        [&](AsyncResult<QString> r) {
            if (sequence.isCurrent(slowTicket)) shown = r.value();
        });
    const auto fastTicket = sequence.begin();
    runAsync(&receiver, [] { return QString("new"); }, [&](AsyncResult<QString> r) {
        if (sequence.isCurrent(fastTicket)) shown = r.value();
    });
    // The gate stays shut until "new" is shown, which makes the older answer arrive last.
    ASSERT_TRUE(waitUntil([&] { return shown == "new"; }));
    slowGate.set_value();
    drainAsync();
    EXPECT_EQ(shown, "new") << "the older answer arrived last and replaced the newer one";
}

TEST(RequestSequence, RunLatestDeliversOnlyTheNewestAndNothingAfterInvalidate) {
    QObject receiver;
    RequestSequence sequence;
    QStringList shown;
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    // runLatest takes the ticket and checks it itself, so these callbacks add to the list without
    // asking isCurrent().
    runLatest(&receiver, sequence, [opened] {
        opened.wait();
        return QString("first selection");
    }, [&](AsyncResult<QString> r) { shown << r.value(); });
    runLatest(&receiver, sequence, [] { return QString("second selection"); },
              [&](AsyncResult<QString> r) { shown << r.value(); });
    ASSERT_TRUE(waitUntil([&] { return !shown.isEmpty(); }));
    gate.set_value();
    drainAsync();
    // A list and not a single text, so an extra delivery would show up even if a later one
    // followed it.
    EXPECT_EQ(shown, QStringList({"second selection"}));

    runLatest(&receiver, sequence, [] { return QString("deselected"); },
              [&](AsyncResult<QString> r) { shown << r.value(); });
    // The event loop has not run since the call, so the ticket is stale before the callback can be
    // reached, even if the work is already done.
    sequence.invalidate();  // the selection went away before the answer came
    drainAsync();
    EXPECT_EQ(shown, QStringList({"second selection"}));
}

}  // namespace
}  // namespace pelko

/*
 * Checks how a side fetch runs work in the background and lands the answer in its value, its
 * loading flag, its error message and the caller's callback. Most of the tests hold the work at a
 * gate, change the fetch meanwhile by a newer fetch, a reset, a set value or an edit, and then
 * open the gate to see what the late answer still does. Where a callback is due they wait for it;
 * where none may come they drain the pending work first, so that a wrong late answer has had its
 * chance to show.
 */
#include "Pelko/viewmodels/shared/SideFetch.h"
#include "Pelko/services/CancellationToken.h"
#include "support/ui/EventLoopWaits.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <future>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelko {
namespace {

using test::drainAsync;
using test::waitUntil;
using Strings = std::vector<std::string>;

// Work that waits until the test opens its gate, then returns `value`.
struct Gate {
    // Declared before opened, whose initialiser takes its future from this promise. A test that
    // stops early without opening the gate does not leave the work waiting, because destroying an
    // unfulfilled promise makes its future ready too.
    std::promise<void> promise;
    std::shared_future<void> opened = promise.get_future().share();
    // To be called once per gate: a second set_value throws.
    void open() { promise.set_value(); }
};

TEST(SideFetch, LandsTheValueAndSaysEachChangeWithOneSignal) {
    QObject owner;
    SideFetch<Strings> fetch(&owner);
    QSignalSpy changed(&fetch, &SideFetchBase::changed);
    std::optional<AsyncResult<Strings>> outcome;
    fetch.fetch([] { return Strings{"a", "b"}; }, [&](AsyncResult<Strings> r) { outcome = std::move(r); });
    // Read right after the call, without waiting: the loading flag and its signal belong to
    // fetch() itself, not to the worker.
    EXPECT_TRUE(fetch.isLoading());
    EXPECT_EQ(changed.count(), 1) << "the start is announced";
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    ASSERT_TRUE(outcome->ok());
    EXPECT_EQ(outcome->value(), (Strings{"a", "b"}));
    EXPECT_EQ(fetch.value(), (Strings{"a", "b"}));
    EXPECT_FALSE(fetch.isLoading());
    EXPECT_FALSE(fetch.errorMessage().has_value());
    // One signal for the start and one for the end, although the end changes both the value and
    // the loading flag.
    EXPECT_EQ(changed.count(), 2);
}

TEST(SideFetch, ANewerFetchDropsTheOlderAnswerWhicheverArrivesFirst) {
    QObject owner;
    SideFetch<Strings> fetch(&owner);
    Gate gate;
    int olderAnswers = 0;
    std::optional<AsyncResult<Strings>> newer;
    // The work copies the shared future instead of referring to the gate, so it does not depend on
    // the gate's lifetime.
    fetch.fetch(
        [opened = gate.opened] {
            opened.wait();
            return Strings{"old"};
        },
        [&](AsyncResult<Strings>) { ++olderAnswers; });
    // This work has no gate, so its answer lands while the older work is still held.
    fetch.fetch([] { return Strings{"new"}; }, [&](AsyncResult<Strings> r) { newer = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return newer.has_value(); }));
    gate.open();
    // The older fetch has no callback to wait for, so the drain is what proves that its answer
    // came and went.
    drainAsync();
    EXPECT_EQ(fetch.value(), Strings{"new"}) << "the late older answer must not overwrite the newer one";
    EXPECT_EQ(olderAnswers, 0) << "a superseded fetch reports nothing";
    EXPECT_FALSE(fetch.isLoading());
}

TEST(SideFetch, ResetDropsTheAnswerInFlightButItsCallerStillHears) {
    QObject owner;
    SideFetch<Strings> fetch(&owner);
    // Gives the reset something to empty; otherwise the check for an empty value would hold
    // without it.
    fetch.setValue({"kept from before"});
    Gate gate;
    std::optional<AsyncResult<Strings>> outcome;
    fetch.fetch(
        [opened = gate.opened] {
            opened.wait();
            return Strings{"of the old account"};
        },
        [&](AsyncResult<Strings> r) { outcome = std::move(r); });
    fetch.reset();
    EXPECT_TRUE(fetch.value().empty());
    EXPECT_FALSE(fetch.isLoading());
    gate.open();
    // Unlike a fetch replaced by a newer one, a fetch that was reset still calls back. The answer
    // is withheld from the value, not from the caller.
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    // The reset cancelled the fetch: it ended with its value if its work had already started, or
    // as cancelled if it had not (then it sent nothing for the old account).
    EXPECT_TRUE(outcome->ok() || isCancellation(outcome->error()));
    EXPECT_TRUE(fetch.value().empty()) << "an answer of the old context never reaches the value";
    EXPECT_FALSE(fetch.isLoading());
}

TEST(SideFetch, SetValueWinsOverAReadUnderWay) {
    QObject owner;
    SideFetch<std::optional<bool>> fetch(&owner);
    Gate gate;
    // The late answer is false and the value set below is true, so an overwrite would be visible.
    // An empty optional would mean that nothing was known at all.
    fetch.fetch([opened = gate.opened] {
        opened.wait();
        return std::optional<bool>(false);
    });
    // Setting the value also ends the loading state at once, though the work is still blocked.
    fetch.setValue(true);
    EXPECT_FALSE(fetch.isLoading());
    gate.open();
    drainAsync();
    EXPECT_EQ(fetch.value(), std::optional<bool>(true));
}

// An accepted change recorded while a read is under way lands on top of the read's answer, and
// the read's caller still hears it (what follows the read runs); a read begun after the change
// brings it itself.
TEST(SideFetch, AnEditDuringAReadLandsOnTopOfItsAnswerAndTheReadStillReports) {
    QObject owner;
    SideFetch<Strings> fetch(&owner);
    Gate gate;
    std::optional<AsyncResult<Strings>> outcome;
    fetch.fetch(
        [opened = gate.opened] {
            opened.wait();
            return Strings{"read"};
        },
        [&](AsyncResult<Strings> r) { outcome = std::move(r); });
    // The function runs twice: now on the empty value, giving "added", and again on the answer
    // "read", giving "read", "added". An edit must therefore work on whatever value it is given,
    // not on the one seen when it was made.
    fetch.edit([](Strings& v) { v.push_back("added"); });
    EXPECT_EQ(fetch.value(), (Strings{"added"})) << "shown at once";
    EXPECT_TRUE(fetch.isLoading()) << "the read goes on";
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(outcome->ok());
    EXPECT_EQ(fetch.value(), (Strings{"read", "added"}));

    outcome.reset();
    fetch.fetch([] { return Strings{"again"}; }, [&](AsyncResult<Strings> r) { outcome = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    // Had the edit been kept, this would read "again", "added".
    EXPECT_EQ(fetch.value(), (Strings{"again"})) << "an edit is applied to one answer only";
    // No read is under way now, so the edit changes the current value and has no later answer to
    // wait for.
    fetch.edit([](Strings& v) { v.clear(); });
    EXPECT_TRUE(fetch.value().empty());
}

TEST(SideFetch, FailuresFollowThePolicy) {
    struct Case {
        const char* name;
        SideFetch<Strings>::Policy policy;
        // The value expected straight after fetch() and the one expected once the failure has
        // landed. Both policies end up empty; they differ in whether "old" is still shown during
        // the fetch.
        Strings whileLoading;
        Strings afterFailure;
    };
    const Case cases[] = {
        {"default keeps the old value", {}, {"old"}, {"old"}},
        {"clearOnFailure empties it", {.clearOnFailure = true}, {"old"}, {}},
        {"clearOnStart empties it at once", {.clearOnStart = true}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QObject owner;
        SideFetch<Strings> fetch(&owner, c.policy);
        std::vector<QString> handled;
        fetch.setFailureHandler([&](const std::exception_ptr& e) { handled.push_back(userFacingMessage(e)); });
        fetch.setValue({"old"});
        std::optional<AsyncResult<Strings>> outcome;
        // The return type is spelled out because a lambda that does nothing but throw would be
        // deduced to return void.
        fetch.fetch([]() -> Strings { throw std::runtime_error("no such group"); },
                    [&](AsyncResult<Strings> r) { outcome = std::move(r); });
        // Checked before the wait, while the failure has not landed yet.
        EXPECT_EQ(fetch.value(), c.whileLoading);
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        EXPECT_FALSE(outcome->ok());
        EXPECT_EQ(fetch.value(), c.afterFailure);
        EXPECT_EQ(fetch.errorMessage(), std::optional<QString>("no such group"));
        EXPECT_EQ(handled, std::vector<QString>{"no such group"});
        EXPECT_FALSE(fetch.isLoading());
    }
}

TEST(SideFetch, APartialAnswerKeepsWhatArrivedAndReportsTheFailure) {
    QObject owner;
    // With clearOnFailure set, an ordinary failure would empty the value. The partial answer has
    // to land "first" in spite of that.
    SideFetch<Strings> fetch(&owner, {.clearOnFailure = true});
    std::optional<AsyncResult<Strings>> outcome;
    fetch.fetch(
        [] {
            // The value is what was read so far and the exception says why the rest is lacking; a
            // null exception marks a complete answer, as below. The caller sees the failure in its
            // result and finds the part that arrived in value().
            return PartialValue<Strings>{{"first"}, std::make_exception_ptr(std::runtime_error("second failed"))};
        },
        [&](AsyncResult<Strings> r) { outcome = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(outcome->ok());
    EXPECT_EQ(fetch.value(), Strings{"first"});
    EXPECT_EQ(fetch.errorMessage(), std::optional<QString>("second failed"));

    outcome.reset();
    fetch.fetch([] { return PartialValue<Strings>{{"all"}, nullptr}; },
                [&](AsyncResult<Strings> r) { outcome = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    ASSERT_TRUE(outcome->ok());
    EXPECT_EQ(outcome->value(), Strings{"all"});
    EXPECT_FALSE(fetch.errorMessage().has_value()) << "a new fetch clears the old failure";
}

TEST(SideFetch, ACancelledWorkIsNoFailureToShow) {
    QObject owner;
    SideFetch<Strings> fetch(&owner);
    bool handled = false;
    fetch.setFailureHandler([&](const std::exception_ptr&) { handled = true; });
    std::optional<AsyncResult<Strings>> outcome;
    // The caller is told through a result that is not ok, but neither the error message nor the
    // failure handler takes part, so a cancelled load puts up no banner.
    fetch.fetch([]() -> Strings { throw OperationCancelled(); },
                [&](AsyncResult<Strings> r) { outcome = std::move(r); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(outcome->ok());
    EXPECT_FALSE(fetch.errorMessage().has_value());
    EXPECT_FALSE(handled);
}

TEST(SideFetch, AnAnswerAfterTheOwnerIsGoneIsDropped) {
    auto owner = std::make_unique<QObject>();
    // Owned by its parent, which deletes it as a child object; there is no delete here, and the
    // pointer must not be used after owner.reset().
    auto* fetch = new SideFetch<Strings>(owner.get());
    Gate gate;
    bool answered = false;
    fetch->fetch(
        [opened = gate.opened] {
            opened.wait();
            return Strings{"late"};
        },
        [&](AsyncResult<Strings>) { answered = true; });
    // The fetch is destroyed while its work is still held. Unlike after a reset, the callback is
    // dropped too.
    owner.reset();
    gate.open();
    drainAsync();
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace pelko

/*
 * Checks how Waiter polls a describe call: one sleep before each look, an end at the wanted state
 * or the attempt limit, and an exception when the describe fails or the wait is cancelled. The
 * first three tests replace the sleep with a function that records the interval or does nothing,
 * so they run without delay. The last one leaves the real sleep in place to show that a cancel
 * interrupts it.
 */
#include "Pelko/services/Waiter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace pelko {
namespace {

using namespace std::chrono_literals;

// A describe call that walks through scripted states, one per call.
struct ScriptedStates {
    std::vector<std::string> states;
    int calls = 0;
    // The last state repeats once the script has run out: with one state and four looks, the index
    // stays 0 throughout.
    std::string operator()() { return states[std::min<size_t>(calls++, states.size() - 1)]; }
};

TEST(Waiter, SleepsBeforeEachLookAndStopsAtTheWantedStateOrTheAttemptLimit) {
    struct Case {
        const char* name;
        std::vector<std::string> states;
        int maxAttempts;
        bool reached;
        int looks;
    };
    const Case cases[] = {
        {"reached on the first look", {"stopped"}, 5, true, 1},
        {"reached on the third look", {"stopping", "stopping", "stopped"}, 5, true, 3},
        {"never reached: every attempt used", {"stopping"}, 4, false, 4},
        {"reached exactly on the last attempt", {"stopping", "stopped"}, 2, true, 2},
        {"no attempts allowed", {"stopped"}, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::chrono::milliseconds> sleeps;
        ScriptedStates describe{c.states};
        const Waiter waiter({3000ms, c.maxAttempts}, {}, [&](std::chrono::milliseconds d) { sleeps.push_back(d); });
        // Passed by reference, because the look count is read from this very object afterwards and
        // a copy would keep its own.
        const bool reached = waiter.wait(std::ref(describe), [](const std::string& s) { return s == "stopped"; });
        EXPECT_EQ(reached, c.reached);
        EXPECT_EQ(describe.calls, c.looks);
        // With no attempts allowed the expected list is empty, so the waiter must not sleep
        // either.
        EXPECT_EQ(sleeps, std::vector<std::chrono::milliseconds>(static_cast<size_t>(c.looks), 3000ms))
            << "one interval before every look";
    }
}

TEST(Waiter, AFailingDescribeEndsTheWaitWithItsError) {
    int looks = 0;
    const Waiter waiter({1ms, 10}, {}, [](std::chrono::milliseconds) {});
    EXPECT_THROW(waiter.wait(
                     [&]() -> std::string {
                         if (++looks == 2) throw std::runtime_error("InvalidInstanceID.NotFound");
                         return "stopping";
                     },
                     [](const std::string& s) { return s == "stopped"; }),
                 std::runtime_error);
    EXPECT_EQ(looks, 2);
}

TEST(Waiter, CancellingBetweenLooksEndsTheWait) {
    CancellationToken cancel;
    int looks = 0;
    const Waiter waiter({1ms, 10}, cancel, [](std::chrono::milliseconds) {});
    EXPECT_THROW(waiter.wait(
                     [&] {
                         // The third look itself cancels and still returns an unwanted state, so
                         // an end by exception can come only from the token.
                         if (++looks == 3) cancel.cancel();
                         return std::string("stopping");
                     },
                     [](const std::string& s) { return s == "stopped"; }),
                 OperationCancelled);
    EXPECT_EQ(looks, 3) << "no look after the cancellation";
}

TEST(Waiter, CancellingWakesTheRealSleepAtOnce) {
    CancellationToken cancel;
    std::atomic<int> looks{0};
    // No sleep function is given, so the waiter's own sleep runs, with a first interval of an
    // hour.
    const Waiter waiter({std::chrono::hours(1), 3}, cancel);
    auto waiting = std::async(std::launch::async, [&] {
        return waiter.wait([&] { return ++looks; }, [](int) { return false; });
    });
    std::this_thread::sleep_for(20ms);
    const auto cancelledAt = std::chrono::steady_clock::now();
    cancel.cancel();
    EXPECT_THROW(waiting.get(), OperationCancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - cancelledAt, 60s) << "the hour's sleep must end on cancel";
    EXPECT_EQ(looks.load(), 0) << "the first interval had not passed";
}

}  // namespace
}  // namespace pelko

// mapWithConcurrency: results in input order, never more calls at once than asked, a failure that
// stops further calls and reaches the caller, and the caller's cancellation on every thread.
// mapSkippingFailures: failed entries left out, a list that failed whole thrown, a cancellation
// never taken for a failed entry.

#include "Pelko/services/BoundedMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelko {
namespace {

std::vector<int> numbers(int count) {
    std::vector<int> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) out[static_cast<size_t>(i)] = i;
    return out;
}

// Counts the calls under way; each call waits until `target` are under way (or every input has
// started), so that the most seen at once is what the bound allows.
struct Overlap {
    explicit Overlap(size_t target, size_t total) : target(target), total(total) {}
    void enter() {
        std::unique_lock<std::mutex> lock(mutex);
        ++running;
        ++started;
        most = std::max(most, running);
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return running >= target || started == total; });
    }
    void leave() {
        std::lock_guard<std::mutex> lock(mutex);
        --running;
        changed.notify_all();
    }
    const size_t target;
    const size_t total;
    std::mutex mutex;
    std::condition_variable changed;
    size_t running = 0;
    size_t started = 0;
    size_t most = 0;
};

TEST(BoundedMap, ReturnsEveryResultInInputOrderWithAtMostTheLimitAtOnce) {
    struct Case {
        size_t limit;
        int inputs;
        size_t mostAtOnce;
    };
    const Case cases[] = {{4, 50, 4}, {1, 5, 1}, {0, 3, 1}, {8, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limit) + ", " + std::to_string(c.inputs) + " inputs");
        Overlap overlap(c.mostAtOnce, static_cast<size_t>(c.inputs));
        const std::vector<std::string> out = mapWithConcurrency(numbers(c.inputs), c.limit, [&](int n) {
            overlap.enter();
            overlap.leave();
            return "#" + std::to_string(n);
        });
        ASSERT_EQ(out.size(), static_cast<size_t>(c.inputs));
        for (int i = 0; i < c.inputs; ++i) EXPECT_EQ(out[static_cast<size_t>(i)], "#" + std::to_string(i));
        EXPECT_EQ(overlap.most, c.mostAtOnce);
    }
    EXPECT_TRUE(mapWithConcurrency(std::vector<int>{}, 4, [](int n) { return n; }).empty());
}

TEST(BoundedMap, AFailureStartsNoFurtherCallAndIsThrownOnceTheOthersEnded) {
    std::mutex mutex;
    std::vector<int> called;
    try {
        mapWithConcurrency(numbers(100), 1, [&](int n) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                called.push_back(n);
            }
            if (n == 3) throw std::runtime_error("no " + std::to_string(n));
            return n;
        });
        ADD_FAILURE() << "the failure was swallowed";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no 3");
    }
    EXPECT_EQ(called, (std::vector<int>{0, 1, 2, 3})) << "one at a time: nothing after the failure";

    // Several failing at once: the failure of the first of them is thrown (inputs start in order,
    // so input 1 has always run when a later one has).
    try {
        mapWithConcurrency(numbers(4), 4, [](int n) -> int {
            if (n >= 1) throw std::runtime_error("no " + std::to_string(n));
            return n;
        });
        ADD_FAILURE() << "the failures were swallowed";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no 1");
    }
}

TEST(BoundedMap, EveryCallSeesTheCallersCancellation) {
    CancellationToken cancel;
    std::atomic<int> seen{0};
    {
        CancellationScope scope(cancel);
        mapWithConcurrency(numbers(32), 8, [&](int n) {
            if (CancellationScope::current() != nullptr) ++seen;
            return n;
        });
    }
    EXPECT_EQ(seen, 32) << "a call on a helper thread ran outside the load's cancellation";

    // Given up on: the calls stop at their next check, on whichever thread they run.
    std::atomic<int> ran{0};
    {
        CancellationScope scope(cancel);
        EXPECT_THROW(mapWithConcurrency(numbers(1000), 8,
                                        [&](int n) {
                                            CancellationScope::throwIfCancelled();
                                            if (++ran == 5) cancel.cancel();
                                            return n;
                                        }),
                     OperationCancelled);
    }
    EXPECT_LT(ran, 1000);
    mapWithConcurrency(numbers(4), 4, [](int n) {
        EXPECT_EQ(CancellationScope::current(), nullptr) << "outside every scope, no cancellation";
        return n;
    });
}

TEST(BoundedMap, SkippingFailuresLeavesOutTheFailedAndThrowsOnlyWhenAllFailed) {
    struct Case {
        const char* name;
        std::vector<int> failing;
        std::vector<int> kept;       // when it does not throw
        const char* thrown;          // the failure thrown, or nullptr
    };
    const std::vector<Case> cases = {
        {"none fails", {}, {0, 1, 2, 3, 4, 5}, nullptr},
        {"some fail", {0, 3, 5}, {1, 2, 4}, nullptr},
        {"all fail: the first in input order", {0, 1, 2, 3, 4, 5}, {}, "no 0"},
    };
    for (const Case& c : cases) {
        auto call = [&](int n) {
            if (std::find(c.failing.begin(), c.failing.end(), n) != c.failing.end())
                throw std::runtime_error("no " + std::to_string(n));
            return n;
        };
        try {
            EXPECT_EQ(mapSkippingFailures(numbers(6), 3, call), c.kept) << c.name;
            EXPECT_EQ(c.thrown, nullptr) << c.name << ": expected a failure";
        } catch (const std::runtime_error& e) {
            ASSERT_NE(c.thrown, nullptr) << c.name << ": " << e.what();
            EXPECT_STREQ(e.what(), c.thrown) << c.name;
        }
    }
    EXPECT_TRUE(mapSkippingFailures(std::vector<int>{}, 3, [](int n) { return n; }).empty());

    // A cancelled load is not one failed entry among others.
    EXPECT_THROW(mapSkippingFailures(numbers(6), 3,
                                     [](int n) {
                                         if (n == 2) throw OperationCancelled();
                                         return n;
                                     }),
                 OperationCancelled);
}

}  // namespace
}  // namespace pelko

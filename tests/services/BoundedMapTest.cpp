// mapWithConcurrency: results in input order, never more calls at once than asked, and a failure
// that stops further calls and reaches the caller.

#include "Pelko/services/BoundedMap.h"

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
}  // namespace pelko

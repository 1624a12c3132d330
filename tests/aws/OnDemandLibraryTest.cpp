/*
 * Covers the two parts of loading a library on demand: a holder that makes a table at the first
 * get and hands the same one to later callers, and functions that open a shared library and look
 * up its symbols by name. The holder is tried with a plain struct and lambdas that count their
 * calls, so it needs no library. The lookups run against the system's C library, and failures are
 * expected as runtime_error.
 */
#include "Pelko/aws/OnDemandLibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace pelko::aws {
namespace {

struct Table {
    int value = 0;
};

TEST(MadeOnFirstUseTest, AFailedMakeLeavesNothingAndTheNextGetTriesAgain) {
    MadeOnFirstUse<Table> table;
    int attempts = 0;
    // Throws on call 1 and afterwards stores the call number in the table, so a value of 2 shows
    // that the second call made it.
    auto make = [&]() -> const Table* {
        if (++attempts == 1) throw std::runtime_error("not there yet");
        return new Table{attempts};
    };
    EXPECT_THROW(table.get(make), std::runtime_error);
    EXPECT_EQ(table.made(), nullptr);
    EXPECT_EQ(table.get(make).value, 2);
    EXPECT_EQ(table.get(make).value, 2);  // made once: later gets do not call make
    EXPECT_EQ(attempts, 2);
    ASSERT_NE(table.made(), nullptr);
    // The table came from new in the lambda, and the test frees it through the pointer made()
    // gives.
    delete table.made();
}

TEST(MadeOnFirstUseTest, ThreadsThatAskTogetherShareOneTable) {
    MadeOnFirstUse<Table> table;
    std::atomic<int> makes{0};
    std::vector<const Table*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            // Each thread writes its own element of a vector sized beforehand, so these writes
            // need no lock; the elements are read only after the joins.
            seen[i] = &table.get([&] {
                ++makes;
                return new Table{7};
            });
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(makes.load(), 1);
    for (const Table* pointer : seen) EXPECT_EQ(pointer, table.made());
    delete table.made();
}

TEST(OnDemandLibraryTest, MissingLibrariesAndEntryPointsAreErrorsThatNameThem) {
    try {
        openLibrary("libpelko-no-such-library.so.9");
        FAIL() << "opened a library that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("libpelko-no-such-library.so.9"), std::string::npos) << error.what();
    }
    void* libc = openLibrary("libc.so.6");
    void (*found)() = nullptr;
    resolveSymbol(libc, "libc.so.6", "abort", found);
    EXPECT_NE(found, nullptr);
    try {
        librarySymbol(libc, "libc.so.6", "pelko_no_such_function");
        FAIL() << "resolved a function that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "libc.so.6 has no pelko_no_such_function");
    }
}

}  // namespace
}  // namespace pelko::aws

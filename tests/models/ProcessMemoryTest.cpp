#include "Pelko/models/ProcessMemory.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>

#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_THREAD__)
#define PELKO_UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define PELKO_UNDER_TSAN 1
#endif
#endif

namespace {

void* volatile kept = nullptr;  // so that no allocation below is optimised away

size_t mappedBytes() { return mallinfo2().hblkhd; }

// By default glibc raises the size from which it maps blocks by themselves to that of each mapped
// block freed (below 32 MiB), and then takes the next large blocks from the heap. Kept apart, a
// block above the fixed size that the heap's free space cannot hold is mapped whatever came before
// (one of 8 MiB: no free run of the test's heap is that long).
TEST(ProcessMemory, LargeBlocksStayMappedByThemselvesAfterALargerOneWasFreed) {
#ifdef PELKO_UNDER_TSAN
    // ThreadSanitizer replaces glibc's allocator with its own: mallinfo2 then counts nothing of it.
    GTEST_SKIP() << "glibc's allocator is replaced by ThreadSanitizer's";
#endif
    pelko::keepLargeBlocksApart();
    constexpr size_t kLarge = 8u << 20;
    void* larger = std::malloc(16u << 20);
    std::memset(larger, 1, 4096);
    kept = larger;
    std::free(larger);

    const size_t before = mappedBytes();
    void* large = std::malloc(kLarge);
    std::memset(large, 1, 4096);
    kept = large;
    EXPECT_GE(mappedBytes(), before + kLarge);
    std::free(large);
    EXPECT_EQ(mappedBytes(), before) << "a mapped block goes back when freed";

    void* small = std::malloc(pelko::kSeparateBlockFrom / 8);
    kept = small;
    EXPECT_EQ(mappedBytes(), before) << "smaller blocks come from the heap";
    std::free(small);
    kept = nullptr;
}

}  // namespace
#endif

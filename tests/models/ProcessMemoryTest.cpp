#include "Pelko/models/ProcessMemory.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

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
    pelko::configureHeap();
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

// A row's own block of 256 KiB (the text of an SQS message body of the largest size) comes from the
// heap, whose freed room the next listing reuses: mapped by itself, it would be faulted in page by
// page at every listing.
TEST(ProcessMemory, ABlockOfTheLargestMessageBodyComesFromTheHeap) {
#ifdef PELKO_UNDER_TSAN
    GTEST_SKIP() << "glibc's allocator is replaced by ThreadSanitizer's";
#endif
    pelko::configureHeap();
    const size_t before = mappedBytes();
    void* body = std::malloc(256 * 1024 + 1);
    std::memset(body, 1, 4096);
    kept = body;
    EXPECT_EQ(mappedBytes(), before) << "a body of 256 KiB was mapped by itself";
    std::free(body);
    kept = nullptr;
}

// A listing's rows freed before the next are made: with glibc's default trim threshold the freed top
// of the heap would go back to the system, and the next listing would fault it in again.
TEST(ProcessMemory, RoomFreedAtTheTopOfTheHeapIsKeptForTheNextBlocks) {
#ifdef PELKO_UNDER_TSAN
    GTEST_SKIP() << "glibc's allocator is replaced by ThreadSanitizer's";
#endif
    pelko::configureHeap();
    // Blocks well under the size that is mapped by itself, so they come from the heap, and together
    // well over the default threshold (and over 2 MiB, which a queue's messages outgrew) but under
    // the kept room.
    constexpr size_t kBlock = 64 * 1024;
    constexpr size_t kCount = (6u << 20) / kBlock;
    static_assert(kCount * kBlock < pelko::kKeptFreeRoom);
    std::vector<void*> blocks;
    for (size_t i = 0; i < kCount; ++i) {
        blocks.push_back(std::malloc(kBlock));
        std::memset(blocks.back(), 1, kBlock);
    }
    const size_t grown = mallinfo2().arena;
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
    EXPECT_GE(mallinfo2().arena, grown) << "the freed room stays with the heap";
    EXPECT_GE(mallinfo2().keepcost, kCount * kBlock) << "and lies at its top, ready for the next blocks";
}

}  // namespace
#endif

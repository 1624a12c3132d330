#include "Pelko/models/ProcessMemory.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace {

void* volatile kept = nullptr;  // so that no allocation below is optimised away

size_t mappedBytes() { return mallinfo2().hblkhd; }

// Once a large block has been freed, glibc would by default carve the next large blocks from the
// heap the small ones live in; kept apart, each is mapped by itself whatever came before.
TEST(ProcessMemory, LargeBlocksStayMappedBySelvesAfterAnEvenLargerOneWasFreed) {
    pelko::keepLargeBlocksApart();
    void* huge = std::malloc(16u << 20);
    std::memset(huge, 1, 4096);
    kept = huge;
    std::free(huge);

    const size_t before = mappedBytes();
    void* large = std::malloc(pelko::kSeparateBlockFrom * 2);
    std::memset(large, 1, 4096);
    kept = large;
    EXPECT_GE(mappedBytes(), before + pelko::kSeparateBlockFrom * 2);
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

#include "Pelko/models/ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pelko {

void keepLargeBlocksApart() {
#if defined(__GLIBC__)
    // Setting it also stops the dynamic adjustment (of this threshold and of the trim threshold).
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kSeparateBlockFrom));
#endif
}

}  // namespace pelko

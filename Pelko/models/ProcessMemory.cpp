#include "Pelko/models/ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pelko {

void configureHeap() {
#if defined(__GLIBC__)
    // Setting either also stops glibc's dynamic adjustment of both.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kSeparateBlockFrom));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptFreeRoom));
#endif
}

}  // namespace pelko

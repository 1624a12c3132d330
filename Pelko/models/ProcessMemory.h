#pragma once
// How the process's heap treats large blocks.
//
// A list screen keeps up to 100,000 rows, each a few dozen small blocks, for as long as it shows
// them, while the answers they came from (response bodies, parsed documents, per-slice buffers of
// hundreds of kilobytes to megabytes) live for a moment. glibc's malloc by default raises the size
// from which it maps a block by itself each time such a block is freed, so that after the first
// answer the later ones are carved from the same heaps as the rows; once freed they leave holes
// between rows that trimming cannot give back (some 8 % of what a large EC2 list holds).

#include <cstddef>

namespace pelko {

// Blocks of at least this size are mapped by themselves and unmapped when freed.
inline constexpr std::size_t kSeparateBlockFrom = 256 * 1024;

// Fixes that size for the rest of the process (glibc's M_MMAP_THRESHOLD; nothing elsewhere). Called
// once at start, before the first window.
void keepLargeBlocksApart();

}  // namespace pelko

#pragma once
// How the process's heap treats large blocks and freed room.
//
// A list screen keeps up to 100,000 rows, each a few dozen small blocks, for as long as it shows
// them, while the answers they came from (response bodies, parsed documents, per-slice buffers of
// hundreds of kilobytes to megabytes) live for a moment. glibc's malloc by default raises the size
// from which it maps a block by itself each time such a block is freed, so that after the first
// answer the later ones are carved from the same heaps as the rows; once freed they leave holes
// between rows that trimming cannot give back (some 8 % of what a large EC2 list holds).
//
// A listing's rows are made again at each refresh and the old ones freed. With the trim threshold
// at its default (128 KiB), the freed top of a heap goes back to the system at once and the next
// listing faults every page of it in again. 32 MiB are kept instead, the room of the largest rows
// a screen makes in one load: a queue's 100 messages with bodies of up to 256 KB each (glibc
// itself, left to adjust its thresholds, would keep up to 64 MiB). With 2 MiB kept, a relisting of
// those messages faulted some 1,300 pages in again whenever their room lay at the heap's top.

#include <cstddef>

namespace pelko {

// Blocks of at least this size are mapped by themselves and unmapped when freed. Rows hold blocks
// of up to 256 KiB of their own (an SQS message body of the largest size, with its terminator and
// malloc's header): those come from the heap, which keeps their room from one listing to the next,
// instead of a mapping faulted in page by page each time.
inline constexpr std::size_t kSeparateBlockFrom = 256 * 1024 + 4096;
// Free room at the top of a heap up to this size is kept for the next blocks.
inline constexpr std::size_t kKeptFreeRoom = 32 * 1024 * 1024;

// Fixes both sizes for the rest of the process (glibc's M_MMAP_THRESHOLD and M_TRIM_THRESHOLD;
// nothing elsewhere). Called once at start, before the first window or the first request.
void configureHeap();

}  // namespace pelko

#include "Pelko/models/TextLines.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelko::text_lines {

namespace {

bool mayBeginBreak(char c) { return c == '\n' || c == '\r' || c == '\xE2'; }

}  // namespace

// Most texts have no break at all (a log line, a value): sixteen bytes are looked at in one step.
std::size_t nextBreakCandidate(std::string_view text, std::size_t from) {
    const char* data = text.data();
    const std::size_t size = text.size();
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi8('\n');
    const __m128i carriage = _mm_set1_epi8('\r');
    const __m128i separator = _mm_set1_epi8(static_cast<char>(0xE2));
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, newline), _mm_cmpeq_epi8(block, carriage)),
                                          _mm_cmpeq_epi8(block, separator));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; i < size; ++i) {
        if (mayBeginBreak(data[i])) return i;
    }
    return size;
}

}  // namespace pelko::text_lines

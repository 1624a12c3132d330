#include "Pelko/models/TextLines.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pelko::text_lines {

namespace {

bool mayBeginBreak(char c) { return c == '\n' || c == '\r' || c == '\xE2'; }

std::size_t nextBreakCandidateFrom(const char* data, std::size_t size, std::size_t i) {
    for (; i < size; ++i) {
        if (mayBeginBreak(data[i])) return i;
    }
    return size;
}

using Scan = std::size_t (*)(const char*, std::size_t, std::size_t);

#if defined(__x86_64__)
// Most texts have no break at all (a log line, a value), or one at their end: sixteen bytes, or
// thirty-two where the processor has AVX2 (chosen as the program starts), are looked at in one step.
std::size_t nextBreakCandidateSse2(const char* data, std::size_t size, std::size_t i) {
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
    return nextBreakCandidateFrom(data, size, i);
}

// The bytes of the 32 at `at` that may begin a break, a bit each.
__attribute__((target("avx2"))) unsigned breakCandidates32(const char* at) {
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i hits = _mm256_or_si256(
        _mm256_or_si256(_mm256_cmpeq_epi8(block, _mm256_set1_epi8('\n')), _mm256_cmpeq_epi8(block, _mm256_set1_epi8('\r'))),
        _mm256_cmpeq_epi8(block, _mm256_set1_epi8(static_cast<char>(0xE2))));
    return static_cast<unsigned>(_mm256_movemask_epi8(hits));
}

// A text of at least 32 bytes, to its end, without a step of SSE code: SSE instructions run after
// AVX ones with no vzeroupper between pay for the registers' upper halves, each of them, and a tail
// call into the SSE scan gets none (it made the log events page's line scan three times slower).
__attribute__((target("avx2"))) std::size_t nextBreakCandidateAvx2(const char* data, std::size_t size, std::size_t i) {
    for (; i + 32 <= size; i += 32) {
        const unsigned mask = breakCandidates32(data + i);
        if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
    }
    if (i >= size) return size;
    // The last bytes in one more step: the 32 that end the text, those before `i` left out.
    const std::size_t last = size - 32;
    const unsigned mask = breakCandidates32(data + last) & (~0u << (i - last));
    return mask != 0 ? last + static_cast<std::size_t>(__builtin_ctz(mask)) : size;
}

// Texts shorter than one AVX2 step (most log lines' tails) take the SSE2 scan before any 256-bit
// register is touched.
std::size_t nextBreakCandidateWide(const char* data, std::size_t size, std::size_t i) {
    return size < 32 ? nextBreakCandidateSse2(data, size, i) : nextBreakCandidateAvx2(data, size, i);
}

Scan chosenScan() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? nextBreakCandidateWide : nextBreakCandidateSse2;
}
#else
Scan chosenScan() { return nextBreakCandidateFrom; }
#endif

}  // namespace

std::size_t nextBreakCandidate(std::string_view text, std::size_t from) {
    static const Scan scan = chosenScan();
    return scan(text.data(), text.size(), from);
}

}  // namespace pelko::text_lines

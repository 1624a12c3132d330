#include "Pelko/aws/Xml.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/XmlWriter.h"

#include <simdjson.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PELKO_XML_AVX2 1
#endif

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <forward_list>
#include <functional>
#include <stdexcept>
#include <utility>

namespace pelko::aws {

namespace detail {

// Blocks of T whose addresses never change once handed out. The first block is lent by the owner
// (room that comes with the tree itself), so a small answer costs no allocation of its own; further
// blocks are allocated and owned here.
template <class T>
class BlockArena {
public:
    BlockArena() = default;
    BlockArena(const BlockArena&) = delete;
    BlockArena& operator=(const BlockArena&) = delete;
    ~BlockArena() {
        for (const Block& b : full_) release(b);
        release(current_);
    }

    // Makes `count` items at `data`, which outlive the arena, its first block.
    void lend(T* data, std::size_t count) { current_ = Block{data, count, 0, false}; }

    T* allocate() {
        if (current_.used == current_.size) grow(current_.size ? current_.size * 2 : 16);
        return &current_.data[current_.used++];
    }

    // Appends to a run of items that must stay contiguous (the attributes of one element), moving
    // the run to a new block when the current one is full. Returns the run's (maybe new) start.
    T* append(T* runStart, std::size_t runLength, const T& item) {
        if (current_.used == current_.size) {
            grow(std::max<std::size_t>(current_.size ? current_.size * 2 : 16, 2 * (runLength + 1)));
            if (runLength) std::copy(runStart, runStart + runLength, current_.data);
            current_.used = runLength;
            runStart = current_.data;
        }
        if (runLength == 0) runStart = &current_.data[current_.used];
        current_.data[current_.used++] = item;
        return runStart;
    }

    bool owns(const T* p) const {
        const auto in = [p](const Block& b) {
            const std::less<const T*> less;
            return b.data && !less(p, b.data) && less(p, b.data + b.used);
        };
        return in(current_) || std::any_of(full_.begin(), full_.end(), in);
    }

private:
    struct Block {
        T* data = nullptr;
        std::size_t size = 0;
        std::size_t used = 0;
        bool owned = false;
    };

    static void release(const Block& b) {
        if (b.owned) delete[] b.data;
    }

    // Rare (a page with more nodes than '<'), so kept out of allocate() and the parser's loop.
    [[gnu::noinline]] void grow(std::size_t size) {
        std::unique_ptr<T[]> data(new T[size]);
        if (current_.data) full_.push_back(current_);
        current_ = Block{data.release(), size, 0, true};
    }

    Block current_;
    std::vector<Block> full_;
};

// The block of one freed document, kept by each thread for its next parse: a listing's answers
// come one after another (a topic's attributes, a page at a time), and a block of their size is
// otherwise taken from and given back to the allocator's slow paths each time; one of more than
// kSeparateBlockFrom is mapped afresh for each parse and every page of it faulted in again (a Route
// 53 page of 300 record sets takes some 400 KiB, and its faults cost as much as its parse). Up to
// 2 MiB are kept, for as long as the thread lives (a pool's thread ends after half a minute idle).
// Plain values, so they stay usable while the thread's other objects are destroyed; `kClosed` marks
// a thread past that.
struct SpareStorage {
    static constexpr std::size_t kLargest = 2 * 1024 * 1024;
    static constexpr std::size_t kClosed = SIZE_MAX;
    static thread_local std::byte* block;
    static thread_local std::size_t size;

    // A block of at least `wanted` bytes, with its size.
    static std::unique_ptr<std::byte[]> take(std::size_t wanted, std::size_t& granted) {
        if (size != kClosed && block && size >= wanted && size <= wanted * 4) {
            granted = size;
            size = 0;
            return std::unique_ptr<std::byte[]>(std::exchange(block, nullptr));
        }
        granted = wanted;
        std::unique_ptr<std::byte[]> storage(new std::byte[wanted]);
        askForHugePages(storage.get(), wanted);
        return storage;
    }

    // A block this large is mapped by itself (see configureHeap) and every one of its pages faulted
    // in as the parse first writes it: a page of a large DescribeInstances listing takes megabytes,
    // and its thousands of faults cost more than the parse. Where the system lends huge pages on
    // request, its 2 MiB-aligned part is asked to be backed by them (a few faults instead).
    static constexpr std::size_t kHugePagesFrom = 4 * 1024 * 1024;
    static void askForHugePages(std::byte* block, std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (size < kHugePagesFrom) return;
        constexpr std::uintptr_t huge = 2 * 1024 * 1024;
        const auto begin = (reinterpret_cast<std::uintptr_t>(block) + huge - 1) & ~(huge - 1);
        const auto end = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(huge - 1);
        // Only a hint: where it is refused, the pages come one at a time as before.
        if (end > begin) static_cast<void>(madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE));
#else
        static_cast<void>(block);
        static_cast<void>(size);
#endif
    }

    static void give(std::unique_ptr<std::byte[]> storage, std::size_t storageSize) {
        if (!storage || storageSize > kLargest || size == kClosed || (block && size >= storageSize)) return;
        static_cast<void>(&closer);  // registers the thread's Closer before it holds a block
        delete[] block;
        block = storage.release();
        size = storageSize;
    }

    // Frees the thread's block when the thread ends.
    struct Closer {
        ~Closer() {
            delete[] block;
            block = nullptr;
            size = kClosed;
        }
    };
    static thread_local Closer closer;
};

thread_local std::byte* SpareStorage::block = nullptr;
thread_local std::size_t SpareStorage::size = 0;
thread_local SpareStorage::Closer SpareStorage::closer;

// Everything a document holds. Immutable after the parse but for setText.
struct XmlTree {
    XmlTree() = default;
    XmlTree(const XmlTree&) = delete;
    XmlTree& operator=(const XmlTree&) = delete;
    ~XmlTree() { SpareStorage::give(std::move(storage), storageSize); }

    // The nodes of a page and the copy of its bytes (decoded in place) in one allocation: the node
    // block first, then the bytes and a terminating NUL.
    std::unique_ptr<std::byte[]> storage;
    std::size_t storageSize = 0;
    BlockArena<XmlTreeNode> nodes;
    // Room for the attributes of a small answer (a root's xmlns), lent to `attributes`.
    XmlAttr firstAttributes[4];
    BlockArena<XmlAttr> attributes;
    XmlTreeNode* root = nullptr;
    std::forward_list<std::string> replacedTexts;  // what setText put in; never moved once there
};

}  // namespace detail

using detail::SpareStorage;
using detail::XmlAttr;
using detail::XmlKind;
using detail::XmlTree;
using detail::XmlTreeNode;

namespace {

[[noreturn]] void notWellFormed() {
    throw AwsClientError(AwsClientError::Kind::parse, "The response is not well-formed XML");
}

[[noreturn]] void refuseDoctype() {
    // AWS never sends a document type declaration: refusing any means no external entity, external
    // DTD or entity expansion (billion laughs) can ever be reached.
    throw AwsClientError(AwsClientError::Kind::parse, "The XML response contains a document type declaration");
}

// libxml2's default nesting limit; it also bounds the recursion of text(), find() and serialize().
constexpr int kMaxDepth = 256;

constexpr bool isBlank(char c) {
    // One test of a bit: the four blanks are the only bytes at or below ' ' that this mask holds.
    constexpr std::uint64_t blanks = (1ull << ' ') | (1ull << '\t') | (1ull << '\n') | (1ull << '\r');
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' && ((blanks >> u) & 1u) != 0;
}

// Whether the n bytes at a and b are the same. Names are short, so they are compared in place, by
// words where they are long enough, instead of in a call of memcmp.
inline bool sameBytes(const char* a, const char* b, std::size_t n) {
    const auto word = [](const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            if (word(a + i) != word(b + i)) return false;
        }
        return word(a + n - 8) == word(b + n - 8);
    }
    if (n >= 4) {
        const auto half = [](const char* p) {
            std::uint32_t w;
            std::memcpy(&w, p, sizeof w);
            return w;
        };
        return half(a) == half(b) && half(a + n - 4) == half(b + n - 4);
    }
    // One to three bytes: the first, the middle and the last cover them all.
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

struct NameTable {
    // What a byte after a name's first is: the name's end, one of its ASCII bytes, the colon
    // before its local part, or the first byte of a non-ASCII character to look at.
    enum Class : std::uint8_t { end, plain, colon, other };
    bool start[256] = {};
    Class rest[256] = {};
    constexpr NameTable() {
        for (int c = 'a'; c <= 'z'; ++c) start[c] = true, rest[c] = plain;
        for (int c = 'A'; c <= 'Z'; ++c) start[c] = true, rest[c] = plain;
        for (int c = '0'; c <= '9'; ++c) rest[c] = plain;
        start[int(':')] = true, rest[int(':')] = colon;
        start[int('_')] = true, rest[int('_')] = plain;
        rest[int('-')] = rest[int('.')] = plain;
        for (int c = 0x80; c < 256; ++c) rest[c] = other;
    }
};
constexpr NameTable kNames;

// Decodes one UTF-8 sequence (the input is valid UTF-8 by then) at p; returns its length.
int decodeUtf8(const unsigned char* p, std::uint32_t& cp) {
    if (p[0] < 0xE0) {
        cp = ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
        return 2;
    }
    if (p[0] < 0xF0) {
        cp = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
        return 3;
    }
    cp = ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
    return 4;
}

bool isNameStartCodePoint(std::uint32_t c) {
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameCodePoint(std::uint32_t c) {
    return isNameStartCodePoint(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool isXmlChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

char* encodeUtf8(char* out, std::uint32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// What one pass over the whole answer learns before it is copied: whether any character XML 1.0
// forbids is there, how many '<' (each node but the texts next to one starts or ends at one),
// whether "]]>", a reference or a carriage return occur at all, so that texts need no look for them
// otherwise, and whether any byte is not ASCII, so that only such answers are checked for UTF-8.
struct Scan {
    std::size_t openBrackets = 0;
    bool forbidden = false;
    bool cdataEnd = false;
    bool references = false;       // an '&' somewhere
    bool carriageReturns = false;  // a '\r' somewhere
    bool nonAscii = false;         // a byte of 0x80 or more somewhere
};

void scanRare(const unsigned char* s, std::size_t i, std::size_t n, Scan& scan) {
    const unsigned char c = s[i];
    if (c < 0x20) {
        if (c != '\t' && c != '\n' && c != '\r') scan.forbidden = true;
    } else if (c == 0xEF) {
        if (i + 2 < n && s[i + 1] == 0xBF && (s[i + 2] == 0xBE || s[i + 2] == 0xBF)) scan.forbidden = true;
    } else if (c == ']') {
        if (i + 2 < n && s[i + 1] == ']' && s[i + 2] == '>') scan.cdataEnd = true;
    } else if (c == '&') {
        scan.references = true;
    }
    if (c == '\r') scan.carriageReturns = true;
    if (c >= 0x80) scan.nonAscii = true;
}

// The bytes of a block that a mask marks as worth a closer look, the block starting at i.
inline void scanMarked(const unsigned char* s, std::size_t i, std::size_t n, unsigned mask, Scan& scan) {
    while (mask) {
        scanRare(s, i + static_cast<std::size_t>(__builtin_ctz(mask)), n, scan);
        mask &= mask - 1;
    }
}

// The bytes after the last whole block, one at a time.
inline void scanTail(const unsigned char* s, std::size_t i, std::size_t n, Scan& scan) {
    for (; i < n; ++i) {
        if (s[i] == '<') ++scan.openBrackets;
        scanRare(s, i, n, scan);
    }
}

// How far ahead of the pass the answer's bytes are asked for. The pass is the first to read them,
// and an answer of a few kilobytes ends before the processor's own prefetching has seen a stream:
// asked for all at once, their cache lines come in side by side instead of one miss after another.
constexpr std::size_t kPrefetchAhead = 1024;

inline void prefetchStart(const unsigned char* s, std::size_t n) {
#if defined(__SSE2__)
    for (std::size_t a = 0; a < n && a < kPrefetchAhead; a += 64) {
        _mm_prefetch(reinterpret_cast<const char*>(s) + a, _MM_HINT_T0);
    }
#endif
}

#if defined(PELKO_XML_AVX2)
// The sum of the per-lane counts of '<'.
[[gnu::target("avx2")]] inline std::size_t bracketsCounted(const __m256i& lanes) {
    const __m256i sums = _mm256_sad_epu8(lanes, _mm256_setzero_si256());
    const __m128i half = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    return static_cast<std::size_t>(_mm_cvtsi128_si64(half) + _mm_extract_epi64(half, 1));
}

// What the AVX2 pass gathers over the blocks: '<' counted per byte lane, and the bytes' top bits and
// their '&' or-ed together.
struct Avx2Lanes {
    __m256i brackets, high, ampSeen;
};

// One block of 32 bytes: adds its flags to `lanes`, sets `isLt` to its '<' and returns its mask of
// bytes to look at closer. Inlined into the pass, whose loop then keeps its few constants in
// registers. A carriage return is looked at closer too (AWS's answers have none), which spares the
// loop a constant and a flag of its own.
[[gnu::target("avx2"), gnu::always_inline]] inline unsigned avx2Block(const __m256i v, Avx2Lanes& lanes, __m256i& isLt) {
    // A byte below 0x20 has its top bit set here and in no other: a signed "below ' '" holds for
    // the bytes from 0x80 too, and those have their own top bit, which andnot clears.
    const __m256i control = _mm256_andnot_si256(v, _mm256_cmpgt_epi8(_mm256_set1_epi8(' '), v));
    const __m256i layout =
        _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\t')), _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n')));
    lanes.high = _mm256_or_si256(lanes.high, v);
    lanes.ampSeen = _mm256_or_si256(lanes.ampSeen, _mm256_cmpeq_epi8(v, _mm256_set1_epi8('&')));
    isLt = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('<'));
    const __m256i rare = _mm256_or_si256(_mm256_andnot_si256(layout, control),
                                         _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(static_cast<char>(0xEF))),
                                                         _mm256_cmpeq_epi8(v, _mm256_set1_epi8(']'))));
    return static_cast<unsigned>(_mm256_movemask_epi8(rare));
}

// The same pass 32 bytes at a time, for the processors that have AVX2 (chosen once, at run time):
// the pass reads every byte of every answer, so its width is most of its cost. The blocks are looked
// at by an inner loop without a call, which would clobber every vector register; a block with a byte
// to look at closer leaves it for scanMarked.
[[gnu::target("avx2")]] Scan scanBytesAvx2(const char* in, std::size_t n) {
    Scan scan;
    const auto* s = reinterpret_cast<const unsigned char*>(in);
    const __m256i zero = _mm256_setzero_si256();
    Avx2Lanes lanes{zero, zero, zero};
    int lanesFilled = 0;
    std::size_t i = 0;
    __m256i isLt;
    prefetchStart(s, n);
    while (i + 32 <= n) {
        unsigned rare = 0;
        for (; i + 32 <= n; i += 32) {
            if ((i & 63) == 0 && i + kPrefetchAhead < n) _mm_prefetch(in + i + kPrefetchAhead, _MM_HINT_T0);
            rare = avx2Block(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)), lanes, isLt);
            lanes.brackets = _mm256_sub_epi8(lanes.brackets, isLt);
            if (++lanesFilled == 255) {
                scan.openBrackets += bracketsCounted(lanes.brackets);
                lanes.brackets = zero;
                lanesFilled = 0;
            }
            if (rare) break;
        }
        if (!rare) break;
        scanMarked(s, i, n, rare, scan);
        i += 32;
    }
    if (i < n && n >= 32) {
        // The last bytes as one block that ends at the answer's end, the bytes already seen masked off.
        const std::size_t from = n - 32;
        const unsigned fresh = ~0u << (i - from);
        const unsigned rare = avx2Block(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + from)), lanes, isLt) & fresh;
        scan.openBrackets +=
            static_cast<std::size_t>(__builtin_popcount(static_cast<unsigned>(_mm256_movemask_epi8(isLt)) & fresh));
        scanMarked(s, from, n, rare, scan);
        i = n;
    }
    scan.openBrackets += bracketsCounted(lanes.brackets);
    if (_mm256_movemask_epi8(lanes.high)) scan.nonAscii = true;
    if (_mm256_movemask_epi8(lanes.ampSeen)) scan.references = true;
    scanTail(s, i, n, scan);
    return scan;
}
#endif

Scan scanBytes(const char* in, std::size_t n) {
#if defined(PELKO_XML_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return scanBytesAvx2(in, n);
#endif
    Scan scan;
    const auto* s = reinterpret_cast<const unsigned char*>(in);
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i below = _mm_set1_epi8(static_cast<char>(0x20 ^ 0x80));
    const __m128i tab = _mm_set1_epi8('\t'), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    const __m128i ef = _mm_set1_epi8(static_cast<char>(0xEF)), bracket = _mm_set1_epi8(']');
    const __m128i lt = _mm_set1_epi8('<'), amp = _mm_set1_epi8('&');
    const __m128i zero = _mm_setzero_si128();
    // '<' counted per byte lane (each lane at most 255 before it is summed up).
    __m128i brackets = zero;
    __m128i high = zero;  // the bytes' top bits, or-ed together
    const __m128i ampBit = _mm_set1_epi8(1), crBit = _mm_set1_epi8(2);
    __m128i flags = zero;  // ampBit and crBit of the bytes seen, or-ed together
    int lanesFilled = 0;
    prefetchStart(s, n);
    for (; i + 16 <= n; i += 16) {
        if ((i & 63) == 0 && i + kPrefetchAhead < n) _mm_prefetch(in + i + kPrefetchAhead, _MM_HINT_T0);
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        high = _mm_or_si128(high, v);
        const __m128i control = _mm_andnot_si128(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, lf)), _mm_cmpeq_epi8(v, cr)),
            _mm_cmplt_epi8(_mm_xor_si128(v, bias), below));
        // '&' and '\r' only set a flag each (an escaped policy holds hundreds of '&'); the rest needs a
        // look at the bytes around.
        flags = _mm_or_si128(flags, _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi8(v, amp), ampBit),
                                                 _mm_and_si128(_mm_cmpeq_epi8(v, cr), crBit)));
        const __m128i rare = _mm_or_si128(control, _mm_or_si128(_mm_cmpeq_epi8(v, ef), _mm_cmpeq_epi8(v, bracket)));
        brackets = _mm_sub_epi8(brackets, _mm_cmpeq_epi8(v, lt));
        if (++lanesFilled == 255) {
            const __m128i sums = _mm_sad_epu8(brackets, zero);
            scan.openBrackets += static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
            brackets = zero;
            lanesFilled = 0;
        }
        scanMarked(s, i, n, static_cast<unsigned>(_mm_movemask_epi8(rare)), scan);
    }
    const __m128i sums = _mm_sad_epu8(brackets, zero);
    scan.openBrackets += static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
    if (_mm_movemask_epi8(high)) scan.nonAscii = true;
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(flags, ampBit), ampBit))) scan.references = true;
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(flags, crBit), crBit))) scan.carriageReturns = true;
#endif
    scanTail(s, i, n, scan);
    return scan;
}

// A name of a start tag read before on this thread (see Parser::elementName); length 0: none yet.
struct KnownName {
    std::uint8_t length;
    std::uint8_t localOffset;
    char bytes[30];
};
constexpr std::size_t kKnownNames = 32;
thread_local KnownName knownNames[kKnownNames][2] = {};

class Parser {
public:
    Parser(XmlTree& tree, char* bytes, std::size_t size, const Scan& scan)
        : tree_(tree), p_(bytes), end_(bytes + size), cdataEnd_(scan.cdataEnd),
          decodeTexts_(scan.references || scan.carriageReturns), carriageReturns_(scan.carriageReturns) {}

    void run() {
        if (end_ - p_ >= 3 && static_cast<unsigned char>(p_[0]) == 0xEF && static_cast<unsigned char>(p_[1]) == 0xBB &&
            static_cast<unsigned char>(p_[2]) == 0xBF) {
            p_ += 3;
        }
        if (end_ - p_ >= 6 && std::memcmp(p_, "<?xml", 5) == 0 && isBlank(p_[5])) xmlDeclaration();
        // Prolog: blanks, comments and processing instructions up to the root element.
        for (;;) {
            skipBlanks();
            if (p_ == end_ || *p_ != '<') notWellFormed();
            if (startsWith("<!--")) {
                comment();
            } else if (startsWith("<?")) {
                processingInstruction();
            } else if (startsWith("<!DOCTYPE")) {
                refuseDoctype();
            } else {
                break;
            }
        }
        ++p_;
        content();
        // Misc after the root: blanks, comments and processing instructions only.
        for (;;) {
            skipBlanks();
            if (p_ == end_) break;
            if (startsWith("<!--")) {
                comment();
            } else if (startsWith("<?")) {
                processingInstruction();
            } else {
                notWellFormed();
            }
        }
    }

private:
    // What libxml2's NOBLANKS heuristic needs to know of an open element to tell a blank text run
    // that is layout (dropped) from one that is data (kept); see blankIsData.
    struct Frame {
        XmlTreeNode* node;
        XmlTreeNode* last;
        std::int8_t space;  // -1 default, -2 has had data text, 0 xml:space="default", 1 "preserve"
        bool anyChild;      // any child, comments and processing instructions included
        bool keepsBlanks;   // xml:space="preserve", data text had, or a text first: every blank run is data
        bool lastIsText;
    };

    bool startsWith(const char* s) const {
        const std::size_t n = std::strlen(s);
        return static_cast<std::size_t>(end_ - p_) >= n && std::memcmp(p_, s, n) == 0;
    }

    void skipBlanks() {
        while (p_ < end_ && isBlank(*p_)) ++p_;
    }

    void requireBlank() {
        if (p_ == end_ || !isBlank(*p_)) notWellFormed();
        skipBlanks();
    }

    void expect(char c) {
        if (p_ == end_ || *p_ != c) notWellFormed();
        ++p_;
    }

    // A Name at p_; returns its length and where its local part starts (after the first colon).
    // The NUL after the document ends every name at the end of the bytes.
    std::uint32_t name(std::uint32_t& localOffset) {
        const char* start = p_;
        localOffset = 0;
        const auto first = static_cast<unsigned char>(*p_);
        if (first < 0x80) {
            if (!kNames.start[first]) notWellFormed();
            if (first == ':') localOffset = 1;
            ++p_;
        } else {
            std::uint32_t cp = 0;
            const int len = decodeUtf8(reinterpret_cast<const unsigned char*>(p_), cp);
            if (!isNameStartCodePoint(cp)) notWellFormed();
            p_ += len;
        }
        for (;;) {
            while (kNames.rest[static_cast<unsigned char>(*p_)] == NameTable::plain) ++p_;
            const NameTable::Class c = kNames.rest[static_cast<unsigned char>(*p_)];
            if (c == NameTable::colon) {
                if (localOffset == 0) localOffset = static_cast<std::uint32_t>(p_ - start + 1);
                ++p_;
            } else if (c == NameTable::other) {
                std::uint32_t cp = 0;
                const int len = decodeUtf8(reinterpret_cast<const unsigned char*>(p_), cp);
                if (!isNameCodePoint(cp)) break;
                p_ += len;
            } else {
                break;
            }
        }
        const auto length = static_cast<std::uint32_t>(p_ - start);
        // "a:" has no local part: the whole is the local name, as for a name without a prefix.
        if (localOffset == length) localOffset = 0;
        return length;
    }

    // The name of a start tag at p_, as name() reads it. The answers of a listing repeat a few names
    // many times, page after page (a listing's members and their fields, a map's entry, key and
    // value): a start tag whose bytes are one of the last two names this thread read with the same
    // first byte (GetTopicAttributesResponse and GetTopicAttributesResult, ResponseMetadata and
    // RequestId), followed by a byte that cannot continue a name, is that name, without a look at
    // each of its bytes.
    std::uint32_t elementName(std::uint32_t& localOffset) {
        KnownName* const ways = knownNames_[static_cast<unsigned char>(*p_) % kKnownNames];
        const auto available = static_cast<std::size_t>(end_ - p_);
        for (int way = 0; way < 2; ++way) {
            const KnownName& known = ways[way];
            const std::size_t n = known.length;
            if (n && available >= n && sameBytes(p_, known.bytes, n) &&
                kNames.rest[static_cast<unsigned char>(p_[n])] == NameTable::end) {
                p_ += n;
                localOffset = known.localOffset;
                return static_cast<std::uint32_t>(n);
            }
        }
        const char* start = p_;
        const std::uint32_t length = name(localOffset);
        if (length <= sizeof ways[0].bytes) {
            ways[1] = ways[0];
            ways[0].length = static_cast<std::uint8_t>(length);
            ways[0].localOffset = static_cast<std::uint8_t>(localOffset);
            std::memcpy(ways[0].bytes, start, length);
        }
        return length;
    }

    void xmlDeclaration() {
        p_ += 5;
        requireBlank();
        if (!startsWith("version")) notWellFormed();
        p_ += 7;
        const std::string_view version = pseudoAttributeValue();
        if (version.size() < 3 || version.substr(0, 2) != "1." ||
            !std::all_of(version.begin() + 2, version.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            notWellFormed();
        }
        bool blank = skipDeclarationBlanks();
        if (blank && startsWith("encoding")) {
            p_ += 8;
            const std::string_view encoding = pseudoAttributeValue();
            // The bytes are read as UTF-8 whatever a declaration says: any other encoding is refused.
            if (!equalsIgnoringCase(encoding, "UTF-8")) notWellFormed();
            blank = skipDeclarationBlanks();
        }
        if (blank && startsWith("standalone")) {
            p_ += 10;
            const std::string_view standalone = pseudoAttributeValue();
            if (standalone != "yes" && standalone != "no") notWellFormed();
            skipDeclarationBlanks();
        }
        if (!startsWith("?>")) notWellFormed();
        p_ += 2;
    }

    bool skipDeclarationBlanks() {
        const char* before = p_;
        skipBlanks();
        return p_ != before;
    }

    std::string_view pseudoAttributeValue() {
        skipBlanks();
        expect('=');
        skipBlanks();
        if (p_ == end_ || (*p_ != '"' && *p_ != '\'')) notWellFormed();
        const char quote = *p_++;
        const char* start = p_;
        while (p_ < end_ && *p_ != quote) ++p_;
        if (p_ == end_) notWellFormed();
        return {start, static_cast<std::size_t>(p_++ - start)};
    }

    // At "<!--": skips the comment, which may not hold "--".
    void comment() {
        p_ += 4;
        const std::string_view rest(p_, static_cast<std::size_t>(end_ - p_));
        const std::size_t dashes = rest.find("--");
        if (dashes == std::string_view::npos || dashes + 2 >= rest.size() || rest[dashes + 2] != '>') notWellFormed();
        p_ += dashes + 3;
    }

    // At "<?": skips a processing instruction; "xml" in any case is reserved for the declaration.
    void processingInstruction() {
        p_ += 2;
        std::uint32_t localOffset = 0;
        const char* target = p_;
        const std::uint32_t length = name(localOffset);
        if (equalsIgnoringCase(std::string_view(target, length), "xml")) notWellFormed();
        if (!startsWith("?>")) requireBlank();
        const std::string_view rest(p_, static_cast<std::size_t>(end_ - p_));
        const std::size_t close = rest.find("?>");
        if (close == std::string_view::npos) notWellFormed();
        p_ += close + 2;
    }

    XmlTreeNode* newNode(XmlKind kind, const char* data, std::size_t length) {
        XmlTreeNode* n = tree_.nodes.allocate();
        n->data = data;
        n->firstChild = nullptr;
        n->next = nullptr;
        n->attributes = nullptr;
        n->length = static_cast<std::uint32_t>(length);
        n->localOffset = 0;
        n->attributeCount = 0;
        n->kind = kind;
        return n;
    }

    void appendChild(Frame& f, XmlTreeNode* n) {
        if (f.last) {
            f.last->next = n;
        } else {
            f.node->firstChild = n;
        }
        f.last = n;
    }

    void noteNonText(Frame& f) {
        f.anyChild = true;
        f.lastIsText = false;
    }

    void appendText(Frame& f, char* data, std::size_t length) {
        appendChild(f, newNode(XmlKind::text, data, length));
        if (!f.anyChild) f.keepsBlanks = true;
        f.anyChild = true;
        f.lastIsText = true;
    }

    // libxml2 (XML_PARSE_NOBLANKS) drops a run of blanks unless it looks like data: the whole content
    // of an element so far followed by its end tag (<Value> </Value>), next to text (mixed content),
    // or under xml:space="preserve".
    static bool blankIsData(const Frame& f, bool endTagFollows) {
        return f.keepsBlanks || f.lastIsText || (!f.anyChild && endTagFollows);
    }

    // The first byte at or after q that is not a blank; the '<' at end stops it. Indentation runs
    // are most of an indented page's bytes, hence 16 at a time while the buffer has them.
    const char* skipBlankRun(const char* q, const char* end) const {
#if defined(__SSE2__)
        const __m128i space = _mm_set1_epi8(' '), lf = _mm_set1_epi8('\n');
        const __m128i tab = _mm_set1_epi8('\t'), cr = _mm_set1_epi8('\r');
        while (q + 16 <= end_) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            const __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, space), _mm_cmpeq_epi8(v, lf)),
                                               _mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, cr)));
            const unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xFFFFu;
            if (other) return std::min(q + __builtin_ctz(other), end);
            q += 16;
        }
#endif
        while (q < end && isBlank(*q)) ++q;
        return q;
    }

    // Where the text that starts at q (not a blank) ends: the next '<'. `special` is set to the first
    // byte of it that decode() must look at, or to the end when it needs none; when the answer holds
    // carriage returns, which may stand among the blanks before q, it is left null (decode looks).
    // Most texts are short values without a reference: one look at sixteen bytes finds their end.
    char* textEnd(char* q, char*& special) const {
        special = nullptr;
        if (decodeTexts_ && !carriageReturns_) {
#if defined(__SSE2__)
            const __m128i lt = _mm_set1_epi8('<'), amp = _mm_set1_epi8('&');
            for (; q + 16 <= end_; q += 16) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
                const unsigned stops =
                    static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, amp))));
                if (!stops) continue;
                q += __builtin_ctz(stops);
                if (*q == '<') {
                    special = q;
                    return q;
                }
                break;
            }
#endif
            while (q < end_ && *q != '<' && *q != '&') ++q;
            if (q == end_) return nullptr;
            special = q;
            if (*q == '<') return q;
        }
        return static_cast<char*>(std::memchr(q, '<', static_cast<std::size_t>(end_ - q)));
    }

    // The text between two pieces of markup, [start, end), kept: `blank` says whether it is blanks
    // only (and data, see blankIsData). `special`: as textEnd() found it, or null.
    void text(Frame& f, char* start, char* end, bool blank, char* special) {
        if (cdataEnd_) {
            const std::string_view run(start, static_cast<std::size_t>(end - start));
            if (run.find("]]>") != std::string_view::npos) notWellFormed();
        }
        if (isBlank(*start) && f.space == -1) {
            f.space = -2;
            f.keepsBlanks = true;
        }
        std::size_t length = static_cast<std::size_t>(end - start);
        if (decodeTexts_ && (!blank || carriageReturns_)) length = decode<false>(start, end, end_, special);
        appendText(f, start, length);
    }

    template <bool attribute>
    static bool isSpecial(char c) {
        return c == '&' || c == '\r' || (attribute && (c == '\t' || c == '\n' || c == '<'));
    }

#if defined(__SSE2__)
    // The bytes of v that decode() must look at: '&' and '\r', and in attribute values '\t', '\n'
    // and '<' as well.
    template <bool attribute>
    static unsigned specialMask(__m128i v) {
        __m128i special = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('&')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
        if constexpr (attribute) {
            special = _mm_or_si128(special, _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t')),
                                                         _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')),
                                                                      _mm_cmpeq_epi8(v, _mm_set1_epi8('<')))));
        }
        return static_cast<unsigned>(_mm_movemask_epi8(special));
    }
#endif

    // The first byte of [q, end) that decode() must look at, or end. `readable` bounds the bytes that
    // may be read (the document's end): a short text is looked at in one block of sixteen bytes read
    // past its end where the document has them, the bytes beyond masked off.
    template <bool attribute>
    static char* nextSpecial(char* q, char* end, const char* readable) {
#if defined(__SSE2__)
        while (q + 16 <= end) {
            const unsigned mask = specialMask<attribute>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)));
            if (mask) return q + __builtin_ctz(mask);
            q += 16;
        }
        if (q < end && q + 16 <= readable) {
            const unsigned within = (1u << (end - q)) - 1u;
            const unsigned mask = specialMask<attribute>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q))) & within;
            return mask ? q + __builtin_ctz(mask) : end;
        }
#endif
        while (q < end && !isSpecial<attribute>(*q)) ++q;
        return q;
    }

    // Decodes references and line ends of [start, end) in place (the result is never longer);
    // attribute values are normalised too: a literal tab, line feed or carriage return is a space.
    // `first`, when known, is the first byte that needs a look (or end).
    template <bool attribute>
    static std::size_t decode(char* start, char* end, const char* readable, char* first = nullptr) {
        char* q = first ? first : nextSpecial<attribute>(start, end, readable);
        if (q == end) return static_cast<std::size_t>(end - start);
        char* out = q;
        while (q < end) {
            // At a special byte.
            const char c = *q;
            if (c == '&') {
                // A JSON policy's quotes, most of the references AWS sends, without a call.
                if (end - q >= 6 && q[5] == ';' && std::memcmp(q + 1, "quot", 4) == 0) {
                    *out++ = '"';
                    q += 6;
                } else {
                    q = reference(q + 1, end, out);
                }
            } else if (c == '\r') {
                ++q;
                if (q < end && *q == '\n') ++q;
                *out++ = attribute ? ' ' : '\n';
            } else if (c == '<') {
                notWellFormed();  // in an attribute value
            } else {
                *out++ = ' ';  // an attribute value's tab or line feed
                ++q;
            }
            // The plain run up to the next special byte moves down to `out`, sixteen bytes to a store
            // while the text has them: `out` trails `q`, so a store only overwrites bytes already
            // loaded.
            bool atSpecial = false;
#if defined(__SSE2__)
            while (q + 16 <= end) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
                const unsigned mask = specialMask<attribute>(v);
                if (mask) {
                    // The special byte must stay where it is for the loop above. A whole store cannot
                    // reach it when `out` lags sixteen bytes or more; when the lag covers the plain
                    // bytes, the block is stored back in its place after.
                    const auto plain = static_cast<std::size_t>(__builtin_ctz(mask));
                    const auto lag = static_cast<std::size_t>(q - out);
                    if (lag >= 16) {
                        // The state of most of a policy (each &quot; adds five to the lag): its quotes
                        // are taken here, without leaving this loop.
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
                        out += plain;
                        q += plain;
                        if (*q == '&' && end - q >= 6 && q[5] == ';' && std::memcmp(q + 1, "quot", 4) == 0) {
                            *out++ = '"';
                            q += 6;
                            continue;
                        }
                        atSpecial = true;
                        break;
                    }
                    if (plain > 0) {
                        if (lag >= plain) {
                            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
                            _mm_storeu_si128(reinterpret_cast<__m128i*>(q), v);
                        } else {
                            std::memmove(out, q, plain);
                        }
                    }
                    out += plain;
                    q += plain;
                    atSpecial = true;
                    break;
                }
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
                out += 16;
                q += 16;
            }
#endif
            if (atSpecial) continue;
            // The rest of a run that ends within sixteen bytes of the text's end.
            char* next = nextSpecial<attribute>(q, end, readable);
            std::memmove(out, q, static_cast<std::size_t>(next - q));
            out += next - q;
            q = next;
        }
        return static_cast<std::size_t>(out - start);
    }

    // After '&': one of the five predefined entities or a character reference that is an XML Char.
    [[gnu::noinline]] static char* reference(char* q, char* end, char*& out) {
        // The predefined entities (a JSON policy's &quot; above all) are matched where they stand;
        // a name followed by its ';' is that entity, whatever comes after.
        const std::size_t room = static_cast<std::size_t>(end - q);
        if (room >= 5 && q[4] == ';' && std::memcmp(q, "quot", 4) == 0) {
            *out++ = '"';
            return q + 5;
        }
        if (room >= 4 && q[3] == ';' && std::memcmp(q, "amp", 3) == 0) {
            *out++ = '&';
            return q + 4;
        }
        if (room >= 3 && q[2] == ';' && q[1] == 't' && (q[0] == 'l' || q[0] == 'g')) {
            *out++ = q[0] == 'l' ? '<' : '>';
            return q + 3;
        }
        const char* semicolon = static_cast<const char*>(std::memchr(q, ';', static_cast<std::size_t>(end - q)));
        if (!semicolon) notWellFormed();
        const std::string_view ref(q, static_cast<std::size_t>(semicolon - q));
        char* after = q + ref.size() + 1;
        if (!ref.empty() && ref[0] == '#') {
            std::uint32_t value = 0;
            const bool hex = ref.size() > 1 && ref[1] == 'x';
            const std::size_t first = hex ? 2 : 1;
            if (ref.size() <= first) notWellFormed();
            for (std::size_t i = first; i < ref.size(); ++i) {
                const char c = ref[i];
                std::uint32_t digit = 0;
                if (c >= '0' && c <= '9') {
                    digit = static_cast<std::uint32_t>(c - '0');
                } else if (hex && c >= 'a' && c <= 'f') {
                    digit = static_cast<std::uint32_t>(c - 'a' + 10);
                } else if (hex && c >= 'A' && c <= 'F') {
                    digit = static_cast<std::uint32_t>(c - 'A' + 10);
                } else {
                    notWellFormed();
                }
                value = value * (hex ? 16 : 10) + digit;
                if (value > 0x10FFFF) notWellFormed();
            }
            if (!isXmlChar(value)) notWellFormed();
            out = encodeUtf8(out, value);
            return after;
        }
        char c = 0;
        if (ref == "lt") c = '<';
        else if (ref == "gt") c = '>';
        else if (ref == "amp") c = '&';
        else if (ref == "apos") c = '\'';
        else if (ref == "quot") c = '"';
        else notWellFormed();
        *out++ = c;
        return after;
    }

    // After '<' of the root's start tag: the root element and everything in it.
    void content() {
        Frame stack[kMaxDepth];
        int depth = 0;
        startTag(stack, depth);
        while (depth > 0) {
            Frame& f = stack[depth - 1];
            // Most runs between markup are indentation: skipping the blanks first mostly lands on the
            // next '<' without a search of its own.
            char* lt = const_cast<char*>(skipBlankRun(p_, end_));
            const bool blank = lt != end_ && *lt == '<';
            char* special = nullptr;
            if (!blank) {
                lt = textEnd(lt, special);
                if (!lt) notWellFormed();
            }
            // A blank run that is layout (most of an indented answer's runs) is dropped here, without
            // a call. lt[1] can be read: the copy ends with a NUL.
            if (lt != p_ && (!blank || blankIsData(f, lt[1] == '/'))) text(f, p_, lt, blank, special);
            p_ = lt + 1;
            if (p_ == end_) notWellFormed();
            if (*p_ == '/') {
                ++p_;
                const std::string_view open = f.node->qualifiedName();
                if (static_cast<std::size_t>(end_ - p_) < open.size() || !sameBytes(p_, open.data(), open.size())) {
                    notWellFormed();
                }
                p_ += open.size();
                // The end tag's name must end where the start tag's did.
                if (p_ < end_ && !isBlank(*p_) && *p_ != '>') notWellFormed();
                skipBlanks();
                expect('>');
                --depth;
            } else if (*p_ == '!') {
                --p_;
                if (startsWith("<!--")) {
                    comment();
                    noteNonText(f);
                } else if (startsWith("<![CDATA[")) {
                    cdata(f);
                } else {
                    notWellFormed();
                }
            } else if (*p_ == '?') {
                --p_;
                processingInstruction();
                noteNonText(f);
            } else {
                startTag(stack, depth);
            }
        }
    }

    void cdata(Frame& f) {
        p_ += 9;
        const std::string_view rest(p_, static_cast<std::size_t>(end_ - p_));
        const std::size_t close = rest.find("]]>");
        if (close == std::string_view::npos) notWellFormed();
        char* start = p_;
        p_ += close + 3;
        // Only line ends to normalise: a CDATA section holds no references.
        char* out = start;
        for (char* q = start; q < start + close; ++q) {
            if (*q == '\r') {
                *out++ = '\n';
                if (q + 1 < start + close && q[1] == '\n') ++q;
            } else {
                *out++ = *q;
            }
        }
        appendText(f, start, static_cast<std::size_t>(out - start));
    }

    // After '<': a start tag (or an empty-element tag), pushed when it has content.
    void startTag(Frame* stack, int& depth) {
        if (depth == kMaxDepth) notWellFormed();
        char* nameStart = p_;
        std::uint32_t localOffset = 0;
        const std::uint32_t nameLength = elementName(localOffset);
        XmlTreeNode* node = newNode(XmlKind::element, nameStart, nameLength);
        node->localOffset = localOffset;
        std::int8_t space = depth == 0 ? -1 : (stack[depth - 1].space == -2 ? -1 : stack[depth - 1].space);
        if (depth > 0) {
            Frame& parent = stack[depth - 1];
            appendChild(parent, node);
            noteNonText(parent);
        } else {
            tree_.root = node;
        }

        if (*p_ == '>') {
            // Most elements of an answer have no attribute.
            ++p_;
            stack[depth++] = Frame{node, nullptr, space, false, space == 1, false};
            return;
        }
        XmlAttr* attrs = nullptr;
        std::size_t count = 0;
        for (;;) {
            const char* before = p_;
            skipBlanks();
            if (p_ == end_) notWellFormed();
            if (*p_ == '>' || *p_ == '/') break;
            if (p_ == before) notWellFormed();  // attributes are separated by blanks
            XmlAttr a{};
            a.name = p_;
            a.nameLength = name(a.localOffset);
            skipBlanks();
            expect('=');
            skipBlanks();
            if (p_ == end_ || (*p_ != '"' && *p_ != '\'')) notWellFormed();
            const char quote = *p_++;
            char* value = p_;
            char* close = static_cast<char*>(std::memchr(p_, quote, static_cast<std::size_t>(end_ - p_)));
            if (!close) notWellFormed();
            p_ = close + 1;
            a.value = value;
            a.valueLength = static_cast<std::uint32_t>(decode<true>(value, close, end_));
            const std::string_view qname(a.name, a.nameLength);
            a.namespaceDeclaration = qname == "xmlns" || qname.substr(0, 6) == "xmlns:";
            if (qname == "xml:space") {
                const std::string_view v(a.value, a.valueLength);
                if (v == "preserve") space = 1;
                else if (v == "default") space = 0;
            }
            attrs = tree_.attributes.append(attrs, count, a);
            ++count;
        }
        if (count > 1) checkUniqueAttributes(attrs, count);
        node->attributes = attrs;
        node->attributeCount = static_cast<std::uint32_t>(count);

        if (*p_ == '/') {
            ++p_;
            expect('>');
            return;
        }
        ++p_;
        stack[depth++] = Frame{node, nullptr, space, false, space == 1, false};
    }

    static void checkUniqueAttributes(const XmlAttr* attrs, std::size_t count) {
        const auto qname = [](const XmlAttr& a) { return std::string_view(a.name, a.nameLength); };
        if (count <= 16) {
            for (std::size_t i = 1; i < count; ++i) {
                for (std::size_t j = 0; j < i; ++j) {
                    if (qname(attrs[i]) == qname(attrs[j])) notWellFormed();
                }
            }
            return;
        }
        std::vector<std::string_view> names;
        names.reserve(count);
        for (std::size_t i = 0; i < count; ++i) names.push_back(qname(attrs[i]));
        std::sort(names.begin(), names.end());
        if (std::adjacent_find(names.begin(), names.end()) != names.end()) notWellFormed();
    }

    XmlTree& tree_;
    char* p_;
    char* end_;
    KnownName (*knownNames_)[2] = knownNames;
    bool cdataEnd_;
    bool decodeTexts_;  // whether any text may hold a reference or a carriage return
    bool carriageReturns_;  // whether any may hold a carriage return (a blank, so found only by decode)
};

bool nameIs(const XmlTreeNode* node, std::string_view name) {
    const std::uint32_t length = node->length - node->localOffset;
    return length == name.size() && sameBytes(node->data + node->localOffset, name.data(), length);
}

void appendText(const XmlTreeNode* node, std::string& out) {
    for (const XmlTreeNode* c = node->firstChild; c; c = c->next) {
        if (c->isElement()) {
            appendText(c, out);
        } else {
            out.append(c->data, c->length);
        }
    }
}

const XmlTreeNode* findDescendant(const XmlTreeNode* node, std::string_view name) {
    for (const XmlTreeNode* c = node->firstChild; c; c = c->next) {
        if (!c->isElement()) continue;
        if (nameIs(c, name)) return c;
        if (const XmlTreeNode* found = findDescendant(c, name)) return found;
    }
    return nullptr;
}

// Texts as libxml2 writes them (the reader's differential test holds serialize() to its output):
// quotes as they are but the one that delimits an attribute, references in decimal. The texts were
// checked when they were read or set.
constexpr XmlTextForm serializedForm(bool attribute) {
    return {.attribute = attribute, .escapeQuotes = false, .decimalReferences = true, .refuseWhatXmlCannotCarry = false};
}

void serializeElement(const XmlTreeNode* node, std::string& out) {
    out += '<';
    out += node->qualifiedName();
    // Namespace declarations first, then the attributes, each in document order.
    for (const bool declarations : {true, false}) {
        for (std::uint32_t i = 0; i < node->attributeCount; ++i) {
            const XmlAttr& a = node->attributes[i];
            if (a.namespaceDeclaration != declarations) continue;
            out += ' ';
            out.append(a.name, a.nameLength);
            out += "=\"";
            xmlEscapeInto(out, std::string_view(a.value, a.valueLength), serializedForm(true));
            out += '"';
        }
    }
    if (!node->firstChild) {
        out += "/>";
        return;
    }
    out += '>';
    for (const XmlTreeNode* c = node->firstChild; c; c = c->next) {
        if (c->isElement()) {
            serializeElement(c, out);
        } else {
            xmlEscapeInto(out, c->text(), serializedForm(false));
        }
    }
    out += "</";
    out += node->qualifiedName();
    out += '>';
}

}  // namespace

// ---- XmlNode

std::string XmlNode::text() const {
    if (!node_) return {};
    // The common case, an element holding one text node, without any recursion.
    const XmlTreeNode* c = node_->firstChild;
    if (!c) return {};
    if (!c->next && !c->isElement()) return std::string(c->data, c->length);
    std::string out;
    appendText(node_, out);
    return out;
}

std::string_view XmlNode::builtText(std::string& scratch) const {
    scratch.clear();
    appendText(node_, scratch);
    return scratch;
}

std::optional<std::string> XmlNode::attribute(std::string_view name) const {
    if (!node_) return std::nullopt;
    for (std::uint32_t i = 0; i < node_->attributeCount; ++i) {
        const XmlAttr& a = node_->attributes[i];
        if (a.namespaceDeclaration) continue;
        if (std::string_view(a.name + a.localOffset, a.nameLength - a.localOffset) == name) {
            return std::string(a.value, a.valueLength);
        }
    }
    return std::nullopt;
}

std::vector<XmlNode> XmlNode::children(std::string_view name) const {
    std::vector<XmlNode> out;
    if (!node_) return out;
    for (const XmlTreeNode* c = node_->firstChild; c; c = c->next) {
        if (c->isElement() && (name.empty() || nameIs(c, name))) out.push_back(XmlNode(c));
    }
    return out;
}

std::string XmlNode::childText(std::string_view name) const { return child(name).text(); }

std::optional<std::string> XmlNode::optionalChildText(std::string_view name) const {
    XmlNode c = child(name);
    if (!c) return std::nullopt;
    return c.text();
}

std::vector<XmlNode> XmlNode::list(std::string_view listName, std::string_view memberName) const {
    return child(listName).children(memberName);
}

XmlNode XmlNode::find(std::string_view name) const {
    if (!node_) return {};
    return XmlNode(findDescendant(node_, name));
}

// ---- XmlDocument

XmlDocument XmlDocument::parse(std::string_view bytes) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        throw AwsClientError(AwsClientError::Kind::parse, "The XML response is too large");
    }
    const Scan scan = scanBytes(bytes.data(), bytes.size());
    if (scan.forbidden) notWellFormed();
    // Bytes below 0x80 are valid UTF-8 by themselves: only an answer with others needs the check.
    if (scan.nonAscii && !simdjson::validate_utf8(bytes.data(), bytes.size())) notWellFormed();
    auto tree = std::make_shared<XmlTree>();
    // Nodes are elements (one '<' each) and texts, which mostly sit between a start and an end tag
    // of the same element: one node per '<' covers a page of AWS's answers, more blocks come if not.
    const std::size_t nodeCount = scan.openBrackets + 1;
    const std::size_t nodeBytes = nodeCount * sizeof(XmlTreeNode);
    // A terminating NUL after the copy: never part of the document (NUL is refused), it keeps every
    // look one byte ahead inside the buffer.
    tree->storage = SpareStorage::take(nodeBytes + bytes.size() + 1, tree->storageSize);
    tree->nodes.lend(reinterpret_cast<XmlTreeNode*>(tree->storage.get()), nodeCount);
    char* copy = reinterpret_cast<char*>(tree->storage.get() + nodeBytes);
    if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
    copy[bytes.size()] = '\0';
    tree->attributes.lend(tree->firstAttributes, std::size(tree->firstAttributes));
    Parser(*tree, copy, bytes.size(), scan).run();
    XmlDocument result;
    result.tree_ = std::move(tree);
    return result;
}

XmlDocument XmlDocument::tryParse(std::string_view bytes) {
    try {
        return parse(bytes);
    } catch (const AwsClientError&) {
        return {};
    }
}

XmlNode XmlDocument::root() const {
    if (!tree_) return {};
    return XmlNode(tree_->root);
}

void XmlDocument::setText(const XmlNode& element, std::string_view text) {
    const XmlTreeNode* node = element.node_;
    if (!tree_ || !node || !tree_->nodes.owns(node) || !node->isElement()) {
        throw std::invalid_argument("setText needs an element of this document");
    }
    if (!xmlCanCarry(text) || text.size() > static_cast<size_t>(INT_MAX)) {
        throw std::invalid_argument("setText: XML cannot carry the text");
    }
    // The node lies in this document's blocks, which the document owns and may change.
    auto* target = const_cast<XmlTreeNode*>(node);
    if (text.empty()) {
        target->firstChild = nullptr;
        return;
    }
    const std::string& kept = tree_->replacedTexts.emplace_front(text);
    XmlTreeNode* t = tree_->nodes.allocate();
    *t = XmlTreeNode{kept.data(), nullptr, nullptr, nullptr, static_cast<std::uint32_t>(kept.size()), 0, 0, XmlKind::text};
    target->firstChild = t;
}

// Comments and processing instructions were never kept, so they are not written back either;
// everything else comes out as read, escaped so that any reader gets the same texts back.
std::string XmlDocument::serialize() const {
    if (!tree_) return {};
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    serializeElement(tree_->root, out);
    out += '\n';
    return out;
}

}  // namespace pelko::aws

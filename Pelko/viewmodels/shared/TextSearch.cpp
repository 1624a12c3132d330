#include "Pelko/viewmodels/shared/TextSearch.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelko {

namespace {

inline char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool isAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

bool isAscii(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x80) return false;
    }
    return true;
}

// Whether `needle` (two bytes at least) is within `haystack`. A row's folded texts are a hundred
// bytes or so, searched 100,000 times a keystroke: memmem sets up a table for every call, which
// costs more than such a row's search. Instead sixteen places are tried at once for the needle's
// first and last bytes, and only where both are found is the rest compared.
bool containsBytes(std::string_view haystack, std::string_view needle) {
    const size_t n = needle.size();
    if (n > haystack.size()) return false;
    const size_t last = haystack.size() - n;  // the last place the needle can begin
    const char* h = haystack.data();
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(needle.front());
    const __m128i final = _mm_set1_epi8(needle.back());
    for (; i + 16 <= last + 1; i += 16) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + n - 1));
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, final))));
        while (mask != 0) {
            const size_t at = i + static_cast<size_t>(__builtin_ctz(mask));
            if (std::memcmp(h + at + 1, needle.data() + 1, n - 2) == 0) return true;
            mask &= mask - 1;
        }
    }
#endif
    for (; i <= last; ++i) {
        if (h[i] == needle.front() && h[i + n - 1] == needle.back() && std::memcmp(h + i + 1, needle.data() + 1, n - 2) == 0) {
            return true;
        }
    }
    return false;
}

void appendUtf8(std::string& out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    out.append(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

SearchNeedle::SearchNeedle(const QString& searchText)
    : lower_(searchText.toLower()), lowerUtf8_(lower_.toUtf8()) {
    asciiOnly_ = isAscii(lower_);
    foldable_ = !lower_.contains(QChar(0)) && lower_.isValidUtf16();
}

bool SearchNeedle::matches(std::string_view haystack) const {
    if (lower_.isEmpty()) return true;
    if (asciiOnly_ && isAscii(haystack)) {
        const std::string_view needle(lowerUtf8_.constData(), static_cast<size_t>(lowerUtf8_.size()));
        if (needle.size() > haystack.size()) return false;
        const auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                                    [](char h, char n) { return asciiLower(h) == n; });
        return it != haystack.end();
    }
    // Outside ASCII, lower-casing can change lengths and even produce ASCII letters (the Kelvin
    // sign becomes "k"), so compare the fully lower-cased texts.
    return qs(haystack)
        .toLower()
        .contains(lower_);
}

bool SearchNeedle::matches(const QString& haystack) const {
    if (lower_.isEmpty()) return true;
    if (asciiOnly_ && isAscii(haystack)) return haystack.contains(lower_, Qt::CaseInsensitive);
    return haystack.toLower().contains(lower_);
}

bool SearchNeedle::matchesFolded(std::string_view haystack) const {
    if (lowerUtf8_.isEmpty()) return true;
    // Both sides are lower-cased UTF-8: a byte match starts and ends on characters.
    const std::string_view needle(lowerUtf8_.constData(), static_cast<size_t>(lowerUtf8_.size()));
    if (needle.size() == 1) return std::memchr(haystack.data(), needle.front(), haystack.size()) != nullptr;
    return containsBytes(haystack, needle);
}

void appendFolded(std::string& out, std::string_view text) {
    if (isAscii(text)) {
        const size_t at = out.size();
        out.resize(at + text.size());
        std::transform(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(at), asciiLower);
        return;
    }
    appendUtf8(out, qs(text).toLower());
}

void appendFolded(std::string& out, const QString& text) {
    if (isAscii(text)) {
        for (QChar c : text) out.push_back(asciiLower(static_cast<char>(c.unicode())));
        return;
    }
    appendUtf8(out, text.toLower());
}

template <typename Text>
void SearchFields::addField(const Text& text) {
    if (folded_) {
        folded_->push_back('\0');
        appendFolded(*folded_, text);
    } else if (!found_) {
        found_ = needle_->matches(text);
    }
}

void SearchFields::add(std::string_view text) {
    addField(text);
}

void SearchFields::add(const QString& text) {
    addField(text);
}

}  // namespace pelko

/*
 * Implements letter case, UTF-8 checking, trimming and number parsing byte by byte or with
 * `std::from_chars`, so no result depends on the process locale. The number parsers return
 * `std::nullopt` for text they cannot read to its end and do not throw. `parseInteger` and
 * `parseDouble` share `numberText` for blanks and a plus sign, while `parseStrictInteger` checks
 * the text as given.
 */
#include "Pelko/aws/Text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace pelko::aws {

namespace {
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = lowerAscii(c);
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

bool isValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        std::uint32_t codePoint = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // The lead byte gives the length of the sequence and the top bits of the code point;
            // each following byte adds six more.
            length = 2;
            codePoint = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            codePoint = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            codePoint = c & 0x07;
        } else {
            // A continuation byte in lead position (0x80 to 0xBF) or a byte from 0xF8 up ends
            // here.
            return false;
        }
        // Checked before the following bytes are read, so a sequence cut off by the end of the
        // text is refused without reading past it.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points beyond U+10FFFF are not UTF-8.
        static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // `kMinimum` is indexed by sequence length. C0 80 decodes to 0, below the 0x80 that two
        // bytes must reach, and is refused as overlong; ED A0 80 decodes to 0xD800, a surrogate.
        if (codePoint < kMinimum[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string_view trimBlanks(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // The result is a view into the caller's text and lives no longer than that text.
    return text;
}

namespace {

// from_chars never consults the locale, but refuses the plus sign XML numbers may carry.
std::string_view numberText(std::string_view text) {
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

}  // namespace

std::optional<std::int64_t> parseInteger(std::string_view text) {
    text = numberText(text);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `from_chars` stops at the first character it cannot use and still reports success, so "12x"
    // is refused by the comparison of `end`. A value beyond 64 bits is refused through `error`.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> parseStrictInteger(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    // The sign is set aside before the empty check, so a lone "-" or "+" gives none.
    const std::string_view digits = (!text.empty() && (text.front() == '+' || negative)) ? text.substr(1) : text;
    if (digits.empty()) return std::nullopt;
    // Most numbers AWS sends (counts, sizes) are short: up to 18 digits cannot leave the range, and
    // are read in one pass.
    if (digits.size() <= 18) {
        // The largest 18-digit number, 999999999999999999, is below the 64-bit limit of
        // 9223372036854775807, so neither the sum nor its negation can overflow.
        std::int64_t value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        return negative ? -value : value;
    }
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    std::int64_t value = 0;
    // from_chars takes "-" but not "+"; the digits were checked above, so only the range can fail.
    const std::string_view number = text.front() == '+' ? digits : text;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

std::optional<double> parseDouble(std::string_view text) {
    text = numberText(text);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // As with the integers, trailing text such as "1.5x" and a number out of range such as "1e999"
    // both give none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace pelko::aws

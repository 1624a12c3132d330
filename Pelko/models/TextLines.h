#pragma once
// How many lines a text shows, by one rule wherever lines are counted (a log event as it is mapped,
// a table's cell as its row is sized): a line ends at \n, \r, \r\n, U+2028 or U+2029, and a break
// at the very end starts no line of its own, so every text has one line at least (an empty one
// too). UTF-8 texts (as the models hold them) and UTF-16 texts (as Qt shows them) count alike.

#include <climits>
#include <cstddef>
#include <string_view>

namespace pelko {

namespace text_lines {

// Where the next unit that may begin a break lies at or after `from` (the size when none): \n,
// \r, and the first unit of U+2028 and U+2029 (0xE2 in UTF-8). UTF-8 is scanned a block at a time.
std::size_t nextBreakCandidate(std::string_view text, std::size_t from);
inline std::size_t nextBreakCandidate(std::u16string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029') return i;
    }
    return text.size();
}

// The units of the break that begins at text[i], 0 when none begins there.
inline std::size_t breakLength(std::string_view text, std::size_t i) {
    switch (text[i]) {
    case '\n':
        return 1;
    case '\r':
        return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    case '\xE2':
        // U+2028 and U+2029 are E2 80 A8 and E2 80 A9; a sequence cut short is no break.
        return i + 2 < text.size() && text[i + 1] == '\x80' && (text[i + 2] == '\xA8' || text[i + 2] == '\xA9') ? 3 : 0;
    default:
        return 0;
    }
}
inline std::size_t breakLength(std::u16string_view text, std::size_t i) {
    if (text[i] == u'\r') return i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
    return text[i] == u'\n' || text[i] == u'\u2028' || text[i] == u'\u2029' ? 1 : 0;
}

}  // namespace text_lines

// The lines of `text`, counted no further than `most` (a cell that shows at most three lines needs
// to know no more than that a text has three).
template <typename Unit>
int textLines(std::basic_string_view<Unit> text, int most = INT_MAX) {
    int lines = 1;
    std::size_t i = text_lines::nextBreakCandidate(text, 0);
    while (i < text.size() && lines < most) {
        const std::size_t length = text_lines::breakLength(text, i);
        if (length == 0) {
            i = text_lines::nextBreakCandidate(text, i + 1);
            continue;
        }
        i += length;
        if (i < text.size()) ++lines;
        i = text_lines::nextBreakCandidate(text, i);
    }
    return lines;
}

inline int textLines(std::string_view text, int most = INT_MAX) { return textLines<char>(text, most); }
inline int textLines(std::u16string_view text, int most = INT_MAX) { return textLines<char16_t>(text, most); }

}  // namespace pelko

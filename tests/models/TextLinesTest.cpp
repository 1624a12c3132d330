// The one rule by which lines are counted: a log event's as it is mapped (UTF-8), a table cell's as
// its row is sized (UTF-16).

#include "Pelko/models/TextLines.h"

#include <gtest/gtest.h>

#include <string>

namespace pelko {
namespace {

// The same text in UTF-16 (the cases hold characters of up to three bytes; a sequence cut short at
// the end is dropped).
int utf16Lines(const std::string& utf8, int most = INT_MAX) {
    std::u16string text;
    for (size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : 3;
        if (i + length > utf8.size()) break;
        char32_t c = length == 1 ? byte : length == 2 ? byte & 0x1F : byte & 0x0F;
        for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        text.push_back(static_cast<char16_t>(c));
        i += length;
    }
    return textLines(std::u16string_view(text), most);
}

TEST(TextLines, CountsTheLinesATextShowsInEitherEncoding) {
    struct Case {
        std::string text;
        int lines;
    };
    const std::string run15(15, 'a');  // a break where the 16-byte steps meet
    const Case cases[] = {
        {"", 1},
        {"START RequestId: 42", 1},
        {"START RequestId: 42\n", 1},  // a break at the end starts no line
        {"\n", 1},
        {"\n\n", 2},
        {"one\ntwo\nthree", 3},
        {"one\r\ntwo", 2},                              // \r\n is one break
        {"one\r\n", 1},
        {"one\rtwo\n\nfour", 4},                         // a blank line counts
        {"one\xE2\x80\xA8two\xE2\x80\xA9three", 3},      // U+2028, U+2029
        {"caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\xA6", 1},    // other characters starting with E2 are no break
        {"Traceback:\n  File \"a.py\", line 1\n  File \"b.py\", line 2\nValueError", 4},
        {run15 + "\nb", 2},
        {run15 + "a\nb", 2},
        {run15 + "\r\nb", 2},
        {run15 + "\xE2\x80\xA8" + "b", 2},               // U+2028 across two steps
        {std::string(40, 'x') + "\n" + std::string(40, 'y') + "\r" + std::string(17, 'z'), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        EXPECT_EQ(textLines(c.text), c.lines) << "UTF-8";
        EXPECT_EQ(utf16Lines(c.text), c.lines) << "UTF-16";
    }
    EXPECT_EQ(textLines(std::string_view("a\n\xE2\x80")), 2) << "a sequence cut short at the end is no break";
    EXPECT_EQ(textLines(std::string_view("a\n" + run15 + "\xE2\x80")), 2);
}

// A cell that shows three lines at most reads no further than its third line.
TEST(TextLines, StopsCountingAtTheMostAsked) {
    const std::string many = "1\n2\n3\n4\n5";
    EXPECT_EQ(textLines(many, 3), 3);
    EXPECT_EQ(utf16Lines(many, 3), 3);
    EXPECT_EQ(textLines(many, 9), 5);
    EXPECT_EQ(textLines(std::string_view("one"), 1), 1);
}

// The scan looks at blocks of 16 or 32 bytes and at the last bytes of a text in one overlapping
// step: a candidate is found wherever it lies, from wherever the scan starts, and none before that
// start is, for every length around those blocks.
TEST(TextLines, FindsEachBreakCandidateWhereverItLies) {
    for (size_t size = 0; size <= 100; ++size) {
        for (const char candidate : {'\n', '\r', '\xE2'}) {
            for (size_t at = 0; at < size; ++at) {
                std::string text(size, 'a');
                text[at] = candidate;
                for (size_t from = 0; from <= size; ++from) {
                    const size_t expected = from <= at ? at : size;
                    ASSERT_EQ(text_lines::nextBreakCandidate(text, from), expected)
                        << "size " << size << ", candidate at " << at << ", from " << from;
                }
            }
        }
    }
    EXPECT_EQ(text_lines::nextBreakCandidate(std::string(70, 'a'), 0), 70u);
}

}  // namespace
}  // namespace pelko

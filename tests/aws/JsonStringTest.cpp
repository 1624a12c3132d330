/*
 * Checks how text becomes a quoted JSON string. One table sends its rows through jsonString three
 * times, with the default options, with asciiOnly and with escapeSlashes, and compares the
 * optional results. Two last checks cover both options together and escapeJsonSlashes, which takes
 * a whole JSON document that is already written.
 */
#include "Pelko/aws/JsonString.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace pelko::aws;

namespace {

// Each text in the three forms it is written in: as it stands (the JSON writers of the app), ASCII
// only (the assumed-role cache key, as Python's json.dumps writes it) and with "/" escaped (the
// exported instance list). None: not UTF-8, refused in every form.
TEST(JsonString, EscapesWhatEachFormAsksFor) {
    // The expected texts include the surrounding quotes, which jsonString adds. Empty input is
    // therefore a pair of quotes, while nullopt stands for a refusal.
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> plain;
        std::optional<std::string> ascii;
        std::optional<std::string> slashes;
    };
    // The control bytes are built with an explicit length, as the first is NUL and would end a
    // plain literal. Past the BMP an ASCII escape needs two units: U+1F600 less 0x10000 is 0xF600,
    // whose upper ten bits 0x3D give d83d and whose lower ten 0x200 give de00.
    const Case cases[] = {
        {"empty", "", R"("")", R"("")", R"("")"},
        {"plain ASCII", "arn:aws:iam::1:role/r", R"("arn:aws:iam::1:role/r")", R"("arn:aws:iam::1:role/r")",
         R"("arn:aws:iam::1:role\/r")"},
        {"quote and backslash", "say \"hi\" \\ ok", R"("say \"hi\" \\ ok")", R"("say \"hi\" \\ ok")",
         R"("say \"hi\" \\ ok")"},
        {"short escapes", "\b\f\n\r\t", R"("\b\f\n\r\t")", R"("\b\f\n\r\t")", R"("\b\f\n\r\t")"},
        {"other controls in lower-case hex", std::string("\x00\x01\x1b\x1f", 4), R"("\u0000\u0001\u001b\u001f")",
         R"("\u0000\u0001\u001b\u001f")", R"("\u0000\u0001\u001b\u001f")"},
        {"DEL", "a\x7f", "\"a\x7f\"", R"("a\u007f")", "\"a\x7f\""},
        {"two-byte UTF-8", "caf\xc3\xa9", "\"caf\xc3\xa9\"", R"("caf\u00e9")", "\"caf\xc3\xa9\""},
        {"line separator", "a\xe2\x80\xa8z", "\"a\xe2\x80\xa8z\"", R"("a\u2028z")", "\"a\xe2\x80\xa8z\""},
        {"last of the BMP", "\xef\xbf\xbf", "\"\xef\xbf\xbf\"", R"("\uffff")", "\"\xef\xbf\xbf\""},
        {"past the BMP as a surrogate pair", "\xf0\x9f\x98\x80/", "\"\xf0\x9f\x98\x80/\"", R"("\ud83d\ude00/")",
         "\"\xf0\x9f\x98\x80\\/\""},
        {"sequence cut short", "caf\xc3", std::nullopt, std::nullopt, std::nullopt},
        {"overlong NUL", "\xc0\x80", std::nullopt, std::nullopt, std::nullopt},
        {"UTF-16 surrogate", "\xed\xa0\x80", std::nullopt, std::nullopt, std::nullopt},
        {"past U+10FFFF", "\xf4\x90\x80\x80", std::nullopt, std::nullopt, std::nullopt},
        {"no UTF-8 lead byte", "\xff", std::nullopt, std::nullopt, std::nullopt},
        {"lone continuation byte", "a\x80", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jsonString(c.text), c.plain);
        EXPECT_EQ(jsonString(c.text, {.asciiOnly = true}), c.ascii);
        EXPECT_EQ(jsonString(c.text, {.escapeSlashes = true}), c.slashes);
    }
    EXPECT_EQ(jsonString("caf\xc3\xa9/x", {.asciiOnly = true, .escapeSlashes = true}), R"("caf\u00e9\/x")");
    // In finished JSON a slash can stand only inside a string, so putting a backslash before it
    // leaves the document's meaning unchanged.
    EXPECT_EQ(escapeJsonSlashes(R"({"path":"a/b","list":["/"]})"), R"({"path":"a\/b","list":["\/"]})");
}

}  // namespace

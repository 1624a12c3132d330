// The one JSON printer every screen shows documents with: what counts as a document, its layout,
// its bounds (depth, printed size) and the text shown when it does not print.

#include "Pelko/models/JsonText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace pelko {
namespace {

TEST(JsonText, ValidityAndPrinting) {
    struct Case {
        std::string text;
        bool valid;
        std::optional<std::string> formatted;
    };
    const Case cases[] = {
        {"{}", true, "{}"},
        {"[]", true, "[]"},
        {"  {\"b\": 1, \"a\": {\"d\": true, \"c\": null}}\n", true,
         "{\n  \"a\": {\n    \"c\": null,\n    \"d\": true\n  },\n  \"b\": 1\n}"},
        {"[1, \"x\"]", true, "[\n  1,\n  \"x\"\n]"},
        {"{\"url\": \"https://example.com/a\"}", true, "{\n  \"url\": \"https:\\/\\/example.com\\/a\"\n}"},
        {"{\"k/ey\": \"\\/\"}", true, "{\n  \"k\\/ey\": \"\\/\"\n}"},
        {"", false, std::nullopt},
        {"42", false, std::nullopt},
        {"\"text\"", false, std::nullopt},
        {"null", false, std::nullopt},
        {"{\"a\": 1,}", false, std::nullopt},
        {"{\"a\": 1} // note", false, std::nullopt},
        {"{\"a\": \"\xff\"}", false, std::nullopt},
    };
    const JsonPrintLimits slashesEscaped{.escapeSlashes = true};
    for (const Case& c : cases) {
        EXPECT_EQ(isValidJSON(c.text), c.valid) << c.text;
        EXPECT_EQ(printJSON(c.text, slashesEscaped), c.formatted) << c.text;
    }
    EXPECT_EQ(printJSON("{\"url\": \"a/b\"}"), "{\n  \"url\": \"a/b\"\n}") << "\"/\" kept unless asked";
}

TEST(JsonText, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_FALSE(isValidJSON(deep));
    EXPECT_EQ(printJSON(deep), std::nullopt);
    const std::string allowed = std::string(kJsonTextMaxDepth, '[') + std::string(kJsonTextMaxDepth, ']');
    EXPECT_TRUE(isValidJSON(allowed));
    // Brackets inside strings do not count.
    EXPECT_TRUE(isValidJSON("[\"" + std::string(100000, '[') + "\"]"));
    EXPECT_TRUE(printJSON("[\"" + std::string(1000, '[') + "\"]"));

    // The printer's own depth bound: printed at it, refused one level past it.
    const std::string atLimit = std::string(kJsonPrintDepthLimit, '[') + std::string(kJsonPrintDepthLimit, ']');
    const auto printed = printJSON(atLimit);
    ASSERT_TRUE(printed);
    EXPECT_EQ(std::count(printed->begin(), printed->end(), '\n'), 2 * kJsonPrintDepthLimit - 2);
    EXPECT_EQ(printJSON("[" + atLimit + "]"), std::nullopt);
}

TEST(JsonText, ADocumentIsShownPrintedWithSortedKeysElseAsItCame) {
    const std::string oneLine = R"({"Version":"2012-10-17","Statement":[{"Effect":"Allow","Action":"s3:*"}]})";
    const std::string pretty = documentText(oneLine);
    EXPECT_GT(std::count(pretty.begin(), pretty.end(), '\n'), 4);
    EXPECT_LT(pretty.find("\"Statement\""), pretty.find("\"Version\"")) << "keys sorted";
    EXPECT_LT(pretty.find("\"Action\""), pretty.find("\"Effect\"")) << "nested keys sorted";
    EXPECT_EQ(documentText(pretty), pretty) << "the same document already formatted shows identically";
    EXPECT_NE(documentText("[1,2]"), "[1,2]");

    struct Case {
        const char* name;
        std::string text;
    };
    for (const Case& c : {Case{"not JSON", "Version: 2012"}, Case{"a scalar", "7"}, Case{"a string", "\"text\""},
                          Case{"empty", ""}, Case{"cut short", "{\"a\": "}}) {
        EXPECT_EQ(documentText(c.text), c.text) << c.name;
    }
}

// A document larger than the printer's bound, or one that does not print, is shown as it came but
// cut to what a label can lay out, never whole: a policy of any size stays readable without
// freezing the inspector.
TEST(JsonText, OutputPastTheBoundIsGivenUpAndTheShownTextIsCut) {
    std::string many = "[";
    for (int i = 0; i < 250000; ++i) many += (i ? ",1" : "1");  // 500 KB, printed 1.25 MB
    many += "]";
    EXPECT_FALSE(printJSON(many).has_value()) << "past kJsonPrintByteLimit";
    EXPECT_TRUE(printJSON(many, JsonPrintLimits{.maxBytes = SIZE_MAX}).has_value());
    EXPECT_EQ(printJSON("[1,2]", JsonPrintLimits{.maxBytes = 8}), std::nullopt) << "\"[\\n  1,\\n  2\\n]\" is 12 bytes";
    EXPECT_EQ(printJSON("[1,2]", JsonPrintLimits{.maxBytes = 12}), "[\n  1,\n  2\n]");

    EXPECT_TRUE(documentText(many) == many.substr(0, kDocumentTextByteLimit) + "\xE2\x80\xA6") << "the text as it came, cut";
    const std::string notJson(300 * 1024, 'x');
    EXPECT_TRUE(documentText(notJson) == notJson.substr(0, kDocumentTextByteLimit) + "\xE2\x80\xA6");
    // A printed document longer than the shown bound is cut too, never inside a character.
    EXPECT_EQ(documentText("[\"" + std::string(100, 'a') + "\"]", 12), "[\n  \"aaaaaaa\xE2\x80\xA6");
    EXPECT_EQ(cutToBytes("\xC3\xA9\xC3\xA9", 3), "\xC3\xA9\xE2\x80\xA6");
    EXPECT_EQ(cutToBytes("abc", 3), "abc");
}

}  // namespace
}  // namespace pelko

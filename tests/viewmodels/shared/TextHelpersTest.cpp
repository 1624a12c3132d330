#include "Pelko/viewmodels/shared/TextSearch.h"
#include "Pelko/viewmodels/shared/TextTrimming.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

TEST(TextTrimming, RemovesSpaceSeparatorsAndTabsButNeverLineBreaks) {
    struct Case {
        QString input;
        QString expected;
    };
    const Case cases[] = {
        {"  name  ", "name"},
        {"\tname\t", "name"},
        {QString::fromUtf8("\xC2\xA0name\xE3\x80\x80"), "name"},        // no-break space, ideographic space
        {QString::fromUtf8("\xE2\x80\x83name\xE2\x80\xAF"), "name"},    // em space, narrow no-break space
        {"\nname\n", "\nname\n"},
        {" \nname\r ", "\nname\r"},
        {"in ner", "in ner"},
        {"   ", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trimmedText(c.input), c.expected) << "input \"" << c.input.toStdString() << "\"";
    }
}

TEST(TextTrimming, FindsEveryKindOfLineBreak) {
    EXPECT_TRUE(containsLineBreak("a\nb"));
    EXPECT_TRUE(containsLineBreak("a\rb"));
    EXPECT_TRUE(containsLineBreak(QString("a") + QChar(0x2028) + "b"));
    EXPECT_TRUE(containsLineBreak(QString("a") + QChar(0x0085)));
    EXPECT_FALSE(containsLineBreak("a\tb c"));
}

TEST(TextTrimming, CutsAtGraphemeClustersNotCodeUnits) {
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9");  // one cluster, 5 units
    const QString accented = QStringLiteral("e") + QChar(0x0301);                                   // one cluster, 2 units
    struct Case {
        QString text;
        int count;
        int clusters;
        QString cut;
    };
    const Case cases[] = {
        {"", 3, 0, ""},
        {"abc", 3, 3, "abc"},
        {"abcd", 3, 4, "abc..."},
        {family + family + family, 3, 3, family + family + family},
        {family + family + family + "x", 3, 4, family + family + family + "..."},
        {accented.repeated(4), 3, 4, accented.repeated(3) + "..."},
        {"abc", 0, 3, "..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(graphemeCount(c.text), c.clusters) << c.text.toStdString();
        EXPECT_EQ(graphemesCut(c.text, c.count), c.cut) << c.text.toStdString();
    }
}

TEST(SearchNeedle, MatchesCaseInsensitiveSubstringsWithoutTrimming) {
    struct Case {
        QString needle;
        std::string haystack;
        bool matches;
    };
    const Case cases[] = {
        {"cpu", "CPUUtilization", true},
        {"CPU", "high-cpu-alarm", true},
        {"util", "CPUUtilization", true},
        {"disk", "CPUUtilization", false},
        {" ", "no-blanks", false},
        {" ", "has blank", true},
        {"", "anything", true},
        {"\xC3\xA4", "M\xC3\x84RZ", true},   // ä finds Ä
        {"m\xC3\xA4", "M\xC3\x84RZ", true},
        {"k", "\xE2\x84\xAA" "elvin", true},  // the Kelvin sign lower-cases to k
        {"xyz", "", false},
    };
    for (const Case& c : cases) {
        const SearchNeedle needle(c.needle);
        EXPECT_EQ(needle.matches(c.haystack), c.matches)
            << "needle \"" << c.needle.toStdString() << "\" in \"" << c.haystack << "\"";
        EXPECT_EQ(needle.matches(QString::fromStdString(c.haystack)), c.matches)
            << "QString haystack: needle \"" << c.needle.toStdString() << "\" in \"" << c.haystack << "\"";
    }
}

}  // namespace
}  // namespace pelko

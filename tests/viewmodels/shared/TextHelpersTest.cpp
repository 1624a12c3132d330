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
        {"i", "\xC4\xB0", true},                   // İ lower-cases to an i (and a combining dot)
        {"\xCF\x83", "\xCE\xA3\xCE\x99", true},  // σ finds Σ
        {"SS", "Stra\xC3\x9F" "e", false},       // ß is not "ss" in lower case
        {"\xEF\xBF\xBD", "bad \xFF byte", true},  // a byte that is no UTF-8 reads as U+FFFD
        {"e", "caf\xC3\xA9", false},
    };
    for (const Case& c : cases) {
        const SearchNeedle needle(c.needle);
        EXPECT_EQ(needle.matches(c.haystack), c.matches)
            << "needle \"" << c.needle.toStdString() << "\" in \"" << c.haystack << "\"";
        EXPECT_EQ(needle.matches(QString::fromStdString(c.haystack)), c.matches)
            << "QString haystack: needle \"" << c.needle.toStdString() << "\" in \"" << c.haystack << "\"";
        // A list's search texts are folded once and looked up by their bytes: the same answers.
        std::string folded;
        appendFolded(folded, c.haystack);
        EXPECT_TRUE(needle.matchesFoldedTexts());
        EXPECT_EQ(needle.matchesFolded(folded), c.matches)
            << "folded: needle \"" << c.needle.toStdString() << "\" in \"" << c.haystack << "\"";
        folded.clear();
        appendFolded(folded, QString::fromStdString(c.haystack));
        EXPECT_EQ(needle.matchesFolded(folded), c.matches)
            << "folded QString: needle \"" << c.needle.toStdString() << "\" in \"" << c.haystack << "\"";
    }
}

// A folded row is searched sixteen places at a time for the needle's first and last bytes: the
// needle is found wherever it lies (at the start, at the end, across the steps), and a place where
// only those two bytes agree is no match, for every length around the steps.
TEST(SearchNeedle, AFoldedTextIsFoundWhereverItLies) {
    for (const std::string& needle : {std::string("ab"), std::string("abc"), std::string("a-b-c-d-e-f-g-h-i-j"),
                                      std::string("/prod/payments-12/db")}) {
        const SearchNeedle search(QString::fromStdString(needle));
        for (size_t size = 0; size <= 70; ++size) {
            const std::string filler(size, 'x');
            for (size_t at = 0; at + needle.size() <= size; ++at) {
                std::string haystack = filler;
                haystack.replace(at, needle.size(), needle);
                ASSERT_TRUE(search.matchesFolded(haystack)) << needle << " at " << at << " of " << size;
                // Only the first and last bytes left: no match.
                std::string ends = filler;
                ends[at] = needle.front();
                ends[at + needle.size() - 1] = needle.back();
                if (needle.size() > 2) ASSERT_FALSE(search.matchesFolded(ends)) << needle << " ends at " << at;
            }
            ASSERT_FALSE(search.matchesFolded(filler)) << needle << " in " << size << " bytes of none";
            if (size >= 1) ASSERT_FALSE(search.matchesFolded(filler.substr(0, size - 1) + needle.substr(0, 1)));
        }
    }
    EXPECT_TRUE(SearchNeedle(QStringLiteral("x")).matchesFolded("abx"));
    EXPECT_FALSE(SearchNeedle(QStringLiteral("q")).matchesFolded(""));
}

// The texts a screen names for its search, folded into one text per row or tested one by one:
// a needle matches within a field, never across two, and an absent optional text adds nothing.
TEST(SearchFields, AFoldedRowMatchesAsItsFieldsOneByOne) {
    const auto name = [](SearchFields& fields) {
        fields.add(std::string("Web-10"));
        fields.add(QStringLiteral("CPUUtilization"));
        fields.add(std::optional<std::string>());
        fields.add(std::optional<std::string>("10.0.0.1"));
        fields.add("running");
    };
    std::string folded;
    SearchFields writer(folded);
    name(writer);
    for (const QString& text : {QStringLiteral("web"), QStringLiteral("utiliz"), QStringLiteral("10.0"),
                                QStringLiteral("RUNNING"), QStringLiteral("10cpu"), QStringLiteral("1running"),
                                QStringLiteral("db")}) {
        const SearchNeedle needle(text);
        SearchFields tester(needle);
        name(tester);
        EXPECT_EQ(needle.matchesFolded(folded), tester.found()) << text.toStdString();
    }
    const SearchNeedle separated(QStringLiteral("web-10") + QChar(0) + QStringLiteral("cpu"));
    EXPECT_FALSE(separated.matchesFoldedTexts()) << "a needle holding the separator is tested field by field";
    SearchFields tester(separated);
    name(tester);
    EXPECT_FALSE(tester.found());
}

}  // namespace
}  // namespace pelko

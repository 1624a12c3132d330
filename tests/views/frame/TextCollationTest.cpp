#include "Pelko/views/frame/ParallelSort.h"
#include "Pelko/views/frame/TextCollation.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace pelko {
namespace {

int sign(int v) {
    return (v > 0) - (v < 0);
}

std::string keyOf(const TextCollation& collation, const QString& text) {
    std::string key;
    collation.appendKey(text, key);
    return key;
}

// Texts that collations tell apart in different ways: digit runs (leading zeros, long runs,
// other scripts' digits), case, accents precomposed and combining, ligatures, punctuation and
// spaces, empty, non-Latin scripts, and long texts that share more than eight key bytes.
const QStringList& trickyTexts() {
    static const QStringList texts = {
        "", " ", "  ", "\t", "a", "A", "\u00e1", "\u00c1", "a\u0301", "ab", "Ab", "aB", "AB", "b", "B", "z", "Z",
        "\u00e4", "\u00c4", "a\u0308", "\u00e6", "\u00f8", "\u00e5", "\u00df", "ss", "Stra\u00dfe", "strasse",
        "\ufb01", "fi", "cafe", "caf\u00e9", "cafe\u0301", "CAF\u00c9", "\u00e9mile", "Emile", "Zo\u00eb",
        "0", "00", "9", "09", "10", "010", "1e5", "-1", "+1", "1.5", "1,5", "1 000", "1000",
        "web", "web-", "Web-9", "web-1", "web-2", "web-10", "web-02", "web-010", "web-1a", "web-1.5", "web 10",
        "web_10", "x1y2", "x01y2", "x1y02", "x10y1",
        "123456789012345678901234567890", "123456789012345678901234567891", "99999999999999999999",
        "\u0663", "\u0661\u0660", "\u0968",  // Arabic-Indic 3 and 10, Devanagari 2
        "!", "#tag", "(paren)", "a-b", "a_b", "a.b", "ab.", "a b", "a/b", "s3://bucket", "@home",
        "\u03a9", "\u03c9", "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac", "\u03b5\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac",
        "\u041f\u0440\u0438\u0432\u0435\u0442", "\u043f\u0440\u0438\u0432\u0435\u0442", "\u0451\u043b\u043a\u0430", "\u0435\u043b\u043a\u0430",
        "\u65e5\u672c", "\u672c\u65e5", "\u4e2d\u6587", "\u3042", "\u30a2", "\ud55c\uad6d\uc5b4", "\u05e9\u05dc\u05d5\u05dd",
        "\U0001F642", "\U0001F600", "a\U0001F642",
        "arn:aws:iam::123456789012:role/Admin", "arn:aws:iam::123456789012:role/admin",
        "arn:aws:iam::123456789012:role/Admin-2", "arn:aws:iam::123456789012:role/Admin-10",
        "arn:aws:iam::123456789012:role/\u00c1dmin", "i-0abc", "i-0ABC", "i-0abd",
    };
    return texts;
}

// Keys in byte order are texts in the order of a QCollator of the same locale with numeric mode
// on and case-insensitive, for every pair of texts (equal exactly when it calls them equal); the
// "C" locale, which QCollator would compare by code point, collates as en_US.
TEST(TextCollation, KeysOrderTextsAsQCollatorDoes) {
    const struct {
        QLocale locale;
        QLocale collatorLocale;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::English, QLocale::UnitedStates)},
        {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)},
        {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::German, QLocale::Germany)},
        {QLocale(QLocale::Swedish, QLocale::Sweden), QLocale(QLocale::Swedish, QLocale::Sweden)},
        {QLocale(QLocale::Danish, QLocale::Denmark), QLocale(QLocale::Danish, QLocale::Denmark)},
        {QLocale(QLocale::Japanese, QLocale::Japan), QLocale(QLocale::Japanese, QLocale::Japan)},
        {QLocale(QLocale::Chinese, QLocale::Taiwan), QLocale(QLocale::Chinese, QLocale::Taiwan)},
    };
    const QStringList& texts = trickyTexts();
    for (const auto& c : cases) {
        const TextCollation collation(c.locale);
        QCollator collator(c.collatorLocale);
        collator.setNumericMode(true);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<std::string> keys;
        for (const QString& text : texts) keys.push_back(keyOf(collation, text));
        for (qsizetype a = 0; a < texts.size(); ++a) {
            for (qsizetype b = 0; b < texts.size(); ++b) {
                const int expected = sign(collator.compare(texts[a], texts[b]));
                ASSERT_EQ(sign(keys[size_t(a)].compare(keys[size_t(b)])), expected)
                    << c.locale.name().toStdString() << ": \"" << texts[a].toStdString() << "\" vs \""
                    << texts[b].toStdString() << "\"";
                ASSERT_EQ(sign(collator.sortKey(texts[a]).compare(collator.sortKey(texts[b]))), expected);
            }
        }
    }
}

// The order text columns promise, whatever QCollator does: case-blind, accents second to the
// letters, digit runs by value, and the locale's own letters where it has them.
TEST(TextCollation, OrdersByLetterThenAccentIgnoringCaseWithNumbersByValue) {
    const struct {
        QLocale locale;
        const char16_t* a;
        const char16_t* b;
        int expected;
    } cases[] = {
        {QLocale::c(), u"a", u"A", 0},
        {QLocale::c(), u"WEB-1", u"web-1", 0},
        {QLocale::c(), u"B", u"a", 1},  // not code point order
        {QLocale::c(), u"a", u"\u00e1", -1},
        {QLocale::c(), u"\u00e1", u"b", -1},
        {QLocale::c(), u"\u00e1", u"a\u0301", 0},
        {QLocale::c(), u"web-9", u"web-10", -1},
        {QLocale::c(), u"web-2", u"web-10", -1},
        {QLocale::c(), u"x1y10", u"x1y9", 1},
        {QLocale::c(), u"", u"a", -1},
        {QLocale::c(), u"", u"", 0},
        {QLocale(QLocale::English, QLocale::UnitedStates), u"\u00e4", u"z", -1},
        {QLocale(QLocale::Swedish, QLocale::Sweden), u"\u00e4", u"z", 1},
    };
    for (const auto& c : cases) {
        const TextCollation collation(c.locale);
        const QString a = QString::fromUtf16(c.a);
        const QString b = QString::fromUtf16(c.b);
        EXPECT_EQ(sign(keyOf(collation, a).compare(keyOf(collation, b))), c.expected)
            << c.locale.name().toStdString() << ": \"" << a.toStdString() << "\" vs \"" << b.toStdString() << "\"";
    }
}

// A key appended after others is the same key: the buffer a column's keys share may hold any
// number of them, and a key longer than the first guess of its size is made whole.
TEST(TextCollation, AppendsWholeKeysAfterWhatTheBufferHolds) {
    const TextCollation collation(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString longText = QString("\u00c9t\u00e9 123 ").repeated(200);
    for (const QString& text : {QString("web-10"), QString(), longText, QString("\U0001F642\u00e1")}) {
        const std::string alone = keyOf(collation, text);
        std::string buffer = "earlier keys";
        collation.appendKey(text, buffer);
        EXPECT_EQ(buffer, "earlier keys" + alone);
    }
    EXPECT_EQ(keyOf(collation, longText).find('\0'), std::string::npos);
    EXPECT_LT(keyOf(collation, longText.left(longText.size() - 1)), keyOf(collation, longText));
}

// Byte keys sort as plain (unsigned) byte strings do, equal ones in item order and sharing the
// rank of the first; keys that share their first eight bytes, are shorter than eight, hold zero
// bytes or bytes above 0x7f are told apart all the same. Below and above the size at which the
// keys are made and sorted on several threads.
TEST(ByteKeys, SortAsByteStringsStablyWithRanks) {
    const std::vector<std::string> pieces = {
        "", std::string(1, '\0'), std::string("ab\0", 3), "ab", "abc", "abcdefgh", "abcdefgh\x01", "abcdefgh\xff",
        "abcdefghi", "abcdefgH", "\x80", "\x7f", "\xff\xff\xff\xff\xff\xff\xff\xff", "\xff\xff\xff\xff\xff\xff\xff\xff\xff",
        "\x01\x01\x01", std::string("abcdefg\0", 8), std::string("abcdefg\0z", 9), "abcdefg",
    };
    for (size_t count : {size_t(50), size_t(45000)}) {
        std::mt19937 random(static_cast<unsigned>(count));
        std::vector<std::string> values(count);
        for (auto& v : values) v = pieces[random() % pieces.size()] + (random() % 3 ? "" : pieces[random() % pieces.size()]);
        std::vector<int> ascending;
        std::vector<double> rank;
        const ByteKeys keys =
            ByteKeys::sort(count, [&](size_t i, std::string& out) { out += values[i]; }, ascending, rank);
        std::vector<int> expected(count);
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return values[size_t(a)] < values[size_t(b)]; });
        ASSERT_EQ(ascending, expected) << count;
        for (size_t p = 0; p < count; ++p) {
            const size_t item = size_t(expected[p]);
            const size_t first = p > 0 && values[size_t(expected[p - 1])] == values[item] ? size_t(rank[size_t(expected[p - 1])]) : p;
            ASSERT_EQ(rank[item], double(first)) << count << ", position " << p;
        }
        ASSERT_EQ(keys.size(), count);
        for (size_t n = 0; n < 2000; ++n) {
            const size_t a = random() % count;
            const size_t b = random() % count;
            ASSERT_EQ(sign(keys.compare(a, b)), sign(values[a].compare(values[b])));
        }

        // Keys made anew for a next list, some copied from these, compare as the bytes they hold.
        std::vector<std::string> next;
        ByteKeys::Builder builder(count);
        for (size_t i = 0; i < count; ++i) {
            if (random() % 2) {
                const size_t from = random() % count;
                builder.copy(keys, from);
                next.push_back(values[from]);
            } else {
                next.push_back(pieces[random() % pieces.size()]);
                builder.make([&](std::string& out) { out += next.back(); });
            }
        }
        const ByteKeys built = std::move(builder).finish();
        ASSERT_EQ(built.size(), count);
        for (size_t a = 0; a < std::min<size_t>(count, 300); ++a) {
            for (size_t b = 0; b < std::min<size_t>(count, 300); ++b) {
                ASSERT_EQ(sign(built.compare(a, b)), sign(next[a].compare(next[b]))) << count << ": " << a << ", " << b;
            }
        }
    }
}

}  // namespace
}  // namespace pelko

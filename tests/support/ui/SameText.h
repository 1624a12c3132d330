#pragma once
// Two long texts compared so that a failure says where they first part, not the whole of both:
// their lengths, the first place they differ, the code points there and a little of each around it.
//
//   EXPECT_TRUE(test::sameText(QApplication::clipboard()->text(), text)) << "Select All + Copy";

#include <gtest/gtest.h>

#include <QString>

#include <string>

namespace pelko::test {

inline testing::AssertionResult sameText(const QString& actual, const QString& expected) {
    if (actual == expected) return testing::AssertionSuccess();
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    const auto codeAt = [at](const QString& text) {
        return at < text.size()
                   ? QStringLiteral("U+%1").arg(int(text[at].unicode()), 4, 16, QLatin1Char('0')).toStdString()
                   : std::string("the end");
    };
    const auto around = [at](const QString& text) {
        return QString(text.mid(qMax<qsizetype>(0, at - 8), 24)).replace(u'\n', QStringLiteral("\\n")).toStdString();
    };
    return testing::AssertionFailure() << actual.size() << " characters where " << expected.size()
                                       << " were expected, first apart at " << at << " (" << codeAt(actual)
                                       << " where " << codeAt(expected) << " was expected): \"" << around(actual)
                                       << "\" where \"" << around(expected) << "\" was expected";
}

}  // namespace pelko::test

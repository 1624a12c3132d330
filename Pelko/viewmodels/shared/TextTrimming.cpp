/*
 * Trims, measures and cuts text typed or shown on screen. Trimming and the line break test look at
 * single UTF-16 units, while counting and cutting go by grapheme clusters, all through the one
 * boundary walk in leadingGraphemes().
 */
#include "Pelko/viewmodels/shared/TextTrimming.h"

#include <QTextBoundaryFinder>

namespace pelko {

bool isTrimmedSpace(QChar c) {
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimmedText(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmedSpace(text.at(begin))) ++begin;
    while (end > begin && isTrimmedSpace(text.at(end - 1))) --end;
    // Nothing to trim returns the shared string itself, without building a new one.
    if (begin == 0 && end == text.size()) return text;
    return text.mid(begin, end - begin);
}

int graphemeCount(const QString& text) {
    int total = 0;
    // A count of 0 never equals `seen`, and passing `total` rules out the early break, so the walk
    // reaches the end.
    leadingGraphemes(text, 0, &total);
    return total;
}

QString leadingGraphemes(const QString& text, int count, int* total) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    // Stands when the loop never meets the count: nothing for zero or less, the whole text when it
    // has fewer clusters.
    qsizetype cut = count <= 0 ? 0 : text.size();
    while (finder.toNextBoundary() != -1) {
        ++seen;
        if (seen == count) {
            cut = finder.position();
            // Without `total` the rest needs no walk. With it the loop runs on: "abcd" with count
            // 2 cuts at 2 and still reports 4.
            if (!total) break;
        }
    }
    if (total) *total = seen;
    return text.left(cut);
}

QString graphemesCut(const QString& text, int count) {
    int total = 0;
    const QString head = leadingGraphemes(text, count, &total);
    // The dots come on top of `count`, so the result can outgrow the text: "abcde" cut to 4 gives
    // "abcd...", seven characters.
    return total > count ? head + QStringLiteral("...") : text;
}

bool containsLineBreak(const QString& text) {
    for (QChar c : text) {
        switch (c.unicode()) {
        case 0x000A:  // line feed
        case 0x000B:  // vertical tab
        case 0x000C:  // form feed
        case 0x000D:  // carriage return
        case 0x0085:  // next line
        case 0x2028:  // line separator
        case 0x2029:  // paragraph separator
            return true;
        default:
            break;
        }
    }
    return false;
}

// Takes a whole code point: a letter above U+FFFF, passed as its two surrogates, would fall under
// no category listed here.
bool isAlphanumericScalar(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

QString trimmedSpacesAndTabs(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text[start])) ++start;
    while (end > start && blank(text[end - 1])) --end;
    return text.mid(start, end - start);
}

}  // namespace pelko

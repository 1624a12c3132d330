/*
 * Trims tabs and Unicode space separators from the ends of a text, and separately detects line
 * breaks, which trimming keeps.
 */
#include "Pelko/viewmodels/TextTrimming.h"

namespace pelko {

bool isTrimmedSpace(QChar c) {
    // Tab is a control character, not a Separator_Space, so it needs its own test.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimmedText(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmedSpace(text.at(begin))) ++begin;
    while (end > begin && isTrimmedSpace(text.at(end - 1))) --end;
    if (begin == 0 && end == text.size()) return text;
    // For "  a " begin is 2 and end 3, giving "a"; text of spaces alone gives an empty string.
    return text.mid(begin, end - begin);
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

}  // namespace pelko

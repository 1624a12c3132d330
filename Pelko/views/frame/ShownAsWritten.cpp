#include "Pelko/views/frame/ShownAsWritten.h"

namespace pelko {

QString shownAsWritten(const QString& text) {
    if (!text.contains(u'&')) return text;
    QString escaped = text;
    return escaped.replace(u'&', QStringLiteral("&&"));
}

QString shownText(const QString& controlText) {
    QString shown;
    shown.reserve(controlText.size());
    for (qsizetype i = 0; i < controlText.size(); ++i) {
        // The character after an "&" is shown (underlined when it is a letter); an "&" at the end is not.
        if (controlText[i] == u'&' && ++i == controlText.size()) break;
        shown += controlText[i];
    }
    return shown;
}

}  // namespace pelko

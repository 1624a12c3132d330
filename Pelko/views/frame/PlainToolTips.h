#pragma once
// Tooltips show outside text (a commit message, a rule's value, a long name cut in its label) and
// Qt shows a tooltip as rich text whenever Qt::mightBeRichText says so: "<h1>", "<b>" or
// "<img src=...>" in such a text would be styled, and could load a local image. Installed once on
// the application, this filter shows every widget's and every table cell's tooltip as plain text,
// at most kMaxToolTipLines lines of kMaxToolTipCharacters characters, line breaks kept.
//
//   installPlainToolTips();   // at the start, after the QApplication exists

#include <QString>

namespace pelko {

inline constexpr int kMaxToolTipCharacters = 2000;
inline constexpr int kMaxToolTipLines = 30;

// Makes every tooltip of the application plain text (once; later calls do nothing).
void installPlainToolTips();

// `text` cut to the bounds above ("…" where cut), escaped and wrapped so that Qt shows it as the
// plain text it is, line breaks and spaces kept. Empty for an empty text.
QString plainToolTipText(const QString& text);

}  // namespace pelko

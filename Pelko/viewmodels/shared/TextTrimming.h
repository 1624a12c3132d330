#pragma once
// Trimming of names, keys and addresses typed by the user. Forms and the tag editor trim what they
// hand on; validation asks whether a value still holds a line break.
//
//   const QString name = trimmedText(nameField->text());
//   const bool valid = !name.isEmpty() && !containsLineBreak(name);

#include <QString>

namespace pelko {

// True for the characters trimming removes: the tab and every Unicode space separator (category Zs:
// space, no-break space, the en/em spaces, ideographic space...). Line breaks are not among them.
bool isTrimmedSpace(QChar c);

// `text` without trimmed spaces at either end; line breaks (and everything else) stay.
QString trimmedText(const QString& text);

// `text` without ASCII spaces and tabs at either end, for the forms that trim nothing else (a
// no-break space at an end stays).
QString trimmedSpacesAndTabs(const QString& text);

// True for letters, combining marks and digits of any script: what a profile or session name may
// be made of, besides "-" and "_".
bool isAlphanumericScalar(char32_t c);

// The number of characters a person sees in `text`: grapheme clusters, not bytes or code units.
int graphemeCount(const QString& text);

// The first `count` grapheme clusters of `text` (all of it when it has no more); `total`, when
// given, receives the text's whole count.
QString leadingGraphemes(const QString& text, int count, int* total = nullptr);

// `text` cut to its first `count` grapheme clusters with "..." appended, or unchanged when it has
// no more than `count`: the previews of message bodies and endpoints.
QString graphemesCut(const QString& text, int count);

// True when the text holds a line feed, carriage return or another Unicode line or paragraph break.
bool containsLineBreak(const QString& text);

}  // namespace pelko

#pragma once
// Copying a secret (a new access key's secret, a password) to the clipboard marked as such: beside
// the text goes "x-kde-passwordManagerHint" = "secret", the hint by which clipboard managers keep
// the copy out of their history and off their screens.
//
//   copySecretToClipboard(secret);

#include <QString>

class QMimeData;

namespace pelko {

inline constexpr const char* kPasswordManagerHintFormat = "x-kde-passwordManagerHint";

// The text as plain text, with the hint "secret". The caller owns it.
QMimeData* secretMimeData(const QString& text);

// Replaces the clipboard's content with secretMimeData(text).
void copySecretToClipboard(const QString& text);

}  // namespace pelko

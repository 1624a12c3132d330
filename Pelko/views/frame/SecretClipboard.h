#pragma once
// Copying a secret (a secret's value, a SecureString, a new access key's secret): the text goes on
// the clipboard as plain text together with the hint clipboard managers honour to keep it out of
// their history ("x-kde-passwordManagerHint" = "secret"), so a password does not outlive the paste.
//
//   copySecretToClipboard(secretAccessKey);

#include <QString>

class QMimeData;

namespace pelko {

// The clipboard contents for `text` as a secret: text/plain and the password-manager hint.
QMimeData* secretMimeData(const QString& text);

// Replaces the clipboard with `text` marked as a secret.
void copySecretToClipboard(const QString& text);

}  // namespace pelko

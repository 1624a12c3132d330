#pragma once
// The files screens write and read at the user's request (an export, a private key, a public key),
// small enough to handle on the main thread. Views never touch files themselves; they ask these.
//
//   if (const auto error = writeFileAtomically(path, bytes, 0600)) showError(*error);
//   if (const auto text = readUtf8File(path)) editor->setPlainText(*text);

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

namespace pelko {

// Replaces `path` with `bytes` through a temporary file in the same folder, created with `mode`
// from the start (a secret is never readable by others, not even for a moment), and a rename, so a
// failed write leaves the old file whole. The error's description on failure, none on success.
std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes, mode_t mode = 0644);

// The whole file as text; none when it is missing, cannot be read or is not valid UTF-8.
std::optional<QString> readUtf8File(const QString& path);

}  // namespace pelko

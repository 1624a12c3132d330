#pragma once
// The files screens write and read at the user's request (an export, a private key, a public key),
// small enough to handle on the main thread. Views never touch files themselves; they ask these.
//
//   if (const auto error = writeFileAtomically(path, csv)) showError(*error);          // an export
//   if (const auto error = writeFileAtomically(path, key, 0600)) showError(*error);    // a secret
//   if (const auto text = readUtf8File(path)) editor->setPlainText(*text);

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

namespace pelko {

// Replaces `path` with `bytes` through a temporary file in the same folder and a rename, so a failed
// write leaves the old file whole. Without `secretMode` (an export) the file gets the mode any new
// file of the user's gets (0666 less the umask), or keeps the mode of the file it replaces. With it
// (a private key: 0600) the file has exactly that mode from the start, never readable by others,
// not even for a moment. The error's description on failure, none on success.
std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes,
                                           std::optional<mode_t> secretMode = std::nullopt);

// The whole file as text; none when it is missing, cannot be read or is not valid UTF-8.
std::optional<QString> readUtf8File(const QString& path);

}  // namespace pelko

#pragma once
// Web addresses: http or https URLs with a host, parsed strictly. The app opens only these in a
// browser (sign-in verification pages, release pages); any other text or scheme opens nothing.

#include <QString>
#include <QUrl>

#include <optional>

namespace pelko {

bool isWebAddress(const QUrl& url);
// The web address `text` spells, or none.
std::optional<QUrl> webAddress(const QString& text);
// What of a web address may be shown: its host and path ("logs.example.com/build.txt"). A signed
// address carries a credential in its query (X-Amz-Signature, X-Amz-Security-Token), and user info
// or a fragment may hold secrets too; none of them is shown.
QString shownWebAddress(const QUrl& url);

}  // namespace pelko

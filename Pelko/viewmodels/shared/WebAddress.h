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

}  // namespace pelko

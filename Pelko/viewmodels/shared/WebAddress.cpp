#include "Pelko/viewmodels/shared/WebAddress.h"

namespace pelko {

bool isWebAddress(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

std::optional<QUrl> webAddress(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!isWebAddress(url)) return std::nullopt;
    return url;
}

QString shownWebAddress(const QUrl& url) {
    // Still encoded, so a path cannot spell a query or line breaks once decoded.
    return url.host(QUrl::FullyEncoded) + url.path(QUrl::FullyEncoded);
}

}  // namespace pelko

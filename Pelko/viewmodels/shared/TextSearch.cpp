#include "Pelko/viewmodels/shared/TextSearch.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <algorithm>

namespace pelko {

namespace {

inline char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool isAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

SearchNeedle::SearchNeedle(const QString& searchText)
    : lower_(searchText.toLower()), lowerUtf8_(lower_.toUtf8()) {
    for (QChar c : lower_) {
        if (c.unicode() >= 0x80) {
            asciiOnly_ = false;
            break;
        }
    }
}

bool SearchNeedle::matches(std::string_view haystack) const {
    if (lower_.isEmpty()) return true;
    if (asciiOnly_ && isAscii(haystack)) {
        const std::string_view needle(lowerUtf8_.constData(), static_cast<size_t>(lowerUtf8_.size()));
        if (needle.size() > haystack.size()) return false;
        const auto it = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                                    [](char h, char n) { return asciiLower(h) == n; });
        return it != haystack.end();
    }
    // Outside ASCII, lower-casing can change lengths and even produce ASCII letters (the Kelvin
    // sign becomes "k"), so compare the fully lower-cased texts.
    return qs(haystack)
        .toLower()
        .contains(lower_);
}

bool SearchNeedle::matches(const QString& haystack) const {
    if (lower_.isEmpty()) return true;
    bool ascii = true;
    for (QChar c : haystack) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii && asciiOnly_) return haystack.contains(lower_, Qt::CaseInsensitive);
    return haystack.toLower().contains(lower_);
}

}  // namespace pelko

#include "Pelko/viewmodels/shared/TextSearch.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <algorithm>
#include <cstring>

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

bool isAscii(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x80) return false;
    }
    return true;
}

void appendUtf8(std::string& out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    out.append(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

SearchNeedle::SearchNeedle(const QString& searchText)
    : lower_(searchText.toLower()), lowerUtf8_(lower_.toUtf8()) {
    asciiOnly_ = isAscii(lower_);
    foldable_ = !lower_.contains(QChar(0)) && lower_.isValidUtf16();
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
    if (asciiOnly_ && isAscii(haystack)) return haystack.contains(lower_, Qt::CaseInsensitive);
    return haystack.toLower().contains(lower_);
}

bool SearchNeedle::matchesFolded(std::string_view haystack) const {
    if (lowerUtf8_.isEmpty()) return true;
    // Both sides are lower-cased UTF-8: a byte match starts and ends on characters.
    return memmem(haystack.data(), haystack.size(), lowerUtf8_.constData(), static_cast<size_t>(lowerUtf8_.size())) !=
           nullptr;
}

void appendFolded(std::string& out, std::string_view text) {
    if (isAscii(text)) {
        const size_t at = out.size();
        out.resize(at + text.size());
        std::transform(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(at), asciiLower);
        return;
    }
    appendUtf8(out, qs(text).toLower());
}

void appendFolded(std::string& out, const QString& text) {
    if (isAscii(text)) {
        for (QChar c : text) out.push_back(asciiLower(static_cast<char>(c.unicode())));
        return;
    }
    appendUtf8(out, text.toLower());
}

void SearchFields::add(std::string_view text) {
    if (folded_) {
        folded_->push_back('\0');
        appendFolded(*folded_, text);
    } else if (!found_) {
        found_ = needle_->matches(text);
    }
}

void SearchFields::add(const QString& text) {
    if (folded_) {
        folded_->push_back('\0');
        appendFolded(*folded_, text);
    } else if (!found_) {
        found_ = needle_->matches(text);
    }
}

}  // namespace pelko

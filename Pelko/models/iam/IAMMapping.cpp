/*
 * Provides the tag reading and percent-decoding that the IAM records share. Decoding is all or
 * nothing: a fault anywhere returns the input, never a half-decoded text.
 */
#include "Pelko/models/iam/IAMMapping.h"

#include "Pelko/aws/Text.h"

#include <optional>

namespace pelko::iam {

namespace {

std::optional<int> hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

}  // namespace

TagMap tagMap(const aws::XmlNode& record, std::string_view listName) {
    TagMap tags;
    for (const aws::XmlNode& tag : aws::members(record, listName)) {
        auto key = aws::optionalText(tag, "Key");
        if (!key) continue;
        // operator[] creates the entry or overwrites an earlier one, which is how the later
        // duplicate wins.
        tags[std::move(*key)] = aws::textOr(tag, "Value", "");
    }
    return tags;
}

std::string percentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both digits must lie inside the text: in "ab%4" the "%" is at 2, and 2 + 2 reaches the
        // size 4.
        if (i + 2 >= text.size()) return std::string(text);
        const auto high = hexValue(text[i + 1]);
        const auto low = hexValue(text[i + 2]);
        if (!high || !low) return std::string(text);
        // "%7B" gives 7 * 16 + 11 = 123, the byte for "{".
        decoded += static_cast<char>(*high * 16 + *low);
        i += 2;
    }
    // Checked only at the end, since one character may be spread over several escapes, as in
    // "%C3%A9".
    if (!aws::isValidUtf8(decoded)) return std::string(text);
    return decoded;
}

}  // namespace pelko::iam

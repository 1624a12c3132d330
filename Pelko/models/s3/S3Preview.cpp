/*
 * Decides whether an object gets a preview and turns its bytes into bounded text. isPreviewFetched
 * and choosePreviewElement use the same size limit and previewKind, so they agree on what can be
 * shown. textPreview does the cutting, and jsonPreview passes its result through it, so printed
 * JSON obeys the same line and byte limits.
 */
#include "Pelko/models/s3/S3Preview.h"

#include "Pelko/aws/Text.h"
#include "Pelko/models/JsonText.h"


namespace pelko {

bool isPreviewFetched(const S3Object& object) {
    // The folder test is needed because a folder "notes.txt/" has the preview kind text.
    return !object.isFolder && object.previewKind() != S3PreviewKind::none && object.size <= kPreviewSizeLimit;
}

S3PreviewElement choosePreviewElement(const S3Object& object, bool hasData, bool isLoading) {
    if (isLoading) return S3PreviewElement::loading;
    // Size comes before kind: a zip of 6000000 bytes reads as too large, not as unavailable.
    if (object.size > kPreviewSizeLimit) return S3PreviewElement::tooLarge;
    if (object.previewKind() == S3PreviewKind::none) return S3PreviewElement::notAvailable;
    if (!hasData) return S3PreviewElement::nothing;
    return S3PreviewElement::content;
}

namespace {

// The length of the line break starting at `i`, or 0 when none starts there.
std::size_t lineBreakAt(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x0A && c <= 0x0D) return 1;
    // These are the UTF-8 forms of U+0085, U+2028 and U+2029. C2 and E2 are lead bytes, so in
    // valid text a match cannot begin inside another character.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) return 2;
    if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80) {
        const auto third = static_cast<unsigned char>(text[i + 2]);
        if (third == 0xA8 || third == 0xA9) return 3;
    }
    return 0;
}

}  // namespace

std::optional<std::string> textPreview(std::string_view bytes) {
    if (!aws::isValidUtf8(bytes)) return std::nullopt;
    std::string result;
    int lines = 1;
    std::size_t lineStart = 0;
    // Past the byte limit nothing more is shown, so the rest need not be read.
    for (std::size_t i = 0; i < bytes.size() && i - lineStart + result.size() <= kTextPreviewByteLimit;) {
        const std::size_t breakLength = lineBreakAt(bytes, i);
        if (breakLength == 0) {
            ++i;
            continue;
        }
        result.append(bytes.substr(lineStart, i - lineStart));
        if (lines == kTextPreviewLineLimit) return cutToBytes(result, kTextPreviewByteLimit);
        result.push_back('\n');
        ++lines;
        i += breakLength;
        lineStart = i;
    }
    // Takes one byte more than the limit, so that cutToBytes can tell a longer text from one that
    // just fits. lineStart is at most bytes.size(), so substr does not throw.
    result.append(bytes.substr(lineStart, kTextPreviewByteLimit + 1));
    return cutToBytes(result, kTextPreviewByteLimit);
}

std::optional<std::string> jsonPreview(std::string_view bytes) {
    if (auto pretty = printJSON(bytes)) return textPreview(*pretty);
    return textPreview(bytes);
}

}  // namespace pelko

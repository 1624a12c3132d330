#pragma once
// What the object inspector's preview shows, and how the downloaded bytes become text: the size
// limit past which nothing is fetched, the choice among the spinner, the fixed notes and the
// decoded content, and the decoding of text (first 500 lines) and JSON (pretty, keys sorted).

#include "Pelko/models/s3/S3Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelko {

// Objects larger than this are neither fetched nor previewed; an object of exactly this size is.
inline constexpr std::int64_t kPreviewSizeLimit = 5000000;
// A text preview keeps this many lines.
inline constexpr int kTextPreviewLineLimit = 500;

// Whether selecting the object fetches its content for the preview: not for a folder, an object
// whose kind has no preview, or one over the size limit.
bool isPreviewFetched(const S3Object& object);

enum class S3PreviewElement {
    loading,       // "Loading preview..."
    tooLarge,      // "File too large to preview"
    notAvailable,  // "Preview not available"
    nothing,       // the heading stands alone
    content,       // the bytes decoded by the object's preview kind
};

// The first rule that applies, in this order: loading, too large, no preview kind, no bytes.
S3PreviewElement choosePreviewElement(const S3Object& object, bool hasData, bool isLoading);

// The first kTextPreviewLineLimit lines of UTF-8 `bytes` joined by line feeds. A line ends at each
// of U+000A to U+000D, U+0085, U+2028 and U+2029 (so CR LF ends two lines). None when the bytes
// are not UTF-8 ("Unable to decode text").
std::optional<std::string> textPreview(std::string_view bytes);

// `text` parsed as JSON whose top level is an object or an array, written back one member or
// element per line, nested levels indented, the keys of every object in ascending order. None when
// it is not such JSON.
std::optional<std::string> prettyJson(std::string_view text);

// The pretty JSON of `bytes`; else the bytes themselves when they are UTF-8; else none ("Unable to
// decode JSON"). Never cut to a number of lines.
std::optional<std::string> jsonPreview(std::string_view bytes);

}  // namespace pelko

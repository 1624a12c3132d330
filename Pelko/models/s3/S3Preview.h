#pragma once
// What the object inspector's preview shows, and how the downloaded bytes become text: the size
// limit past which nothing is fetched, the choice among the spinner, the fixed notes and the
// decoded content, and the decoding of text (first 500 lines) and JSON (pretty, keys sorted).
//
// Anyone who can write to a bucket chooses these bytes, so every step is bounded: JSON is printed
// by the shared printer within its bounds (past them, the raw text is shown, as for invalid JSON),
// and the lines and bytes of text shown (a label lays out text slowly: one line of 5 MB
// froze the window for seconds). Each function takes time linear in its input.

#include "Pelko/models/s3/S3Object.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelko {

// Objects larger than this are neither fetched nor previewed; an object of exactly this size is.
inline constexpr std::int64_t kPreviewSizeLimit = 5000000;
// A text preview keeps this many lines...
inline constexpr int kTextPreviewLineLimit = 500;
// ...and at most this many bytes of them; a text cut here ends in "…".
inline constexpr std::size_t kTextPreviewByteLimit = 32 * 1024;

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

// The first kTextPreviewLineLimit lines of UTF-8 `bytes` joined by line feeds, cut with "…" past
// kTextPreviewByteLimit bytes. A line ends at each of U+000A to U+000D, U+0085, U+2028 and U+2029
// (so CR LF ends two lines). None when the bytes are not UTF-8 ("Unable to decode text").
std::optional<std::string> textPreview(std::string_view bytes);

// The printed JSON of `bytes` (printJSON), else the bytes themselves when they are UTF-8, cut to
// what a text preview shows; none when they are not UTF-8 ("Unable to decode JSON").
std::optional<std::string> jsonPreview(std::string_view bytes);

}  // namespace pelko

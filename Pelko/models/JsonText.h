#pragma once
// JSON documents: whether a text is one whose top level is an object or an array, the one printer
// every screen shows documents with, and the compact form values are written back in. Only
// standard JSON counts (no comments, no trailing commas, UTF-8 only). Nesting deeper than
// kJsonTextMaxDepth is refused, so a hostile text cannot exhaust the stack of the parser.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelko {

inline constexpr std::size_t kJsonTextMaxDepth = 512;

bool isValidJSON(std::string_view text);

// The bounds of every printed document. Anyone who can write a document (an object in a bucket, a
// policy, an invocation answer) chooses its shape, so the printer stops early: nesting deeper than
// this is refused before parsing, and a printed form that would pass this many bytes is given up
// as soon as it does. The caller then shows the text as it came.
inline constexpr std::size_t kJsonPrintDepthLimit = 64;
inline constexpr std::size_t kJsonPrintByteLimit = 1024 * 1024;

// How far printJSON goes before it gives up on a text.
struct JsonPrintLimits {
    std::size_t maxDepth = kJsonPrintDepthLimit;
    std::size_t maxBytes = kJsonPrintByteLimit;
    bool escapeSlashes = false;  // "/" inside strings written as "\/"
};

// The layout every printed document shares: one member or element per line, nested levels
// indented by two spaces, an empty object or array as "{}" / "[]". A writer hands it the written
// form of each key and scalar; once the output would pass `maxBytes` it throws JsonLayout::Full.
class JsonLayout {
public:
    struct Full {};
    explicit JsonLayout(std::size_t maxBytes = kJsonPrintByteLimit) : maxBytes_(maxBytes) {}

    void open(char bracket);                   // '{' or '['
    void member(std::string_view writtenKey);  // starts an object's member: its key and ": "
    void element();                            // starts an array's element
    void scalar(std::string_view written);
    void close(char bracket);                  // '}' or ']'
    std::string take() { return std::move(out_); }

private:
    void append(std::string_view text);
    void nextLine();

    std::size_t maxBytes_;
    std::string out_;
    std::string open_;  // per open level: 'e' while empty, 'f' once it has a member or element
};

// The one JSON printer: a document whose top level is an object or an array, written back in
// JsonLayout's form, the keys of every object in ascending order of their bytes. None when the
// text is not such JSON or passes `limits`.
std::optional<std::string> printJSON(std::string_view text, const JsonPrintLimits& limits = {});

// A document as a screen shows it (a policy, a trust policy): printJSON's form when it prints,
// else the text as it came, cut with "…" past `maxBytes` bytes.
inline constexpr std::size_t kDocumentTextByteLimit = 128 * 1024;
std::string documentText(std::string_view text, std::size_t maxBytes = kDocumentTextByteLimit);

// `text` cut to at most `limit` bytes without splitting a UTF-8 sequence, "…" added when cut.
std::string cutToBytes(std::string_view text, std::size_t limit);

// The text parsed by the same rule: a document whose top level is an object or an array, within
// the depth bound; none for anything else.
std::optional<nlohmann::json> parseJSONContainer(std::string_view text);

// `value` in the compact form (no spaces or line breaks), the keys of every object in ascending
// order of their bytes and "/" inside strings written as "\/". None when it cannot be written.
std::optional<std::string> compactJSON(const nlohmann::json& value);

}  // namespace pelko

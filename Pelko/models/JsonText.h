#pragma once
// JSON typed by the user (an invocation payload): whether it is a JSON document whose top level is
// an object or an array, and its pretty-printed form. Only standard JSON counts (no comments, no
// trailing commas, UTF-8 only). Nesting deeper than kJsonTextMaxDepth is refused, so a hostile
// text cannot exhaust the stack of the parser or the writer.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelko {

inline constexpr std::size_t kJsonTextMaxDepth = 512;

bool isValidJSON(std::string_view text);

// How far printJSON goes before it gives up on a text.
struct JsonPrintLimits {
    std::size_t maxDepth = kJsonTextMaxDepth;  // deeper nesting is refused before parsing
    std::size_t maxBytes = SIZE_MAX;           // a longer printed form is refused
    bool escapeSlashes = false;                // "/" inside strings written as "\/"
};

// The one JSON printer: a document whose top level is an object or an array, written back one
// member or element per line, nested levels indented by two spaces, the keys of every object in
// ascending order of their bytes. None when the text is not such JSON or passes `limits`.
std::optional<std::string> printJSON(std::string_view text, const JsonPrintLimits& limits = {});

// An invocation payload as the user formats it: printJSON with "/" escaped.
std::optional<std::string> formatJSON(std::string_view text);

// The text parsed by the same rule: a document whose top level is an object or an array, within
// the depth bound; none for anything else.
std::optional<nlohmann::json> parseJSONContainer(std::string_view text);

// `value` in the compact form (no spaces or line breaks), the keys of every object in ascending
// order of their bytes and "/" inside strings written as "\/". None when it cannot be written.
std::optional<std::string> compactJSON(const nlohmann::json& value);

}  // namespace pelko

#pragma once
// JSON typed by the user (an invocation payload): whether it is a JSON document whose top level is
// an object or an array, and its pretty-printed form. Only standard JSON counts (no comments, no
// trailing commas, UTF-8 only). Nesting deeper than kJsonTextMaxDepth is refused, so a hostile
// text cannot exhaust the stack of the parser or the writer.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pelko {

inline constexpr std::size_t kJsonTextMaxDepth = 512;

bool isValidJSON(std::string_view text);

// One member or element per line, indented by depth, the keys of every object in ascending order
// of their bytes, and "/" inside strings written as "\/". None when the text is not valid.
std::optional<std::string> formatJSON(std::string_view text);

// The text parsed by the same rule: a document whose top level is an object or an array, within
// the depth bound; none for anything else.
std::optional<nlohmann::json> parseJSONContainer(std::string_view text);

// `value` in the compact form (no spaces or line breaks), the keys of every object in ascending
// order of their bytes and "/" inside strings written as "\/". None when it cannot be written.
std::optional<std::string> compactJSON(const nlohmann::json& value);

}  // namespace pelko

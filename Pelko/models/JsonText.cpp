#include "Pelko/models/JsonText.h"

#include <nlohmann/json.hpp>

namespace pelko {

namespace {

// Whether the brackets outside strings nest no deeper than the limit. Checked before parsing,
// since the parser and the writer both descend once per level.
bool withinDepth(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kJsonTextMaxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

// `value` written with `indent` (-1: compact), "/" inside strings as "\/".
std::optional<std::string> writeJSON(const nlohmann::json& value, int indent) {
    std::string written;
    try {
        // nlohmann's objects keep their members ordered by key.
        written = value.dump(indent, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    // Outside strings the written form holds no "/", so every one belongs to a string.
    std::string out;
    out.reserve(written.size());
    for (const char c : written) {
        if (c == '/') out += "\\/";
        else out += c;
    }
    return out;
}

}  // namespace

std::optional<nlohmann::json> parseJSONContainer(std::string_view text) {
    if (!withinDepth(text)) return std::nullopt;
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded() || !(value.is_object() || value.is_array())) return std::nullopt;
    return value;
}

bool isValidJSON(std::string_view text) { return parseJSONContainer(text).has_value(); }

std::optional<std::string> formatJSON(std::string_view text) {
    const auto value = parseJSONContainer(text);
    if (!value) return std::nullopt;
    return writeJSON(*value, 2);
}

std::optional<std::string> compactJSON(const nlohmann::json& value) { return writeJSON(value, -1); }

}  // namespace pelko

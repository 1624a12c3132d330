#include "Pelko/models/JsonText.h"

#include <nlohmann/json.hpp>

namespace pelko {

namespace {

// Whether the brackets outside strings nest no deeper than `limit`. Checked before parsing, since
// the parser and the writer both descend once per level: a hostile depth is refused before any tree
// is built.
bool withinDepth(std::string_view text, std::size_t limit) {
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
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

// "/" written as "\\/"; only a string's written form can hold one.
std::string escapeSlashes(std::string text) {
    if (text.find('/') == std::string::npos) return text;
    std::string escaped;
    escaped.reserve(text.size() + 8);
    for (const char c : text) {
        if (c == '/') escaped += "\\/";
        else escaped += c;
    }
    return escaped;
}

std::optional<nlohmann::json> parseDocument(std::string_view text, std::size_t maxDepth) {
    if (!withinDepth(text, maxDepth)) return std::nullopt;
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded() || !(value.is_object() || value.is_array())) return std::nullopt;
    return value;
}

struct OutputFull {};

// Writes a value as nlohmann's dump(2) would (its objects keep their members ordered by key), and
// stops with OutputFull once the output passes its limit, so a huge document is not printed whole
// only to be thrown away. The depth is bounded before parsing.
class PrettyWriter {
public:
    explicit PrettyWriter(const JsonPrintLimits& limits) : limits_(limits) {}

    void write(const nlohmann::json& value, std::size_t depth) {
        const bool object = value.is_object();
        if ((object || value.is_array()) && !value.empty()) {
            append(object ? "{\n" : "[\n");
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                if (!first) append(",\n");
                first = false;
                indent(depth + 1);
                if (object) {
                    append(scalar(nlohmann::json(key)));
                    append(": ");
                }
                write(member, depth + 1);
            }
            append("\n");
            indent(depth);
            append(object ? "}" : "]");
        } else {
            append(scalar(value));
        }
    }

    std::string take() { return std::move(out_); }

private:
    std::string scalar(const nlohmann::json& value) const {
        std::string text = value.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::strict);
        return limits_.escapeSlashes ? escapeSlashes(std::move(text)) : text;
    }
    void indent(std::size_t depth) { append(std::string(depth * 2, ' ')); }
    void append(std::string_view text) {
        if (out_.size() + text.size() > limits_.maxBytes) throw OutputFull{};
        out_.append(text);
    }

    const JsonPrintLimits& limits_;
    std::string out_;
};

}  // namespace

std::optional<nlohmann::json> parseJSONContainer(std::string_view text) {
    return parseDocument(text, kJsonTextMaxDepth);
}

bool isValidJSON(std::string_view text) { return parseJSONContainer(text).has_value(); }

std::optional<std::string> printJSON(std::string_view text, const JsonPrintLimits& limits) {
    const auto value = parseDocument(text, limits.maxDepth);
    if (!value) return std::nullopt;
    try {
        PrettyWriter writer(limits);
        writer.write(*value, 0);
        return writer.take();
    } catch (const OutputFull&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> formatJSON(std::string_view text) {
    return printJSON(text, JsonPrintLimits{.escapeSlashes = true});
}

std::optional<std::string> compactJSON(const nlohmann::json& value) {
    try {
        return escapeSlashes(value.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::strict));
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace pelko

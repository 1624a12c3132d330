/*
 * Checks, reprints and shortens JSON documents. Text is parsed in parseDocument, which measures
 * the nesting before the parser runs and takes only an object or an array. printJSON then walks
 * the tree with writePretty, which feeds brackets, keys and scalars to a JsonLayout; the layout
 * keeps the indentation, the commas and the byte limit, and throws Full to abandon a print that
 * would pass it.
 */
#include "Pelko/models/JsonText.h"

#include "Pelko/aws/JsonString.h"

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
            // The character after a backslash is skipped, so the quote in "a\"[" doesn't end the
            // string and the bracket stays uncounted.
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
            // A stray closing bracket is ignored at depth zero, as the unsigned count would wrap.
            // Kinds aren't matched here; the parser refuses "[}".
            --depth;
        }
    }
    return true;
}

std::optional<nlohmann::json> parseDocument(std::string_view text, std::size_t maxDepth) {
    if (!withinDepth(text, maxDepth)) return std::nullopt;
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a failed parse comes back as a discarded value. A bare scalar such as
    // 12 parses but is refused too.
    if (value.is_discarded() || !(value.is_object() || value.is_array())) return std::nullopt;
    return value;
}

void writePretty(JsonLayout& layout, const nlohmann::json& value, bool slashes) {
    const auto written = [slashes](const nlohmann::json& scalar) {
        // The strict handler throws on invalid UTF-8, which printJSON catches and turns into
        // nullopt.
        std::string text = scalar.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::strict);
        return slashes ? aws::escapeJsonSlashes(std::move(text)) : text;
    };
    if (!value.is_object() && !value.is_array()) {
        layout.scalar(written(value));
        return;
    }
    const bool object = value.is_object();
    layout.open(object ? '{' : '[');
    // nlohmann's objects keep their members ordered by key.
    for (const auto& [key, member] : value.items()) {
        if (object) layout.member(written(nlohmann::json(key)));
        else layout.element();
        writePretty(layout, member, slashes);
    }
    layout.close(object ? '}' : ']');
}

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

}  // namespace

std::optional<nlohmann::json> parseJSONContainer(std::string_view text) {
    return parseDocument(text, kJsonTextMaxDepth);
}

bool isValidJSON(std::string_view text) { return parseJSONContainer(text).has_value(); }

void JsonLayout::append(std::string_view text) {
    // Checked before appending, so the output never grows past maxBytes_.
    if (out_.size() + text.size() > maxBytes_) throw Full{};
    out_.append(text);
}

void JsonLayout::nextLine() {
    if (open_.empty()) return;
    // open_ has one mark per open container: 'e' while it is empty, 'f' once it has an entry. The
    // comma is written ahead of the next entry, so none trails the last.
    if (open_.back() == 'f') append(",");
    open_.back() = 'f';
    append("\n");
    append(std::string(open_.size() * 2, ' '));
}

void JsonLayout::open(char bracket) {
    append(std::string_view(&bracket, 1));
    open_.push_back('e');
}

void JsonLayout::member(std::string_view writtenKey) {
    nextLine();
    append(writtenKey);
    append(": ");
}

void JsonLayout::element() { nextLine(); }

void JsonLayout::scalar(std::string_view written) { append(written); }

void JsonLayout::close(char bracket) {
    // Read before the mark is popped; the indent below is taken after, which lines the bracket up
    // with the line that opened it. An empty container closes at once, as "{}".
    const bool filled = !open_.empty() && open_.back() == 'f';
    if (!open_.empty()) open_.pop_back();
    if (filled) {
        append("\n");
        append(std::string(open_.size() * 2, ' '));
    }
    append(std::string_view(&bracket, 1));
}

std::optional<std::string> printJSON(std::string_view text, const JsonPrintLimits& limits) {
    const auto value = parseDocument(text, limits.maxDepth);
    if (!value) return std::nullopt;
    try {
        JsonLayout layout(limits.maxBytes);
        writePretty(layout, *value, limits.escapeSlashes);
        return layout.take();
    } catch (const JsonLayout::Full&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::string cutToBytes(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // The cut has stepped back to the start of a UTF-8 character: "aéb" at limit 2 would split the
    // é, so it gives "a" and the ellipsis, whose three bytes come on top of the limit.
    std::string cut(text.substr(0, end));
    cut.append(kEllipsis);
    return cut;
}

std::string documentText(std::string_view text, std::size_t maxBytes) {
    // Text that printJSON refuses, being no JSON container, too deep or too long in print, is
    // shown as it came.
    if (auto printed = printJSON(text)) return cutToBytes(*printed, maxBytes);
    return cutToBytes(text, maxBytes);
}

std::optional<std::string> compactJSON(const nlohmann::json& value) {
    try {
        return aws::escapeJsonSlashes(value.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::strict));
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace pelko

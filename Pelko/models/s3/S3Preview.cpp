#include "Pelko/models/s3/S3Preview.h"

#include "Pelko/aws/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace pelko {

bool isPreviewFetched(const S3Object& object) {
    return !object.isFolder && object.previewKind() != S3PreviewKind::none && object.size <= kPreviewSizeLimit;
}

S3PreviewElement choosePreviewElement(const S3Object& object, bool hasData, bool isLoading) {
    if (isLoading) return S3PreviewElement::loading;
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
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) return 2;
    if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80) {
        const auto third = static_cast<unsigned char>(text[i + 2]);
        if (third == 0xA8 || third == 0xA9) return 3;
    }
    return 0;
}

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// `text` cut to at most `limit` bytes without splitting a UTF-8 sequence, "…" added when cut.
std::string cutToBytes(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    std::string cut(text.substr(0, end));
    cut.append(kEllipsis);
    return cut;
}

// The deepest nesting of arrays and objects in `text`, read as JSON tokens (brackets inside
// strings do not count); stops counting once past `limit`. Cheap enough to run before parsing, so
// a hostile depth is refused before any tree is built.
int nestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

struct OutputFull {};

// Writes `value` as nlohmann's dump(2) would (objects keep their members ordered by key), and
// stops with OutputFull once the output passes its limit. The depth is bounded by the caller.
class PrettyWriter {
public:
    explicit PrettyWriter(std::size_t limit) : limit_(limit) {}

    void write(const nlohmann::json& value, int depth) {
        if (value.is_object() && !value.empty()) {
            append("{\n");
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                if (!first) append(",\n");
                first = false;
                indent(depth + 1);
                append(scalar(nlohmann::json(key)));
                append(": ");
                write(member, depth + 1);
            }
            append("\n");
            indent(depth);
            append("}");
        } else if (value.is_array() && !value.empty()) {
            append("[\n");
            bool first = true;
            for (const auto& element : value) {
                if (!first) append(",\n");
                first = false;
                indent(depth + 1);
                write(element, depth + 1);
            }
            append("\n");
            indent(depth);
            append("]");
        } else {
            append(scalar(value));
        }
    }

    std::string take() { return std::move(out_); }

private:
    static std::string scalar(const nlohmann::json& value) {
        return value.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::strict);
    }
    void indent(int depth) { append(std::string(static_cast<std::size_t>(depth) * 2, ' ')); }
    void append(std::string_view text) {
        if (out_.size() + text.size() > limit_) throw OutputFull{};
        out_.append(text);
    }

    std::size_t limit_;
    std::string out_;
};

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
    result.append(bytes.substr(lineStart, kTextPreviewByteLimit + 1));
    return cutToBytes(result, kTextPreviewByteLimit);
}

std::optional<std::string> prettyJson(std::string_view text) {
    if (nestingDepth(text, kPrettyJsonDepthLimit) > kPrettyJsonDepthLimit) return std::nullopt;
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded() || !(value.is_object() || value.is_array())) return std::nullopt;
    try {
        PrettyWriter writer(kPrettyJsonByteLimit);
        writer.write(value, 0);
        return writer.take();
    } catch (const OutputFull&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> jsonPreview(std::string_view bytes) {
    if (auto pretty = prettyJson(bytes)) return textPreview(*pretty);
    return textPreview(bytes);
}

std::string policyText(std::string_view policy) {
    if (auto pretty = prettyJson(policy)) return cutToBytes(*pretty, kPolicyTextByteLimit);
    return cutToBytes(policy, kPolicyTextByteLimit);
}

}  // namespace pelko

/*
 * Text helpers shared by the ECS models for reading string lists, folding case and shortening
 * ARNs.
 */
#include "Pelko/models/ecs/ECSMapping.h"

namespace pelko::ecs {

std::vector<std::string> textsOf(aws::JsonValue record, std::string_view name) {
    std::vector<std::string> texts;
    for (aws::JsonValue value : aws::members(record, name)) {
        std::string_view text;
        if (value.get_string().get(text) == simdjson::SUCCESS) texts.emplace_back(text);
    }
    return texts;
}

std::string asciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

std::optional<std::string> lastPathPiece(std::string_view text) {
    const size_t end = text.find_last_not_of('/');
    if (end == std::string_view::npos) return std::nullopt;
    // Searching back from the last non-slash byte ignores trailing slashes: in "a/b/" end is 2 and
    // slash is 1, so one byte from index 2 is taken, "b". Without any slash the piece starts at 0.
    const size_t slash = text.rfind('/', end);
    const size_t begin = slash == std::string_view::npos ? 0 : slash + 1;
    return std::string(text.substr(begin, end - begin + 1));
}

std::string shortName(std::string_view text) {
    return lastPathPiece(text).value_or(std::string(text));
}

}  // namespace pelko::ecs

#include "Pelko/aws/JsonString.h"

#include <nlohmann/json.hpp>

namespace pelko::aws {

std::optional<std::string> jsonString(std::string_view text, JsonStringForm form) {
    std::string written;
    try {
        // nlohmann writes what JSON requires and, with ensure_ascii, exactly what Python's
        // json.dumps does: lower-case hex, DEL escaped, surrogate pairs past the BMP.
        written = nlohmann::json(std::string(text)).dump(-1, ' ', form.asciiOnly, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return form.escapeSlashes ? escapeJsonSlashes(std::move(written)) : written;
}

std::string escapeJsonSlashes(std::string written) {
    if (written.find('/') == std::string::npos) return written;
    std::string escaped;
    escaped.reserve(written.size() + 8);
    for (const char c : written) {
        if (c == '/') escaped += "\\/";
        else escaped += c;
    }
    return escaped;
}

}  // namespace pelko::aws

#include "Pelko/aws/Http.h"

#include <algorithm>

namespace pelko::aws {

namespace {
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
}  // namespace

std::string findHeader(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoreCase(key, name)) return value;
    }
    return {};
}

bool hasHeader(const HttpHeaders& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& header) { return equalsIgnoreCase(header.first, name); });
}

void setHeader(HttpHeaders& headers, std::string name, std::string value) {
    std::erase_if(headers, [&](const auto& header) { return equalsIgnoreCase(header.first, name); });
    headers.emplace_back(std::move(name), std::move(value));
}

}  // namespace pelko::aws

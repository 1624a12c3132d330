#include "Pelko/aws/Http.h"

#include "Pelko/aws/Text.h"

#include <algorithm>

namespace pelko::aws {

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

void removeHeader(HttpHeaders& headers, std::string_view name) {
    std::erase_if(headers, [&](const auto& header) { return equalsIgnoreCase(header.first, name); });
}

void setHeader(HttpHeaders& headers, std::string name, std::string value) {
    removeHeader(headers, name);
    headers.emplace_back(std::move(name), std::move(value));
}

}  // namespace pelko::aws

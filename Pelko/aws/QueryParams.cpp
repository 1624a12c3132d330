#include "Pelko/aws/QueryParams.h"

#include "Pelko/aws/Url.h"

#include <algorithm>

namespace pelko::aws {

namespace {

std::string join(const std::vector<std::pair<std::string, std::string>>& encoded) {
    std::string out;
    for (const auto& [key, value] : encoded) {
        if (!out.empty()) out.push_back('&');
        out += key;
        out.push_back('=');
        out += value;
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> encodedPairs(
    const std::vector<std::pair<std::string, std::string>>& params) {
    std::vector<std::pair<std::string, std::string>> encoded;
    encoded.reserve(params.size());
    for (const auto& [key, value] : params) encoded.emplace_back(uriEncode(key), uriEncode(value));
    return encoded;
}

}  // namespace

QueryParams& QueryParams::add(std::string key, std::string value) {
    params_.emplace_back(std::move(key), std::move(value));
    return *this;
}

QueryParams& QueryParams::addList(const std::string& prefix, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        params_.emplace_back(prefix + "." + std::to_string(i + 1), values[i]);
    }
    return *this;
}

std::string QueryParams::encode() const { return join(encodedPairs(params_)); }

std::string QueryParams::encodeSorted() const {
    auto encoded = encodedPairs(params_);
    std::sort(encoded.begin(), encoded.end());
    return join(encoded);
}

}  // namespace pelko::aws

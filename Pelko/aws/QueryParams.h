#pragma once
// Flat parameters of the query and ec2 protocols ("Filter.1.Name=instance-state-name"), and the
// query string of REST requests. Values are kept raw and encoded strictly once, when sent: every
// byte but A-Z a-z 0-9 - _ . ~ is percent-encoded, so "&", "=", "+" and spaces arrive intact.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko::aws {

class QueryParams {
public:
    QueryParams() = default;
    QueryParams(std::initializer_list<std::pair<std::string, std::string>> init) : params_(init) {}

    QueryParams& add(std::string key, std::string value);
    // Adds prefix.1, prefix.2, ... (ec2 style, or query style when the caller passes "Names.member").
    QueryParams& addList(const std::string& prefix, const std::vector<std::string>& values);
    bool empty() const { return params_.empty(); }
    const std::vector<std::pair<std::string, std::string>>& items() const { return params_; }

    // key=value&... in insertion order, strictly percent-encoded.
    std::string encode() const;
    // The same, sorted by encoded key then value (the canonical query string of SigV4).
    std::string encodeSorted() const;

private:
    std::vector<std::pair<std::string, std::string>> params_;
};

}  // namespace pelko::aws

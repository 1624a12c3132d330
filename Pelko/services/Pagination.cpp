#include "Pelko/services/Pagination.h"

#include <set>
#include <utility>

namespace pelko {

PageToken::PageToken(std::string value) {
    if (!value.empty()) parts_.emplace_back(std::string(), std::move(value));
}

PageToken::PageToken(std::optional<std::string> value) : PageToken(value ? std::move(*value) : std::string()) {}

PageToken PageToken::of(std::initializer_list<std::pair<std::string_view, std::optional<std::string>>> parts) {
    PageToken token;
    bool anyValue = false;
    for (const auto& [name, value] : parts) {
        if (!value) continue;
        anyValue = anyValue || !value->empty();
        token.parts_.emplace_back(std::string(name), *value);
    }
    if (!anyValue) token.parts_.clear();
    return token;
}

std::optional<std::string> PageToken::part(std::string_view name) const {
    for (const auto& [partName, value] : parts_) {
        if (partName == name) return value;
    }
    return std::nullopt;
}

std::ostream& operator<<(std::ostream& out, const PageToken& token) {
    if (!token) return out << "(none)";
    for (size_t i = 0; i < token.parts_.size(); ++i) {
        if (i > 0) out << ", ";
        if (!token.parts_[i].first.empty()) out << token.parts_[i].first << '=';
        out << '"' << token.parts_[i].second << '"';
    }
    return out;
}

PaginationError::PaginationError(std::string operation)
    : std::runtime_error("The service returned the same page of " + operation +
                         " twice. The list was stopped to avoid loading it for ever."),
      operation_(std::move(operation)) {}

void followPages(std::string_view operation, const PageRequest& page) {
    // Every token this listing has sent. A service that hands one back again (at once, or after a few
    // other pages) would lead round the same pages for ever: stop with an error rather than loop or
    // return a list that silently repeats records.
    std::set<std::vector<PageToken::Part>> sent;
    PageToken token;
    for (;;) {
        PageToken next = page(token);
        if (!next) return;
        if (!sent.insert(next.parts()).second) throw PaginationError(std::string(operation));
        token = std::move(next);
    }
}

}  // namespace pelko

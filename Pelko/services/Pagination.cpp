#include "Pelko/services/Pagination.h"

#include <utility>

namespace pelko {

PaginationError::PaginationError(std::string operation)
    : std::runtime_error("The service returned the same page of " + operation +
                         " twice. The list was stopped to avoid loading it for ever."),
      operation_(std::move(operation)) {}

void followPages(std::string_view operation, const PageRequest& page) {
    std::optional<std::string> token;
    for (;;) {
        std::optional<std::string> next = page(token);
        // An empty token means the same as none: the list is complete.
        if (!next || next->empty()) return;
        // Guard against a looping service: a next token equal to the one just sent would fetch the
        // same page again and again. Stop with an error rather than loop for ever or return a list
        // that silently repeats records.
        if (token && *next == *token) throw PaginationError(std::string(operation));
        token = std::move(next);
    }
}

}  // namespace pelko

/*
 * Runs the loop that fetches a list page after page, and builds the errors that stop it.
 * followPages hands the caller's callable a PageToken, takes the next token and the entry count
 * from the PageStep it returns, and checks both before it asks again. A PageToken without parts
 * stands for the first request as well as for the end, so the constructors turn an empty text into
 * no parts. The records stay with the caller; the loop keeps only counts, tokens and its start
 * time.
 */
#include "Pelko/services/Pagination.h"

#include "Pelko/services/CancellationToken.h"

#include <set>
#include <string>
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
        // An empty value next to a filled one is kept, as it is part of the position: "x" and ""
        // give two parts. Only when no value holds text are the parts cleared below, so that the
        // token counts as none and ends the list.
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

namespace {

// 10000 -> "10,000": the bounds read as the user reads numbers.
std::string grouped(std::size_t n) {
    std::string digits = std::to_string(n);
    // Works from the right, so a comma never shifts a place still to come: 1234567 becomes
    // 1234,567 and then 1,234,567. Three digits or fewer stay as they are.
    for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, ",");
    return digits;
}

// Whole minutes read as minutes, all else as seconds with fractions cut off: 600 s gives "10
// minutes", 90 s "90 seconds".
std::string durationText(std::chrono::steady_clock::duration d) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(d).count();
    if (seconds >= 60 && seconds % 60 == 0) {
        const auto minutes = seconds / 60;
        return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
    }
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

std::string stopText(const std::string& operation, PaginationError::Reason reason, const ListingBounds& bounds) {
    using Reason = PaginationError::Reason;
    switch (reason) {
    case Reason::repeatedToken: break;
    case Reason::tooManyPages:
        return "The service kept sending more pages of " + operation + ". The list was stopped after " +
               grouped(bounds.maxPages) + " pages, more than the app loads for one list.";
    case Reason::tooManyEntries:
        return "The service sent more than " + grouped(bounds.maxEntries) + " entries of " + operation +
               ". The list was stopped there, as the app loads no more for one list.";
    case Reason::tooLong:
        return "The pages of " + operation + " kept coming for " + durationText(bounds.maxTime) +
               ". The list was stopped there.";
    }
    return "The service returned the same page of " + operation + " twice. The list was stopped to avoid loading it for ever.";
}

}  // namespace

// The base class is initialised before the members, so stopText still reads the operation's name
// before it is moved into operation_.
PaginationError::PaginationError(std::string operation, Reason reason, const ListingBounds& bounds)
    : std::runtime_error(stopText(operation, reason, bounds)), operation_(std::move(operation)), reason_(reason) {}

void followPages(std::string_view operation, const PageRequest& page, const ListingBounds& bounds) {
    const auto now = [&] { return bounds.clock ? bounds.clock() : std::chrono::steady_clock::now(); };
    const auto fail = [&](PaginationError::Reason reason) {
        return PaginationError(std::string(operation), reason, bounds);
    };
    const auto started = now();
    // Every token this listing has sent. A service that hands one back again (at once, or after a few
    // other pages) would lead round the same pages for ever: stop with an error rather than loop or
    // return a list that silently repeats records.
    std::set<std::vector<PageToken::Part>> sent;
    PageToken token;
    std::size_t pages = 0;
    std::size_t entries = 0;
    for (;;) {
        // Work that nobody waits for any more (a load superseded, or of an account switched away)
        // sends no further request.
        CancellationScope::throwIfCancelled();
        PageStep step = page(token);
        ++pages;
        entries += step.entries;
        // Checked before the end of the list, so a last page that goes over the bound fails too;
        // exactly maxEntries is still allowed.
        if (entries > bounds.maxEntries) throw fail(PaginationError::Reason::tooManyEntries);
        if (!step.next) return;
        // With answers A, B, A the third page throws, as A is already in the set. The token is
        // copied into the set here, before it is moved below.
        if (!sent.insert(step.next.parts()).second) throw fail(PaginationError::Reason::repeatedToken);
        if (pages >= bounds.maxPages) throw fail(PaginationError::Reason::tooManyPages);
        // Looked at only between pages: a slow request is not interrupted, and a list that ends
        // with this page has already returned.
        if (now() - started >= bounds.maxTime) throw fail(PaginationError::Reason::tooLong);
        token = std::move(step.next);
    }
}

void followPages(std::string_view operation, const TokenRequest& page, const ListingBounds& bounds) {
    followPages(
        operation, PageRequest([&](const PageToken& token) { return PageStep{page(token), 0}; }), bounds);
}

}  // namespace pelko

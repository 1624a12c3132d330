#pragma once
// The one paging loop of every service object: follow a list's next-page token through all pages,
// one request after another, in the service's order, without asking for a page size.
//
// It knows no protocol. The caller's callable sends one page request (with the token it is given,
// none for the first page), appends that page's records to the caller's own result, and returns the
// page's next token (none, or an empty text, when the list is complete), with the number of
// records it kept when it holds them:
//
//   std::vector<VPC> vpcs;
//   followPages("DescribeVpcs", [&](const PageToken& token) -> PageStep {
//       aws::QueryParams params;
//       if (token) params.add("NextToken", *token);
//       aws::XmlDocument page = client->callQuery("DescribeVpcs", params);
//       const size_t before = vpcs.size();
//       for (const auto& item : aws::members(page.root(), "vpcSet")) vpcs.push_back(VPC::from(item));
//       return {page.root().optionalChildText("nextToken"), vpcs.size() - before};
//   });
//
// A failing page throws out of followPages, so the caller returns the error alone and the records of
// the pages already read are dropped with its local result. The lists of the service objects go
// through the helpers of PagedList.h, which add the protocol.
//
// A whole listing is bounded (ListingBounds): a service whose tokens never end, or whose pages hold
// far more than any account has, stops with a PaginationError that says so rather than running
// without end and filling the memory. The loop also stops, with OperationCancelled, before any
// page request once the work it runs for was cancelled (CancellationScope, CancellationToken.h).

#include <chrono>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko {

// Where the next page of a list starts. Most lists hand back one opaque text (NextToken, Marker);
// some resume from a position of several values: Route 53's record name, type and identifier, S3's
// key and version-id markers, DynamoDB's last evaluated key (its JSON text). A token is either none
// (the list is complete, or the first page is asked for) or one or more named values.
class PageToken {
public:
    using Part = std::pair<std::string, std::string>;

    PageToken() = default;
    PageToken(std::nullopt_t) {}
    // A single-value token; an empty text is none, as AWS ends some lists with an empty token.
    PageToken(std::string value);
    PageToken(const char* value) : PageToken(std::string(value)) {}
    PageToken(std::optional<std::string> value);
    // A token of several named values, in the order the next request sends them. Absent values are
    // left out; a token whose values are all absent or empty is none.
    static PageToken of(std::initializer_list<std::pair<std::string_view, std::optional<std::string>>> parts);

    bool has_value() const { return !parts_.empty(); }
    explicit operator bool() const { return has_value(); }
    // The value of a single-value token (the first value of a token of several). Only for a token
    // that has a value.
    const std::string& operator*() const { return parts_.front().second; }
    const std::string* operator->() const { return &parts_.front().second; }
    // The value named `name` of a token of several, or none.
    std::optional<std::string> part(std::string_view name) const;
    const std::vector<Part>& parts() const { return parts_; }

    friend bool operator==(const PageToken&, const PageToken&) = default;
    friend std::ostream& operator<<(std::ostream& out, const PageToken& token);

private:
    std::vector<Part> parts_;
};

// Where a whole listing stops at the latest, whatever the service hands back: a page bound for
// tokens that never end (empty pages go fast: a stand-in answered 30,000 requests in 30 s), an
// entry bound for pages that are full (the screens are made for 100,000 rows; this leaves five
// times that), and a time bound for pages that come slowly. Each is far beyond a real account's
// list at the page sizes AWS uses.
struct ListingBounds {
    std::size_t maxPages = 10'000;
    std::size_t maxEntries = 500'000;
    std::chrono::steady_clock::duration maxTime = std::chrono::minutes(10);
    // Null: std::chrono::steady_clock::now. Tests move time on.
    std::function<std::chrono::steady_clock::time_point()> clock = {};
};

// A listing that the loop stopped: its service handed back a token it had already been given in
// the same listing (at once, or after other pages: A, B, A, ...), so asking again would go round the
// same pages for ever; or the listing reached one of its bounds. The text says which, for the user.
class PaginationError : public std::runtime_error {
public:
    enum class Reason { repeatedToken, tooManyPages, tooManyEntries, tooLong };

    explicit PaginationError(std::string operation, Reason reason = Reason::repeatedToken,
                             const ListingBounds& bounds = {});
    // The AWS operation whose paging stopped, such as "DescribeInstances".
    const std::string& operation() const { return operation_; }
    Reason reason() const { return reason_; }

private:
    std::string operation_;
    Reason reason_;
};

// What one page request hands back to the loop: where the next page starts, and how many records
// of the page the caller kept (counted against the listing's entry bound).
struct PageStep {
    PageToken next;
    std::size_t entries = 0;
};

using PageRequest = std::function<PageStep(const PageToken& token)>;
// A page request whose records are not held as a list (a log file's text): counted by pages only.
using TokenRequest = std::function<PageToken(const PageToken& token)>;

// Calls `page` with no token, then with each next token it returns, until it returns none. Throws
// PaginationError when a page returns a token this listing has already sent, or when the listing
// reaches a bound: its pages, the entries the pages report, or its time; OperationCancelled before
// a page request when the current cancellation (CancellationScope) is cancelled. Lets every error of
// `page` through unchanged. `operation` names the list in the error.
void followPages(std::string_view operation, const PageRequest& page, const ListingBounds& bounds = {});
void followPages(std::string_view operation, const TokenRequest& page, const ListingBounds& bounds = {});

// One page of a list: its records and the token of the next page.
template <typename T>
struct Page {
    std::vector<T> items;
    PageToken nextToken;
};

// followPages for callables that return a Page<T>: all records of all pages, in order.
template <typename T, typename Fetch>
std::vector<T> collectPages(std::string_view operation, Fetch&& fetch) {
    std::vector<T> all;
    followPages(operation, [&](const PageToken& token) -> PageStep {
        Page<T> page = fetch(token);
        const std::size_t entries = page.items.size();
        all.insert(all.end(), std::make_move_iterator(page.items.begin()), std::make_move_iterator(page.items.end()));
        return {std::move(page.nextToken), entries};
    });
    return all;
}

}  // namespace pelko

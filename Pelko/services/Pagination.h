#pragma once
// The one paging loop of every service object: follow a list's next-page token through all pages,
// one request after another, in the service's order, without asking for a page size.
//
// It knows no protocol. The caller's callable sends one page request (with the token it is given,
// none for the first page), appends that page's records to the caller's own result, and returns the
// page's next token (none, or an empty text, when the list is complete):
//
//   std::vector<VPC> vpcs;
//   followPages("DescribeVpcs", [&](const PageToken& token) {
//       aws::QueryParams params;
//       if (token) params.add("NextToken", *token);
//       aws::XmlDocument page = client->callQuery("DescribeVpcs", params);
//       for (const auto& item : aws::members(page.root(), "vpcSet")) vpcs.push_back(VPC::from(item));
//       return page.root().optionalChildText("nextToken");
//   });
//
// A failing page throws out of followPages, so the caller returns the error alone and the records of
// the pages already read are dropped with its local result. The query and ec2 lists of the service
// objects go through collectQueryPages (Pelko/services/QueryPaging.h), which adds the protocol.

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

// A list whose service handed back a token it had already been given in the same listing (at once,
// or after other pages: A, B, A, ...): asking again would go round the same pages for ever, so the
// list stops with this error instead.
class PaginationError : public std::runtime_error {
public:
    explicit PaginationError(std::string operation);
    // The AWS operation whose paging stopped, such as "DescribeInstances".
    const std::string& operation() const { return operation_; }

private:
    std::string operation_;
};

using PageRequest = std::function<PageToken(const PageToken& token)>;

// Calls `page` with no token, then with each next token it returns, until it returns none. Throws
// PaginationError when a page returns a token this listing has already sent; lets every error of
// `page` through unchanged. `operation` names the list in that error.
void followPages(std::string_view operation, const PageRequest& page);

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
    followPages(operation, [&](const PageToken& token) -> PageToken {
        Page<T> page = fetch(token);
        all.insert(all.end(), std::make_move_iterator(page.items.begin()), std::make_move_iterator(page.items.end()));
        return std::move(page.nextToken);
    });
    return all;
}

}  // namespace pelko

#pragma once
// The one paging loop of every service object: follow a list's next-page token through all pages,
// one request after another, in the service's order, without asking for a page size.
//
// It knows no protocol. The caller's callable sends one page request (with the token it is given,
// none for the first page), appends that page's records to the caller's own result, and returns the
// page's next token (none, or an empty text, when the list is complete):
//
//   std::vector<VPC> vpcs;
//   followPages("DescribeVpcs", [&](const std::optional<std::string>& token) {
//       aws::QueryParams params;
//       if (token) params.add("NextToken", *token);
//       aws::XmlDocument page = client->callQuery("DescribeVpcs", params);
//       for (const auto& item : page.root().list("vpcSet", "item")) vpcs.push_back(VPC::from(item));
//       return page.root().optionalChildText("nextToken");
//   });
//
// A failing page throws out of followPages, so the caller returns the error alone and the records of
// the pages already read are dropped with its local result.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko {

// A list whose service handed back the token it had just been given: asking again would return the
// same page for ever, so the list stops with this error instead.
class PaginationError : public std::runtime_error {
public:
    explicit PaginationError(std::string operation);
    // The AWS operation whose paging stopped, such as "DescribeInstances".
    const std::string& operation() const { return operation_; }

private:
    std::string operation_;
};

using PageRequest = std::function<std::optional<std::string>(const std::optional<std::string>& token)>;

// Calls `page` with no token, then with each next token it returns, until it returns none or an
// empty text. Throws PaginationError when a page returns the very token it was called with; lets
// every error of `page` through unchanged. `operation` names the list in that error.
void followPages(std::string_view operation, const PageRequest& page);

// One page of a list: its records and the token of the next page.
template <typename T>
struct Page {
    std::vector<T> items;
    std::optional<std::string> nextToken;
};

// followPages for callables that return a Page<T>: all records of all pages, in order.
template <typename T, typename Fetch>
std::vector<T> collectPages(std::string_view operation, Fetch&& fetch) {
    std::vector<T> all;
    followPages(operation, [&](const std::optional<std::string>& token) -> std::optional<std::string> {
        Page<T> page = fetch(token);
        all.insert(all.end(), std::make_move_iterator(page.items.begin()), std::make_move_iterator(page.items.end()));
        return std::move(page.nextToken);
    });
    return all;
}

}  // namespace pelko

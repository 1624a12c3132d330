#pragma once
// The paged lists of the service objects, on top of followPages: one request per page with the
// token in its request member, every record of the page's list handed on in order, the next token
// read from its answer member. The protocol's own places come from the client: the query output
// inside <ActionResult>, ec2's at the root, json's in the output object.
//
//   return collectQueryList<VPC>(*client, "DescribeVpcs", {}, "vpcSet", &VPC::from);

#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/aws/XmlRecord.h"
#include "Pelko/services/Pagination.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace pelko {

// The members that carry a list's page token. The defaults are those most lists of each protocol
// use: query NextToken both ways, ec2 NextToken in the request and nextToken in the answer, json
// nextToken both ways. Lists that differ name theirs (IAM and RDS Marker, SQS NextToken).
// A list whose answer also says whether more pages follow (IAM's IsTruncated) names that flag in
// `truncated`: a page whose flag is not "true" ends the list, whatever token it carries.
struct TokenMembers {
    std::string_view request;
    std::string_view answer;
    std::string_view truncated = {};

    static TokenMembers of(const aws::ServiceInfo& service);
};

// Calls `eachPage(output)` with the output members of every page of a query or ec2 list, in order,
// each before the next page is asked for: for answers that carry several lists at once (IAM's
// ListEntitiesForPolicy). `params` are sent with every page. When `eachPage` returns a count, the
// number of records it kept, that counts against the listing's entry bound.
template <typename EachPage>
void forEachQueryPage(aws::AwsClient& client, std::string_view action, const aws::QueryParams& params,
                      EachPage&& eachPage, TokenMembers tokens = {}) {
    if (tokens.request.empty()) tokens = TokenMembers::of(client.service());
    followPages(action, [&](const PageToken& token) -> PageStep {
        aws::QueryParams request = params;
        if (token) request.add(std::string(tokens.request), *token);
        const aws::XmlDocument answer = client.callQuery(action, request);
        const aws::XmlNode output = client.queryOutput(answer, action);
        std::size_t entries = 0;
        if constexpr (std::is_convertible_v<std::invoke_result_t<EachPage&, const aws::XmlNode&>, std::size_t>) {
            entries = eachPage(output);
        } else {
            eachPage(output);
        }
        if (!tokens.truncated.empty() && !aws::optionalBool(output, tokens.truncated).value_or(false)) return {{}, entries};
        return {aws::optionalText(output, tokens.answer), entries};
    });
}

// Calls `each(record)` for every member of the wrapped list `listName` of every page of a query or
// ec2 list, in order. `params` are sent with every page.
template <typename Each>
void forEachQueryRecord(aws::AwsClient& client, std::string_view action, const aws::QueryParams& params,
                        std::string_view listName, Each&& each, TokenMembers tokens = {}) {
    forEachQueryPage(
        client, action, params,
        [&](const aws::XmlNode& output) {
            std::size_t entries = 0;
            for (const aws::XmlNode& record : aws::members(output, listName)) {
                each(record);
                ++entries;
            }
            return entries;
        },
        tokens);
}

// Every record of a query or ec2 list as a model, in the order received.
template <typename T, typename Map>
std::vector<T> collectQueryList(aws::AwsClient& client, std::string_view action, const aws::QueryParams& params,
                                std::string_view listName, Map&& map, TokenMembers tokens = {}) {
    std::vector<T> out;
    forEachQueryRecord(
        client, action, params, listName, [&](const aws::XmlNode& record) { out.push_back(map(record)); }, tokens);
    return out;
}

// The same for a json list: `input` is sent with every page, the token in its request member.
template <typename Each>
void forEachJsonRecord(aws::AwsClient& client, std::string_view operation, const nlohmann::json& input,
                       std::string_view listName, Each&& each, TokenMembers tokens = {}) {
    if (tokens.request.empty()) tokens = TokenMembers::of(client.service());
    followPages(operation, [&](const PageToken& token) -> PageStep {
        nlohmann::json request = input;
        if (token) request[std::string(tokens.request)] = *token;
        const aws::JsonDocument answer = client.callJson(operation, request);
        std::size_t entries = 0;
        for (aws::JsonValue record : aws::members(answer.root(), listName)) {
            each(record);
            ++entries;
        }
        return {aws::optionalText(answer.root(), tokens.answer), entries};
    });
}

template <typename T, typename Map>
std::vector<T> collectJsonList(aws::AwsClient& client, std::string_view operation, const nlohmann::json& input,
                               std::string_view listName, Map&& map, TokenMembers tokens = {}) {
    std::vector<T> out;
    forEachJsonRecord(
        client, operation, input, listName, [&](aws::JsonValue record) { out.push_back(map(record)); }, tokens);
    return out;
}

// The same for a rest-json list: `request` is sent for every page with the token in the query
// parameter `tokens.request`, the next token read from the answer member `tokens.answer`. Each API
// names its own pair (Lambda: Marker and NextMarker; API Gateway: nextToken and NextToken).
template <typename Each>
void forEachRestJsonRecord(aws::AwsClient& client, const aws::RestRequest& request, std::string_view listName,
                           TokenMembers tokens, Each&& each) {
    const std::string operation = request.operation.empty() ? request.method : request.operation;
    followPages(operation, [&](const PageToken& token) -> PageStep {
        aws::RestRequest page = request;
        if (token) page.query.add(std::string(tokens.request), *token);
        const aws::JsonDocument answer = client.callRestJson(page);
        std::size_t entries = 0;
        for (aws::JsonValue record : aws::members(answer.root(), listName)) {
            each(record);
            ++entries;
        }
        return {aws::optionalText(answer.root(), tokens.answer), entries};
    });
}

template <typename T, typename Map>
std::vector<T> collectRestJsonList(aws::AwsClient& client, const aws::RestRequest& request, std::string_view listName,
                                   TokenMembers tokens, Map&& map) {
    std::vector<T> out;
    forEachRestJsonRecord(client, request, listName, tokens,
                          [&](aws::JsonValue record) { out.push_back(map(record)); });
    return out;
}

// Calls `each(record)` for every member of a rest-xml list, page after page: the answer's root is
// the page (CloudFront's DistributionList, Route 53's ListHostedZonesResponse), its records the
// members named `memberName` of its wrapped list `listName`. `request` is sent with every page, the
// token in the query member `tokens.request`; a page whose `tokens.truncated` flag is not "true",
// or that names no next token, ends the list. An empty answer is an empty page.
template <typename Each>
void forEachRestXmlRecord(aws::AwsClient& client, const aws::RestRequest& request, std::string_view listName,
                          std::string_view memberName, Each&& each, TokenMembers tokens) {
    followPages(request.operation, [&](const PageToken& token) -> PageStep {
        aws::RestRequest page = request;
        if (token) page.query.add(std::string(tokens.request), *token);
        const aws::XmlDocument answer = client.callRestXml(page);
        if (answer.empty()) return {};
        const aws::XmlNode root = answer.root();
        std::size_t entries = 0;
        for (const aws::XmlNode& record : root.list(listName, memberName)) {
            each(record);
            ++entries;
        }
        if (!tokens.truncated.empty() && !aws::optionalBool(root, tokens.truncated).value_or(false)) return {{}, entries};
        return {aws::optionalText(root, tokens.answer), entries};
    });
}

template <typename T, typename Map>
std::vector<T> collectRestXmlList(aws::AwsClient& client, const aws::RestRequest& request, std::string_view listName,
                                  std::string_view memberName, Map&& map, TokenMembers tokens) {
    std::vector<T> out;
    forEachRestXmlRecord(
        client, request, listName, memberName, [&](const aws::XmlNode& record) { out.push_back(map(record)); },
        tokens);
    return out;
}

}  // namespace pelko

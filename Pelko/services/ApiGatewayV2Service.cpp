/*
 * Lists and deletes APIs, routes and stages by building a request from a path and handing it to
 * the configured client. Listings go through the shared paging helpers, which read records from
 * "items"; deletions discard the answer and report failure only by exception. Both kinds of API
 * listing send the same GetApis request and differ in what they keep of a record.
 */
#include "Pelko/services/ApiGatewayV2Service.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/aws/Url.h"
#include "Pelko/services/PagedList.h"

#include <nlohmann/json.hpp>

namespace pelko {

namespace {

// Serves both as the path of the API listing and as the prefix of the paths that apiPath builds.
constexpr const char* kApis = "/v2/apis";
// Every list of this API pages with nextToken, in the query and in the answer.
constexpr TokenMembers kPageToken{"nextToken", "nextToken"};

// Every path label is one segment: its "/", "$" and the like are percent-encoded ("$default").
std::string apiPath(const std::string& apiId) {
    return std::string(kApis) + "/" + aws::uriEncode(apiId);
}

aws::RestRequest request(std::string operation, std::string method, std::string path) {
    aws::RestRequest r;
    r.operation = std::move(operation);
    r.method = std::move(method);
    r.path = std::move(path);
    return r;
}

}  // namespace

ApiGatewayV2Service::ApiGatewayV2Service() : RegionalService(aws::services::apigatewayv2()) {}

std::vector<ApiGatewayApi> ApiGatewayV2Service::getApis() const {
    auto handle = client();
    return collectRestJsonList<ApiGatewayApi>(*handle, request("GetApis", "GET", kApis), "items", kPageToken,
                                              &ApiGatewayApi::fromApi);
}

// Pages through the full API records but keeps two texts of each, so it costs the same requests as
// getApis.
std::vector<ApiGatewayApiSummary> ApiGatewayV2Service::getApiSummaries() const {
    auto handle = client();
    std::vector<ApiGatewayApiSummary> summaries;
    forEachRestJsonRecord(*handle, request("GetApis", "GET", kApis), "items", kPageToken, [&](aws::JsonValue record) {
        // An API without an id cannot be asked for its routes or stages.
        auto id = aws::optionalText(record, "apiId");
        // Leaves only the lambda: this record is skipped and the listing goes on with the next
        // one.
        if (!id) return;
        // The name must be read before the id is moved from, because the id is its fallback. A
        // record with apiId "a1" and no name becomes the pair "a1", "a1".
        std::string name = aws::textOr(record, "name", *id);
        summaries.push_back({std::move(*id), std::move(name)});
    });
    return summaries;
}

std::vector<ApiGatewayRoute> ApiGatewayV2Service::getRoutes(const std::string& apiId) const {
    auto handle = client();
    return collectRestJsonList<ApiGatewayRoute>(*handle, request("GetRoutes", "GET", apiPath(apiId) + "/routes"),
                                                "items", kPageToken, &ApiGatewayRoute::fromRoute);
}

std::vector<ApiGatewayStage> ApiGatewayV2Service::getStages(const std::string& apiId) const {
    auto handle = client();
    return collectRestJsonList<ApiGatewayStage>(*handle, request("GetStages", "GET", apiPath(apiId) + "/stages"),
                                                "items", kPageToken, &ApiGatewayStage::fromStage);
}

void ApiGatewayV2Service::deleteApi(const std::string& apiId) const {
    auto handle = client();
    handle->callRest(request("DeleteApi", "DELETE", apiPath(apiId)), aws::kDeletionCall);
}

void ApiGatewayV2Service::deleteRoute(const std::string& apiId, const std::string& routeId) const {
    auto handle = client();
    handle->callRest(request("DeleteRoute", "DELETE", apiPath(apiId) + "/routes/" + aws::uriEncode(routeId)),
                     aws::kDeletionCall);
}

// A stage is addressed by its name, not by an id, so the name needs encoding: "$default" under API
// "a1" is sent as "/v2/apis/a1/stages/%24default".
void ApiGatewayV2Service::deleteStage(const std::string& apiId, const std::string& stageName) const {
    auto handle = client();
    handle->callRest(request("DeleteStage", "DELETE", apiPath(apiId) + "/stages/" + aws::uriEncode(stageName)),
                     aws::kDeletionCall);
}

}  // namespace pelko

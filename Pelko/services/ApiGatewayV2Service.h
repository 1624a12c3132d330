#pragma once
// The one object through which the API Gateway screens talk to the API Gateway v2 API (rest-json):
// the HTTP and WebSocket APIs of a region, in full or as the summaries an API picker offers, the
// routes and stages of one API, and deleting an API, a route or a stage.
//
// Blocking and thread-safe (see ServiceBase). Every list follows nextToken to its end with
// maxResults unset, so the service's own page size applies; a failing page fails the whole list.

#include "Pelko/models/apigateway/ApiGatewayApi.h"
#include "Pelko/models/apigateway/ApiGatewayRoute.h"
#include "Pelko/models/apigateway/ApiGatewayStage.h"
#include "Pelko/services/ServiceBase.h"

#include <string>
#include <vector>

namespace pelko {

// An API as a picker lists it: its id, and its name (its id again when it has none).
struct ApiGatewayApiSummary {
    std::string id;
    std::string name;

    bool operator==(const ApiGatewayApiSummary&) const = default;
};

class ApiGatewayV2Service : public RegionalService<ApiGatewayV2Service> {
public:
    static constexpr const char* kDisplayName = "API Gateway V2";

    ApiGatewayV2Service();

    // Every API of the region, in the service's order (an API without id included, as "-").
    std::vector<ApiGatewayApi> getApis() const;
    // Every API that has an id, in the service's order. Sorting them for a picker is the screen's
    // business: the order it wants is a matter of the user's locale.
    std::vector<ApiGatewayApiSummary> getApiSummaries() const;
    std::vector<ApiGatewayRoute> getRoutes(const std::string& apiId) const;
    std::vector<ApiGatewayStage> getStages(const std::string& apiId) const;

    void deleteApi(const std::string& apiId) const;
    void deleteRoute(const std::string& apiId, const std::string& routeId) const;
    void deleteStage(const std::string& apiId, const std::string& stageName) const;
};

// The one error of ApiGatewayV2Service itself: an operation asked for before any client was built
// ("API Gateway V2 service is not configured. Please select a profile and region."). Errors of AWS
// and of the client layer reach callers unchanged.
using ApiGatewayV2ServiceError = ApiGatewayV2Service::Error;

}  // namespace pelko

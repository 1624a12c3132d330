/*
 * Maps requests to operation names and turns small specs into JSON answers, so a test registers
 * answers and looks up requests by name instead of by URL. serveApiGateway comes first: it
 * installs the naming and the default answers for deletes. The test then registers its own list
 * answers with text from apisJson, routesJson or stagesJson, and can replace one later through
 * answerError. Nothing here remembers what was deleted, so a test that expects a shorter list
 * after a delete has to register that list itself.
 */
#pragma once
// A fake API Gateway v2 for the view-model and screen tests: rest-json requests named by method and
// path, and answers built from a few fields per API, route and stage.

#include "support/ui/RoutedFakeAws.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelko::test {

// "GetApis", "GetRoutes", "GetStages", "DeleteApi", "DeleteRoute", "DeleteStage"; anything else
// by its method and path.
inline std::string apiGatewayOperation(const RecordedRequest& request) {
    const std::string path = request.path();
    const std::string prefix = "/v2/apis";
    if (path.rfind(prefix, 0) != 0) return request.method + " " + path;
    std::vector<std::string> parts;  // the segments after /v2/apis
    size_t start = prefix.size();
    // start sits on the slash before the next segment. For /v2/apis/aa1/routes/r1 it goes 8, 12,
    // 19 and then the path's end, giving aa1, routes and r1. The bare /v2/apis skips the loop and
    // leaves parts empty, which is how GetApis is told apart from calls on one API.
    while (start < path.size()) {
        const size_t next = path.find('/', start + 1);
        parts.push_back(path.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1));
        start = next == std::string::npos ? path.size() : next;
    }
    if (request.method == "GET" && parts.empty()) return "GetApis";
    if (request.method == "GET" && parts.size() == 2 && parts[1] == "routes") return "GetRoutes";
    if (request.method == "GET" && parts.size() == 2 && parts[1] == "stages") return "GetStages";
    if (request.method == "DELETE" && parts.size() == 1) return "DeleteApi";
    if (request.method == "DELETE" && parts.size() == 3 && parts[1] == "routes") return "DeleteRoute";
    if (request.method == "DELETE" && parts.size() == 3 && parts[1] == "stages") return "DeleteStage";
    return request.method + " " + path;
}

// id and name are optional so that a test can leave the key out of the JSON altogether, which is a
// different answer from an empty string.
struct ApiSpec {
    ApiSpec(std::optional<std::string> id, std::optional<std::string> name = std::nullopt, std::string protocol = "HTTP",
            std::string description = {})
        : id(std::move(id)), name(std::move(name)), protocol(std::move(protocol)), description(std::move(description)) {}
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::string protocol;
    std::string description;
};

inline std::string apisJson(const std::vector<ApiSpec>& specs, std::optional<std::string> nextToken = {}) {
    // An explicit array keeps an empty spec list as "items":[]; a default-constructed json would
    // be written as null.
    nlohmann::json items = nlohmann::json::array();
    for (const ApiSpec& s : specs) {
        nlohmann::json api{{"protocolType", s.protocol}, {"createdDate", "2026-03-01T12:00:00Z"}};
        if (s.id) {
            api["apiId"] = *s.id;
            // The region in the endpoint is fixed text, so it stays eu-west-1 even when a test
            // loads another region.
            api["apiEndpoint"] = "https://" + *s.id + ".execute-api.eu-west-1.amazonaws.com";
        }
        if (s.name) api["name"] = *s.name;
        if (!s.description.empty()) api["description"] = s.description;
        items.push_back(api);
    }
    nlohmann::json body{{"items", items}};
    if (nextToken) body["nextToken"] = *nextToken;
    return body.dump();
}

// An absent target leaves the key out; the authorization type is written for each route.
struct ApiRouteSpec {
    ApiRouteSpec(std::string id, std::string key, std::optional<std::string> target = std::nullopt,
              std::string authorization = "NONE")
        : id(std::move(id)), key(std::move(key)), target(std::move(target)), authorization(std::move(authorization)) {}
    std::string id;
    std::string key;
    std::optional<std::string> target;
    std::string authorization;
};

inline std::string routesJson(const std::vector<ApiRouteSpec>& specs) {
    nlohmann::json items = nlohmann::json::array();
    for (const ApiRouteSpec& s : specs) {
        nlohmann::json route{{"routeId", s.id}, {"routeKey", s.key}, {"authorizationType", s.authorization}};
        if (s.target) route["target"] = *s.target;
        items.push_back(route);
    }
    return nlohmann::json{{"items", items}}.dump();
}

struct StageSpec {
    StageSpec(std::string name, std::string deploymentId = "dep0001", std::string description = {}, bool autoDeploy = false)
        : name(std::move(name)), deploymentId(std::move(deploymentId)), description(std::move(description)),
          autoDeploy(autoDeploy) {}
    std::string name;
    std::string deploymentId;
    std::string description;
    bool autoDeploy;
};

// An empty description is left out, while autoDeploy is written even when false.
inline std::string stagesJson(const std::vector<StageSpec>& specs) {
    nlohmann::json items = nlohmann::json::array();
    for (const StageSpec& s : specs) {
        nlohmann::json stage{{"stageName", s.name}, {"deploymentId", s.deploymentId}, {"autoDeploy", s.autoDeploy},
                             {"lastUpdatedDate", "2026-03-01T12:00:00Z"}};
        if (!s.description.empty()) stage["description"] = s.description;
        items.push_back(stage);
    }
    return nlohmann::json{{"items", items}}.dump();
}

// An API Gateway error as AWS writes it: the code in x-amzn-ErrorType, the message in the body.
inline aws::HttpResponse apiGatewayError(int status, const std::string& code, const std::string& message) {
    return aws::HttpResponse{status, {{"x-amzn-ErrorType", code}}, nlohmann::json{{"message", message}}.dump()};
}
inline void answerError(RoutedFakeAws& aws, const std::string& operation, int status, const std::string& code,
                        const std::string& message) {
    // The handler runs after this function has returned, so it captures copies of the status and
    // both strings; references to the parameters could dangle by then.
    aws.route(operation, [=](const RecordedRequest&) { return apiGatewayError(status, code, message); });
}

// Names the operations, and answers every delete with 204.
inline void serveApiGateway(RoutedFakeAws& aws) {
    // The names used in answer() below are the ones this classifier returns; renaming one there
    // means renaming it here and in the tests.
    aws.setClassifier(&apiGatewayOperation);
    aws.answer("DeleteApi", 204, "");
    aws.answer("DeleteRoute", 204, "");
    aws.answer("DeleteStage", 204, "");
}

}  // namespace pelko::test

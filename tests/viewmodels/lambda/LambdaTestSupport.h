/*
 * Turns HTTP requests into Lambda operation names and builds the JSON that the fake answers with.
 * serveLambda installs lambdaOperation as the classifier and sets answers under those names, so a
 * test can replace one afterwards and look up its requests by the same name. Invoke gets no answer
 * here; a test whose invocation reaches the fake sets one itself.
 */
#pragma once
// A fake Lambda for the view-model and screen tests: rest-json requests named by their operation,
// and the answers built from a few fields per function.

#include "support/ui/RoutedFakeAws.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelko::test {

struct LambdaSpec {
    std::string name;
    std::string runtime = "nodejs20.x";
    // Without a value, functionsJson leaves the State field out altogether.
    std::optional<std::string> state = "Active";
    std::string description{};
    std::int64_t memorySize = 128;
    std::int64_t timeout = 3;
    std::int64_t codeSize = 1024;
    std::map<std::string, std::string> environment{};
    std::string lastModified = "2026-03-01T12:00:00.000+0000";

    std::string arn() const { return "arn:aws:lambda:eu-west-1:123456789012:function:" + name; }
};

// The order of the checks matters: a DELETE on a tags path is UntagResource and must be sorted out
// before the general DELETE rule makes it DeleteFunction.
inline std::string lambdaOperation(const RecordedRequest& request) {
    const std::string path = request.path();
    const bool tags = path.rfind("/2017-03-31/tags/", 0) == 0;
    if (tags) {
        if (request.method == "GET") return "ListTags";
        return request.method == "POST" ? "TagResource" : "UntagResource";
    }
    if (path == "/2015-03-31/functions/") return "ListFunctions";
    // The size check comes first because the subtraction is unsigned: for a shorter path it would
    // wrap round and compare would throw.
    if (path.size() > 12 && path.compare(path.size() - 12, 12, "/invocations") == 0) return "Invoke";
    if (path.size() > 14 && path.compare(path.size() - 14, 14, "/configuration") == 0) return "UpdateFunctionConfiguration";
    if (request.method == "DELETE") return "DeleteFunction";
    // An unmatched request is named by its method and path, so it cannot pass for a known
    // operation.
    return request.method + " " + path;
}

inline std::string functionsJson(const std::vector<LambdaSpec>& specs) {
    nlohmann::json functions = nlohmann::json::array();
    for (const LambdaSpec& s : specs) {
        nlohmann::json f = {{"FunctionName", s.name},       {"FunctionArn", s.arn()},
                            {"Runtime", s.runtime},         {"Handler", "index.handler"},
                            {"Role", "arn:aws:iam::123456789012:role/r"},
                            {"MemorySize", s.memorySize},   {"Timeout", s.timeout},
                            {"CodeSize", s.codeSize},       {"LastModified", s.lastModified},
                            {"Description", s.description}};
        if (s.state) f["State"] = *s.state;
        if (!s.environment.empty()) f["Environment"] = {{"Variables", s.environment}};
        functions.push_back(f);
    }
    return nlohmann::json{{"Functions", functions}}.dump();
}

inline std::string tagsJson(const std::map<std::string, std::string>& tags) {
    return nlohmann::json{{"Tags", tags}}.dump();
}

// A fake AWS that names Lambda's operations and answers ListFunctions with `specs`.
inline void serveLambda(RoutedFakeAws& aws, const std::vector<LambdaSpec>& specs) {
    aws.setClassifier(&lambdaOperation);
    aws.answer("ListFunctions", 200, functionsJson(specs));
    aws.answer("ListTags", 200, tagsJson({}));
    aws.answer("TagResource", 204, "");
    aws.answer("UntagResource", 204, "");
    aws.answer("DeleteFunction", 204, "");
    aws.answer("UpdateFunctionConfiguration", 200, "{}");
}

}  // namespace pelko::test

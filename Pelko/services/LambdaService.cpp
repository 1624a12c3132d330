#include "Pelko/services/LambdaService.h"

#include "Pelko/aws/Crypto.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/aws/Text.h"
#include "Pelko/aws/Url.h"
#include "Pelko/services/PagedList.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace pelko {

using nlohmann::json;

namespace {

constexpr const char* kFunctions = "/2015-03-31/functions/";
constexpr const char* kTags = "/2017-03-31/tags/";

// A synchronous invocation answers only when the function has finished, which may take up to its
// longest timeout of 15 minutes: the call waits that long, and a little more, for its answer.
constexpr std::chrono::milliseconds kInvokeWait = std::chrono::minutes(15) + std::chrono::seconds(30);

aws::RestRequest functionRequest(std::string operation, std::string method, const std::string& functionName,
                                 std::string_view suffix = {}) {
    aws::RestRequest request;
    request.operation = std::move(operation);
    request.method = std::move(method);
    request.path = kFunctions + aws::uriEncode(functionName) + std::string(suffix);
    return request;
}

// The ARN is one path label: its ":" and "/" are percent-encoded.
aws::RestRequest tagsRequest(std::string operation, std::string method, const std::string& functionArn) {
    aws::RestRequest request;
    request.operation = std::move(operation);
    request.method = std::move(method);
    request.path = kTags + aws::uriEncode(functionArn);
    return request;
}

bool isBlank(std::string_view text) {
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    }
    return true;
}

std::string jsonText(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::strict); }

}  // namespace

std::string decodeLogResult(std::string_view base64) {
    if (base64.size() % 4 != 0) return {};
    try {
        std::string bytes = aws::base64Decode(base64);
        return aws::isValidUtf8(bytes) ? bytes : std::string();
    } catch (const std::invalid_argument&) {
        return {};
    }
}

LambdaService::LambdaService() : RegionalService(aws::services::lambda()) {}

std::vector<LambdaFunction> LambdaService::listFunctions() const {
    auto handle = client();
    aws::RestRequest request;
    request.operation = "ListFunctions";
    request.path = kFunctions;
    // No FunctionVersion or MasterRegion; the largest page the service allows, as the whole list is
    // read (it sends fewer a page all the same).
    request.query.add("MaxItems", "10000");
    return collectRestJsonList<LambdaFunction>(*handle, request, "Functions", {"Marker", "NextMarker"},
                                               &LambdaFunction::fromFunctionConfiguration);
}

LambdaService::InvokeResult LambdaService::invoke(const std::string& functionName,
                                                  const std::optional<std::string>& payload) const {
    auto handle = client();
    aws::RestRequest request = functionRequest("Invoke", "POST", functionName, "/invocations");
    request.headers.push_back({"X-Amz-Log-Type", "Tail"});
    if (payload && !isBlank(*payload)) request.body = *payload;
    // Each Invoke runs the function once more: a lost answer is not a reason to run it again.
    const aws::RestResponse answer = handle->callRest(request, {.deadline = kInvokeWait,
                                                                .maxResponseBytes = std::nullopt,
                                                                .readTimeout = kInvokeWait,
                                                                .idempotency = aws::Idempotency::notIdempotent});
    InvokeResult result;
    result.statusCode = answer.status;
    if (aws::isValidUtf8(answer.body)) result.responseText = answer.body;
    result.logText = decodeLogResult(answer.header("X-Amz-Log-Result"));
    return result;
}

void LambdaService::deleteFunction(const std::string& functionName) const {
    auto handle = client();
    handle->callRest(functionRequest("DeleteFunction", "DELETE", functionName), aws::kDeletionCall);
}

void LambdaService::updateFunctionConfiguration(const std::string& functionName, std::optional<std::int64_t> memorySize,
                                                std::optional<std::int64_t> timeout,
                                                const std::optional<std::map<std::string, std::string>>& environment) const {
    auto handle = client();
    json body = json::object();
    if (memorySize) body["MemorySize"] = *memorySize;
    if (timeout) body["Timeout"] = *timeout;
    if (environment) body["Environment"] = json{{"Variables", *environment}};
    aws::RestRequest request = functionRequest("UpdateFunctionConfiguration", "PUT", functionName, "/configuration");
    request.body = jsonText(body);
    handle->callRestJson(request);
}

TagMap LambdaService::listTags(const std::string& functionArn) const {
    auto handle = client();
    return LambdaFunction::tagsFromListTags(handle->callRestJson(tagsRequest("ListTags", "GET", functionArn)).root());
}

void LambdaService::tagResource(const std::string& functionArn, const TagMap& tags) const {
    auto handle = client();
    aws::RestRequest request = tagsRequest("TagResource", "POST", functionArn);
    request.body = jsonText(json{{"Tags", tags}});
    handle->callRest(request);
}

void LambdaService::untagResource(const std::string& functionArn, const std::vector<std::string>& tagKeys) const {
    auto handle = client();
    aws::RestRequest request = tagsRequest("UntagResource", "DELETE", functionArn);
    for (const std::string& key : tagKeys) request.query.add("tagKeys", key);
    handle->callRest(request);
}

}  // namespace pelko

#pragma once
// The one object through which the Lambda screen talks to the Lambda API (rest-json): every function
// of the region, a synchronous invocation with its log tail, deleting a function, changing its
// memory size, timeout and environment, and reading, adding and removing its tags.
//
// Blocking and thread-safe (see ServiceBase). Payloads, responses, log tails and environment values
// pass through unlogged: they often carry secrets.

#include "Pelko/models/TagMap.h"
#include "Pelko/models/lambda/LambdaFunction.h"
#include "Pelko/services/ServiceBase.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

class LambdaService : public RegionalService<LambdaService> {
public:
    static constexpr const char* kDisplayName = "Lambda";

    struct InvokeResult {
        // The HTTP status of the Invoke answer.
        int statusCode = 0;
        // The response payload as UTF-8 text; empty when there is none or it is not UTF-8.
        std::string responseText;
        // X-Amz-Log-Result read as strict Base64, then as UTF-8; empty when absent or either fails.
        std::string logText;
        bool operator==(const InvokeResult&) const = default;
    };

    LambdaService();

    // Every function of the region (each once, as its unpublished version), over all pages in the
    // service's order. Any failing page fails the whole list.
    std::vector<LambdaFunction> listFunctions() const;

    // A synchronous invocation with the log tail. The payload is sent byte for byte when, trimmed of
    // white space, it is not empty; otherwise no payload is sent. A function that failed inside is
    // no error here: its error is in the response text.
    InvokeResult invoke(const std::string& functionName, const std::optional<std::string>& payload) const;

    // The function as a whole (no qualifier).
    void deleteFunction(const std::string& functionName) const;

    // Sends only what is given; AWS keeps every other setting.
    void updateFunctionConfiguration(const std::string& functionName, std::optional<std::int64_t> memorySize,
                                     std::optional<std::int64_t> timeout,
                                     const std::optional<std::map<std::string, std::string>>& environment) const;

    TagMap listTags(const std::string& functionArn) const;
    void tagResource(const std::string& functionArn, const TagMap& tags) const;
    void untagResource(const std::string& functionArn, const std::vector<std::string>& tagKeys) const;
};

// The one error of LambdaService itself: an operation asked for before any client was built
// ("Lambda service is not configured. Please select a profile and region."). Errors of AWS and of
// the client layer reach callers unchanged.
using LambdaServiceError = LambdaService::Error;

// X-Amz-Log-Result's text: standard Base64 with its padding, no other character (white space
// included), decoded to UTF-8; empty on any failure.
std::string decodeLogResult(std::string_view base64);

}  // namespace pelko

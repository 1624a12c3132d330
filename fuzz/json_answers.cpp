// What reads AWS's JSON answers: error answers of the JSON protocols (with their OAuth form) and the
// CloudWatch Logs records. Any bytes either read or are refused with our own error.

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ProtocolErrors.h"
#include "Pelko/models/cloudwatch/CloudWatchLogEvent.h"
#include "Pelko/models/cloudwatch/CloudWatchLogGroup.h"
#include "Pelko/models/cloudwatch/CloudWatchLogStream.h"
#include "fuzz/FuzzInput.h"

#include <nlohmann/json.hpp>

using namespace pelko::aws;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    for (const ServiceInfo* service : {&services::logs(), &services::ssoOidc(), &services::sqs()}) {
        HttpResponse response{400, {{"x-amzn-ErrorType", "Fuzz"}}, std::string(body)};
        parseErrorResponse(*service, response, "POST", "Fuzz Call");
        response.headers.clear();
        const AwsServiceError error = parseErrorResponse(*service, response, "POST", "Fuzz Call");
        pelko::fuzz::require(!error.code().empty(), "an error answer without a code");
    }
    const nlohmann::json page = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (page.is_discarded()) return 0;
    for (const char* list : {"logGroups", "logStreams", "events"}) {
        auto it = page.is_object() ? page.find(list) : page.end();
        if (!page.is_object() || it == page.end() || !it->is_array()) continue;
        for (const nlohmann::json& record : *it) {
            pelko::CloudWatchLogGroup::fromLogGroup(record);
            pelko::CloudWatchLogStream::fromLogStream(record);
            pelko::CloudWatchLogEvent::fromOutputLogEvent(record);
        }
    }
    pelko::CloudWatchLogGroup::fromLogGroup(page);
    pelko::CloudWatchLogStream::fromLogStream(page);
    pelko::CloudWatchLogEvent::fromOutputLogEvent(page);
    return 0;
}

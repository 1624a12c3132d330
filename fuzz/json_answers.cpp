// What reads AWS's JSON answers: error answers of the JSON protocols (with their OAuth form) and the
// CloudWatch Logs records. Any bytes either read or are refused with our own error.

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/aws/ProtocolErrors.h"
#include "Pelko/models/cloudwatch/CloudWatchLogEvent.h"
#include "Pelko/models/cloudwatch/CloudWatchLogGroup.h"
#include "Pelko/models/cloudwatch/CloudWatchLogStream.h"
#include "fuzz/FuzzInput.h"

#include <optional>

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
    simdjson::error_code error;
    const std::optional<JsonDocument> page = JsonDocument::tryParse(body, error);
    if (!page) return 0;
    for (const char* list : {"logGroups", "logStreams", "events"}) {
        std::optional<JsonList> records;
        try {
            records = members(page->root(), list);
        } catch (const AwsClientError&) {
            continue;  // not an object, or a list member that is no list: refused as the services refuse it
        }
        for (const JsonValue record : *records) {
            pelko::CloudWatchLogGroup::fromLogGroup(record);
            pelko::CloudWatchLogStream::fromLogStream(record);
            pelko::CloudWatchLogEvent::fromOutputLogEvent(record);
        }
    }
    pelko::CloudWatchLogGroup::fromLogGroup(page->root());
    pelko::CloudWatchLogStream::fromLogStream(page->root());
    pelko::CloudWatchLogEvent::fromOutputLogEvent(page->root());
    return 0;
}

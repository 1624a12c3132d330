/*
 * Maps one Stage record to an ApiGatewayStage, reaching into its nested default route settings for
 * metrics and throttling, and writes the two throttling limits as text for display.
 */
#include "Pelko/models/apigateway/ApiGatewayStage.h"

#include "Pelko/aws/JsonRecord.h"

#include <array>
#include <charconv>

namespace pelko {

ApiGatewayStage ApiGatewayStage::fromStage(aws::JsonValue record) {
    ApiGatewayStage stage;
    stage.stageName = aws::textOr(record, "stageName", "-");
    stage.description = aws::textOr(record, "description", "");
    stage.deploymentId = aws::textOr(record, "deploymentId", "-");
    stage.autoDeploy = aws::optionalBool(record, "autoDeploy").value_or(false);
    stage.apiGatewayManaged = aws::optionalBool(record, "apiGatewayManaged").value_or(false);
    stage.createdDate = aws::optionalTimestamp(record, "createdDate");
    stage.lastUpdatedDate = aws::optionalTimestamp(record, "lastUpdatedDate");
    stage.lastDeploymentStatusMessage = aws::textOr(record, "lastDeploymentStatusMessage", "");
    // Without a settings object these three members keep the struct's defaults; inside one, a
    // missing limit becomes 0 and then reads the same as a sent 0.
    if (const auto settings = aws::optionalObject(record, "defaultRouteSettings")) {
        stage.detailedMetricsEnabled = aws::optionalBool(*settings, "detailedMetricsEnabled").value_or(false);
        stage.throttlingBurstLimit = aws::optionalInt(*settings, "throttlingBurstLimit").value_or(0);
        stage.throttlingRateLimit = aws::optionalDouble(*settings, "throttlingRateLimit").value_or(0.0);
    }
    return stage;
}

std::string ApiGatewayStage::throttlingBurstLimitText() const {
    return std::to_string(throttlingBurstLimit);
}

// Fixed notation with one decimal: 10000 reads "10000.0" and 12.34 reads "12.3", while a small
// rate such as 0.04 rounds to "0.0".
std::string ApiGatewayStage::throttlingRateLimitText() const {
    // to_chars writes a point whatever the process locale (which Qt sets from the environment);
    // the buffer holds the longest double written in full.
    std::array<char, 400> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), throttlingRateLimit, std::chars_format::fixed, 1);
    // On an error the buffer's content is unspecified, so it is not read.
    if (error != std::errc()) return "-";
    // to_chars writes no terminating null, so the string's length must come from `end`.
    return std::string(buffer.data(), end);
}

}  // namespace pelko

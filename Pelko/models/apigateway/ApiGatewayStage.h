#pragma once
// One stage of an API, read from a `Stage` record of GetStages. A missing name or deployment id is
// "-"; a missing description or status message is empty; missing flags are false and missing
// throttling limits 0, each member of the default route settings on its own. The id of its rows
// and selections is `stageName`.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pelko {

struct ApiGatewayStage {
    std::string stageName = "-";
    std::string description;
    std::string deploymentId = "-";
    bool autoDeploy = false;
    bool apiGatewayManaged = false;
    std::optional<aws::TimePoint> createdDate;
    std::optional<aws::TimePoint> lastUpdatedDate;
    std::string lastDeploymentStatusMessage;
    // Of the default route settings.
    bool detailedMetricsEnabled = false;
    std::int64_t throttlingBurstLimit = 0;
    double throttlingRateLimit = 0.0;

    static ApiGatewayStage fromStage(aws::JsonValue record);

    // The burst limit as a plain decimal integer ("5000", no grouping).
    std::string throttlingBurstLimitText() const;
    // The rate limit with one decimal place and a point ("10000.0", "0.0"), whatever the locale.
    std::string throttlingRateLimitText() const;

    bool operator==(const ApiGatewayStage&) const = default;
};

}  // namespace pelko

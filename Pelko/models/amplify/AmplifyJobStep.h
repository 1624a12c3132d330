#pragma once
// One build step of an Amplify job, read from a Step record of GetJob's job. Its status uses the
// job's status table. The step's screenshots and test addresses are not kept.

#include "Pelko/models/amplify/AmplifyJob.h"

#include <optional>
#include <string>

namespace pelko {

struct AmplifyJobStep {
    std::string stepName = "unknown";
    AmplifyJob::JobStatus status;
    std::optional<aws::TimePoint> startTime;
    std::optional<aws::TimePoint> endTime;
    std::optional<std::string> logUrl;
    std::optional<std::string> artifactsUrl;
    std::optional<std::string> statusReason;
    std::optional<std::string> context;

    const std::string& id() const { return stepName; }

    static AmplifyJobStep fromStep(aws::JsonValue record);

    bool operator==(const AmplifyJobStep&) const = default;
};

}  // namespace pelko

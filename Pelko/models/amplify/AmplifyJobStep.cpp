/*
 * Maps one Step record to an AmplifyJobStep, sending its status through the job's own table so
 * that steps and jobs read alike.
 */
#include "Pelko/models/amplify/AmplifyJobStep.h"

#include "Pelko/aws/JsonRecord.h"

namespace pelko {

AmplifyJobStep AmplifyJobStep::fromStep(aws::JsonValue record) {
    AmplifyJobStep step;
    step.stepName = aws::textOr(record, "stepName", "unknown");
    if (const auto status = aws::optionalText(record, "status")) step.status = AmplifyJob::JobStatus::fromApi(*status);
    step.startTime = aws::optionalEpochTime(record, "startTime");
    step.endTime = aws::optionalEpochTime(record, "endTime");
    // These four stay optional, with no "-" put in, so a caller can tell an absent address or
    // reason from a sent one.
    step.logUrl = aws::optionalText(record, "logUrl");
    step.artifactsUrl = aws::optionalText(record, "artifactsUrl");
    step.statusReason = aws::optionalText(record, "statusReason");
    step.context = aws::optionalText(record, "context");
    return step;
}

}  // namespace pelko

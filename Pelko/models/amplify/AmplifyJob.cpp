/*
 * Maps a job summary to an AmplifyJob, then answers two questions about jobs: whether one can
 * still be stopped, judged by its mapped status, and how long a span of time reads as text.
 */
#include "Pelko/models/amplify/AmplifyJob.h"

#include "Pelko/aws/JsonRecord.h"

#include <chrono>
#include <cstdio>

namespace pelko {

AmplifyJob AmplifyJob::fromSummary(aws::JsonValue summary) {
    AmplifyJob job;
    job.jobId = aws::textOr(summary, "jobId", "unknown");
    job.jobArn = aws::textOr(summary, "jobArn", "");
    job.commitId = aws::textOr(summary, "commitId", "-");
    job.commitMessage = aws::textOr(summary, "commitMessage", "-");
    job.commitTime = aws::optionalEpochTime(summary, "commitTime");
    if (const auto type = aws::optionalText(summary, "jobType")) job.jobType = JobType::fromApi(*type);
    if (const auto status = aws::optionalText(summary, "status")) job.status = JobStatus::fromApi(*status);
    job.startTime = aws::optionalEpochTime(summary, "startTime");
    job.endTime = aws::optionalEpochTime(summary, "endTime");
    return job;
}

// Lists the stoppable states by name, so cancelling, the finished states and `other` all fall to
// the default and give false.
bool AmplifyJob::isStoppable() const {
    switch (status.value) {
    case AmplifyJobStatusCase::pending:
    case AmplifyJobStatusCase::provisioning:
    case AmplifyJobStatusCase::running:
    case AmplifyJobStatusCase::created:
        return true;
    default:
        return false;
    }
}

// Splits whole seconds into minutes and a remainder: 125 s gives 125 / 60 = 2 and 125 % 60 = 5, so
// "2m 5s". An end before the start puts a minus on both non-zero parts: -61 s reads "-1m -1s".
std::string amplifyDurationText(aws::TimePoint start, aws::TimePoint end) {
    // duration_cast truncates toward zero, as the text wants: 59.9 s is "0m 59s".
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(end - start).count();
    char text[48];
    std::snprintf(text, sizeof text, "%lldm %llds", seconds / 60, seconds % 60);
    return text;
}

}  // namespace pelko

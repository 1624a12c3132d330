#pragma once
// One build job of an Amplify branch (a JobSummary record of ListJobs, StartJob or StopJob) and
// its status and type. A status or type the tables do not know reads exactly as AWS sent it, and
// "unknown" when AWS sent none.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"
#include "Pelko/models/OpenStateAsSent.h"

#include <array>
#include <optional>
#include <string>

namespace pelko {

enum class AmplifyJobStatusCase { other, pending, provisioning, running, succeed, failed, cancelled, cancelling, created };

// "Succeed" is AWS's own word for a successful job, kept as the label.
inline constexpr std::array<StateRow<AmplifyJobStatusCase>, 8> kAmplifyJobStatusRows{{
    {AmplifyJobStatusCase::pending, "PENDING", "Pending", NamedColor::blue},
    {AmplifyJobStatusCase::provisioning, "PROVISIONING", "Provisioning", NamedColor::orange},
    {AmplifyJobStatusCase::running, "RUNNING", "Running", NamedColor::orange},
    {AmplifyJobStatusCase::succeed, "SUCCEED", "Succeed", NamedColor::green},
    {AmplifyJobStatusCase::failed, "FAILED", "Failed", NamedColor::red},
    {AmplifyJobStatusCase::cancelled, "CANCELLED", "Cancelled", NamedColor::gray},
    {AmplifyJobStatusCase::cancelling, "CANCELLING", "Cancelling", NamedColor::gray},
    {AmplifyJobStatusCase::created, "CREATED", "Created", NamedColor::blue},
}};

enum class AmplifyJobTypeCase { other, release, retry, manual, webHook };

// Job types have no colour of their own.
inline constexpr std::array<StateRow<AmplifyJobTypeCase>, 4> kAmplifyJobTypeRows{{
    {AmplifyJobTypeCase::release, "RELEASE", "Release", NamedColor::gray},
    {AmplifyJobTypeCase::retry, "RETRY", "Retry", NamedColor::gray},
    {AmplifyJobTypeCase::manual, "MANUAL", "Manual", NamedColor::gray},
    {AmplifyJobTypeCase::webHook, "WEB_HOOK", "Webhook", NamedColor::gray},
}};

struct AmplifyJob {
    using JobStatus = OpenStateAsSent<AmplifyJobStatusCase, kAmplifyJobStatusRows>;
    using JobType = OpenStateAsSent<AmplifyJobTypeCase, kAmplifyJobTypeRows>;

    std::string jobId = "unknown";
    std::string jobArn;
    std::string commitId = "-";
    std::string commitMessage = "-";
    std::optional<aws::TimePoint> commitTime;
    JobType jobType;
    JobStatus status;
    std::optional<aws::TimePoint> startTime;
    // None while the job runs.
    std::optional<aws::TimePoint> endTime;

    const std::string& id() const { return jobId; }

    // A JobSummary record; its sourceUrl and sourceUrlType are not kept.
    static AmplifyJob fromSummary(aws::JsonValue summary);

    // Whether the job can still be stopped: pending, provisioning, running or created.
    bool isStoppable() const;

    bool operator==(const AmplifyJob&) const = default;
};

// The time from `start` to `end` as "%dm %ds": whole seconds, truncated toward zero, with no hour
// part (62 minutes read "62m 5s").
std::string amplifyDurationText(aws::TimePoint start, aws::TimePoint end);

}  // namespace pelko

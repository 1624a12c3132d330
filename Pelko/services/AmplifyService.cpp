/*
 * Turns calls about apps, branches and build jobs into REST requests on the configured client and
 * maps the JSON answers to model objects. The three listings build their request with listRequest
 * and leave paging and record mapping to collectRestJsonList. The operations on a branch share
 * branchPath, and startJob and stopJob pass their answers through jobOf. The methods keep no
 * results between calls, so a screen must ask again to see a job's progress.
 */
#include "Pelko/services/AmplifyService.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/aws/Url.h"
#include "Pelko/services/PagedList.h"

#include <nlohmann/json.hpp>

namespace pelko {

namespace {

// Page tokens ride in the query both ways under the same name.
constexpr TokenMembers kTokens{"nextToken", "nextToken"};

// Every path label is encoded whole: a branch named "feature/login" is one label.
std::string branchPath(const std::string& appId, const std::string& branchName) {
    // Only the labels are encoded, not the slashes between them: app "d1" with branch
    // "feature/login" gives "/apps/d1/branches/feature%2Flogin". Callers append "/jobs" to the
    // result, so it must not end in a slash.
    return "/apps/" + aws::uriEncode(appId) + "/branches/" + aws::uriEncode(branchName);
}

aws::RestRequest listRequest(std::string operation, std::string path) {
    aws::RestRequest request;
    request.operation = std::move(operation);
    request.path = std::move(path);
    // The service's own page size.
    request.query.add("maxResults", "0");
    return request;
}

// Reads the single job out of a start or stop answer, with the same fromSummary that listJobs
// applies to its records. The exception comes after the request was sent, so after startJob it is
// no proof that no build began.
AmplifyJob jobOf(const aws::JsonDocument& answer) {
    const auto summary = aws::optionalObject(answer.root(), "jobSummary");
    if (!summary) throw AmplifyUnexpectedResponse();
    return AmplifyJob::fromSummary(*summary);
}

}  // namespace

AmplifyService::AmplifyService() : RegionalService(aws::services::amplify()) {}

std::vector<AmplifyApp> AmplifyService::listApps() const {
    auto handle = client();
    return collectRestJsonList<AmplifyApp>(*handle, listRequest("ListApps", "/apps"), "apps", kTokens,
                                           &AmplifyApp::fromApp);
}

std::vector<AmplifyBranch> AmplifyService::listBranches(const std::string& appId) const {
    auto handle = client();
    return collectRestJsonList<AmplifyBranch>(
        *handle, listRequest("ListBranches", "/apps/" + aws::uriEncode(appId) + "/branches"), "branches", kTokens,
        &AmplifyBranch::fromBranch);
}

std::vector<AmplifyJob> AmplifyService::listJobs(const std::string& appId, const std::string& branchName) const {
    auto handle = client();
    return collectRestJsonList<AmplifyJob>(*handle, listRequest("ListJobs", branchPath(appId, branchName) + "/jobs"),
                                           "jobSummaries", kTokens, &AmplifyJob::fromSummary);
}

std::vector<AmplifyJobStep> AmplifyService::getJob(const std::string& appId, const std::string& branchName,
                                                   const std::string& jobId) const {
    auto handle = client();
    aws::RestRequest request;
    request.operation = "GetJob";
    request.path = branchPath(appId, branchName) + "/jobs/" + aws::uriEncode(jobId);
    const aws::JsonDocument answer = handle->callRestJson(request);
    std::vector<AmplifyJobStep> steps;
    const auto job = aws::optionalObject(answer.root(), "job");
    // A missing job gives an empty list here, whereas jobOf throws: a reader can show no steps,
    // but a start or stop has to return a job.
    if (!job) return steps;
    for (aws::JsonValue step : aws::members(*job, "steps")) steps.push_back(AmplifyJobStep::fromStep(step));
    return steps;
}

// Calling this twice asks for two builds, which is why the request is marked as not idempotent.
// stopJob names one job by its id and goes without that mark.
AmplifyJob AmplifyService::startJob(const std::string& appId, const std::string& branchName) const {
    auto handle = client();
    aws::RestRequest request;
    request.operation = "StartJob";
    request.method = "POST";
    request.path = branchPath(appId, branchName) + "/jobs";
    // Only the type: AWS builds the branch's newest commit.
    request.body = R"({"jobType":"RELEASE"})";
    // Each StartJob starts one more build.
    return jobOf(handle->callRestJson(request, aws::kNotIdempotentCall));
}

AmplifyJob AmplifyService::stopJob(const std::string& appId, const std::string& branchName,
                                   const std::string& jobId) const {
    auto handle = client();
    aws::RestRequest request;
    request.operation = "StopJob";
    request.method = "DELETE";
    request.path = branchPath(appId, branchName) + "/jobs/" + aws::uriEncode(jobId) + "/stop";
    return jobOf(handle->callRestJson(request));
}

}  // namespace pelko

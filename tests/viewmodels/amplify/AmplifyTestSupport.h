/*
 * Names Amplify requests from their method and path, and turns small spec structs into the JSON
 * bodies of the answers. serveAmplify installs the naming function on a fake, after which tests
 * register bodies under names such as "ListJobs". Spec fields have defaults, so a test spells out
 * just the leading fields it cares about. The job summary is built in one place and reused by the
 * job list, the start and stop answers and the job detail.
 */
#pragma once
// A fake Amplify for the view-model and screen tests: rest-json requests named by method and path,
// and answers built from a few fields per app, branch, job and step.

#include "support/ui/RoutedFakeAws.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace pelko::test {

// ListApps, ListBranches, ListJobs, GetJob, StartJob, StopJob by method and path (labels stay
// encoded, so "feature%2Flogin" is one segment).
inline std::string amplifyOperation(const RecordedRequest& request) {
    std::vector<std::string> parts;
    const std::string path = request.path();
    size_t start = 1;
    // Starts at 1 to skip the leading slash: "/apps/app1/branches" gives {"apps", "app1",
    // "branches"}. The `<=` keeps an empty last part, so "/apps/" gives two parts and is not taken
    // for ListApps.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // The number of parts tells the operations apart: five end in "jobs", a sixth is the job's id
    // and a seventh is "stop". A decoded slash in a branch name would shift these positions and
    // the request would no longer be recognised.
    const size_t n = parts.size();
    if (request.method == "GET" && n == 1 && parts[0] == "apps") return "ListApps";
    if (request.method == "GET" && n == 3 && parts[2] == "branches") return "ListBranches";
    if (n == 5 && parts[4] == "jobs") return request.method == "POST" ? "StartJob" : "ListJobs";
    if (request.method == "GET" && n == 6 && parts[4] == "jobs") return "GetJob";
    if (request.method == "DELETE" && n == 7 && parts[6] == "stop") return "StopJob";
    return request.method + " " + path;
}

// Specs are filled by position in the tests, so reordering fields or inserting one silently
// changes what those lists mean.
struct AppSpec {
    std::string id;
    std::string name;
    std::string repository = "https://github.com/example/app";
    std::string domain = "example.amplifyapp.com";
};

inline std::string appsJson(const std::vector<AppSpec>& apps) {
    nlohmann::json list = nlohmann::json::array();
    for (const AppSpec& a : apps)
        list.push_back({{"appId", a.id},
                        {"appArn", "arn:aws:amplify:eu-west-3:123456789012:apps/" + a.id},
                        {"name", a.name},
                        {"repository", a.repository},
                        {"platform", "WEB"},
                        {"defaultDomain", a.domain},
                        {"updateTime", 1767312000}});
    // The inner braces form a key and value pair, so the result is an object. No apps gives
    // {"apps":[]}.
    return nlohmann::json{{"apps", list}}.dump();
}

struct BranchSpec {
    std::string name;
    std::string stage = "DEVELOPMENT";
    std::string framework = "React";
    bool autoBuild = true;
};

// The display name repeats the branch name, and the job total is the text "3" whatever the other
// fields say.
inline std::string branchesJson(const std::vector<BranchSpec>& branches) {
    nlohmann::json list = nlohmann::json::array();
    for (const BranchSpec& b : branches)
        list.push_back({{"branchName", b.name},
                        {"displayName", b.name},
                        {"stage", b.stage},
                        {"framework", b.framework},
                        {"enableAutoBuild", b.autoBuild},
                        {"totalNumberOfJobs", "3"}});
    return nlohmann::json{{"branches", list}}.dump();
}

// A job still running is given std::nullopt as its end; leaving the field out keeps the default,
// which lies 125 after the default start.
struct JobSpec {
    std::string id;
    std::string status = "SUCCEED";
    std::string type = "RELEASE";
    std::string commitId = "abc1234";
    std::string commitMessage = "Commit";
    std::optional<double> start = 1767398400;
    std::optional<double> end = 1767398525;
};

inline nlohmann::json jobSummary(const JobSpec& j) {
    nlohmann::json summary = {{"jobId", j.id},
                              {"jobArn", "arn:aws:amplify:eu-west-3:123456789012:apps/a/branches/b/jobs/" + j.id},
                              {"status", j.status},
                              {"jobType", j.type},
                              {"commitId", j.commitId},
                              {"commitMessage", j.commitMessage}};
    // An unset time leaves its key out instead of writing null.
    if (j.start) summary["startTime"] = *j.start;
    if (j.end) summary["endTime"] = *j.end;
    return summary;
}

inline std::string jobsJson(const std::vector<JobSpec>& jobs) {
    nlohmann::json list = nlohmann::json::array();
    for (const JobSpec& j : jobs) list.push_back(jobSummary(j));
    return nlohmann::json{{"jobSummaries", list}}.dump();
}

// One job under the singular key, the shape of the start and stop answers; the job list uses
// "jobSummaries".
inline std::string jobSummaryJson(const JobSpec& job) { return nlohmann::json{{"jobSummary", jobSummary(job)}}.dump(); }

// To give a reason without a log, pass std::nullopt for `logUrl`, as in {"DEPLOY", "FAILED",
// std::nullopt, "Quota exceeded"}.
struct StepSpec {
    std::string name;
    std::string status = "SUCCEED";
    std::optional<std::string> logUrl = std::nullopt;
    std::optional<std::string> reason = std::nullopt;
};

inline std::string stepsJson(const std::vector<StepSpec>& steps) {
    nlohmann::json list = nlohmann::json::array();
    for (const StepSpec& s : steps) {
        nlohmann::json step = {{"stepName", s.name}, {"status", s.status}, {"startTime", 1767398400},
                               {"endTime", 1767398425}};
        if (s.logUrl) step["logUrl"] = *s.logUrl;
        if (s.reason) step["statusReason"] = *s.reason;
        list.push_back(step);
    }
    // The summary is that of job "1" whichever job was asked for, so tests should tell answers
    // apart by their steps.
    return nlohmann::json{{"job", {{"summary", jobSummary(JobSpec{"1"})}, {"steps", list}}}}.dump();
}

// The fake sends no headers with its answers, so the error code has to travel in the body. The
// HTTP status is given separately when the answer is registered.
inline std::string amplifyError(const std::string& code, const std::string& message) {
    return nlohmann::json{{"code", code}, {"message", message}}.dump();
}

// A fake AWS that names Amplify's operations.
inline void serveAmplify(RoutedFakeAws& aws) { aws.setClassifier(&amplifyOperation); }

}  // namespace pelko::test

// AmplifyService over real HTTP. The emulator has no Amplify, so the profile's endpoint_url points
// at a small stand-in that serves the six calls as AWS documents them: lists page by nextToken and
// refuse a request without maxResults=0, path labels are matched encoded (a branch "feature/login"
// is one segment), and jobs are kept, so StartJob and StopJob change what ListJobs returns.

#include "support/MotoServer.h"
#include "support/StubHttpServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/services/AmplifyService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace pelko::test {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;

// Turns each %XX into its byte and copies the rest. For "feature%2Flogin" the escape is at index
// 7, "2F" is 47, which is '/', and the index skips the two digits. A '%' with fewer than two
// characters after it is copied as it stands; std::stoi throws if what follows does not start as a
// hex number.
std::string percentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Keeps apps, branches and jobs in memory and answers from them, so a later request sees what an
// earlier one changed. Each fixture object has its own, so no test sees another's jobs.
class AmplifyStandIn {
public:
    AmplifyStandIn() : server_([this](const StubRequest& r) { return handle(r); }) {
        apps_ = {{"app-1", "storefront"}, {"app-2", "docs"}, {"app-3", "admin"}};
        branches_["app-1"] = {"main", "feature/login", "dev"};
        // Newest first, the order that the POST branch of handle() keeps up by inserting at the
        // front.
        jobs_[{"app-1", "feature/login"}] = {job("2", "SUCCEED"), job("1", "FAILED")};
    }

    std::string url() const { return server_.baseUrl(); }
    std::vector<StubRequest> requests() const { return server_.requests(); }

private:
    static json job(const std::string& id, const std::string& status) {
        return {{"jobId", id},
                {"jobArn", "arn:aws:amplify:eu-north-1:123456789012:apps/app-1/jobs/" + id},
                {"commitId", "c" + id},
                {"commitMessage", "commit " + id},
                {"commitTime", 1767398000},
                {"startTime", 1767398400},
                {"status", status},
                {"jobType", "RELEASE"}};
    }

    // The error type travels in a header and the message in the JSON body; the last test expects
    // them back as code() and message().
    static StubResponse error(int status, const std::string& type, const std::string& message) {
        StubResponse answer = StubResponse::json(status, json{{"message", message}}.dump());
        answer.headers.push_back({"x-amzn-ErrorType", type});
        return answer;
    }

    // One page of `items` from the token's offset, two at a time.
    static StubResponse page(const StubRequest& request, const char* listName, const json& items) {
        if (request.queryParam("maxResults") != "0") return error(400, "BadRequestException", "maxResults must be 0");
        // The token is simply the next offset. With three items the first page holds 0 and 1 and
        // gives token "2"; the second holds item 2 and, since 2 + 2 < 3 is false, no token. Four
        // items also end after two pages, without an empty third one.
        const size_t from = request.queryParam("nextToken") ? std::stoul(*request.queryParam("nextToken")) : 0;
        json body = {{listName, json::array()}};
        for (size_t i = from; i < items.size() && i < from + 2; ++i) body[listName].push_back(items[i]);
        if (from + 2 < items.size()) body["nextToken"] = std::to_string(from + 2);
        return StubResponse::json(200, body.dump());
    }

    StubResponse handle(const StubRequest& request) {
        // Held for the whole request, so that reading a job list, changing it and building the
        // answer form one step.
        std::lock_guard lock(mutex_);
        // Looks only for the region, service and terminator of the Signature Version 4 credential
        // scope; the signature itself is not computed.
        if (request.header("Authorization").find("/eu-north-1/amplify/aws4_request") == std::string::npos)
            return error(403, "UnrecognizedClientException", "unsigned");
        const std::string path = request.target.substr(0, request.target.find('?'));
        std::vector<std::string> parts;
        // The path is split first and decoded afterwards. In
        // "/apps/app-1/branches/feature%2Flogin/jobs" this gives five parts with "feature/login"
        // as the fourth; decoding first would give six and miss the route. Starting at 1 skips the
        // leading slash.
        for (size_t start = 1; start <= path.size();) {
            const size_t slash = path.find('/', start);
            parts.push_back(percentDecode(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start)));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        const size_t n = parts.size();
        if (n == 1 && parts[0] == "apps" && request.method == "GET") {
            // std::map iterates in key order, so the apps always come out as app-1, app-2, app-3,
            // whichever page is asked for.
            json apps = json::array();
            for (const auto& [id, name] : apps_) apps.push_back({{"appId", id}, {"name", name}, {"platform", "WEB"}});
            return page(request, "apps", apps);
        }
        if (n < 3 || parts[0] != "apps" || !apps_.count(parts[1])) return error(404, "NotFoundException", "no app");
        const std::string& app = parts[1];
        if (n == 3 && parts[2] == "branches" && request.method == "GET") {
            json branches = json::array();
            for (const std::string& name : branches_[app])
                branches.push_back({{"branchName", name}, {"stage", "DEVELOPMENT"}, {"totalNumberOfJobs", "2"}});
            return page(request, "branches", branches);
        }
        if (n < 5 || parts[2] != "branches" || parts[4] != "jobs") return error(404, "NotFoundException", "no route");
        const auto key = std::make_pair(app, parts[3]);
        // operator[] creates an empty list for a branch that has no jobs yet, so listing it gives
        // an empty page and not an error.
        std::vector<json>& jobs = jobs_[key];
        if (n == 5 && request.method == "GET") return page(request, "jobSummaries", json(jobs));
        if (n == 5 && request.method == "POST") {
            // The body must equal this object exactly; an extra or missing field is answered with
            // 400, and the message repeats the body so the failing test shows it.
            if (json::parse(request.body) != json{{"jobType", "RELEASE"}})
                return error(400, "BadRequestException", "unexpected body " + request.body);
            // The id is the count plus one: with jobs 2 and 1 present, the new one is "3". Jobs
            // are never removed, so ids do not repeat.
            jobs.insert(jobs.begin(), job(std::to_string(jobs.size() + 1), "PENDING"));
            return StubResponse::json(200, json{{"jobSummary", jobs.front()}}.dump());
        }
        for (json& j : jobs) {
            if (j["jobId"] != parts[5]) continue;
            if (n == 6 && request.method == "GET")
                return StubResponse::json(
                    200, json{{"job", {{"summary", j},
                                       {"steps", json::array({{{"stepName", "BUILD"},
                                                               {"status", j["status"]},
                                                               {"startTime", 1767398400},
                                                               {"endTime", 1767398460},
                                                               {"logUrl", "https://logs.example.com/" + parts[5]}}})}}}}
                             .dump());
            if (n == 7 && parts[6] == "stop" && request.method == "DELETE") {
                // j refers to the stored job, so the new status also shows in later list and get
                // requests.
                j["status"] = "CANCELLED";
                return StubResponse::json(200, json{{"jobSummary", j}}.dump());
            }
        }
        return error(404, "NotFoundException", "no job");
    }

    std::mutex mutex_;
    std::map<std::string, std::string> apps_;
    std::map<std::string, std::vector<std::string>> branches_;
    std::map<std::pair<std::string, std::string>, std::vector<json>> jobs_;
    // Declared last so that it is constructed after the mutex and the maps its handler uses, and
    // destroyed before them.
    StubHttpServer server_;
};

class AmplifyServiceIntegration : public MotoTest {
protected:
    void SetUp() override {
        MotoTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // set-up would go on without what the base was to provide.
        if (HasFatalFailure()) return;
        addConfig("[profile amplify-stand-in]\nregion = eu-north-1\nendpoint_url = " + standIn.url() +
                  "\naws_access_key_id = AKIAPELKOAMPLIFY0001\naws_secret_access_key = amplify/stand/in/secret\n");
        service = AmplifyService().configure("amplify-stand-in", "eu-north-1");
    }

    AmplifyStandIn standIn;
    std::shared_ptr<const AmplifyService> service;
};

template <typename T>
std::vector<std::string> idsOf(const std::vector<T>& items) {
    std::vector<std::string> ids;
    for (const T& item : items) ids.push_back(item.id());
    return ids;
}

TEST_F(AmplifyServiceIntegration, ListsFollowEveryPage) {
    EXPECT_THAT(idsOf(service->listApps()), ElementsAre("app-1", "app-2", "app-3"));
    EXPECT_THAT(idsOf(service->listBranches("app-1")), ElementsAre("main", "feature/login", "dev"));
    const auto requests = standIn.requests();
    // Three items at two a page take two requests per list, and the second request of the first
    // list carries the offset 2 as its token.
    ASSERT_EQ(requests.size(), 4u) << "two pages of apps, two of branches";
    EXPECT_EQ(requests[1].queryParam("nextToken"), "2");
}

TEST_F(AmplifyServiceIntegration, StartAndStopChangeTheJobList) {
    EXPECT_THAT(idsOf(service->listJobs("app-1", "feature/login")), ElementsAre("2", "1"));

    const AmplifyJob started = service->startJob("app-1", "feature/login");
    EXPECT_EQ(started.jobId, "3");
    EXPECT_TRUE(started.status.is(AmplifyJobStatusCase::pending));
    auto jobs = service->listJobs("app-1", "feature/login");
    EXPECT_THAT(idsOf(jobs), ElementsAre("3", "2", "1"));
    EXPECT_EQ(jobs[0].status.label(), "Pending");

    const AmplifyJob stopped = service->stopJob("app-1", "feature/login", "3");
    EXPECT_EQ(stopped.status.label(), "Cancelled");
    jobs = service->listJobs("app-1", "feature/login");
    EXPECT_EQ(jobs[0].status.label(), "Cancelled");

    const auto steps = service->getJob("app-1", "feature/login", "3");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].logUrl, "https://logs.example.com/3");
    EXPECT_EQ(amplifyDurationText(*steps[0].startTime, *steps[0].endTime), "1m 0s");
}

TEST_F(AmplifyServiceIntegration, AnUnknownJobIsTheServicesError) {
    try {
        // "main" has no jobs, so the request passes the app and route checks and reaches the final
        // answer of handle(). The message "no job" tells it apart from "no app" and "no route",
        // which carry the same code.
        service->stopJob("app-1", "main", "404");
        ADD_FAILURE() << "expected NotFoundException";
    } catch (const aws::AwsServiceError& e) {
        EXPECT_EQ(e.code(), "NotFoundException");
        EXPECT_EQ(e.message(), "no job");
    }
}

}  // namespace
}  // namespace pelko::test

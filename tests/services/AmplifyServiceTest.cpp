// AmplifyService against recorded rest-json answers: the requests it sends (paths, paging, the
// StartJob body) and what it makes of the answers.

#include "Pelko/services/AmplifyService.h"

#include "Pelko/aws/AwsError.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace pelko {
namespace {

using test::fixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AmplifyServiceTest : public test::ProfileServiceTest<AmplifyService> {
protected:
    void SetUp() override {
        ProfileServiceTest::SetUp();
        writeProfile("work", "AKIDAMPLIFY");
    }

    void respondWith(const std::string& fixtureName, int status = 200) {
        transport_->respond(status, fixture("amplify/" + fixtureName), {{"Content-Type", "application/json"}});
    }

    const AmplifyService& configured() {
        bound_ = service_.configure("work", "eu-west-3");
        return *bound_;
    }
};

TEST_F(AmplifyServiceTest, EveryOperationNeedsAClient) {
    const char* text = "Amplify service is not configured. Please select a profile and region.";
    const auto expected = AmplifyServiceError::notConfigured();
    expectNotConfigured([](const AmplifyService& s) { s.listApps(); }, expected, text);
    expectNotConfigured([](const AmplifyService& s) { s.listBranches("a"); }, expected, text);
    expectNotConfigured([](const AmplifyService& s) { s.listJobs("a", "b"); }, expected, text);
    expectNotConfigured([](const AmplifyService& s) { s.getJob("a", "b", "1"); }, expected, text);
    expectNotConfigured([](const AmplifyService& s) { s.startJob("a", "b"); }, expected, text);
    expectNotConfigured([](const AmplifyService& s) { s.stopJob("a", "b", "1"); }, expected, text);
}

TEST_F(AmplifyServiceTest, ListAppsFollowsNextTokenWithMaxResultsZeroOnEveryPage) {
    respondWith("ListApps-page1.json");
    respondWith("ListApps-page2.json");

    const auto apps = configured().listApps();

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].host(), "amplify.eu-west-3.amazonaws.com");
    EXPECT_EQ(requests[0].path(), "/apps");
    EXPECT_EQ(requests[0].query(), "maxResults=0") << "the first page carries no token";
    EXPECT_EQ(requests[1].path(), "/apps");
    EXPECT_EQ(requests[1].queryParam("maxResults"), "0");
    EXPECT_EQ(requests[1].queryParam("nextToken"), "page-2-token");

    ASSERT_EQ(apps.size(), 3u);
    EXPECT_EQ(apps[0].appId, "d1a2b3c4e5");
    EXPECT_EQ(apps[1].appId, "f9e8d7c6b5");
    EXPECT_EQ(apps[2].appId, "a0a0a0a0a0") << "pages in the order received";
}

TEST_F(AmplifyServiceTest, AFailingPageFailsTheWholeList) {
    respondWith("ListApps-page1.json");
    transport_->respond(400, R"({"message":"Bad token"})",
                        {{"Content-Type", "application/json"}, {"x-amzn-ErrorType", "BadRequestException"}});
    EXPECT_THROW(configured().listApps(), aws::AwsServiceError);
    EXPECT_EQ(transport_->requestCount(), 2u);
}

TEST_F(AmplifyServiceTest, BranchAndJobPathsEncodeEachLabelWhole) {
    respondWith("ListBranches.json");
    const auto branches = configured().listBranches("d1a2b3c4e5");
    EXPECT_EQ(transport_->lastRequest().path(), "/apps/d1a2b3c4e5/branches");
    EXPECT_EQ(transport_->lastRequest().query(), "maxResults=0");
    ASSERT_EQ(branches.size(), 3u);
    EXPECT_EQ(branches[1].branchName, "feature/login");

    respondWith("ListJobs.json");
    const auto jobs = configured().listJobs("d1a2b3c4e5", "feature/login");
    EXPECT_EQ(transport_->lastRequest().method, "GET");
    EXPECT_EQ(transport_->lastRequest().path(), "/apps/d1a2b3c4e5/branches/feature%2Flogin/jobs");
    EXPECT_EQ(transport_->lastRequest().query(), "maxResults=0");
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].jobId, "12");

    respondWith("GetJob.json");
    const auto steps = configured().getJob("d1a2b3c4e5", "feature/login", "11");
    EXPECT_EQ(transport_->lastRequest().method, "GET");
    EXPECT_EQ(transport_->lastRequest().path(), "/apps/d1a2b3c4e5/branches/feature%2Flogin/jobs/11");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].stepName, "BUILD");
    EXPECT_EQ(steps[1].statusReason, "Deployment failed");
}

TEST_F(AmplifyServiceTest, ListJobsCarriesTheAppAndBranchOnEveryPage) {
    transport_->respond(200, R"({"jobSummaries":[{"jobId":"2"}],"nextToken":"t2"})");
    transport_->respond(200, R"({"jobSummaries":[{"jobId":"1"}]})");
    const auto jobs = configured().listJobs("app1", "main");
    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.path(), "/apps/app1/branches/main/jobs");
        EXPECT_EQ(request.queryParam("maxResults"), "0");
    }
    EXPECT_EQ(requests[1].queryParam("nextToken"), "t2");
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[1].jobId, "1");
}

TEST_F(AmplifyServiceTest, GetJobWithoutJobOrStepsIsAnEmptyList) {
    respondWith("GetJob-no-steps.json");
    EXPECT_THAT(configured().getJob("a", "b", "13"), IsEmpty());
    transport_->respond(200, "{}");
    EXPECT_THAT(configured().getJob("a", "b", "13"), IsEmpty());
}

TEST_F(AmplifyServiceTest, StartJobSendsOnlyTheReleaseType) {
    respondWith("StartJob.json");
    const AmplifyJob job = configured().startJob("d1a2b3c4e5", "feature/login");
    const auto request = transport_->lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path(), "/apps/d1a2b3c4e5/branches/feature%2Flogin/jobs");
    EXPECT_EQ(request.body, R"({"jobType":"RELEASE"})");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(job.jobId, "13");
    EXPECT_TRUE(job.status.is(AmplifyJobStatusCase::pending));
}

TEST_F(AmplifyServiceTest, StopJobSendsTheThreeIds) {
    respondWith("StopJob.json");
    const AmplifyJob job = configured().stopJob("d1a2b3c4e5", "main", "12");
    const auto request = transport_->lastRequest();
    EXPECT_EQ(request.method, "DELETE");
    EXPECT_EQ(request.path(), "/apps/d1a2b3c4e5/branches/main/jobs/12/stop");
    EXPECT_EQ(request.body, "");
    EXPECT_EQ(job.jobId, "12");
    EXPECT_EQ(job.status.label(), "Cancelling");
}

TEST_F(AmplifyServiceTest, AnAnswerWithoutItsJobSummaryIsUnexpected) {
    const std::function<void(const AmplifyService&)> calls[] = {
        [](const AmplifyService& s) { s.startJob("a", "b"); },
        [](const AmplifyService& s) { s.stopJob("a", "b", "1"); },
    };
    for (const auto& call : calls) {
        transport_->respond(200, "{}");
        try {
            call(configured());
            ADD_FAILURE() << "expected the unexpected-response error";
        } catch (const AmplifyServiceError& e) {
            EXPECT_STREQ(e.what(), "Received an unexpected response from the Amplify service.");
            EXPECT_EQ(e.errorDescription(), e.what());
            EXPECT_EQ(e.kind(), ServiceError::Kind::unexpectedResponse);
        }
    }
}

}  // namespace
}  // namespace pelko

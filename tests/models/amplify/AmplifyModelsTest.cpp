// The Amplify records read from recorded answers: placeholders for what AWS leaves out, the labels
// and colours of stages, job statuses and types, and the duration text.

#include "Pelko/aws/JsonDocument.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/amplify/AmplifyApp.h"
#include "Pelko/models/amplify/AmplifyBranch.h"
#include "Pelko/models/amplify/AmplifyJob.h"
#include "Pelko/models/amplify/AmplifyJobStep.h"
#include "support/FakeTransport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace pelko {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Takes seconds since the Unix epoch, as the recorded answers give them. The explicit cast is
// needed because chrono does not implicitly turn floating-point durations into integer ones; a
// fraction survives as far as the clock's tick allows.
aws::TimePoint at(double seconds) {
    return aws::TimePoint(std::chrono::duration_cast<aws::TimePoint::duration>(std::chrono::duration<double>(seconds)));
}

// Reads the array named by list at the top level of a recorded answer and maps each entry in
// order. The parsed document is local and gone on return, so the records that map makes have to
// own their texts.
template <typename T, typename Map>
std::vector<T> recordsOf(const std::string& fixtureName, const char* list, Map map) {
    const aws::JsonDocument answer = aws::JsonDocument::parse(test::fixture("amplify/" + fixtureName), "test");
    std::vector<T> out;
    for (aws::JsonValue record : aws::members(answer.root(), list)) out.push_back(map(record));
    return out;
}

TEST(AmplifyModels, AppsReadTheirFieldsAndFillWhatIsMissing) {
    const auto first = recordsOf<AmplifyApp>("ListApps-page1.json", "apps", &AmplifyApp::fromApp);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].appId, "d1a2b3c4e5");
    EXPECT_EQ(first[0].appArn, "arn:aws:amplify:eu-west-3:123456789012:apps/d1a2b3c4e5");
    EXPECT_EQ(first[0].name, "storefront");
    EXPECT_EQ(first[0].repository, "https://github.com/example/storefront");
    EXPECT_EQ(first[0].defaultDomain, "d1a2b3c4e5.amplifyapp.com");
    EXPECT_EQ(first[0].platform, "WEB_COMPUTE");
    EXPECT_EQ(first[0].description, "The shop");
    EXPECT_EQ(first[0].createTime, at(1767225600));
    // The half second in the recorded time has to survive the conversion; whole seconds would not
    // match.
    EXPECT_EQ(first[0].updateTime, at(1767312000.5));
    EXPECT_EQ(first[1].platform, "WEB_EDGE") << "a platform the table does not know is kept as sent";

    // Three kinds of placeholder for absent fields: "-" for name, repository, domain and platform,
    // an empty text for ARN and description, and no value at all for the times. Code that tests
    // for absence has to know which kind a field uses.
    const auto bare = recordsOf<AmplifyApp>("ListApps-page2.json", "apps", &AmplifyApp::fromApp);
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0].appId, "a0a0a0a0a0");
    EXPECT_EQ(bare[0].appArn, "");
    EXPECT_EQ(bare[0].name, "-");
    EXPECT_EQ(bare[0].repository, "-");
    EXPECT_EQ(bare[0].defaultDomain, "-");
    EXPECT_EQ(bare[0].platform, "-");
    EXPECT_EQ(bare[0].description, "") << "a missing description is empty, not \"-\"";
    EXPECT_EQ(bare[0].createTime, std::nullopt);
    EXPECT_EQ(bare[0].updateTime, std::nullopt);

    const aws::JsonDocument noId = aws::JsonDocument::parse(std::string(R"({"name":"x"})"), "test");
    // An absent id becomes "unknown", not the "-" of the other texts.
    EXPECT_EQ(AmplifyApp::fromApp(noId.root()).appId, "unknown");
}

TEST(AmplifyModels, BranchesReadTheirFieldsAndFillWhatIsMissing) {
    const auto branches = recordsOf<AmplifyBranch>("ListBranches.json", "branches", &AmplifyBranch::fromBranch);
    ASSERT_EQ(branches.size(), 3u);
    const AmplifyBranch& main = branches[0];
    EXPECT_EQ(main.branchName, "main");
    EXPECT_EQ(main.displayName, "main");
    // A known stage is checked by its enum value, which does not depend on the wording of the
    // label.
    EXPECT_TRUE(main.stage.is(AmplifyStageCase::production));
    EXPECT_EQ(main.framework, "Next.js - SSR");
    EXPECT_TRUE(main.enableAutoBuild);
    // The number of jobs is kept as text, so an absent count is the text "0", as the bare branch
    // below shows.
    EXPECT_EQ(main.totalNumberOfJobs, "12");
    EXPECT_EQ(main.updateTime, at(1767398400));
    EXPECT_THAT(main.customDomains, ElementsAre("shop.example.com", "www.shop.example.com"));

    // Unlike a state whose unknown texts are put into capitalised words, a stage shows them
    // unchanged: the label is "CANARY", not "Canary".
    EXPECT_EQ(branches[1].stage.label(), "CANARY") << "an unknown stage reads as sent";
    EXPECT_EQ(branches[1].stage.color(), NamedColor::gray);

    // An absent stage takes the other path: it is labelled "unknown" in lower case, and gray like
    // an unrecognised one. Auto build counts as off when the answer does not mention it.
    const AmplifyBranch& bare = branches[2];
    EXPECT_EQ(bare.branchArn, "");
    EXPECT_EQ(bare.displayName, "-");
    EXPECT_EQ(bare.stage.label(), "unknown");
    EXPECT_EQ(bare.stage.color(), NamedColor::gray);
    EXPECT_EQ(bare.framework, "-");
    EXPECT_FALSE(bare.enableAutoBuild);
    EXPECT_EQ(bare.totalNumberOfJobs, "0");
    EXPECT_THAT(bare.customDomains, IsEmpty());
}

TEST(AmplifyModels, JobsReadTheirSummaries) {
    const auto jobs = recordsOf<AmplifyJob>("ListJobs.json", "jobSummaries", &AmplifyJob::fromSummary);
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].jobId, "12");
    EXPECT_EQ(jobs[0].commitId, "4f1c2d9");
    EXPECT_EQ(jobs[0].commitMessage, "Fix the cart total");
    EXPECT_EQ(jobs[0].commitTime, at(1767398000));
    EXPECT_EQ(jobs[0].jobType.label(), "Webhook");
    EXPECT_EQ(jobs[0].status.label(), "Running");
    EXPECT_EQ(jobs[0].startTime, at(1767398400));
    // The running job has no end time yet, and that is kept as no value instead of a made-up date;
    // the next job has one.
    EXPECT_EQ(jobs[0].endTime, std::nullopt);
    EXPECT_EQ(jobs[1].endTime, at(1767311725));

    // Two ways to miss the table in one record: the status was sent but has no row and keeps its
    // text, while the job type was not sent and reads "unknown".
    const AmplifyJob& bare = jobs[2];
    EXPECT_EQ(bare.jobArn, "");
    EXPECT_EQ(bare.commitId, "-");
    EXPECT_EQ(bare.commitMessage, "-");
    EXPECT_EQ(bare.status.label(), "QUEUED_FOR_LATER");
    EXPECT_EQ(bare.jobType.label(), "unknown");
}

TEST(AmplifyModels, StepsKeepTheirOptionalTexts) {
    // The steps lie inside the "job" object, not at the top level of the answer, so recordsOf
    // cannot fetch them and the test goes down one level itself.
    const aws::JsonDocument answer = aws::JsonDocument::parse(test::fixture("amplify/GetJob.json"), "test");
    std::vector<AmplifyJobStep> steps;
    for (aws::JsonValue step : aws::members(*aws::optionalObject(answer.root(), "job"), "steps"))
        steps.push_back(AmplifyJobStep::fromStep(step));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].stepName, "BUILD");
    EXPECT_TRUE(steps[0].status.is(AmplifyJobStatusCase::succeed));
    EXPECT_EQ(steps[0].logUrl, "https://logs.example.com/build.txt");
    EXPECT_EQ(steps[0].artifactsUrl, "https://artifacts.example.com/build.zip");
    EXPECT_EQ(steps[0].context, "build context");
    // Of the two steps only the failed one carries a reason. An absent reason has no value, which
    // a reader can tell from a reason that was sent empty.
    EXPECT_EQ(steps[0].statusReason, std::nullopt);
    EXPECT_EQ(steps[1].logUrl, std::nullopt) << "a missing log address is none, not empty";
    EXPECT_EQ(steps[1].statusReason, "Deployment failed");
}

TEST(AmplifyModels, LabelsAndColours) {
    struct StatusCase {
        const char* api;
        const char* label;
        NamedColor color;
        bool stoppable;
    };
    // The stoppable statuses are the four of a job that is waiting or at work; CANCELLING is not
    // among them, as a stop is already under way. Matching is exact: "Succeeded" is not the API's
    // "SUCCEED", so it falls to other and is gray, not green. Gray alone does not mean unknown,
    // since CANCELLED and CANCELLING have it too.
    const StatusCase statuses[] = {
        {"PENDING", "Pending", NamedColor::blue, true},
        {"PROVISIONING", "Provisioning", NamedColor::orange, true},
        {"RUNNING", "Running", NamedColor::orange, true},
        {"SUCCEED", "Succeed", NamedColor::green, false},
        {"FAILED", "Failed", NamedColor::red, false},
        {"CANCELLED", "Cancelled", NamedColor::gray, false},
        {"CANCELLING", "Cancelling", NamedColor::gray, false},
        {"CREATED", "Created", NamedColor::blue, true},
        {"Succeeded", "Succeeded", NamedColor::gray, false},
        {"paused for review", "paused for review", NamedColor::gray, false},
    };
    for (const StatusCase& c : statuses) {
        // A new job for each row, so nothing but the status set here can decide whether it is
        // stoppable.
        AmplifyJob job;
        job.status = AmplifyJob::JobStatus::fromApi(c.api);
        EXPECT_EQ(job.status.label(), c.label) << c.api;
        EXPECT_EQ(job.status.color(), c.color) << c.api;
        EXPECT_EQ(job.isStoppable(), c.stoppable) << c.api;
    }
    EXPECT_EQ(AmplifyJob().status.label(), "unknown");
    // other() keeps its text without looking it up, so even the spelling of a known status does
    // not make the two equal.
    EXPECT_FALSE(AmplifyJob::JobStatus::other("PENDING") == AmplifyJob::JobStatus::fromApi("PENDING"));
    EXPECT_FALSE(AmplifyJob::JobStatus::other("a") == AmplifyJob::JobStatus::other("b"));

    struct TextCase {
        const char* api;
        const char* label;
    };
    // "WEB_HOOK" reads as the single word "Webhook", so the label comes from the table and not
    // from splitting at the underscore. A type without a row keeps its text.
    for (const TextCase& c : {TextCase{"RELEASE", "Release"}, TextCase{"RETRY", "Retry"}, TextCase{"MANUAL", "Manual"},
                              TextCase{"WEB_HOOK", "Webhook"}, TextCase{"SCHEDULED", "SCHEDULED"}})
        EXPECT_EQ(AmplifyJob::JobType::fromApi(c.api).label(), c.label) << c.api;

    struct StageCase {
        const char* api;
        const char* label;
        NamedColor color;
    };
    // The last row differs from the first only in case. It finds no row, so it keeps its
    // lower-case text and loses the green.
    for (const StageCase& c : {StageCase{"PRODUCTION", "Production", NamedColor::green},
                               StageCase{"BETA", "Beta", NamedColor::orange},
                               StageCase{"DEVELOPMENT", "Development", NamedColor::blue},
                               StageCase{"EXPERIMENTAL", "Experimental", NamedColor::purple},
                               StageCase{"PULL_REQUEST", "Pull Request", NamedColor::teal},
                               StageCase{"production", "production", NamedColor::gray}}) {
        const auto stage = AmplifyBranch::Stage::fromApi(c.api);
        EXPECT_EQ(stage.label(), c.label) << c.api;
        EXPECT_EQ(stage.color(), c.color) << c.api;
    }
}

// Equality covers the whole record and not just the id, so a record whose name or end time has
// changed does not pass for the one read before.
TEST(AmplifyModels, RecordsCompareByEveryField) {
    AmplifyApp a;
    a.appId = "x";
    AmplifyApp b = a;
    EXPECT_EQ(a, b);
    b.name = "other";
    EXPECT_NE(a, b) << "same id, another name";
    AmplifyJob j1, j2;
    // Sets a time against no time; the two jobs are otherwise both default-made.
    j2.endTime = at(5);
    EXPECT_NE(j1, j2) << "only a timestamp differs";
}

TEST(AmplifyModels, DurationTextCountsWholeMinutesAndSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Minutes are never carried over into hours, so 7200 seconds read "120m 0s". Fractions are
    // dropped, not rounded: 3725.8 counts as 3725, which is 62 times 60 plus 5, and 59.9 stays at
    // 59 seconds.
    const Case cases[] = {
        {125, "2m 5s"}, {0, "0m 0s"}, {3600, "60m 0s"}, {3725.8, "62m 5s"},
        {59.9, "0m 59s"}, {0.4, "0m 0s"}, {247, "4m 7s"}, {7200, "120m 0s"},
    };
    const aws::TimePoint start = at(1767398400);
    for (const Case& c : cases) {
        // The length is turned into the clock's own tick before it is added, because adding a
        // floating-point duration would give a time point of another type.
        const auto end = start + std::chrono::duration_cast<aws::TimePoint::duration>(std::chrono::duration<double>(c.seconds));
        EXPECT_EQ(amplifyDurationText(start, end), c.text) << c.seconds << " s";
    }
}

}  // namespace
}  // namespace pelko

// The Amplify view models against a fake Amplify: the app list and its search, the branch picker
// chain, and the job screen's four levels with its late answers, its actions and their follow-ups.

#include "Pelko/viewmodels/amplify/AmplifyAppViewModel.h"
#include "Pelko/viewmodels/amplify/AmplifyBranchViewModel.h"
#include "Pelko/viewmodels/amplify/AmplifyJobViewModel.h"

#include "viewmodels/amplify/AmplifyTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace pelko {
namespace {

using test::amplifyError;
using test::AppSpec;
using test::appsJson;
using test::BranchSpec;
using test::branchesJson;
using test::Gate;
using test::JobSpec;
using test::jobsJson;
using test::jobSummaryJson;
using test::RecordedRequest;
using test::RoutedFakeAws;
using test::StepSpec;
using test::stepsJson;
using test::waitUntil;

// Compared word for word with the error that the branch and job view models report when no profile
// and region were loaded.
constexpr const char* kNotConfigured = "Amplify service is not configured. Please select a profile and region.";

// Works for any item whose id() converts to std::string. It keeps the order of the items, so
// comparing the result checks order as well as content.
template <typename T>
std::vector<std::string> idsOf(const std::vector<T>& items) {
    std::vector<std::string> ids;
    for (const T& item : items) ids.push_back(item.id());
    return ids;
}

using Ids = std::vector<std::string>;

// --- Apps

class AmplifyAppVM : public ::testing::Test {
protected:
    void SetUp() override { test::serveAmplify(aws); }
    // The wait relies on load() raising the loading flag before it returns; otherwise it would end
    // at once. A failed ASSERT leaves this helper only, and the calling test goes on.
    void loadApps() {
        vm.load("work", "eu-west-3");
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    }
    // The fake is declared first, so it is set up before the view model exists and destroyed after
    // it. Its destructor then drains requests that are still running.
    RoutedFakeAws aws;
    AmplifyAppViewModel vm;
};

TEST_F(AmplifyAppVM, LoadKeepsTheApiOrderAndSearchesFourFields) {
    // The apps come in neither name nor id order ("Zeta Shop" before "alpha", "id-b" before
    // "id-a"), so sorting by either would fail the order check.
    aws.answer("ListApps", 200,
               appsJson({{"id-b", "Zeta Shop", "https://github.com/Org/ZETA", "zeta.amplifyapp.com"},
                         {"id-a", "alpha", "https://gitlab.com/org/alpha", "alpha.example.org"}}));
    loadApps();
    EXPECT_EQ(idsOf(vm.apps()), (Ids{"id-b", "id-a"}));
    ASSERT_EQ(aws.requestsOf("ListApps").size(), 1u);
    EXPECT_EQ(aws.requestsOf("ListApps")[0].queryParam("maxResults"), "0");

    struct Case {
        const char* search;
        Ids matches;
    };
    // "github" is found through the repository and "example.org" through the domain. " zeta" finds
    // nothing because the leading space is part of the search, and "WEB" finds nothing because the
    // platform is not searched.
    const Case cases[] = {
        {"", {"id-b", "id-a"}},
        {"zeta", {"id-b"}},
        {"ALPHA", {"id-a"}},
        {"id-a", {"id-a"}},
        {"github", {"id-b"}},
        {"example.org", {"id-a"}},
        {" zeta", {}},
        {"WEB", {}},
    };
    for (const Case& c : cases) {
        vm.setSearchText(QString::fromUtf8(c.search));
        EXPECT_EQ(idsOf(vm.filteredItems()), c.matches) << "'" << c.search << "'";
    }
}

TEST_F(AmplifyAppVM, AccessDenialAndOtherFailuresEmptyTheList) {
    // A successful load comes first so that the empty list below shows old rows being removed, not
    // a list that was never filled.
    aws.answer("ListApps", 200, appsJson({{"id-a", "a"}}));
    loadApps();
    aws.answer("ListApps", 403, amplifyError("AccessDeniedException", "no"));
    loadApps();
    // The denial has its own flag and leaves the error message unset. The next failure must do the
    // reverse: clear the flag and carry the service's message.
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage(), std::nullopt);
    EXPECT_TRUE(vm.apps().empty());

    aws.answer("ListApps", 400, amplifyError("BadRequestException", "Region not enabled"));
    loadApps();
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("Region not enabled"));
    EXPECT_TRUE(vm.apps().empty());
}

// --- Branches

class AmplifyBranchVM : public ::testing::Test {
protected:
    void SetUp() override {
        test::serveAmplify(aws);
        aws.answer("ListApps", 200, appsJson({{"app1", "Shop"}, {"app2", "Docs"}}));
        // Both apps' lists arrive under one operation name, so the handler looks at the path to
        // tell them apart.
        aws.route("ListBranches", [](const RecordedRequest& r) {
            if (r.path() == "/apps/app1/branches")
                return aws::HttpResponse{200, {}, branchesJson({{"main", "PRODUCTION", "Next.js"},
                                                                {"pr-7", "PULL_REQUEST", "React"},
                                                                {"feature/prod-fix", "DEVELOPMENT", "Vue"}})};
            return aws::HttpResponse{200, {}, branchesJson({{"docs-main", "BETA"}})};
        });
    }
    void loadApps() {
        vm.load("work", "eu-west-3");
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingApps(); }));
    }
    // Waits on the branch flag, which setSelectedAppId() must raise before returning. The wait
    // also ends when the load fails, so callers check the outcome themselves.
    void chooseApp(const QString& id) {
        vm.setSelectedAppId(id);
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingBranches(); }));
    }
    RoutedFakeAws aws;
    AmplifyBranchViewModel vm;
};

TEST_F(AmplifyBranchVM, ChoosingAnAppLoadsItsBranchesAndSearchUsesStageLabels) {
    loadApps();
    EXPECT_EQ(idsOf(vm.apps()), (Ids{"app1", "app2"}));
    EXPECT_TRUE(vm.branches().empty()) << "no app is chosen by itself";
    chooseApp("app1");
    EXPECT_EQ(idsOf(vm.branches()), (Ids{"main", "pr-7", "feature/prod-fix"}));
    EXPECT_EQ(aws.requestsOf("ListBranches")[0].queryParam("maxResults"), "0");

    struct Case {
        const char* search;
        Ids matches;
    };
    // "PROD" finds "main" through its PRODUCTION stage and "feature/prod-fix" through its name,
    // although that branch's stage is DEVELOPMENT. "pull" finds "pr-7" through the stage and
    // "react" finds it through the framework.
    const Case cases[] = {
        {"pull", {"pr-7"}},
        {"PROD", {"main", "feature/prod-fix"}},
        {"react", {"pr-7"}},
        {"feature/", {"feature/prod-fix"}},
    };
    for (const Case& c : cases) {
        vm.setSearchText(QString::fromUtf8(c.search));
        EXPECT_EQ(idsOf(vm.filteredItems()), c.matches) << "'" << c.search << "'";
    }
}

TEST_F(AmplifyBranchVM, ARefusedBranchListIsABannerNotAccessDenial) {
    loadApps();
    // Replaces the route from SetUp, since a name holds one route at a time. The app list has
    // loaded by then and is not affected.
    aws.answer("ListBranches", 403, amplifyError("AccessDeniedException", "Not allowed to list branches"));
    chooseApp("app1");
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("Not allowed to list branches"));
    EXPECT_TRUE(vm.branches().empty());
}

TEST_F(AmplifyBranchVM, BranchesBeforeAnyLoadFailWithTheNotConfiguredText) {
    // No load() has run, so there is no profile or region to ask with. The choice must still
    // finish, with an error and without a request.
    chooseApp("app1");
    EXPECT_EQ(vm.errorMessage(), QString::fromUtf8(kNotConfigured));
    EXPECT_TRUE(aws.requestsOf("ListBranches").empty());
}

TEST_F(AmplifyBranchVM, BranchesOfAnAppNoLongerChosenAreDropped) {
    loadApps();
    Gate gate;
    // The handler holds a copy of the shared future, not the gate. If an ASSERT ends the test
    // early, destroying the gate's promise also makes the future ready, so the blocked handler
    // wakes and the fake can drain.
    auto opened = gate.future();
    aws.route("ListBranches", [opened](const RecordedRequest& r) {
        if (r.path() == "/apps/app1/branches") {
            opened.wait();
            return aws::HttpResponse{200, {}, branchesJson({{"late"}})};
        }
        return aws::HttpResponse{200, {}, branchesJson({{"docs-main"}})};
    });
    // Set directly, because chooseApp() would wait for an answer that is held back until the gate
    // opens.
    vm.setSelectedAppId("app1");
    // Makes sure app1's request is really under way before app2 is chosen; otherwise there might
    // be no late answer to drop.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListBranches").size() == 1; }));
    chooseApp("app2");
    // The gate must open before the drain, which would otherwise wait for a request that cannot
    // finish. Once drained, app1's "late" branch has had its chance to overwrite the list.
    gate.open();
    test::drainAsync();
    EXPECT_EQ(idsOf(vm.branches()), (Ids{"docs-main"}));
}

TEST_F(AmplifyBranchVM, AnotherRegionDropsTheChosenApp) {
    loadApps();
    chooseApp("app1");
    // Selects a row too, so the checks below cover the chosen app, its branches and the row
    // selection.
    vm.setSelectedId("main");
    vm.load("work", "us-west-2");
    // Checked with no wait after load(): the old choice must be gone as soon as the region
    // changes, not when the new apps arrive.
    EXPECT_TRUE(vm.selectedAppId().isEmpty());
    EXPECT_TRUE(vm.branches().empty());
    EXPECT_TRUE(vm.selectedId().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingApps(); }));
}

// --- Jobs

class AmplifyJobVM : public ::testing::Test {
protected:
    void SetUp() override {
        test::serveAmplify(aws);
        aws.answer("ListApps", 200, appsJson({{"app1", "Shop"}, {"app2", "Docs"}}));
        aws.answer("ListBranches", 200, branchesJson({{"main"}, {"feature/login"}}));
        // Counts the job list requests of every branch, which lets tests tell a reload from a list
        // that merely looks the same.
        aws.route("ListJobs", [this](const RecordedRequest& r) {
            ++jobLoads;
            // Job "2" is running and so has no end time. Job "0" takes the default commit id and
            // message, which the search cases depend on.
            if (r.path() == "/apps/app1/branches/main/jobs")
                return aws::HttpResponse{200, {}, jobsJson({{"2", "RUNNING", "WEB_HOOK", "f00dcafe", "Fix login", 1767398400, std::nullopt},
                                                            {"1", "SUCCEED", "RELEASE", "deadbeef", "First release"},
                                                            {"0", "ON_HOLD", "MANUAL"}})};
            return aws::HttpResponse{200, {}, jobsJson({{"9"}})};
        });
        // The same two steps for any job. Tests that need to know whose steps arrived replace this
        // route.
        aws.answer("GetJob", 200, stepsJson({{"BUILD"}, {"DEPLOY", "FAILED", std::nullopt, "Quota exceeded"}}));
        aws.answer("StartJob", 200, jobSummaryJson({"3", "PENDING"}));
        aws.answer("StopJob", 200, jobSummaryJson({"2", "CANCELLING"}));
    }
    void loadApps(const char* profile = "work") {
        vm.load(profile, "eu-west-3");
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingApps(); }));
    }
    void chooseApp(const QString& id) {
        vm.setSelectedAppId(id);
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingBranches(); }));
    }
    void chooseBranch(const QString& name) {
        vm.setSelectedBranchName(name);
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingJobs(); }));
    }
    void selectJob(const QString& id) {
        vm.setSelectedId(id);
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingSteps(); }));
    }
    // Leaves app1 and "main" chosen and three jobs listed, with no job selected. That costs one
    // request each for apps, branches and jobs, which later request counts build on.
    void chain() {
        loadApps();
        chooseApp("app1");
        chooseBranch("main");
    }

    // Atomic because the handler may run on another thread than the test. Declared before the fake
    // so that it outlives the fake's destructor, which can still let job requests finish.
    std::atomic<int> jobLoads{0};
    RoutedFakeAws aws;
    AmplifyJobViewModel vm;
};

TEST_F(AmplifyJobVM, TheChainFromAppToSteps) {
    EXPECT_TRUE(vm.apps().empty());
    EXPECT_FALSE(vm.isLoadingApps() || vm.isLoadingBranches() || vm.isLoadingJobs() || vm.isLoadingSteps() ||
                 vm.isPerformingAction());
    loadApps();
    // Loading the apps chooses none of them; each level waits for an explicit choice.
    EXPECT_TRUE(vm.selectedAppId().isEmpty());
    chooseApp("app1");
    EXPECT_EQ(idsOf(vm.branches()), (Ids{"main", "feature/login"}));
    EXPECT_TRUE(vm.selectedBranchName().isEmpty()) << "no branch is chosen by itself";
    EXPECT_TRUE(vm.jobs().empty());
    chooseBranch("main");
    EXPECT_EQ(idsOf(vm.jobs()), (Ids{"2", "1", "0"}));
    EXPECT_EQ(vm.selectedJob(), nullptr);
    selectJob("1");
    ASSERT_EQ(vm.jobSteps().size(), 2u);
    EXPECT_EQ(vm.jobSteps()[1].statusReason, "Quota exceeded");
    // The path shows that app, branch and job id from three separate choices all reach the
    // request.
    EXPECT_EQ(aws.requestsOf("GetJob").back().path(), "/apps/app1/branches/main/jobs/1");

    // Another app drops the branch, the jobs, the selection and the steps at once.
    vm.setSelectedAppId("app2");
    // These checks run before any wait, so the levels below the app must be cleared inside
    // setSelectedAppId() itself.
    EXPECT_TRUE(vm.selectedBranchName().isEmpty());
    EXPECT_TRUE(vm.jobs().empty());
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_TRUE(vm.jobSteps().empty());
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingBranches(); }));
}

TEST_F(AmplifyJobVM, SearchUsesTheLabelsOfStatusAndType) {
    chain();
    struct Case {
        const char* search;
        Ids matches;
    };
    // "webhook" finds job "2" while the raw "WEB_HOOK" does not, so the label is what is searched.
    // ON_HOLD can still be found by its raw spelling. A single space finds "Fix login" and "First
    // release" but not job "0", whose message is "Commit", which also shows that the search is not
    // trimmed.
    const Case cases[] = {
        {"succeed", {"1"}},
        {"SUCCEEDED", {}},
        {"webhook", {"2"}},
        {"WEB_HOOK", {}},
        {"cafe", {"2"}},
        {"first rel", {"1"}},
        {"on_hold", {"0"}},
        {"manual", {"0"}},
        {" ", {"2", "1"}},
    };
    for (const Case& c : cases) {
        vm.setSearchText(QString::fromUtf8(c.search));
        EXPECT_EQ(idsOf(vm.filteredItems()), c.matches) << "'" << c.search << "'";
    }
}

TEST_F(AmplifyJobVM, LateAnswersOfAnEarlierChoiceAreDropped) {
    chain();
    // Steps of job 2 come after job 1 was selected: job 1's steps stay.
    Gate stepsGate;
    // The same pattern is used for steps, jobs and branches: hold back the first answer, make
    // another choice and let it finish, then open the gate and check that nothing changed.
    auto stepsOpened = stepsGate.future();
    aws.route("GetJob", [stepsOpened](const RecordedRequest& r) {
        if (r.path().ends_with("/jobs/2")) {
            stepsOpened.wait();
            return aws::HttpResponse{200, {}, stepsJson({{"LATE"}})};
        }
        return aws::HttpResponse{200, {}, stepsJson({{"BUILD"}})};
    });
    vm.setSelectedId("2");
    // chain() selects no job, so the blocked request for job "2" is the first GetJob.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("GetJob").size() == 1; }));
    // This wait ends while job "2" is still blocked, so the loading flag must follow the newest
    // request and not every request still open.
    selectJob("1");
    stepsGate.open();
    test::drainAsync();
    ASSERT_EQ(vm.jobSteps().size(), 1u);
    EXPECT_EQ(vm.jobSteps()[0].stepName, "BUILD");

    // Jobs of "main" come after "feature/login" was chosen: the latter's jobs stay.
    Gate jobsGate;
    auto jobsOpened = jobsGate.future();
    aws.route("ListJobs", [jobsOpened](const RecordedRequest& r) {
        if (r.path() == "/apps/app1/branches/main/jobs") {
            jobsOpened.wait();
            return aws::HttpResponse{200, {}, jobsJson({{"late"}})};
        }
        return aws::HttpResponse{200, {}, jobsJson({{"7"}})};
    });
    // "main" is already chosen, so it is cleared first to make choosing it again a change.
    vm.setSelectedBranchName(QString());
    vm.setSelectedBranchName("main");
    // chain() made the first ListJobs request; the blocked one is the second.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListJobs").size() == 2; }));
    chooseBranch("feature/login");
    // The slash in the branch name must be encoded, or it would split the path into one segment
    // too many.
    EXPECT_EQ(aws.requestsOf("ListJobs").back().path(), "/apps/app1/branches/feature%2Flogin/jobs");
    jobsGate.open();
    test::drainAsync();
    EXPECT_EQ(idsOf(vm.jobs()), (Ids{"7"}));

    // Branches of app1 come after app2 was chosen.
    Gate branchGate;
    auto branchOpened = branchGate.future();
    aws.route("ListBranches", [branchOpened](const RecordedRequest& r) {
        if (r.path() == "/apps/app1/branches") {
            branchOpened.wait();
            return aws::HttpResponse{200, {}, branchesJson({{"late"}})};
        }
        return aws::HttpResponse{200, {}, branchesJson({{"docs"}})};
    });
    // app1 is the current app, so the test goes to app2 and back to get a held request for app1.
    // With the one from chain(), that makes three ListBranches requests.
    vm.setSelectedAppId("app2");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingBranches(); }));
    vm.setSelectedAppId("app1");
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListBranches").size() == 3; }));
    // app2 is chosen a second time while app1's answer is held, so "docs" must survive when "late"
    // arrives.
    chooseApp("app2");
    branchGate.open();
    test::drainAsync();
    EXPECT_EQ(idsOf(vm.branches()), (Ids{"docs"}));
}

TEST_F(AmplifyJobVM, StartSendsAReleaseAndReloadsTheJobs) {
    chain();
    // Selects a job so that the check after the start can show the selection being cleared. The
    // step request this causes does not touch the job counter.
    vm.setSelectedId("1");
    const int loadsBefore = jobLoads;
    bool done = false;
    vm.startJob([&](AsyncResult<AmplifyJob> result) {
        EXPECT_TRUE(result.ok());
        done = true;
    });
    // The flag must be up as soon as startJob() returns, before any answer.
    EXPECT_TRUE(vm.isPerformingAction());
    ASSERT_TRUE(waitUntil([&] { return done; }));
    const auto starts = aws.requestsOf("StartJob");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].path(), "/apps/app1/branches/main/jobs");
    EXPECT_EQ(starts[0].body, R"({"jobType":"RELEASE"})");
    // There is no further wait after `done`, so the reload must have asked for the jobs before the
    // callback runs.
    EXPECT_EQ(jobLoads.load(), loadsBefore + 1) << "the jobs reload after a start";
    EXPECT_TRUE(vm.selectedId().isEmpty());
    EXPECT_FALSE(vm.isPerformingAction());
    EXPECT_EQ(vm.errorMessage(), std::nullopt);
}

TEST_F(AmplifyJobVM, StopSendsTheJobAndReloadsTheJobs) {
    chain();
    const int loadsBefore = jobLoads;
    bool done = false;
    // The job to stop is passed by id; no job is selected here.
    vm.stopJob("2", [&](AsyncResult<AmplifyJob> result) {
        // A failed ASSERT returns from the callback before `done` is set, so the wait below then
        // fails as well.
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.value().status.label(), "Cancelling");
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    ASSERT_EQ(aws.requestsOf("StopJob").size(), 1u);
    EXPECT_EQ(aws.requestsOf("StopJob")[0].path(), "/apps/app1/branches/main/jobs/2/stop");
    EXPECT_EQ(jobLoads.load(), loadsBefore + 1);
}

TEST_F(AmplifyJobVM, AnAnswerWithoutItsJobIsAnErrorAndReloadsNothing) {
    chain();
    // Status 200 with an empty object: the call succeeds over HTTP but carries no job, which must
    // count as a failure.
    aws.answer("StartJob", 200, "{}");
    const int loadsBefore = jobLoads;
    bool failed = false;
    vm.startJob([&](AsyncResult<AmplifyJob> result) { failed = !result.ok(); });
    ASSERT_TRUE(waitUntil([&] { return !vm.isPerformingAction(); }));
    EXPECT_TRUE(failed);
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("Received an unexpected response from the Amplify service."));
    // A failed action must neither ask for the jobs again nor disturb the ones already listed.
    EXPECT_EQ(jobLoads.load(), loadsBefore);
    EXPECT_EQ(idsOf(vm.jobs()), (Ids{"2", "1", "0"}));
}

TEST_F(AmplifyJobVM, AFailedStepLoadShowsNoStepsAndNoBanner) {
    chain();
    // Step errors stay silent: the steps are empty and loading ends, but the error message remains
    // unset.
    aws.answer("GetJob", 404, amplifyError("NotFoundException", "no such job"));
    selectJob("1");
    EXPECT_TRUE(vm.jobSteps().empty());
    EXPECT_FALSE(vm.isLoadingSteps());
    EXPECT_EQ(vm.errorMessage(), std::nullopt);
}

TEST_F(AmplifyJobVM, OnlyTheAppListReportsAccessDenial) {
    chain();
    // The same error code is tried at the three list levels, from the jobs up to the apps. Jobs
    // and branches show the service's message, while the app list sets the denial flag and clears
    // the message left by the branches.
    aws.answer("ListJobs", 403, amplifyError("AccessDeniedException", "No jobs for you"));
    vm.loadJobs();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingJobs(); }));
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("No jobs for you"));
    EXPECT_TRUE(vm.jobs().empty());

    aws.answer("ListBranches", 403, amplifyError("AccessDeniedException", "No branches for you"));
    vm.loadBranches();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingBranches(); }));
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("No branches for you"));

    aws.answer("ListApps", 403, amplifyError("AccessDeniedException", "No apps for you"));
    loadApps();
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage(), std::nullopt);
    EXPECT_TRUE(vm.apps().empty());
}

TEST_F(AmplifyJobVM, ActionsBeforeAnyLoadSendNothing) {
    // Each level is tried in turn without a profile or region, and each must end its loading state
    // with an error instead of hanging.
    vm.setSelectedAppId("app1");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingBranches(); }));
    EXPECT_EQ(vm.errorMessage(), QString::fromUtf8(kNotConfigured));
    vm.setSelectedBranchName("main");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingJobs(); }));
    bool failed = false;
    vm.startJob([&](AsyncResult<AmplifyJob> result) { failed = !result.ok(); });
    ASSERT_TRUE(waitUntil([&] { return !vm.isPerformingAction(); }));
    EXPECT_TRUE(failed);
    EXPECT_EQ(vm.errorMessage(), QString::fromUtf8(kNotConfigured));
    // Counts requests of every operation, so not even an unrouted one may have been sent.
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

TEST_F(AmplifyJobVM, NothingHappensWithoutAnAppAndABranch) {
    loadApps();
    vm.loadBranches();
    vm.loadJobs();
    vm.loadJobSteps("1");
    vm.startJob();
    vm.stopJob("1");
    // Checked straight after the calls: without an app and a branch they must not enter a loading
    // state even briefly.
    EXPECT_FALSE(vm.isLoadingBranches() || vm.isLoadingJobs() || vm.isLoadingSteps() || vm.isPerformingAction());
    // Draining first lets a request started by mistake reach the transport and be counted.
    test::drainAsync();
    EXPECT_EQ(aws.transport().requestCount(), 1u) << "only the app list";
}

TEST_F(AmplifyJobVM, RefreshKeepsTheChosenBranchWhileItIsListed) {
    chain();
    const int loadsBefore = jobLoads;
    bool finished = false;
    // The `true` asks to keep the chosen branch. It stays chosen while the list is loading, and
    // the jobs are loaded again exactly once before the callback runs.
    vm.loadBranches(true, [&] { finished = true; });
    EXPECT_EQ(vm.selectedBranchName(), QStringLiteral("main"));
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_EQ(vm.selectedBranchName(), QStringLiteral("main"));
    EXPECT_EQ(jobLoads.load(), loadsBefore + 1);
    EXPECT_EQ(idsOf(vm.jobs()), (Ids{"2", "1", "0"}));

    // The new list lacks "main", so keeping the choice is no longer possible and its jobs go with
    // it.
    aws.answer("ListBranches", 200, branchesJson({{"develop"}}));
    finished = false;
    vm.loadBranches(true, [&] { finished = true; });
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_TRUE(vm.selectedBranchName().isEmpty()) << "a branch no longer listed is no longer chosen";
    EXPECT_TRUE(vm.jobs().empty());
}

TEST_F(AmplifyJobVM, AnotherProfileDropsTheWholeChain) {
    chain();
    selectJob("1");
    vm.load("other", "eu-west-3");
    // Nothing has been waited for since load(), so all the levels must be emptied at once;
    // otherwise data of the "work" profile would show under "other".
    EXPECT_TRUE(vm.selectedAppId().isEmpty());
    EXPECT_TRUE(vm.selectedBranchName().isEmpty());
    EXPECT_TRUE(vm.branches().empty());
    EXPECT_TRUE(vm.jobs().empty());
    EXPECT_TRUE(vm.jobSteps().empty());
    // Lets the new app list arrive before the fixture is torn down.
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingApps(); }));
}

}  // namespace
}  // namespace pelko

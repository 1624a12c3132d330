#pragma once
// The state of the Amplify job screen, a chain of four levels: the apps of one profile and region
// (the app picker), the chosen app's branches (the branch picker), the chosen branch's build jobs
// (the rows) and the selected job's steps (the inspector). It starts a new build of the chosen
// branch and stops a job; either is followed by a reload of the jobs.
//
// isLoading() is the job load, which the screen's content shows; the apps, branches and steps have
// their own flags. Only the app list reports access denial; a failed branch or job load shows its
// text in the banner, and a failed step load shows nothing (the inspector says it has no steps).
//
// Answers for a choice no longer current never land: branches of an app, jobs of a branch and steps
// of a job that are no longer chosen are dropped. A change of profile or region drops the apps, the
// chosen app and branch, their lists and the selection.

#include "Pelko/models/amplify/AmplifyApp.h"
#include "Pelko/models/amplify/AmplifyBranch.h"
#include "Pelko/models/amplify/AmplifyJob.h"
#include "Pelko/models/amplify/AmplifyJobStep.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/RequestSequence.h"
#include "Pelko/viewmodels/shared/SideFetch.h"
#include "Pelko/viewmodels/shared/TokenPager.h"

#include <memory>
#include <vector>

namespace pelko {

class AmplifyService;

class AmplifyJobViewModel : public ListViewModel<AmplifyJob> {
    Q_OBJECT
public:
    explicit AmplifyJobViewModel(QObject* parent = nullptr);
    ~AmplifyJobViewModel() override;

    // --- Apps.
    const std::vector<AmplifyApp>& apps() const { return apps_; }
    bool isLoadingApps() const { return isLoadingApps_; }
    const QString& selectedAppId() const { return selectedAppId_; }
    // Choosing another app (or none) drops the branches, the chosen branch, the jobs and the steps
    // of the old one; a chosen app's branches then load.
    void setSelectedAppId(const QString& appId);

    // --- Branches of the chosen app.
    const std::vector<AmplifyBranch>& branches() const { return branches_.value(); }
    bool isLoadingBranches() const { return branches_.isLoading(); }
    // Empty: no branch chosen.
    const QString& selectedBranchName() const { return jobPager_.parentId(); }
    // Choosing another branch (or none) drops the jobs, the job selection and the steps of the old
    // one; a chosen branch's jobs then load.
    void setSelectedBranchName(const QString& branchName);

    // --- Jobs of the chosen branch (the rows).
    const std::vector<AmplifyJob>& jobs() const { return items(); }
    const AmplifyJob* selectedJob() const { return selectedItem(); }
    bool isLoadingJobs() const { return isLoading(); }

    // --- Steps of the selected job.
    const std::vector<AmplifyJobStep>& jobSteps() const { return steps_.value(); }
    bool isLoadingSteps() const { return steps_.isLoading(); }

    bool matchesSearch(const AmplifyJob& job, const SearchNeedle& needle) const override;
    // The app list (always with a new client).
    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    QString notConfiguredText() const override;

    // The chosen app's branches, through the client of the newest load. With `keepBranch` the
    // chosen branch stays chosen while they load and, when the new list still holds it, its jobs
    // load again (Refresh); otherwise the branch choice and the jobs go first. Nothing without an
    // app.
    void loadBranches(bool keepBranch = false, Finished finished = {});
    // The chosen branch's jobs; clears the job selection. Nothing without an app and a branch.
    void loadJobs(Finished finished = {});
    // The steps of that job of the chosen app and branch. Nothing without an app and a branch.
    void loadJobSteps(const QString& jobId);

    // A new build of the chosen branch, in the newest load's account and region; the jobs reload
    // after it. Fails with the service's "not configured" text before any load. Nothing without an
    // app and a branch.
    void startJob(ActionDone<AmplifyJob> done = {});
    // Stops that job of the chosen branch; the jobs reload after it.
    void stopJob(const QString& jobId, ActionDone<AmplifyJob> done = {});

signals:
    void appsChanged();
    void isLoadingAppsChanged();
    void selectedAppIdChanged();
    // The branch list or its loading changed.
    void branchesChanged();
    void selectedBranchNameChanged();
    // The steps or their loading changed.
    void jobStepsChanged();

protected:
    void clearItems() override;
    void clearForContextChange() override;

private:
    void setApps(std::vector<AmplifyApp> apps);
    void setIsLoadingApps(bool value);
    void clearJobs();
    bool hasAppAndBranch() const { return !selectedAppId_.isEmpty() && jobPager_.hasParent(); }

    std::shared_ptr<AmplifyService> service_;
    std::vector<AmplifyApp> apps_;
    bool isLoadingApps_ = false;
    RequestSequence appLoads_;
    QString selectedAppId_;
    SideFetch<std::vector<AmplifyBranch>> branches_{this, {.clearOnFailure = true}};
    // The chosen branch is the pager's parent; its jobs come as one page.
    TokenPager jobPager_;
    SideFetch<std::vector<AmplifyJobStep>> steps_{this, {.clearOnStart = true, .clearOnFailure = true}};
};

}  // namespace pelko

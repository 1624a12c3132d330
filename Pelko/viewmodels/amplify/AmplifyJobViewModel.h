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
#include "Pelko/viewmodels/shared/ChildListViewModel.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <memory>
#include <vector>

namespace pelko {

class AmplifyService;

// The parent is the app; the chosen branch narrows its children to that branch's jobs.
class AmplifyJobViewModel : public ChildListViewModel<AmplifyJob, AmplifyApp> {
    Q_OBJECT
public:
    explicit AmplifyJobViewModel(QObject* parent = nullptr);
    ~AmplifyJobViewModel() override;

    // --- Apps.
    const std::vector<AmplifyApp>& apps() const { return parents(); }
    bool isLoadingApps() const { return isLoadingParents(); }
    const QString& selectedAppId() const { return selectedParentId(); }
    // Choosing another app (or none) drops the branches, the chosen branch, the jobs and the steps
    // of the old one; a chosen app's branches then load.
    void setSelectedAppId(const QString& appId);
    // A chosen app's first level: its branches.
    void loadChosenParent() override { loadBranches(); }

    // --- Branches of the chosen app.
    const std::vector<AmplifyBranch>& branches() const { return branches_.value(); }
    bool isLoadingBranches() const { return branches_.isLoading(); }
    // Empty: no branch chosen.
    const QString& selectedBranchName() const { return selectedBranchName_; }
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

    QString notConfiguredText() const override;

    // The chosen app's branches, through the client of the newest load. With `keepBranch` the
    // chosen branch stays chosen while they load and, when the new list still holds it, its jobs
    // load again (Refresh); otherwise the branch choice and the jobs go first. Nothing without an
    // app.
    void loadBranches(bool keepBranch = false, Finished finished = {});
    void refreshChildren(Finished finished = {}) override { loadBranches(true, std::move(finished)); }
    // The chosen branch's jobs; clears the job selection. Nothing without an app and a branch.
    void loadJobs(Finished finished = {}) { loadChildren(std::move(finished)); }
    // The steps of that job of the chosen app and branch. Nothing without an app and a branch.
    void loadJobSteps(const QString& jobId);

    // A new build of the chosen branch, in the newest load's account and region; the jobs reload
    // after it. Fails with the service's "not configured" text before any load. Nothing without an
    // app and a branch.
    void startJob(ActionDone<AmplifyJob> done = {});
    // Stops that job of the chosen branch; the jobs reload after it.
    void stopJob(const QString& jobId, ActionDone<AmplifyJob> done = {});

signals:
    // The branch list or its loading changed.
    void branchesChanged();
    void selectedBranchNameChanged();
    // The steps or their loading changed.
    void jobStepsChanged();

protected:
    std::function<std::vector<AmplifyApp>()> parentsWork(const QString& profile, const QString& region) override;
    // The chosen branch's jobs, as one page.
    ChildPage childPage(const QString& appId) override;
    bool canLoadChildren() const override { return hasAppAndBranch(); }
    void clearChildDetails() override { steps_.reset(); }
    void parentChanged() override;

private:
    bool hasAppAndBranch() const { return !selectedAppId().isEmpty() && !selectedBranchName_.isEmpty(); }

    std::shared_ptr<AmplifyService> service_;
    SideFetch<std::vector<AmplifyBranch>> branches_{this, {.clearOnFailure = true}};
    QString selectedBranchName_;
    SideFetch<std::vector<AmplifyJobStep>> steps_{this, {.clearOnStart = true, .clearOnFailure = true}};
};

}  // namespace pelko

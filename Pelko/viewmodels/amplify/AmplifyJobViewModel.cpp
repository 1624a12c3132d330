#include "Pelko/viewmodels/amplify/AmplifyJobViewModel.h"

#include "Pelko/services/AmplifyService.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <algorithm>

namespace pelko {

AmplifyJobViewModel::AmplifyJobViewModel(QObject* parent)
    : ListViewModel([](const AmplifyJob& j) { return qs(j.jobId); }, parent),
      service_(std::make_shared<AmplifyService>()) {
    branches_.setFailureHandler([this](const std::exception_ptr& error) {
        // No access test: only the app list reports denial.
        setErrorMessage(userFacingMessage(error));
    });
    connect(&branches_, &SideFetchBase::changed, this, &AmplifyJobViewModel::branchesChanged);
    connect(&steps_, &SideFetchBase::changed, this, &AmplifyJobViewModel::jobStepsChanged);
    // The steps belong to the selected job alone: a new selection drops those shown and any still
    // on their way, then asks for its own.
    connect(this, &ListViewModelBase::selectedIdsChanged, this, [this] {
        steps_.reset();
        if (const QString job = selectedId(); !job.isEmpty()) loadJobSteps(job);
    });
}

AmplifyJobViewModel::~AmplifyJobViewModel() = default;

bool AmplifyJobViewModel::matchesSearch(const AmplifyJob& job, const SearchNeedle& needle) const {
    // Status and type are searched by the words the table shows ("succeed", "webhook").
    return needle.matches(job.jobId) || needle.matches(job.commitId) || needle.matches(job.commitMessage) ||
           needle.matches(job.status.label()) || needle.matches(job.jobType.label());
}

QString AmplifyJobViewModel::notConfiguredText() const {
    return notConfiguredTextOf(service_);
}

void AmplifyJobViewModel::setApps(std::vector<AmplifyApp> apps) {
    apps_ = std::move(apps);
    emit appsChanged();
}

void AmplifyJobViewModel::setIsLoadingApps(bool value) {
    if (value == isLoadingApps_) return;
    isLoadingApps_ = value;
    emit isLoadingAppsChanged();
}

void AmplifyJobViewModel::clearItems() {
    // A failed app load empties the app list; the chain below stays.
    setApps({});
}

void AmplifyJobViewModel::clearForContextChange() {
    appLoads_.invalidate();
    setIsLoadingApps(false);
    setApps({});
    // Ids chosen in one account must not stand for same-named resources of another.
    setSelectedAppId(QString());
}

void AmplifyJobViewModel::clearJobs() {
    setIsLoading(false);
    clearSelection();
    setItems({});
    steps_.reset();
}

void AmplifyJobViewModel::setSelectedAppId(const QString& appId) {
    if (appId == selectedAppId_) return;
    selectedAppId_ = appId;
    branches_.reset();
    if (jobPager_.chooseParent(QString())) emit selectedBranchNameChanged();
    clearJobs();
    emit selectedAppIdChanged();
    loadBranches();
}

void AmplifyJobViewModel::setSelectedBranchName(const QString& branchName) {
    if (!jobPager_.chooseParent(branchName)) return;
    clearJobs();
    emit selectedBranchNameChanged();
    loadJobs();
}

void AmplifyJobViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadChoices(appLoads_, profile, region, onNewClient(service_, profile, region, &AmplifyService::listApps),
                [this](std::vector<AmplifyApp> apps) { setApps(std::move(apps)); },
                [this](bool loading) { setIsLoadingApps(loading); }, std::move(finished));
}

void AmplifyJobViewModel::loadBranches(bool keepBranch, Finished finished) {
    if (selectedAppId_.isEmpty()) {
        if (finished) finished();
        return;
    }
    setErrorMessage(std::nullopt);
    if (!keepBranch && jobPager_.chooseParent(QString())) {
        clearJobs();
        emit selectedBranchNameChanged();
    }
    const QString app = selectedAppId_;
    branches_.fetch(
        [service = inContext(service_), app = utf8(app)] { return service()->listBranches(app); },
        [this, app, keepBranch, finished = std::move(finished)](AsyncResult<std::vector<AmplifyBranch>> result) {
            // An answer for an app no longer chosen (or of another account) leaves the chain be.
            if (!keepBranch || app != selectedAppId_ || !jobPager_.hasParent()) {
                if (finished) finished();
                return;
            }
            const std::string chosen = utf8(jobPager_.parentId());
            const bool stillListed =
                result.ok() && std::any_of(result.value().begin(), result.value().end(),
                                           [&](const AmplifyBranch& b) { return b.branchName == chosen; });
            if (stillListed) {
                loadJobs(std::move(finished));
                return;
            }
            setSelectedBranchName(QString());
            if (finished) finished();
        });
}

void AmplifyJobViewModel::loadJobs(Finished finished) {
    if (!hasAppAndBranch()) {
        if (finished) finished();
        return;
    }
    setIsLoading(true);
    setErrorMessage(std::nullopt);
    clearSelection();
    jobPager_.fetch(
        this, PageToken(),
        [service = inContext(service_), app = utf8(selectedAppId_), branch = utf8(jobPager_.parentId())](const PageToken&) {
            return Page<AmplifyJob>{service()->listJobs(app, branch), PageToken()};
        },
        [this](std::vector<AmplifyJob> jobs) {
            setItems(std::move(jobs));
            setIsLoading(false);
        },
        [this](const std::exception_ptr& error) {
            setErrorMessage(userFacingMessage(error));
            setItems({});
            setIsLoading(false);
        },
        std::move(finished));
}

void AmplifyJobViewModel::loadJobSteps(const QString& jobId) {
    if (!hasAppAndBranch() || jobId.isEmpty()) return;
    // A failure shows nothing: the inspector then says the job has no steps.
    steps_.fetch([service = inContext(service_), app = utf8(selectedAppId_), branch = utf8(jobPager_.parentId()),
                  job = utf8(jobId)] { return service()->getJob(app, branch, job); });
}

void AmplifyJobViewModel::startJob(ActionDone<AmplifyJob> done) {
    if (!hasAppAndBranch()) return;
    performAction(
        [service = inContext(service_), app = utf8(selectedAppId_), branch = utf8(jobPager_.parentId())] {
            return service()->startJob(app, branch);
        },
        std::move(done), [this](Finished finish) { loadJobs(std::move(finish)); });
}

void AmplifyJobViewModel::stopJob(const QString& jobId, ActionDone<AmplifyJob> done) {
    if (!hasAppAndBranch() || jobId.isEmpty()) return;
    performAction(
        [service = inContext(service_), app = utf8(selectedAppId_), branch = utf8(jobPager_.parentId()),
         job = utf8(jobId)] { return service()->stopJob(app, branch, job); },
        std::move(done), [this](Finished finish) { loadJobs(std::move(finish)); });
}

}  // namespace pelko

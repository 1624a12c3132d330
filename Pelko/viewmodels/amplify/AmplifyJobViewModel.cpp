#include "Pelko/viewmodels/amplify/AmplifyJobViewModel.h"

#include "Pelko/services/AmplifyService.h"
#include "Pelko/viewmodels/amplify/AmplifyBranchViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <algorithm>

namespace pelko {

AmplifyJobViewModel::AmplifyJobViewModel(QObject* parent)
    : ChildListViewModel([](const AmplifyJob& j) { return qs(j.jobId); }, amplifyAppChoice, parent),
      service_(std::make_shared<AmplifyService>()) {
    // Status and type are searched by the words the table shows ("succeed", "webhook").
    searchRowsBy([](const AmplifyJob& job, SearchFields& fields) {
        fields.add(job.jobId);
        fields.add(job.commitId);
        fields.add(job.commitMessage);
        fields.add(job.status.label());
        fields.add(job.jobType.label());
    });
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

QString AmplifyJobViewModel::notConfiguredText() const {
    return notConfiguredTextOf(service_);
}

std::function<std::vector<AmplifyApp>()> AmplifyJobViewModel::parentsWork(const QString& profile,
                                                                         const QString& region) {
    return onNewClient(service_, profile, region, &AmplifyService::listApps);
}

void AmplifyJobViewModel::parentChanged() {
    branches_.reset();
    if (!selectedBranchName_.isEmpty()) {
        selectedBranchName_.clear();
        emit selectedBranchNameChanged();
    }
}

void AmplifyJobViewModel::setSelectedAppId(const QString& appId) {
    if (appId == selectedAppId()) return;
    selectParent(appId);
    loadBranches();
}

void AmplifyJobViewModel::setSelectedBranchName(const QString& branchName) {
    if (branchName == selectedBranchName_) return;
    selectedBranchName_ = branchName;
    // The old branch's jobs, and any still on their way, go.
    dropChildren();
    emit selectedBranchNameChanged();
    loadJobs();
}

void AmplifyJobViewModel::loadBranches(bool keepBranch, Finished finished) {
    if (selectedAppId().isEmpty()) {
        if (finished) finished();
        return;
    }
    setErrorMessage(std::nullopt);
    if (!keepBranch && !selectedBranchName_.isEmpty()) {
        selectedBranchName_.clear();
        dropChildren();
        emit selectedBranchNameChanged();
    }
    const QString app = selectedAppId();
    branches_.fetch(
        [service = inContext(service_), app = utf8(app)] { return service()->listBranches(app); },
        [this, app, keepBranch, finished = std::move(finished)](AsyncResult<std::vector<AmplifyBranch>> result) {
            // An answer for an app no longer chosen (or of another account) leaves the chain be.
            if (!keepBranch || app != selectedAppId() || selectedBranchName_.isEmpty()) {
                if (finished) finished();
                return;
            }
            const std::string chosen = utf8(selectedBranchName_);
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

AmplifyJobViewModel::ChildPage AmplifyJobViewModel::childPage(const QString& appId) {
    return wholeList([service = inContext(service_), app = utf8(appId), branch = utf8(selectedBranchName_)] {
        return service()->listJobs(app, branch);
    });
}

void AmplifyJobViewModel::loadJobSteps(const QString& jobId) {
    if (!hasAppAndBranch() || jobId.isEmpty()) return;
    // A failure shows nothing: the inspector then says the job has no steps.
    steps_.fetch([service = inContext(service_), app = utf8(selectedAppId()), branch = utf8(selectedBranchName_),
                  job = utf8(jobId)] { return service()->getJob(app, branch, job); });
}

void AmplifyJobViewModel::startJob(ActionDone<AmplifyJob> done) {
    if (!hasAppAndBranch()) return;
    performAction(
        [service = inContext(service_), app = utf8(selectedAppId()), branch = utf8(selectedBranchName_)] {
            return service()->startJob(app, branch);
        },
        std::move(done), reloadingChildren());
}

void AmplifyJobViewModel::stopJob(const QString& jobId, ActionDone<AmplifyJob> done) {
    if (!hasAppAndBranch() || jobId.isEmpty()) return;
    performAction(
        [service = inContext(service_), app = utf8(selectedAppId()), branch = utf8(selectedBranchName_),
         job = utf8(jobId)] { return service()->stopJob(app, branch, job); },
        std::move(done), reloadingChildren());
}

}  // namespace pelko

#include "moc_AmplifyJobViewModel.cpp"

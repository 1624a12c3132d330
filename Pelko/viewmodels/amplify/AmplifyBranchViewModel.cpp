#include "Pelko/viewmodels/amplify/AmplifyBranchViewModel.h"

#include "Pelko/services/AmplifyService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

AmplifyBranchViewModel::AmplifyBranchViewModel(QObject* parent)
    : ListViewModel([](const AmplifyBranch& b) { return qs(b.branchName); }, parent),
      service_(std::make_shared<AmplifyService>()) {}

AmplifyBranchViewModel::~AmplifyBranchViewModel() = default;

bool AmplifyBranchViewModel::matchesSearch(const AmplifyBranch& branch, const SearchNeedle& needle) const {
    return needle.matches(branch.branchName) || needle.matches(branch.displayName) ||
           needle.matches(branch.stage.label()) || needle.matches(branch.framework);
}

QString AmplifyBranchViewModel::notConfiguredText() const {
    return notConfiguredTextOf(service_);
}

void AmplifyBranchViewModel::setApps(std::vector<AmplifyApp> apps) {
    apps_ = std::move(apps);
    emit appsChanged();
}

void AmplifyBranchViewModel::setIsLoadingApps(bool value) {
    if (value == isLoadingApps_) return;
    isLoadingApps_ = value;
    emit isLoadingAppsChanged();
}

void AmplifyBranchViewModel::clearItems() {
    // A failed app load empties the app list; the branches on screen stay.
    setApps({});
}

void AmplifyBranchViewModel::clearForContextChange() {
    appLoads_.invalidate();
    setIsLoadingApps(false);
    setApps({});
    // An app id of one account must not stand for a same-named app of another.
    setSelectedAppId(QString());
}

void AmplifyBranchViewModel::setSelectedAppId(const QString& appId) {
    if (!pager_.chooseParent(appId)) return;
    setIsLoading(false);
    clearSelection();
    setItems({});
    emit selectedAppIdChanged();
    loadBranches();
}

void AmplifyBranchViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadChoices(appLoads_, profile, region, onNewClient(service_, profile, region, &AmplifyService::listApps),
                [this](std::vector<AmplifyApp> apps) { setApps(std::move(apps)); },
                [this](bool loading) { setIsLoadingApps(loading); }, std::move(finished));
}

void AmplifyBranchViewModel::loadBranches(Finished finished) {
    if (!pager_.hasParent()) {
        if (finished) finished();
        return;
    }
    setIsLoading(true);
    setErrorMessage(std::nullopt);
    clearSelection();
    pager_.fetch(
        this, PageToken(),
        [service = inContext(service_), app = utf8(pager_.parentId())](const PageToken&) {
            return Page<AmplifyBranch>{service()->listBranches(app), PageToken()};
        },
        [this](std::vector<AmplifyBranch> branches) {
            setItems(std::move(branches));
            setIsLoading(false);
        },
        [this](const std::exception_ptr& error) {
            // No access test: only the app list reports denial.
            setErrorMessage(userFacingMessage(error));
            setItems({});
            setIsLoading(false);
        },
        std::move(finished));
}

}  // namespace pelko

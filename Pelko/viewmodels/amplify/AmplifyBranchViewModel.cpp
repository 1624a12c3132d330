#include "Pelko/viewmodels/amplify/AmplifyBranchViewModel.h"

#include "Pelko/services/AmplifyService.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

AmplifyBranchViewModel::AmplifyBranchViewModel(QObject* parent)
    : ChildListViewModel([](const AmplifyBranch& b) { return qs(b.branchName); }, amplifyAppChoice, parent),
      service_(std::make_shared<AmplifyService>()) {
    searchRowsBy([](const AmplifyBranch& branch, SearchFields& fields) {
        fields.add(branch.branchName);
        fields.add(branch.displayName);
        fields.add(branch.stage.label());
        fields.add(branch.framework);
    });
}

AmplifyBranchViewModel::~AmplifyBranchViewModel() = default;

QString AmplifyBranchViewModel::notConfiguredText() const {
    return notConfiguredTextOf(service_);
}

void AmplifyBranchViewModel::setSelectedAppId(const QString& appId) {
    if (appId == selectedAppId()) return;
    selectParent(appId);
    loadBranches();
}

std::function<std::vector<AmplifyApp>()> AmplifyBranchViewModel::parentsWork(const QString& profile,
                                                                            const QString& region) {
    return onNewClient(service_, profile, region, &AmplifyService::listApps);
}

AmplifyBranchViewModel::ChildPage AmplifyBranchViewModel::childPage(const QString& appId) {
    return wholeList([service = inContext(service_), app = utf8(appId)] { return service()->listBranches(app); });
}

ParentChoices::Choice amplifyAppChoice(const AmplifyApp& app) { return {qs(app.name), qs(app.appId)}; }

}  // namespace pelko

#include "moc_AmplifyBranchViewModel.cpp"

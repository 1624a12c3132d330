#pragma once
// The state of the Amplify branch screen: the apps of one profile and region for the app picker,
// the chosen app, and its branches (the rows), searched by name, display name, stage label and
// framework.
//
// isLoading() is the branch load, which the screen's content shows; isLoadingApps() the app list,
// which the picker shows. Only the app list reports access denial; a failed branch load shows its
// text in the banner. A branch list of an app no longer chosen never lands, and a change of profile
// or region drops the apps, the chosen app and its branches.

#include "Pelko/models/amplify/AmplifyApp.h"
#include "Pelko/models/amplify/AmplifyBranch.h"
#include "Pelko/viewmodels/shared/ChildListViewModel.h"

#include <memory>
#include <vector>

namespace pelko {

class AmplifyService;

class AmplifyBranchViewModel : public ChildListViewModel<AmplifyBranch, AmplifyApp> {
    Q_OBJECT
public:
    explicit AmplifyBranchViewModel(QObject* parent = nullptr);
    ~AmplifyBranchViewModel() override;

    // --- Apps.
    const std::vector<AmplifyApp>& apps() const { return parents(); }
    bool isLoadingApps() const { return isLoadingParents(); }
    // Empty: no app chosen.
    const QString& selectedAppId() const { return selectedParentId(); }
    // Choosing another app (or none) drops the branches and the branch selection of the old one and
    // every answer still on its way for it; a chosen app's branches then load.
    void setSelectedAppId(const QString& appId);

    // --- Branches.
    const std::vector<AmplifyBranch>& branches() const { return items(); }
    const AmplifyBranch* selectedBranch() const { return selectedItem(); }
    bool isLoadingBranches() const { return isLoading(); }

    QString notConfiguredText() const override;
    // The chosen app's branches, through the client of the newest load; clears the branch selection.
    // Nothing without a chosen app.
    void loadBranches(Finished finished = {}) { loadChildren(std::move(finished)); }

protected:
    std::function<std::vector<AmplifyApp>()> parentsWork(const QString& profile, const QString& region) override;
    ChildPage childPage(const QString& appId) override;

private:
    std::shared_ptr<AmplifyService> service_;
};

// How the app pickers show an app: by name, standing for its id.
ParentChoices::Choice amplifyAppChoice(const AmplifyApp& app);

}  // namespace pelko

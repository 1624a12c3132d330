#pragma once
// The state of the Amplify app screen: the apps of one profile and region, in the API's order (the
// table sorts them only when the user asks), searched by name, id, repository and default domain.

#include "Pelko/models/amplify/AmplifyApp.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"

#include <memory>

namespace pelko {

class AmplifyService;

class AmplifyAppViewModel : public ListViewModel<AmplifyApp> {
    Q_OBJECT
public:
    explicit AmplifyAppViewModel(QObject* parent = nullptr);
    ~AmplifyAppViewModel() override;

    const std::vector<AmplifyApp>& apps() const { return items(); }
    const AmplifyApp* selectedApp() const { return selectedItem(); }

    // Always with a new client, so changed credentials take effect on Refresh.
    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    QString notConfiguredText() const override;

private:
    std::shared_ptr<AmplifyService> service_;
};

}  // namespace pelko

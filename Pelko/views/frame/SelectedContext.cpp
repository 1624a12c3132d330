#include "Pelko/views/frame/SelectedContext.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

namespace pelko {

std::optional<QString> selectedProfileName(const AppViewModel& app) {
    if (!app.selectedProfile()) return std::nullopt;
    return qs(app.selectedProfile()->name);
}

QString selectedRegionId(const AppViewModel& app) {
    return qs(app.selectedRegion().rawValue());
}

std::optional<std::pair<QString, QString>> shownContext(const AppViewModel& app, const ListViewModelBase& vm) {
    const auto profile = selectedProfileName(app);
    const QString region = selectedRegionId(app);
    if (!profile || *profile != vm.contextProfile() || region != vm.contextRegion()) return std::nullopt;
    return std::make_pair(*profile, region);
}

bool isStillShown(const AppViewModel& app, const ListViewModelBase& vm,
                  const std::optional<std::pair<QString, QString>>& context) {
    return context && shownContext(app, vm) == context;
}

void onSelectedContextChanged(AppViewModel& app, QObject* receiver, const std::function<void()>& handler) {
    QObject::connect(&app, &AppViewModel::selectedProfileChanged, receiver, handler);
    QObject::connect(&app, &AppViewModel::selectedRegionChanged, receiver, handler);
}

}  // namespace pelko

#pragma once
// The selected profile and region as list screens use them: what to load, whether the rows on
// screen still belong to the selection, and when to load again.
//
//   onSelectedContextChanged(app_, this, [this] { loadSelectedContext(app_, *vm_); });
//   loadSelectedContext(app_, *vm_);

#include "Pelko/viewmodels/shared/ListViewModelBase.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QObject;

namespace pelko {

class AppViewModel;

// The selected profile's name (none while no profile is selected) and the selected region's id.
std::optional<QString> selectedProfileName(const AppViewModel& app);
QString selectedRegionId(const AppViewModel& app);

// The profile and region of the rows on screen, while they are still the selected ones; none
// once the selection has moved on, and none while no profile is selected. An action the user
// chose on those rows runs in this context, or not at all.
std::optional<std::pair<QString, QString>> shownContext(const AppViewModel& app, const ListViewModelBase& vm);

// Whether `context`, a shownContext() taken when the user chose an action, is still the one on
// screen: false when it was none, or when the selection or the rows have moved on since.
bool isStillShown(const AppViewModel& app, const ListViewModelBase& vm,
                  const std::optional<std::pair<QString, QString>>& context);

// Loads `vm` (its load(profile, region, finished)) for the selected profile and region. With no
// profile selected nothing loads: the view model switches to no profile, so nothing of the
// profile selected before stays on screen, and `finished` runs at once.
template <typename ViewModel>
void loadSelectedContext(const AppViewModel& app, ViewModel& vm, ListViewModelBase::Finished finished = {}) {
    const auto profile = selectedProfileName(app);
    const QString region = selectedRegionId(app);
    if (!profile) {
        vm.switchContext(QString(), region);
        if (finished) finished();
        return;
    }
    vm.load(*profile, region, std::move(finished));
}

// Calls `handler` (for as long as `receiver` lives) whenever the selected profile or region changes.
void onSelectedContextChanged(AppViewModel& app, QObject* receiver, const std::function<void()>& handler);

}  // namespace pelko

#pragma once
// The selected account context as list screens use it: load for it, and load again when it changes.
//
//   onSelectedContextChanged(app_, this, [this] { loadSelectedContext(app_, *vm_); });
//   loadSelectedContext(app_, *vm_);
//
// What the rows on screen belong to is the view model's business: it keeps the context of its
// newest load, runs its actions in it and drops answers that a newer load or a change of context
// superseded.

#include "Pelko/viewmodels/shared/ListViewModelBase.h"

#include <functional>

class QObject;

namespace pelko {

class AppViewModel;

// Loads `vm` for the selected profile and region (ListViewModelBase::loadContext).
void loadSelectedContext(const AppViewModel& app, ListViewModelBase& vm, ListViewModelBase::Finished finished = {});

// Calls `handler` (for as long as `receiver` lives) whenever the selected profile or region changes.
void onSelectedContextChanged(AppViewModel& app, QObject* receiver, const std::function<void()>& handler);

}  // namespace pelko

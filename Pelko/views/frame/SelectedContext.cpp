#include "Pelko/views/frame/SelectedContext.h"

#include "Pelko/viewmodels/app/AppViewModel.h"

namespace pelko {

void loadSelectedContext(const AppViewModel& app, ListViewModelBase& vm, ListViewModelBase::Finished finished) {
    vm.loadContext(app.accountContext(), std::move(finished));
}

void onSelectedContextChanged(AppViewModel& app, QObject* receiver, const std::function<void()>& handler) {
    QObject::connect(&app, &AppViewModel::accountContextChanged, receiver, handler);
}

}  // namespace pelko

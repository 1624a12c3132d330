/*
 * Connects list screens to the application state: a load takes the account context as it is at
 * that moment, and a navigation request waits in the application until the target screen's load
 * has finished. followSelectedContext() wires the profile button, the sign-in retry, Refresh and
 * context changes first, then starts the first load, with or without the navigation step. The
 * callbacks hold app, frame and vm by reference, so they rely on the lifetimes of those objects.
 */
#include "Pelko/views/frame/SelectedContext.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/ListScreenFrame.h"

#include <QPointer>

namespace pelko {

void loadSelectedContext(const AppViewModel& app, ListViewModelBase& vm, ListViewModelBase::Finished finished,
                         ContextScope scope) {
    const AccountContext context = app.accountContext();
    vm.loadContext(scope == ContextScope::global ? context.forGlobalService() : context, std::move(finished));
}

void applyPendingNavigation(AppViewModel& app, ListViewModelBase& vm, NavigationItem screen,
                            const NavigationMatch& match) {
    const auto& request = app.pendingNavigation();
    if (!request || request->navItem != screen) return;
    const QString identifier = qs(request->resourceIdentifier);
    // An empty identifier asks for the screen alone: nothing selected.
    if (identifier.isEmpty()) {
        vm.clearSelection();
    } else {
        const QString id = match ? match(identifier) : identifier;
        // An id the list does not hold leaves the selection as it was; the request is still
        // dropped below, so it cannot take effect on a later load.
        if (vm.hasItemWithId(id)) vm.setSelectedId(id);
    }
    // Comes last because request is a reference to what pendingNavigation() returned.
    app.setPendingNavigation(std::nullopt);
}

void loadSelectedContextThenNavigate(AppViewModel& app, ListViewModelBase& vm, NavigationItem screen,
                                     ListViewModelBase::Finished finished, NavigationMatch match, ContextScope scope) {
    // The screen (and its view model) may be gone by the time the load ends; the application
    // state outlives every screen.
    loadSelectedContext(
        app, vm,
        [&app, guard = QPointer<ListViewModelBase>(&vm), screen, finished = std::move(finished), match = std::move(match)] {
            // QPointer turns null when the view model is destroyed; then finished is not called
            // and the request stays pending.
            if (!guard) return;
            applyPendingNavigation(app, *guard, screen, match);
            if (finished) finished();
        },
        scope);
}

Navigate navigateThrough(AppViewModel& app) {
    // The application state outlives every screen and panel.
    return [&app](const NavigationRequest& request) { app.setPendingNavigation(request); };
}

void onSelectedContextChanged(AppViewModel& app, QObject* receiver, const std::function<void()>& handler,
                              ContextScope scope) {
    // accountContextChanged also tells of a new region, which would make a global screen reload
    // for nothing.
    if (scope == ContextScope::global) QObject::connect(&app, &AppViewModel::selectedProfileChanged, receiver, handler);
    else QObject::connect(&app, &AppViewModel::accountContextChanged, receiver, handler);
}

void onSessionSignedIn(AppViewModel& app, QObject* receiver, const std::function<void()>& retry) {
    QObject::connect(&app, &AppViewModel::sessionSignedIn, receiver, retry);
}

void offerProfileManagement(AppViewModel& app, ListScreenFrame& frame) {
    frame.setOnManageProfiles([&app] { app.manageProfiles(); });
    onSessionSignedIn(app, &frame, [&frame] { frame.retryFailedLoad(); });
}

void followSelectedContext(AppViewModel& app, ListScreenFrame& frame, ListViewModelBase& vm,
                           std::optional<ScreenLink> link, ContextScope scope) {
    offerProfileManagement(app, frame);
    // The view model is the screen's child, as the frame is: it lives as long as the frame calls it.
    frame.setOnRefresh([&app, &vm, scope] { loadSelectedContext(app, vm, {}, scope); });
    // With vm as the receiver, Qt drops the connection when the view model is destroyed, so the
    // reference captured here is not used after that.
    onSelectedContextChanged(app, &vm, [&app, &vm, scope] { loadSelectedContext(app, vm, {}, scope); }, scope);
    if (link) loadSelectedContextThenNavigate(app, vm, link->screen, {}, std::move(link->match), scope);
    else loadSelectedContext(app, vm, {}, scope);
}

}  // namespace pelko

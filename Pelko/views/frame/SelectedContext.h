#pragma once
// The selected account context as list screens use it: load for it, and load again when it changes.
//
//   onSelectedContextChanged(app_, this, [this] { loadSelectedContext(app_, *vm_); });
//   loadSelectedContext(app_, *vm_);
//
// A screen that other screens link to makes its first load the appearance load, which then looks
// at the pending navigation request:
//
//   loadSelectedContextThenNavigate(app_, *vm_, NavigationItem::amis);
//   loadSelectedContextThenNavigate(app_, *vm_, NavigationItem::keyPairs, {},
//                                   [vm = vm_](const QString& name) { return vm->keyPairIdNamed(name); });
//
// Most list screens need no more than that, and say it in one call with followSelectedContext:
//
//   followSelectedContext(app_, *frame_, *vm_, {NavigationItem::subnets});   // others link here
//   followSelectedContext(app_, *frame_, *vm_);                              // nothing links here
//   followSelectedContext(app_, *frame_, *vm_, {NavigationItem::iamUsers}, ContextScope::global);
//
// A global service's screen (IAM, CloudFront, Route 53, Cost Explorer) follows the selected profile
// alone: it loads for AccountContext::forGlobalService() and a change of region leaves it be.
//
// What the rows on screen belong to is the view model's business: it keeps the context of its
// newest load, runs its actions in it and drops answers that a newer load or a change of context
// superseded.

#include "Pelko/models/NavigationItem.h"
#include "Pelko/models/NavigationRequest.h"
#include "Pelko/viewmodels/shared/ListViewModelBase.h"

#include <QString>

#include <functional>

#include <optional>

class QObject;

namespace pelko {

class AppViewModel;
class ListScreenFrame;

// What a screen's service lives in: one region (the selected one), or the global endpoint.
enum class ContextScope { regional, global };

// Loads `vm` for the selected profile and region (ListViewModelBase::loadContext); a global
// screen's for the profile in us-east-1.
void loadSelectedContext(const AppViewModel& app, ListViewModelBase& vm, ListViewModelBase::Finished finished = {},
                         ContextScope scope = ContextScope::regional);

// How a screen reads a navigation request's identifier: the id of the row it names, or "" when no
// row of the full list does. Without one, the identifier is a row id (the usual match rule); a
// screen whose links name rows otherwise (key pairs by their names) gives its own.
using NavigationMatch = std::function<QString(const QString& identifier)>;

// Applies a pending navigation request for `screen`: selects the row the identifier names when the
// full list (hidden rows included) holds it, then clears the request, whether a row matched or not.
// A request with an empty identifier asks for the screen alone (a resource was made elsewhere and
// the screen should show the fresh list): it clears the selection. A request for another screen
// stays pending.
void applyPendingNavigation(AppViewModel& app, ListViewModelBase& vm, NavigationItem screen,
                            const NavigationMatch& match = {});

// The appearance load of a screen: loadSelectedContext, then, once it has finished (applied, failed,
// dropped, or nothing loaded for want of a profile), applyPendingNavigation, then `finished`.
void loadSelectedContextThenNavigate(AppViewModel& app, ListViewModelBase& vm, NavigationItem screen,
                                     ListViewModelBase::Finished finished = {}, NavigationMatch match = {},
                                     ContextScope scope = ContextScope::regional);

// How a screen's panels and inspectors ask for another screen (a link): the screen hands them this,
// so they need not know the application state.
using Navigate = std::function<void(const NavigationRequest& request)>;
// Sets the application's pending navigation request.
Navigate navigateThrough(AppViewModel& app);

// Calls `handler` (for as long as `receiver` lives) whenever the selected profile or region changes;
// for a global screen, whenever the selected profile changes.
void onSelectedContextChanged(AppViewModel& app, QObject* receiver, const std::function<void()>& handler,
                              ContextScope scope = ContextScope::regional);

// The screen other screens link to, and how it reads their links' identifiers.
struct ScreenLink {
    NavigationItem screen;
    NavigationMatch match = {};
};

// Calls `retry` (for as long as `receiver` lives) whenever a profile's IAM Identity Center session
// signs in, here or in another program (AppViewModel::sessionSignedIn): a screen whose load failed
// for want of a sign-in loads again by itself.
void onSessionSignedIn(AppViewModel& app, QObject* receiver, const std::function<void()>& retry);

// Gives the frame's not-configured placeholder (shown while no profile is selected) its "Manage
// Profiles..." button, which opens Settings on its Profiles tab as the profile menu's entry does,
// and loads a failed screen again after a sign-in (onSessionSignedIn, ListScreenFrame::retryFailedLoad).
// followSelectedContext does it; a screen that loads otherwise calls it itself.
void offerProfileManagement(AppViewModel& app, ListScreenFrame& frame);

// Ties a list screen to the selected context: loads `vm` now, again on every change of profile or
// region, and on the frame's Refresh (which it takes over), and offers profile management
// (offerProfileManagement) while no profile is selected. With a `link` the first load is the
// appearance load (loadSelectedContextThenNavigate); without, a pending request is left to its
// screen. A screen with more to do on a change of context connects it with onSelectedContextChanged
// before this call, so that its handler runs before the reload. A global screen (`scope`) loads
// for the profile alone and reloads only when the profile changes.
void followSelectedContext(AppViewModel& app, ListScreenFrame& frame, ListViewModelBase& vm,
                           std::optional<ScreenLink> link = std::nullopt, ContextScope scope = ContextScope::regional);

}  // namespace pelko

/*
 * Shows the selected profile on a tool button and builds its menu from the application state. User
 * choices go to that state through the static helpers or direct calls, and its change signals
 * bring the label up to date. The menu is filled when it is about to show; while it is open, a
 * change of status rebuilds it, whereas a mere change of the expiry text only rewrites its status
 * line. Lists and statuses are reloaded in that order, profiles first.
 */
#include "Pelko/views/profiles/ProfilePickerView.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include "Pelko/models/SSOSessionStatus.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/ShownAsWritten.h"

#include <QAction>
#include <QMenu>

namespace pelko {

namespace {

// A line of the menu that shows text and does nothing.
QAction* addInfoLine(QMenu* menu, const QString& text) {
    QAction* line = menu->addAction(text);
    line->setEnabled(false);
    return line;
}

// The symbol's name is kept as a property because a QIcon cannot be asked which symbol it was made
// from.
QAction* addSymbolAction(QMenu* menu, const QString& text, const QString& symbol) {
    QAction* action = menu->addAction(pelkoIcon(symbol), text);
    action->setProperty("symbolName", symbol);
    return action;
}
}  // namespace

ProfilePickerView::ProfilePickerView(AppViewModel& app, QWidget* parent) : QToolButton(parent), app_(app) {
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    menu_ = new QMenu(this);
    setMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this, &ProfilePickerView::rebuildMenu);

    connect(&app_, &AppViewModel::profilesChanged, this, &ProfilePickerView::refreshLabel);
    connect(&app_, &AppViewModel::selectedProfileChanged, this, &ProfilePickerView::refreshLabel);
    connect(&app_, &AppViewModel::ssoStatusesChanged, this, [this] {
        refreshLabel();
        // An open menu offers Sign In or Sign Out by the status: it follows a change at once.
        if (menu_->isVisible()) rebuildMenu();
    });
    // Only the relative expiry moved on: the texts follow, the menu's line too while it is open.
    connect(&app_, &AppViewModel::ssoStatusTextsChanged, this, [this] {
        refreshLabel();
        // Changes the text in place, so the open menu keeps its actions. Both members are empty
        // when the last build had no status line, and the QPointer also turns null if the action
        // is deleted.
        if (statusLine_ && selectedStatusProfile_) statusLine_->setText(app_.ssoStatusText(*selectedStatusProfile_));
    });
    refreshLabel();
}

void ProfilePickerView::selectProfile(AppViewModel& app, const AWSProfile& profile) {
    app.setSelectedProfile(profile);
    app.storePreference(app.profileKey(), qs(profile.name));
}

// The reload has to come first: the profile just written can be found in the list only afterwards.
// A name that is not listed leaves the selection as it is.
void ProfilePickerView::selectSavedProfile(AppViewModel& app, const QString& name) {
    app.reloadProfiles();
    app.refreshSSOStatuses();
    const std::string wanted = name.toStdString();
    for (const AWSProfile& profile : app.profiles()) {
        if (profile.name != wanted) continue;
        selectProfile(app, profile);
        break;
    }
}

void ProfilePickerView::signOut(AppViewModel& app, const AWSProfile& profile) {
    if (!profile.sso) return;
    // Profiles that name the same session share this key, so signing out of one removes the cached
    // token for the others too. The refresh below therefore covers the statuses as a whole, not
    // one profile.
    const std::string& key = profile.sso->sessionName ? *profile.sso->sessionName : profile.sso->startUrl;
    SSOLoginService::removeCachedToken(key, app.homeDir());
    app.refreshSSOStatuses();
}

void ProfilePickerView::refreshLabel() {
    const std::optional<AWSProfile>& selected = app_.selectedProfile();
    setText(selected ? shownAsWritten(qs(selected->name)) : QStringLiteral("Profile"));
    symbolName_ = app_.selectedProfileNeedsSignIn() ? QStringLiteral("person.crop.circle.badge.exclamationmark")
                                                    : QStringLiteral("person.circle");
    setIcon(pelkoIcon(symbolName_));

    QString tip = QStringLiteral("AWS Profile");
    if (selected) {
        const SSOSessionStatus status = app_.ssoStatus(selected->name);
        // Profiles to which a sign-in state does not apply keep the plain "AWS Profile" tip; for
        // the others the status text follows after a dash.
        if (status.kind() != SSOSessionStatus::Kind::notApplicable) {
            tip += QStringLiteral(" \u2014 ") + app_.ssoStatusText(selected->name);
        }
    }
    setToolTip(tip);
}

void ProfilePickerView::rebuildMenu() {
    // Clearing deletes the actions the menu owns, the old status line among them. The two members
    // below are reset with it and set again only if this build adds such a line.
    menu_->clear();
    statusLine_ = nullptr;
    selectedStatusProfile_.reset();
    const std::optional<AWSProfile> selected = app_.selectedProfile();

    for (const AWSProfile& profile : app_.profiles()) {
        QAction* item = menu_->addAction(shownAsWritten(qs(profile.name)));
        if (app_.ssoStatus(profile.name).needsSignIn()) {
            item->setIcon(pelkoIcon(QStringLiteral("exclamationmark.circle")));
            item->setProperty("symbolName", QStringLiteral("exclamationmark.circle"));
        }
        item->setCheckable(true);
        // Compares whole profiles, not just names, so a selected value that differs from the
        // listed one in another field gets no check mark.
        item->setChecked(selected && *selected == profile);
        // The profile is captured by value, because the list may be reloaded before the action is
        // triggered. Picking the profile already checked triggers too and stores the preference
        // again.
        connect(item, &QAction::triggered, this, [this, profile] { selectProfile(app_, profile); });
    }
    if (app_.profiles().empty()) addInfoLine(menu_, QStringLiteral("No profiles found"));

    // Decided by the credential kind, so a selected profile with static keys gets neither a status
    // line nor a sign-in or sign-out entry.
    if (selected && (selected->credentialKind.is(AWSCredentialKind::Kind::sso) ||
                     selected->credentialKind.is(AWSCredentialKind::Kind::ssoLegacy))) {
        const SSOSessionStatus status = app_.ssoStatus(selected->name);
        menu_->addSeparator();
        statusLine_ = addInfoLine(menu_, app_.ssoStatusText(selected->name));
        selectedStatusProfile_ = selected->name;
        // A plain copy for the handlers below: they act on the profile this menu was built for,
        // even if the selection changes in the meantime.
        const AWSProfile profile = *selected;
        if (status.needsSignIn()) {
            QAction* signIn = addSymbolAction(menu_, QStringLiteral("Sign In\u2026"), QStringLiteral("person.badge.key"));
            connect(signIn, &QAction::triggered, this, [this, profile] { app_.signIn(profile); });
        } else {
            QAction* signOutAction =
                addSymbolAction(menu_, QStringLiteral("Sign Out"), QStringLiteral("rectangle.portrait.and.arrow.right"));
            connect(signOutAction, &QAction::triggered, this, [this, profile] { signOut(app_, profile); });
        }
    }

    menu_->addSeparator();
    QAction* reload = addSymbolAction(menu_, QStringLiteral("Reload Profiles"), QStringLiteral("arrow.clockwise"));
    connect(reload, &QAction::triggered, this, [this] {
        app_.reloadProfiles();
        app_.refreshSSOStatuses();
    });
    QAction* manage = addSymbolAction(menu_, QStringLiteral("Manage Profiles..."), QStringLiteral("gearshape"));
    connect(manage, &QAction::triggered, &app_, &AppViewModel::manageProfiles);
}

}  // namespace pelko

#include "moc_ProfilePickerView.cpp"

#pragma once
// The toolbar's profile control: a menu of every profile with its IAM Identity Center sign-in
// state, the sign-in or sign-out of the selected profile, "Reload Profiles" and "Manage
// Profiles...". It keeps no state: it reads and writes the shared AppViewModel.

#include "Pelko/models/AWSProfile.h"

#include <QPointer>
#include <QToolButton>

#include <functional>
#include <optional>
#include <string>

class QAction;
class QMenu;

namespace pelko {

class AppViewModel;

class ProfilePickerView : public QToolButton {
    Q_OBJECT
public:
    explicit ProfilePickerView(AppViewModel& app, QWidget* parent = nullptr);

    // The user chose a profile: assigns it (an equal value notifies nobody), then writes its name
    // under "selectedProfileName", also when it was already selected. The region stays.
    static void selectProfile(AppViewModel& app, const AWSProfile& profile);
    // After a profile was written: reloads the profiles and their sign-in states, then selects
    // the one named `name` as above, when it is listed.
    static void selectSavedProfile(AppViewModel& app, const QString& name);
    // Removes the cached token of the profile's session (its session name, else its start URL) and
    // refreshes the statuses; nothing for a profile without IAM Identity Center settings. Settings
    // signs out with the same steps.
    static void signOut(AppViewModel& app, const AWSProfile& profile);

    // The menu, rebuilt from the current state each time it is about to open (and by
    // rebuildMenu()).
    QMenu* profileMenu() const { return menu_; }
    void rebuildMenu();
    // The symbol of the button's icon.
    QString symbolName() const { return symbolName_; }

private:
    void refreshLabel();

    AppViewModel& app_;
    QMenu* menu_ = nullptr;
    QString symbolName_;
    // The menu's line of the selected profile's sign-in state, and that profile, while shown.
    QPointer<QAction> statusLine_;
    std::optional<std::string> selectedStatusProfile_;
};

}  // namespace pelko

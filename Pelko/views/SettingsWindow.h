#pragma once
// The Settings window: a General tab (appearance, default region) and a Profiles tab (the profile
// table of the AWS shared files with add, edit, delete, sign in and sign out). One window per
// application; the menu command (Ctrl+,) and the profile picker's "Manage Profiles..." bring it to
// the front with present(). The tab shown follows AppViewModel::selectedSettingsTab both ways, so
// a caller that wants the Profiles tab sets that field first.

#include <QDialog>

class QTabWidget;

namespace pelko {

class AppViewModel;
class GeneralSettingsView;
class ProfileSettingsView;

class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit SettingsWindow(AppViewModel& app, QWidget* parent = nullptr);
    ~SettingsWindow() override;

    // Shows the window (or brings it forward) on the tab held by AppViewModel::selectedSettingsTab.
    void present();

    QTabWidget* tabs() const { return tabs_; }
    GeneralSettingsView* generalView() const { return general_; }
    ProfileSettingsView* profilesView() const { return profiles_; }

private:
    AppViewModel& app_;
    QTabWidget* tabs_ = nullptr;
    GeneralSettingsView* general_ = nullptr;
    ProfileSettingsView* profiles_ = nullptr;
};

}  // namespace pelko

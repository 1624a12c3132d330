#pragma once
// The application: owns the one AppViewModel and the updater, opens main windows (File > New
// Window), the Settings window (Ctrl+,) and the About window, carries the menu commands of every
// main window and applies the appearance to all windows at once.

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/views/profiles/SettingsWindow.h"

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <thread>

class QAction;
class QMenuBar;

namespace pelko {

class CheckForUpdatesView;
class CheckForUpdatesViewModel;
class ContentView;
class MfaCodePrompter;
class Updater;

class PelkoApp : public QObject {
    Q_OBJECT
public:
    // Creates the application state first (profiles, statuses and saved choices are read here),
    // then starts the updater. Needs a QApplication. Opens no window yet. When the state follows the
    // shared files, the application becoming active checks them (AppViewModel::checkSharedFiles).
    explicit PelkoApp(AppViewModel::Dependencies dependencies = {}, QObject* parent = nullptr);
    ~PelkoApp() override;

    AppViewModel& appViewModel() const { return *appViewModel_; }
    Updater& updater() const { return *updater_; }

    // Opens and shows a new main window sharing the application state. The first window takes the
    // size and position saved when the first window last closed (1200 x 760 the first time); a
    // later one cascades from the newest open window. Each window's screens keep their layouts
    // (ContentView).
    ContentView* newWindow();
    // The open main windows, oldest first.
    QList<ContentView*> windows() const;
    // Shows the MFA code sheet whenever a role needs a code.
    MfaCodePrompter& mfaCodePrompter() const { return *mfaCodePrompter_; }

    // Opens the Settings window, or brings it forward; at most one exists.
    void openSettings();
    SettingsWindow* settingsWindow() const { return settingsWindow_; }
    // Opens the About window, or brings it forward; at most one exists.
    void openAbout();
    QDialog* aboutWindow() const { return aboutWindow_; }

    // The menu commands shared by every main window.
    QAction* newWindowAction() const { return newWindowAction_; }
    QAction* closeWindowAction() const { return closeWindowAction_; }
    QAction* settingsAction() const { return settingsAction_; }
    QAction* quitAction() const { return quitAction_; }
    QAction* aboutAction() const { return aboutAction_; }
    QAction* checkForUpdatesAction() const;

    // Whether the libraries of the first request are being opened (they are, on a thread of
    // their own, from the moment the first main window has shown: the user's first click then
    // does not wait for them).
    bool isOpeningRequestLibraries() const { return requestLibraries_.joinable(); }

    // Whether closing the last main window quits the application (on for the real run).
    void setQuitWhenLastWindowCloses(bool quit) { quitWhenLastWindowCloses_ = quit; }

    // The process's entry: QApplication, the application value and the first main window.
    static int run(int argc, char** argv);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void populateMenuBar(ContentView* window);
    void placeWindow(ContentView* window);
    void applyAppearance();
    void windowClosed();
    // Opens the first request's libraries on a thread once `window` is on screen (once per app).
    void openRequestLibrariesOnceShown(QWidget* window);

    std::unique_ptr<AppViewModel> appViewModel_;
    std::unique_ptr<Updater> updater_;
    std::unique_ptr<CheckForUpdatesViewModel> checkForUpdatesViewModel_;
    // Asks for the MFA codes of roles that need them, over the active window. Declared after the
    // application state, so it goes first and no request is left waiting for a code.
    std::unique_ptr<MfaCodePrompter> mfaCodePrompter_;
    QList<QPointer<ContentView>> windows_;
    QPointer<SettingsWindow> settingsWindow_;
    QPointer<QDialog> aboutWindow_;

    QAction* newWindowAction_ = nullptr;
    QAction* closeWindowAction_ = nullptr;
    QAction* settingsAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    CheckForUpdatesView* checkForUpdatesView_ = nullptr;

    bool quitWhenLastWindowCloses_ = false;
    bool requestLibrariesAsked_ = false;
    // Joined when the application goes.
    std::jthread requestLibraries_;
};

}  // namespace pelko

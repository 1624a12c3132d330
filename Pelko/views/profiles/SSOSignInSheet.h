#pragma once
// The sheet that accompanies the IAM Identity Center sign-in of an existing profile, run by
// AppViewModel::signIn. It shows the profile being signed in, the user code to confirm in the
// browser, a waiting indication, "Open Browser Again" and "Cancel"; everything it shows comes from
// the AppViewModel.
//
// Presentation: every main window's profile picker and the Profiles tab of Settings install one
// SSOSignInSheetPresenter on their window. All presenters watch AppViewModel::signingInProfile, so
// the sheets open and close together; dismissing any of them (Cancel, Escape, the window's close
// button) calls AppViewModel::cancelSignIn, which closes them all.
//
// A failed sign-in is never silent: when a sign-in ends with AppViewModel::ssoErrorMessage set,
// the open sheets stay on screen showing the message in their error banner (with "Close" in place
// of "Cancel") until the user dismisses it, which clears the message and closes every sheet.
//
// A presenter whose window is hidden (Settings closed) shows nothing; it presents the sheet when
// its window appears while a sign-in runs.

#include <QDialog>
#include <QPointer>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace pelko {

class ErrorBannerSlot;

class AppViewModel;

// The user code of a device authorization: large, monospaced and selectable on a rounded, lightly
// filled background (shared with the guided setup's sign-in step).
QLabel* makeSSOUserCodeLabel(QWidget* parent = nullptr);
// The row under the code while the browser confirmation is awaited: a small spinner and "Waiting for
// approval…", centred (also shared with the guided setup).
QHBoxLayout* makeSSOWaitingRow();

class SSOSignInSheet : public QDialog {
    Q_OBJECT
public:
    // Takes the profile from app.signingInProfile(); only its name is shown.
    explicit SSOSignInSheet(AppViewModel& app, QWidget* parent = nullptr);
    ~SSOSignInSheet() override;

    // Closes the sheet because the sign-in state says so, without cancelling anything.
    void closeFromState();
    // The sign-in ended with a failure: keep the sheet open on its banner, with "Close".
    void holdForError();

    bool isHeldForError() const { return heldForError_; }
    // The profile name shown in the confirmation text.
    const QString& profileName() const { return profileName_; }
    // The address "Open Browser Again" opens; empty while the button is hidden.
    QString browserAddress() const;

    QLabel* confirmLabel() const { return confirmLabel_; }
    QLabel* userCodeLabel() const { return codeLabel_; }
    QPushButton* openBrowserButton() const { return openBrowserButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    // The error banner while ssoErrorMessage holds a text; null otherwise.
    QWidget* errorBanner() const;
    // 0: contacting IAM Identity Center, 1: the user code, 2: the sign-in failed.
    int bodyPage() const;

    void reject() override;

private:
    void refresh();
    void openBrowserAgain();

    AppViewModel& app_;
    QString profileName_;
    bool closingFromState_ = false;
    bool heldForError_ = false;

    QStackedWidget* body_ = nullptr;
    QLabel* confirmLabel_ = nullptr;
    QLabel* codeLabel_ = nullptr;
    ErrorBannerSlot* banner_ = nullptr;
    QPushButton* openBrowserButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

// Presents an SSOSignInSheet on `host` (window-modal) while AppViewModel::signingInProfile holds a
// profile. Owned by `host` (a QObject child), so it goes away with the window.
class SSOSignInSheetPresenter : public QObject {
    Q_OBJECT
public:
    SSOSignInSheetPresenter(AppViewModel& app, QWidget* host);
    ~SSOSignInSheetPresenter() override;

    // The sheet on screen, or null.
    SSOSignInSheet* sheet() const { return sheet_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();
    void closeSheet();

    AppViewModel& app_;
    QWidget* host_;
    QPointer<SSOSignInSheet> sheet_;
};

}  // namespace pelko

#pragma once
// The sheet of the guided IAM Identity Center profile setup: portal settings, device-code sign-in,
// the choice of account and role, and the naming of the new profile, one step at a time as the
// view model's `step` says. On success it reloads the application's profiles and statuses, selects
// the new profile (storing its name as the selected profile's preference) and closes.
//
// The sheet keeps no data of its own: every input is bound both ways to a field of its
// SSOSetupViewModel, which it owns (a new one per opening). "Cancel" (and Escape, and the window's
// close button) stops a sign-in under way and writes nothing.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace pelko {

class ErrorBannerSlot;

class AppViewModel;
class PlaceholderView;
class SSOSetupViewModel;

class AddSSOProfileSheet : public QDialog {
    Q_OBJECT
public:
    // Takes ownership of `viewModel` (a new one for each opening).
    AddSSOProfileSheet(AppViewModel& app, SSOSetupViewModel* viewModel, QWidget* parent = nullptr);
    ~AddSSOProfileSheet() override;

    SSOSetupViewModel& viewModel() const { return *viewModel_; }

    // "Create Profile": saves, then reloads, selects and closes; a failure stays in the banner.
    void createProfile();
    void reject() override;

    // The step's title ("Add SSO Profile", "Sign In", "Choose Account & Role", "Name This Profile").
    QString stepTitle() const;

    QLineEdit* startUrlField() const { return startUrl_; }
    QComboBox* ssoRegionPicker() const { return ssoRegion_; }
    QLineEdit* sessionNameField() const { return sessionName_; }
    QLabel* userCodeLabel() const { return userCode_; }
    QPushButton* openBrowserButton() const { return openBrowser_; }
    QListWidget* accountList() const { return accountList_; }
    QListWidget* roleList() const { return roleList_; }
    // 0: "Select an Account", 1: "No Roles", 2: the role list.
    int rolePaneIndex() const;
    QLineEdit* profileNameField() const { return profileName_; }
    QComboBox* defaultRegionPicker() const { return defaultRegion_; }
    // The Summary section of the naming step; hidden without an account and a role.
    QWidget* summary() const { return summary_; }
    QString summaryAccount() const;
    QString summaryRole() const;
    QString summarySession() const;
    // The error banner while the view model holds a message; null otherwise.
    QWidget* errorBanner() const;
    QPushButton* backButton() const { return back_; }
    QPushButton* cancelButton() const { return cancel_; }
    // "Sign In", "Continue" or "Create Profile"; hidden on the sign-in step.
    QPushButton* primaryButton() const { return primary_; }

signals:
    // After a successful save, with the new profile's name.
    void profileCreated(const QString& profileName);

private:
    QWidget* buildConfigurationStep();
    QWidget* buildSignInStep();
    QWidget* buildSelectAccountStep();
    QWidget* buildNamingStep();
    void refresh();
    void refreshAccounts();
    void refreshRoles();
    void primaryAction();

    AppViewModel& app_;
    SSOSetupViewModel* viewModel_;
    bool updating_ = false;

    QLabel* title_ = nullptr;
    QStackedWidget* steps_ = nullptr;
    QLineEdit* startUrl_ = nullptr;
    QComboBox* ssoRegion_ = nullptr;
    QLineEdit* sessionName_ = nullptr;
    QStackedWidget* signInPages_ = nullptr;
    QLabel* userCode_ = nullptr;
    QPushButton* openBrowser_ = nullptr;
    QListWidget* accountList_ = nullptr;
    QStackedWidget* rolePane_ = nullptr;
    QListWidget* roleList_ = nullptr;
    QLineEdit* profileName_ = nullptr;
    QComboBox* defaultRegion_ = nullptr;
    QWidget* summary_ = nullptr;
    QLabel* summaryAccount_ = nullptr;
    QLabel* summaryRole_ = nullptr;
    QLabel* summarySession_ = nullptr;
    ErrorBannerSlot* banner_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* primary_ = nullptr;
};

}  // namespace pelko

#pragma once
// The Settings window: a General tab (appearance, default region) and a Profiles tab (the profile
// table of the AWS shared files with add, edit, delete, sign in and sign out). One window per
// application; the menu command (Ctrl+,) and the profile picker's "Manage Profiles..." bring it to
// the front with present(). The tab shown follows AppViewModel::selectedSettingsTab both ways, so
// a caller that wants the Profiles tab sets that field first.
//
// While a sign-in runs (AppViewModel::signingInProfile), the window presents the sign-in sheet as
// every main window does; dismissing it cancels the sign-in everywhere.
//
// Failures of a profile save or deletion are shown in an alert that stays until dismissed, which
// clears AppViewModel::errorMessage.

#include "Pelko/models/AWSProfile.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QMenu;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace pelko {

class AddSSOProfileSheet;
class AppViewModel;
class ErrorBannerSlot;
class ProfileFormView;
class SSOSignInSheetPresenter;

// The General tab: "Appearance" and "Default Region".
class GeneralSettingsView : public QWidget {
    Q_OBJECT
public:
    explicit GeneralSettingsView(AppViewModel& app, QWidget* parent = nullptr);

    QComboBox* appearancePicker() const { return appearance_; }
    QComboBox* regionPicker() const { return region_; }

    // The user's choices (also when the entry chosen is the one shown).
    void chooseAppearance(int index);
    void chooseRegion(int index);

private:
    void refresh();

    AppViewModel& app_;
    QComboBox* appearance_;
    QComboBox* region_;
};

// The Profiles tab: the profile table, its context menu and the add and delete buttons, with the
// sheets they open.
class ProfileSettingsView : public QWidget {
    Q_OBJECT
public:
    explicit ProfileSettingsView(AppViewModel& app, QWidget* parent = nullptr);
    ~ProfileSettingsView() override;

    // The "Credentials" cell of a credential kind.
    struct CredentialLabel {
        QString text;
        QString symbol;
        bool secondary = false;  // dimmed ("Not Configured")
    };
    static CredentialLabel credentialLabel(const AWSCredentialKind& kind);

    // Column indexes of the table.
    enum Column { nameColumn, regionColumn, credentialsColumn, sessionColumn };

    QTableWidget* table() const { return table_; }
    QToolButton* addButton() const { return addButton_; }
    QMenu* addMenu() const { return addMenu_; }
    QToolButton* deleteButton() const { return deleteButton_; }
    // Above the table while a shared file was read as empty: AppViewModel::profilesProblem, so the
    // missing regions and "Not Configured" rows have their reason. Dismissed, it stays away until
    // the problem changes.
    ErrorBannerSlot* problemBanner() const { return problemBanner_; }

    // The id (name) of the profile selected in the table.
    const std::optional<QString>& selectedProfileId() const { return selectedProfileId_; }

    // The context menu of the row `id` (owned by the caller); empty when no profile has that id.
    QMenu* profileMenu(const QString& id, QWidget* parent = nullptr);
    // The primary action of a row (a double click): the edit form for kinds staticKeys and unknown.
    void openSelected(const QString& id);
    // The delete button: the confirmation for the selected profile unless it is "default".
    void deleteSelected();
    // Opens the delete confirmation for a profile.
    void requestDelete(const AWSProfile& profile);
    // The confirmation's "Delete".
    void confirmDelete();

    // The add menu's items.
    void openCreateForm();
    void openSSOSetup();
    void openEditForm(const AWSProfile& profile);

    // The sheets and alerts on screen (null when none).
    ProfileFormView* form() const;
    AddSSOProfileSheet* ssoSetupSheet() const;
    QMessageBox* deleteConfirmation() const { return deleteConfirmation_; }
    QMessageBox* errorAlert() const { return errorAlert_; }
    const std::optional<AWSProfile>& profileToDelete() const { return profileToDelete_; }

private:
    void rebuildTable();
    void refreshButtons();
    void showContextMenu(const QPoint& position);
    void showFailure(const QString& title, const QString& message);
    // The access-key form: create mode without a profile, else edit mode for it.
    void openForm(const std::optional<AWSProfile>& profile);
    std::optional<AWSProfile> profileWithId(const QString& id) const;

    void refreshProblem();

    AppViewModel& app_;
    ErrorBannerSlot* problemBanner_;
    QTableWidget* table_;
    QToolButton* addButton_;
    QMenu* addMenu_;
    QToolButton* deleteButton_;
    std::optional<QString> selectedProfileId_;
    std::optional<AWSProfile> profileToDelete_;
    bool rebuilding_ = false;

    QPointer<ProfileFormView> form_;
    QPointer<AddSSOProfileSheet> ssoSetup_;
    QPointer<QMessageBox> deleteConfirmation_;
    QPointer<QMessageBox> errorAlert_;
};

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
    SSOSignInSheetPresenter* signInSheetPresenter() const { return signInPresenter_; }

private:
    void showSelectedTab();

    AppViewModel& app_;
    QTabWidget* tabs_ = nullptr;
    GeneralSettingsView* general_ = nullptr;
    ProfileSettingsView* profiles_ = nullptr;
    SSOSignInSheetPresenter* signInPresenter_ = nullptr;
};

}  // namespace pelko

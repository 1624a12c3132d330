#pragma once
// The state and logic of the guided IAM Identity Center profile setup: the user names the access
// portal (start URL, SSO region, optional session name), signs in with the device-authorization
// flow, picks one account and one role, names the profile and chooses its default region; the
// setup then writes an "sso-session" section and a profile section into ~/.aws/config.
//
// The setup owns its own SSOLoginService, separate from the application state's. Its sign-in is one
// cancellable task held here (not by the sheet): the blocking service calls run on the thread pool,
// and their results land on the fields on the main thread, only while the task is still the one
// held. The token is cached under the new session's name, so the profile created afterwards reads
// as signed in at once.
//
// Every field notifies through `changed` when it is assigned a different value;
// setPendingAuthorization notifies on every assignment.

#include "Pelko/models/AWSRegion.h"
#include "Pelko/services/SSOLoginService.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

class SSOSetupViewModel : public QObject {
    Q_OBJECT
public:
    enum class Step { configuration, signIn, selectAccount, naming };

    struct Dependencies {
        // The sign-in service of this setup. Empty: a new SSOLoginService.
        std::shared_ptr<SSOLoginService> service;
        // Opens the verification page in the default browser. Empty: QDesktopServices::openUrl.
        std::function<void(const QUrl&)> openURL;
        // The home folder whose .aws/config the save writes. Empty: the user's home.
        std::string homeDir;
    };

    explicit SSOSetupViewModel(QObject* parent = nullptr);
    explicit SSOSetupViewModel(Dependencies dependencies, QObject* parent = nullptr);
    // Stops a sign-in still running: the blocking poll would otherwise hold a pool thread (and the
    // application's exit) until the device authorization lapses.
    ~SSOSetupViewModel() override;

    // ---- Fields --------------------------------------------------------------------------

    Step step() const { return step_; }
    void setStep(Step step);

    const QString& startUrl() const { return startUrl_; }
    void setStartUrl(const QString& url);

    AWSRegion ssoRegion() const { return ssoRegion_; }
    void setSSORegion(AWSRegion region);

    const QString& sessionName() const { return sessionName_; }
    void setSessionName(const QString& name);

    const std::optional<SSOPendingAuthorization>& pendingAuthorization() const { return pendingAuthorization_; }
    void setPendingAuthorization(std::optional<SSOPendingAuthorization> authorization);

    const std::vector<SSOAccount>& accounts() const { return accounts_; }
    void setAccounts(std::vector<SSOAccount> accounts);

    const std::optional<QString>& selectedAccountId() const { return selectedAccountId_; }
    void setSelectedAccountId(std::optional<QString> accountId);

    const std::optional<QString>& selectedRole() const { return selectedRole_; }
    void setSelectedRole(std::optional<QString> role);

    const QString& profileName() const { return profileName_; }
    void setProfileName(const QString& name);

    const std::optional<AWSRegion>& defaultRegion() const { return defaultRegion_; }
    void setDefaultRegion(std::optional<AWSRegion> region);

    const std::optional<QString>& errorMessage() const { return errorMessage_; }
    void setErrorMessage(std::optional<QString> message);

    SSOLoginService& service() const { return *service_; }
    // Whether a sign-in task is held (running, or ended and not yet replaced or let go).
    bool hasTask() const { return static_cast<bool>(task_); }

    // ---- Derived values ------------------------------------------------------------------

    // The session name trimmed; when blank, the first label of the trimmed start URL's host.
    QString resolvedSessionName() const;
    // The prompt of the session-name field: the first host label of the start URL exactly as typed,
    // or "my-company".
    QString sessionNamePlaceholder() const;
    // An https start URL with a host, and a non-empty session name without a line break.
    bool isConfigurationValid() const;
    // A profile name (trimmed, non-empty, without a line break), an account and a role.
    bool canCreateProfile() const;
    // Account name (or id) and role, joined by "-", lower-cased, other characters as "-".
    QString suggestedProfileName() const;
    // The account of `accounts` whose id is `selectedAccountId`, if any.
    const SSOAccount* selectedAccount() const;

    // ---- Operations ----------------------------------------------------------------------

    // Starts (or restarts) the sign-in from the configuration step.
    void startSignIn();
    // Stops a running sign-in and forgets it; keeps the step and the error message.
    void cancelSignIn();
    // The "Back" button.
    void goBack();
    // Chooses an account in the list: the account's first role becomes the role. An id that no
    // account has, or none, changes nothing.
    void chooseAccount(const std::optional<QString>& accountId);
    // "Continue": the suggestion replaces the profile name, then the naming step.
    void continueToNaming();
    // Opens an address in the default browser ("Open Browser Again").
    void openVerificationPage(const QUrl& url) const;
    // Writes the session and profile sections into ~/.aws/config and returns the profile name
    // (trimmed). Throws the writer's errors (AWSCredentialsParser::ParserError, std::system_error)
    // or std::logic_error when no account and role are chosen. Changes no field.
    QString saveProfile();

    // ---- Helpers shared with the sheets ---------------------------------------------------

    // The first label of the host of `text` parsed as a URL (as given, untrimmed); empty when the
    // text is no URL or has no host.
    static QString firstHostLabel(const QString& text);
    // Whether text parses as a URL (the platform's strict parser: no blanks, no line breaks).
    static bool parsesAsURL(const QString& text);
    // The verification page of an authorization: verificationUriComplete when present, else
    // verificationUri; none when that text is not a web address (WebAddress.h).
    static std::optional<QUrl> verificationURL(const SSOPendingAuthorization& authorization);

signals:
    void changed();
    void stepChanged();
    void pendingAuthorizationChanged();
    void accountsChanged();
    void selectionChanged();
    void errorMessageChanged();

private:
    struct Task;

    void fail(const QString& message);
    void preselectFirstAccount();
    void runSignIn(std::shared_ptr<Task> task, AWSSSOConfiguration configuration);
    bool isHeld(const std::shared_ptr<Task>& task) const { return task_ == task; }

    Step step_ = Step::configuration;
    QString startUrl_;
    AWSRegion ssoRegion_ = AWSRegion::usEast1;
    QString sessionName_;
    std::optional<SSOPendingAuthorization> pendingAuthorization_;
    std::vector<SSOAccount> accounts_;
    std::optional<QString> selectedAccountId_;
    std::optional<QString> selectedRole_;
    QString profileName_;
    std::optional<AWSRegion> defaultRegion_;
    std::optional<QString> errorMessage_;
    std::shared_ptr<SSOLoginService> service_;
    std::shared_ptr<Task> task_;

    std::function<void(const QUrl&)> openURL_;
    std::string homeDir_;
};

}  // namespace pelko

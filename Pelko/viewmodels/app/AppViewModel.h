#pragma once
// The one shared state of the application: the profiles of the AWS shared files, the profile and
// region every screen loads with, the appearance, the Settings tab, a pending jump to another
// screen and the state of an IAM Identity Center sign-in. One instance lives from launch to exit
// and every window holds the same object.
//
// Rules every caller relies on:
// - Everything runs on the main thread.
// - Assigning a value equal to the current one stores it and notifies nobody; only
//   setPendingSSOAuthorization notifies on every assignment.
// - No setter writes the preferences. The operation that makes a choice writes its key through
//   storePreference() (the pickers, Settings, the profile forms, saveAppearance, deleteProfile).
// - Preferences are read once, while the object is created; only following the shared files,
//   when it finds profiles while none is selected, reads the saved profile name again.

#include "Pelko/models/AWSProfile.h"
#include "Pelko/models/AWSRegion.h"
#include "Pelko/models/NavigationRequest.h"
#include "Pelko/models/SSOSessionStatus.h"
#include "Pelko/services/SSOLoginService.h"
#include "Pelko/viewmodels/shared/AccountContext.h"
#include "Pelko/viewmodels/shared/RequestSequence.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSettings;
class QTimer;

namespace pelko {

class FileChangeWatcher;

class AppViewModel : public QObject {
    Q_OBJECT
public:
    enum class Appearance { system, light, dark };
    enum class SettingsTab { general, profiles };

    // "system", "light", "dark": the value stored under "appearance".
    static QString appearanceRawValue(Appearance appearance);
    // Exact match of a raw value (letter case counts); anything else gives none.
    static std::optional<Appearance> appearanceFromRawValue(const QString& rawValue);
    // system, light, dark: the order of the appearance picker.
    static const std::array<Appearance, 3>& allAppearances();

    // What the state talks to. Every member may be left empty to get the standard one.
    struct Dependencies {
        // The preference store ("appearance", "selectedRegionId", "selectedProfileName").
        // Empty: the user's standard QSettings of the application. Tests pass one backed by a
        // temporary file.
        std::shared_ptr<QSettings> preferences;
        // The sign-in service of every sign-in started here. Empty: a new SSOLoginService.
        std::shared_ptr<SSOLoginService> loginService;
        // Opens an address in the default browser. Empty: QDesktopServices::openUrl.
        std::function<void(const QUrl&)> openURL;
        // The home directory whose .aws folder is read and written. Empty: the user's home.
        std::string homeDir;
        // Whether the account of each selected profile is asked of STS (GetCallerIdentity). The
        // application turns it on; tests that count requests leave it off.
        bool lookUpAccountIds = false;
        // Whether the profiles and the sign-in statuses follow what other programs write to the
        // shared files and the token cache (followsSharedFiles). The application turns it on.
        bool followSharedFiles = false;
        // The wall clock the sign-in statuses are told against. Empty: the system clock. Tests
        // move a clock of their own.
        std::function<aws::TimePoint()> now;
    };

    // Sets the defaults, loads the profiles, reads the sign-in statuses and restores the saved
    // appearance, region and profile, synchronously.
    explicit AppViewModel(QObject* parent = nullptr);
    explicit AppViewModel(Dependencies dependencies, QObject* parent = nullptr);
    ~AppViewModel() override;

    AppViewModel(const AppViewModel&) = delete;
    AppViewModel& operator=(const AppViewModel&) = delete;

    // ---- Fields -------------------------------------------------------------------------

    const std::vector<AWSProfile>& profiles() const { return profiles_; }
    void setProfiles(std::vector<AWSProfile> profiles);

    // Why the last load of the shared files read one of them as empty (it cannot be read or is not
    // UTF-8), one sentence per file; none when both were read. Set by every load of the profiles.
    const std::optional<QString>& profilesProblem() const { return profilesProblem_; }

    const std::optional<AWSProfile>& selectedProfile() const { return selectedProfile_; }
    void setSelectedProfile(std::optional<AWSProfile> profile);

    // The region id every screen loads with. It may name a region the app does not list (a newer
    // one, from a profile, the environment or the preference): then it is shown as itself and the
    // requests go to it.
    const std::string& selectedRegionId() const { return selectedRegionId_; }
    void setSelectedRegionId(std::string regionId);
    // The listed region of selectedRegionId; none while it names a region the app does not list.
    std::optional<AWSRegion> selectedRegion() const { return AWSRegion::fromRawValue(selectedRegionId_); }
    void setSelectedRegion(AWSRegion region) { setSelectedRegionId(std::string(region.rawValue())); }

    // The selected profile's name (none while none is selected) and the selected region's id, as
    // one value; accountContextChanged follows every selectedProfileChanged and
    // selectedRegionChanged (also an edited profile of the same name, whose new credentials the
    // screens then load).
    AccountContext accountContext() const;

    // The account id the selected profile's credentials belong to, from sts:GetCallerIdentity,
    // asked once per profile while the application runs (off the main thread); none until it
    // answers, and none when it fails, so a wrong id is never shown. accountIdChanged follows each
    // answer. A lookup that failed is asked again at once when something changed that may give it
    // credentials: the profile's IAM Identity Center session gets a new token, or the config or
    // credentials file changes. Otherwise it is tried again once kAccountLookupRetryInterval has
    // passed (by now(); a single-shot timer, accountLookupTimer, brings the moment while the profile
    // stays selected), unattended: that try never asks for an MFA code and never runs a
    // credential_process program (UnattendedCredentials), so a sheet the user cancelled does not
    // open again by itself and a failing program is not run again; it finds credentials only where
    // they need nobody, or where a request the user made got them meanwhile (a code entered).
    std::optional<QString> selectedAccountId() const;
    // The partition of that account's ARNs ("aws", "aws-cn", "aws-us-gov"), from the ARN the same
    // answer names; none while the id is none, or when the answer's ARN named no partition.
    std::optional<QString> selectedAccountPartition() const;
    static constexpr std::chrono::seconds kAccountLookupRetryInterval{60};
    // Asks the selected profile's account again, unattended, if it is not known, nothing is asked
    // already and no lookup failed within the interval (what the timer does when it fires).
    void retryAccountLookup();
    // The timer (tests).
    QTimer* accountLookupTimer() const { return accountLookupTimer_; }

    // The user-facing text of the last failed profile save or deletion.
    const std::optional<QString>& errorMessage() const { return errorMessage_; }
    void setErrorMessage(std::optional<QString> message);

    const std::optional<NavigationRequest>& pendingNavigation() const { return pendingNavigation_; }
    void setPendingNavigation(std::optional<NavigationRequest> request);

    SettingsTab selectedSettingsTab() const { return selectedSettingsTab_; }
    void setSelectedSettingsTab(SettingsTab tab);
    // "Manage Profiles...": the Profiles tab, then settingsRequested, on which the application opens
    // the Settings window (or brings it forward).
    void manageProfiles();

    Appearance appearance() const { return appearance_; }
    void setAppearance(Appearance appearance);

    // Only profiles with IAM Identity Center settings have an entry. Each status is told at the
    // present moment as it is assigned (SSOSessionStatus::at), so an expired token that cannot be
    // refreshed is stored as expired. An equal assignment notifies nobody of the statuses, but
    // emits ssoStatusTextsChanged when a relative text reads otherwise than at the last one.
    const std::map<std::string, SSOSessionStatus>& ssoStatuses() const { return ssoStatuses_; }
    void setSSOStatuses(std::map<std::string, SSOSessionStatus> statuses);
    // The status of a profile by name; notApplicable when there is no entry.
    SSOSessionStatus ssoStatus(const std::string& profileName) const;
    // The status's display text at the present moment ("" for notApplicable). Whenever it would
    // read otherwise, ssoStatusesChanged or ssoStatusTextsChanged tells so.
    QString ssoStatusText(const std::string& profileName) const;

    // The present moment of the clock the statuses are told against.
    aws::TimePoint now() const;

    // Every assignment notifies, also of an equal value.
    const std::optional<SSOPendingAuthorization>& pendingSSOAuthorization() const { return pendingSSOAuthorization_; }
    void setPendingSSOAuthorization(std::optional<SSOPendingAuthorization> authorization);

    const std::optional<AWSProfile>& signingInProfile() const { return signingInProfile_; }
    void setSigningInProfile(std::optional<AWSProfile> profile);

    // The user-facing text of the last failed sign-in; cleared when a sign-in starts.
    const std::optional<QString>& ssoErrorMessage() const { return ssoErrorMessage_; }
    void setSSOErrorMessage(std::optional<QString> message);

    // The service of every sign-in started here; never replaced.
    SSOLoginService& ssoLoginService() const { return *ssoLoginService_; }

    // Whether a sign-in task is held (running, or ended and not yet replaced or let go).
    bool hasSSOSignInTask() const { return static_cast<bool>(ssoSignInTask_); }

    // The preference keys.
    QString profileKey() const { return QStringLiteral("selectedProfileName"); }
    QString regionKey() const { return QStringLiteral("selectedRegionId"); }
    QString appearanceKey() const { return QStringLiteral("appearance"); }

    // ---- Preferences --------------------------------------------------------------------

    // Writes one preference at once (the operation that makes a choice calls it, every time,
    // also when the choice did not change anything).
    void storePreference(const QString& key, const QString& value);
    // Reads one preference; none when the key holds no text.
    std::optional<QString> storedPreference(const QString& key) const;
    QSettings& preferences() const { return *preferences_; }

    // The home directory of the AWS shared files and the token cache ("" = the user's home).
    const std::string& homeDir() const { return homeDir_; }

    // ---- Operations ---------------------------------------------------------------------

    // Reads the preferences once, at creation: appearance, then profile, then region. Never writes
    // the preferences.
    // - Profile: the one AWS_PROFILE (or the older AWS_DEFAULT_PROFILE) names, for this run only
    //   (none when the files lack it, never another one); else the saved name; else the first
    //   profile.
    // - Region: AWS_REGION, else AWS_DEFAULT_REGION, for this run only; else the saved region id;
    //   else (no region ever chosen) the selected profile's `region`; else us-east-1. Any
    //   well-formed id counts, listed or not.
    void restoreSelection();

    // Assigns a fresh load of the AWS shared files to profiles (equal list: nobody notified) and
    // the reason a file read as empty, if any, to profilesProblem.
    // The selection is not revisited.
    void reloadProfiles();

    // Re-reads the token cache of every profile with IAM Identity Center settings.
    void refreshSSOStatuses();

    // ---- Following time -----------------------------------------------------------------------
    //
    // A token that expires changes no file, so the statuses follow the clock as well: a single-shot
    // timer is armed for the first moment a status or its text changes (SSOSessionStatus::
    // nextChange; a token that cannot be refreshed turns expired at its expiry, a relative text
    // moves on by the minute, the hour or the day), and each evaluation arms it again. A timer does
    // not count the time the machine was suspended, so checkSharedFiles (a window becoming active)
    // evaluates as well; every evaluation compares against the wall clock, never the timer.

    // Tells every status at the present moment: assigns what changed (ssoStatusesChanged, so
    // needsSignIn follows) or, when only a relative text reads otherwise, emits
    // ssoStatusTextsChanged; then arms the timer for the next change.
    void evaluateSSOStatuses();
    // The moment the timer is armed for; none while no status has anything left to change.
    const std::optional<aws::TimePoint>& nextSSOStatusEvaluation() const { return nextSSOStatusEvaluation_; }
    // The timer (tests).
    QTimer* ssoStatusTimer() const { return ssoStatusTimer_; }

    // ---- Following the shared files ---------------------------------------------------------
    //
    // With followSharedFiles, the shared files, the token files of the profiles and the token
    // cache folder are watched (FileChangeWatcher), and every change, as well as checkSharedFiles
    // (the application calls it when one of its windows becomes active; it evaluates the statuses
    // against the clock at once, see evaluateSSOStatuses), reads them again when
    // their stamps differ from those of the last read, off the main thread. A read this object made
    // itself (every reloadProfiles and refreshSSOStatuses, so after each write the application makes)
    // records the stamps, so the watcher's news of the application's own write reads nothing again.
    //
    // What a read brings is assigned as reloadProfiles and refreshSSOStatuses assign it (equal
    // values notify nobody), and the selection follows by name: a selected profile still in the
    // files stays selected and takes its new settings (a change of its credentials is an edited
    // profile: accountContextChanged, the screens load again; a change of its region alone reloads
    // nothing); a selected profile gone from the files stays selected until the user picks another,
    // as after "Reload Profiles"; with none selected, the first profile the start would pick
    // (restoreSelection) is selected. The preferences are not written.
    bool followsSharedFiles() const { return watcher_ != nullptr; }
    // Reads the files again, off the main thread, when a stamp changed since the last read.
    void checkSharedFiles();
    // The watcher while following (tests).
    FileChangeWatcher* sharedFilesWatcher() const { return watcher_; }

    // A profile is selected and its status is signedOut or expired.
    bool selectedProfileNeedsSignIn() const;

    // Starts the device-authorization sign-in of the profile and returns at once. A profile
    // without IAM Identity Center settings only sets ssoErrorMessage.
    void signIn(const AWSProfile& profile);
    // Cancels the sign-in under way (if any) and clears the sign-in fields; keeps ssoErrorMessage.
    void cancelSignIn();

    // Sets the appearance and writes its raw value under "appearance", also when unchanged.
    void saveAppearance(Appearance appearance);

    // Removes the profile from the AWS shared files, reloads profiles and statuses and, when it
    // was the selected profile, selects the first one left (and stores its name). A failure only
    // sets errorMessage.
    void deleteProfile(const AWSProfile& profile);

    // Writes a static-key profile (keys to the credentials file, the region to config; both or
    // neither change). Returns the failure's text; changes nothing of the state itself.
    std::optional<QString> saveStaticKeysProfile(const QString& name, const QString& accessKeyId,
                                                 const QString& secretAccessKey,
                                                 const std::optional<std::string>& regionId);

    // Opens an address in the default browser (or the handler tests inject).
    void openURL(const QUrl& url) const { openURL_(url); }

signals:
    void profilesChanged();
    void profilesProblemChanged();
    void selectedProfileChanged();
    void selectedRegionChanged();
    void accountContextChanged();
    void accountIdChanged();
    void errorMessageChanged();
    void pendingNavigationChanged();
    void selectedSettingsTabChanged();
    void settingsRequested();
    void appearanceChanged();
    void ssoStatusesChanged();
    // The statuses are the same, but the relative text of one reads otherwise now ("expires in 6
    // hours" after "in 7 hours"): the screens showing ssoStatusText show it again.
    void ssoStatusTextsChanged();
    // A profile's IAM Identity Center session got a token it did not have (a sign-in here or by
    // another program, a refresh): screens whose load failed load again.
    void sessionSignedIn();
    // A check of checkSharedFiles has ended: `read` when it found a change and read the files again,
    // false when their stamps were those of the last read.
    void sharedFilesChecked(bool read);
    void pendingSSOAuthorizationChanged();
    void signingInProfileChanged();
    void ssoErrorMessageChanged();

private:
    struct SignInTask;

    void runSignIn(std::shared_ptr<SignInTask> task, AWSSSOConfiguration configuration, const std::string& profileName);
    bool isHeld(const std::shared_ptr<SignInTask>& task) const { return ssoSignInTask_ == task; }

    void setProfilesProblem(std::optional<QString> problem);
    // Whether a lookup may ask the user (an MFA code) or run a credential_process program: only one
    // that follows from what the user did or changed, never one the application starts on its own.
    enum class LookupAttendance { attended, unattended };
    void lookUpAccountId(LookupAttendance attendance = LookupAttendance::attended);
    // The config or credentials file changed: every lookup that has not brought an id (failed or
    // still running) may succeed now, and is forgotten.
    void forgetFailedLookups();

    // The stamps of what the last read saw, and what a background read brings.
    struct SharedFilesStamps;
    struct SharedFilesRead;
    // Worker thread: the stamps now and, when they differ from `known`, the files read again.
    static SharedFilesRead readSharedFiles(const std::string& homeDir, const SharedFilesStamps& known,
                                           aws::TimePoint now);
    void applySharedFilesRead(SharedFilesRead read);
    // The profile the start selects when nothing is selected (restoreSelection's rule).
    std::optional<AWSProfile> startingProfile() const;
    void followSelection();
    void watchSharedFiles();
    void armSSOStatusTimer();
    std::map<std::string, std::string> ssoStatusTexts() const;

    std::vector<AWSProfile> profiles_;
    std::optional<QString> profilesProblem_;
    std::optional<AWSProfile> selectedProfile_;
    std::string selectedRegionId_ = "us-east-1";
    std::optional<QString> errorMessage_;
    std::optional<NavigationRequest> pendingNavigation_;
    SettingsTab selectedSettingsTab_ = SettingsTab::general;
    Appearance appearance_ = Appearance::system;
    std::map<std::string, SSOSessionStatus> ssoStatuses_;
    // The texts of the statuses as last told, to see when one reads otherwise.
    std::map<std::string, std::string> shownSSOStatusTexts_;
    QTimer* ssoStatusTimer_ = nullptr;
    std::optional<aws::TimePoint> nextSSOStatusEvaluation_;
    std::optional<SSOPendingAuthorization> pendingSSOAuthorization_;
    std::optional<AWSProfile> signingInProfile_;
    std::optional<QString> ssoErrorMessage_;
    std::shared_ptr<SSOLoginService> ssoLoginService_;
    std::shared_ptr<SignInTask> ssoSignInTask_;

    std::shared_ptr<QSettings> preferences_;
    std::function<void(const QUrl&)> openURL_;
    std::string homeDir_;
    std::function<aws::TimePoint()> now_;
    bool lookUpAccountIds_ = false;
    // Per profile name: what is known of its account. A name is present from the moment its
    // lookup starts; a lookup lands only while its ticket is the entry's (a profile edited
    // meanwhile has its entry dropped, so an answer for its former credentials is not shown).
    struct AccountLookup {
        std::optional<QString> id;
        std::optional<QString> partition;
        bool running = false;
        std::uint64_t ticket = 0;
        std::optional<aws::TimePoint> failedAt;
    };
    std::map<std::string, AccountLookup> accountIds_;
    std::uint64_t accountLookupTickets_ = 0;
    QTimer* accountLookupTimer_ = nullptr;
    void armAccountLookupTimer(aws::TimePoint at);

    FileChangeWatcher* watcher_ = nullptr;
    std::unique_ptr<SharedFilesStamps> readStamps_;
    // The reads of checkSharedFiles: only the newest lands.
    RequestSequence sharedFileReads_;
    // Counts the reads this object makes on the main thread: a background read that one of them
    // overtook looks again instead of landing.
    std::uint64_t ownReads_ = 0;
};

}  // namespace pelko

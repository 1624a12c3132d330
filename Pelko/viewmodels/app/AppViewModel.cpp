#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include "Pelko/aws/CachedSSOToken.h"
#include "Pelko/aws/Environment.h"
#include "Pelko/aws/FileSystem.h"
#include "Pelko/aws/ProfileCredentialsProvider.h"
#include "Pelko/aws/SharedConfig.h"
#include "Pelko/services/AWSCredentialsParser.h"
#include "Pelko/services/CancellationToken.h"
#include "Pelko/services/STSService.h"
#include "Pelko/viewmodels/shared/Async.h"
#include "Pelko/viewmodels/shared/ErrorHelpers.h"
#include "Pelko/viewmodels/app/FileChangeWatcher.h"
#include "Pelko/viewmodels/app/SSOSetupViewModel.h"

#include <QDesktopServices>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <utility>

namespace pelko {

namespace {

// The page the user approves the sign-in on (a web address only).
std::optional<QUrl> verificationPage(const SSOPendingAuthorization& authorization) {
    return SSOSetupViewModel::verificationURL(authorization);
}
}  // namespace

namespace {
// The sign-in service of the real run: standard endpoints, the token cache under `homeDir`.
std::shared_ptr<SSOLoginService> defaultLoginService(const std::string& homeDir) {
    SSOLoginService::Options options;
    options.homeDir = homeDir;
    return std::make_shared<SSOLoginService>(std::move(options));
}

// The sign-in status of every profile with IAM Identity Center settings, and in `tokenStamps` the
// stamp of each token file (by path) as it was before it was read.
std::map<std::string, SSOSessionStatus> readSSOStatuses(const std::vector<AWSProfile>& profiles,
                                                        const std::string& homeDir,
                                                        std::map<std::string, aws::FileStamp>& tokenStamps,
                                                        aws::TimePoint now) {
    tokenStamps.clear();
    std::map<std::string, SSOSessionStatus> statuses;
    for (const AWSProfile& profile : profiles) {
        if (!profile.sso) continue;
        const std::string path = aws::ssoCacheFileURL(profile.sso->cacheKey(), homeDir);
        if (!tokenStamps.count(path)) tokenStamps.emplace(path, aws::fileStampOf(path));
        SSOSessionStatus status = SSOSessionStatus::forProfile(profile, now, homeDir);
        if (status.kind() != SSOSessionStatus::Kind::notApplicable) statuses.emplace(profile.name, std::move(status));
    }
    return statuses;
}

std::optional<QString> joinedProblems(const std::vector<std::string>& problems) {
    QStringList lines;
    for (const std::string& problem : problems) lines.append(qs(problem));
    return lines.isEmpty() ? std::nullopt : std::optional<QString>(lines.join(QChar(0x0A)));
}
}  // namespace

struct AppViewModel::SharedFilesStamps {
    aws::SharedConfig::Stamps files;
    std::map<std::string, aws::FileStamp> tokens;
    bool operator==(const SharedFilesStamps&) const = default;
};

struct AppViewModel::SharedFilesRead {
    SharedFilesStamps stamps;
    // The stamps were the known ones: nothing was read.
    bool unchanged = false;
    AWSCredentialsParser::ProfileList list;
    std::map<std::string, SSOSessionStatus> statuses;
};

// One sign-in: its cancellation, shared with the work running off the main thread.
struct AppViewModel::SignInTask {
    CancellationToken cancellation;
    void cancel() const { cancellation.cancel(); }
};

// ---- Appearance ---------------------------------------------------------------------------

QString AppViewModel::appearanceRawValue(Appearance appearance) {
    switch (appearance) {
        case Appearance::light:
            return QStringLiteral("light");
        case Appearance::dark:
            return QStringLiteral("dark");
        case Appearance::system:
            break;
    }
    return QStringLiteral("system");
}

std::optional<AppViewModel::Appearance> AppViewModel::appearanceFromRawValue(const QString& rawValue) {
    for (Appearance appearance : allAppearances()) {
        if (appearanceRawValue(appearance) == rawValue) return appearance;
    }
    return std::nullopt;
}

const std::array<AppViewModel::Appearance, 3>& AppViewModel::allAppearances() {
    static const std::array<Appearance, 3> all{Appearance::system, Appearance::light, Appearance::dark};
    return all;
}

// ---- Creation -----------------------------------------------------------------------------

AppViewModel::AppViewModel(QObject* parent) : AppViewModel(Dependencies{}, parent) {}

AppViewModel::AppViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      ssoLoginService_(dependencies.loginService ? std::move(dependencies.loginService)
                                                 : defaultLoginService(dependencies.homeDir)),
      preferences_(dependencies.preferences ? std::move(dependencies.preferences) : std::make_shared<QSettings>()),
      openURL_(dependencies.openURL ? std::move(dependencies.openURL)
                                    : std::function<void(const QUrl&)>([](const QUrl& url) { QDesktopServices::openUrl(url); })),
      homeDir_(std::move(dependencies.homeDir)),
      now_(dependencies.now ? std::move(dependencies.now)
                            : std::function<aws::TimePoint()>([] { return std::chrono::system_clock::now(); })),
      lookUpAccountIds_(dependencies.lookUpAccountIds),
      readStamps_(std::make_unique<SharedFilesStamps>()) {
    ssoStatusTimer_ = new QTimer(this);
    ssoStatusTimer_->setSingleShot(true);
    // An expiry is kept to the second, not to the few percent of a coarse timer (minutes on hours).
    ssoStatusTimer_->setTimerType(Qt::PreciseTimer);
    connect(ssoStatusTimer_, &QTimer::timeout, this, &AppViewModel::evaluateSSOStatuses);
    accountLookupTimer_ = new QTimer(this);
    accountLookupTimer_->setSingleShot(true);
    connect(accountLookupTimer_, &QTimer::timeout, this, &AppViewModel::retryAccountLookup);
    if (dependencies.followSharedFiles) {
        watcher_ = new FileChangeWatcher(this);
        connect(watcher_, &FileChangeWatcher::changed, this, &AppViewModel::checkSharedFiles);
    }
    reloadProfiles();
    refreshSSOStatuses();
    restoreSelection();
}

AppViewModel::~AppViewModel() {
    // A sign-in still running learns that nobody waits for it any more.
    if (ssoSignInTask_) ssoSignInTask_->cancel();
}

// ---- Fields -------------------------------------------------------------------------------

void AppViewModel::setProfiles(std::vector<AWSProfile> profiles) {
    if (profiles == profiles_) return;
    // A profile that changed (new keys, another role) may now be another account: asked again.
    auto entry = [](const std::vector<AWSProfile>& list, const std::string& name) -> const AWSProfile* {
        for (const AWSProfile& p : list)
            if (p.name == name) return &p;
        return nullptr;
    };
    for (auto it = accountIds_.begin(); it != accountIds_.end();) {
        const AWSProfile* before = entry(profiles_, it->first);
        const AWSProfile* after = entry(profiles, it->first);
        if (!before || !after || !(*before == *after)) it = accountIds_.erase(it);
        else ++it;
    }
    profiles_ = std::move(profiles);
    emit profilesChanged();
}

void AppViewModel::setProfilesProblem(std::optional<QString> problem) {
    if (problem == profilesProblem_) return;
    profilesProblem_ = std::move(problem);
    emit profilesProblemChanged();
}

void AppViewModel::setSelectedProfile(std::optional<AWSProfile> profile) {
    if (profile == selectedProfile_) return;
    if (profile && selectedProfile_ && profile->name == selectedProfile_->name) accountIds_.erase(profile->name);
    selectedProfile_ = std::move(profile);
    emit selectedProfileChanged();
    emit accountContextChanged();
    lookUpAccountId();
    emit accountIdChanged();
}

void AppViewModel::setSelectedRegionId(std::string regionId) {
    if (regionId == selectedRegionId_) return;
    selectedRegionId_ = std::move(regionId);
    emit selectedRegionChanged();
    emit accountContextChanged();
}

std::optional<QString> AppViewModel::selectedAccountId() const {
    if (!selectedProfile_) return std::nullopt;
    const auto found = accountIds_.find(selectedProfile_->name);
    return found == accountIds_.end() ? std::nullopt : found->second.id;
}

std::optional<QString> AppViewModel::selectedAccountPartition() const {
    if (!selectedProfile_) return std::nullopt;
    const auto found = accountIds_.find(selectedProfile_->name);
    if (found == accountIds_.end() || !found->second.id) return std::nullopt;
    return found->second.partition;
}

void AppViewModel::retryAccountLookup() {
    lookUpAccountId(LookupAttendance::unattended);
}

void AppViewModel::forgetFailedLookups() {
    // A lookup still on its way may have read the files before the change: its answer is dropped
    // with its entry, and the profile is asked anew.
    std::erase_if(accountIds_, [](const auto& entry) { return !entry.second.id; });
}

void AppViewModel::armAccountLookupTimer(aws::TimePoint at) {
    using std::chrono::milliseconds;
    // Rounded up, so the timer never fires before the moment (one that fires early arms it again).
    const milliseconds wait = std::clamp(std::chrono::ceil<milliseconds>(at - now()), milliseconds(0),
                                         std::chrono::duration_cast<milliseconds>(kAccountLookupRetryInterval));
    accountLookupTimer_->start(static_cast<int>(wait.count()));
}

void AppViewModel::lookUpAccountId(LookupAttendance attendance) {
    if (!lookUpAccountIds_ || !selectedProfile_) return;
    const std::string profile = selectedProfile_->name;
    AccountLookup& entry = accountIds_[profile];
    if (entry.id || entry.running) return;
    if (entry.failedAt) {
        // Not asked again within the interval of its failure (a clock set back counts as elapsed).
        const aws::TimePoint present = now();
        const aws::TimePoint again = *entry.failedAt + kAccountLookupRetryInterval;
        if (present >= *entry.failedAt && present < again) {
            armAccountLookupTimer(again);
            return;
        }
    }
    entry.running = true;
    entry.ticket = ++accountLookupTickets_;
    // The STS of the region the profile's requests go to, as for its roles' AssumeRole.
    const std::string region = aws::stsRegionFor(selectedRegionId_);
    runAsync(
        this,
        [profile, region, attendance] {
            std::optional<aws::UnattendedCredentials> unattended;
            if (attendance == LookupAttendance::unattended) unattended.emplace();
            STSService sts;
            const STSService::CallerIdentity identity = sts.configure(profile, region)->callerIdentity();
            return std::make_pair(QString::fromStdString(identity.account), QString::fromStdString(identity.partition()));
        },
        [this, profile, ticket = entry.ticket](AsyncResult<std::pair<QString, QString>> result) {
            const auto it = accountIds_.find(profile);
            if (it == accountIds_.end() || it->second.ticket != ticket) return;
            it->second.running = false;
            if (!result.ok()) {
                // Nothing rather than a guess, and another try once the interval has passed.
                it->second.failedAt = now();
                if (selectedProfile_ && selectedProfile_->name == profile)
                    armAccountLookupTimer(*it->second.failedAt + kAccountLookupRetryInterval);
                return;
            }
            auto [id, partition] = result.takeValue();
            it->second.id = std::move(id);
            it->second.partition = partition.isEmpty() ? std::nullopt : std::optional<QString>(std::move(partition));
            it->second.failedAt.reset();
            emit accountIdChanged();
        });
}

AccountContext AppViewModel::accountContext() const {
    AccountContext context;
    if (selectedProfile_) context.profile = qs(selectedProfile_->name);
    context.region = qs(selectedRegionId_);
    return context;
}

void AppViewModel::setErrorMessage(std::optional<QString> message) {
    if (message == errorMessage_) return;
    errorMessage_ = std::move(message);
    emit errorMessageChanged();
}

void AppViewModel::setPendingNavigation(std::optional<NavigationRequest> request) {
    if (request == pendingNavigation_) return;
    pendingNavigation_ = std::move(request);
    emit pendingNavigationChanged();
}

void AppViewModel::setSelectedSettingsTab(SettingsTab tab) {
    if (tab == selectedSettingsTab_) return;
    selectedSettingsTab_ = tab;
    emit selectedSettingsTabChanged();
}

void AppViewModel::manageProfiles() {
    setSelectedSettingsTab(SettingsTab::profiles);
    emit settingsRequested();
}

void AppViewModel::setAppearance(Appearance appearance) {
    if (appearance == appearance_) return;
    appearance_ = appearance;
    emit appearanceChanged();
}

void AppViewModel::setSSOStatuses(std::map<std::string, SSOSessionStatus> statuses) {
    const aws::TimePoint present = now();
    for (auto& [name, status] : statuses) status = status.at(present);
    if (statuses == ssoStatuses_) {
        // Stored all the same: an equal status may hold news that does not show (a refresh token).
        ssoStatuses_ = std::move(statuses);
        std::map<std::string, std::string> texts = ssoStatusTexts();
        const bool textsMoved = texts != shownSSOStatusTexts_;
        shownSSOStatusTexts_ = std::move(texts);
        armSSOStatusTimer();
        if (textsMoved) emit ssoStatusTextsChanged();
        return;
    }
    // A signed-in status that was not there before (another expiry is another token).
    bool newToken = false;
    for (const auto& [name, status] : statuses) {
        if (status.kind() != SSOSessionStatus::Kind::signedIn) continue;
        const auto before = ssoStatuses_.find(name);
        if (before == ssoStatuses_.end() || !(before->second == status)) newToken = true;
    }
    // A session's new token may be what a failed account lookup lacked: those profiles are asked
    // again without waiting out the interval.
    for (auto& [name, lookup] : accountIds_) {
        if (!lookup.failedAt) continue;
        const auto after = statuses.find(name);
        if (after == statuses.end() || after->second.kind() != SSOSessionStatus::Kind::signedIn) continue;
        const auto before = ssoStatuses_.find(name);
        if (before == ssoStatuses_.end() || !(before->second == after->second)) lookup.failedAt.reset();
    }
    ssoStatuses_ = std::move(statuses);
    shownSSOStatusTexts_ = ssoStatusTexts();
    armSSOStatusTimer();
    emit ssoStatusesChanged();
    if (newToken) {
        lookUpAccountId();
        emit sessionSignedIn();
    }
}

SSOSessionStatus AppViewModel::ssoStatus(const std::string& profileName) const {
    const auto it = ssoStatuses_.find(profileName);
    return it == ssoStatuses_.end() ? SSOSessionStatus::notApplicable() : it->second;
}

QString AppViewModel::ssoStatusText(const std::string& profileName) const {
    return qs(ssoStatus(profileName).displayText(now()));
}

aws::TimePoint AppViewModel::now() const {
    return now_();
}

std::map<std::string, std::string> AppViewModel::ssoStatusTexts() const {
    const aws::TimePoint present = now();
    std::map<std::string, std::string> texts;
    for (const auto& [name, status] : ssoStatuses_) texts.emplace(name, status.displayText(present));
    return texts;
}

// ---- Following time -----------------------------------------------------------------------

void AppViewModel::evaluateSSOStatuses() {
    setSSOStatuses(ssoStatuses_);
}

void AppViewModel::armSSOStatusTimer() {
    const aws::TimePoint present = now();
    std::optional<aws::TimePoint> next;
    for (const auto& [name, status] : ssoStatuses_) {
        if (const std::optional<aws::TimePoint> change = status.nextChange(present); change && (!next || *change < *next))
            next = change;
    }
    nextSSOStatusEvaluation_ = next;
    if (!next) {
        ssoStatusTimer_->stop();
        return;
    }
    // Rounded up, so the timer never fires before the moment; a day at most, as a QTimer counts
    // milliseconds in an int (an evaluation that finds nothing new just arms it again).
    using std::chrono::milliseconds;
    const auto wait = std::chrono::ceil<milliseconds>(*next - present);
    const milliseconds bounded = std::clamp(wait, milliseconds(0), milliseconds(std::chrono::hours(24)));
    ssoStatusTimer_->start(static_cast<int>(bounded.count()));
}

void AppViewModel::setPendingSSOAuthorization(std::optional<SSOPendingAuthorization> authorization) {
    // Every assignment notifies, also of an equal value.
    pendingSSOAuthorization_ = std::move(authorization);
    emit pendingSSOAuthorizationChanged();
}

void AppViewModel::setSigningInProfile(std::optional<AWSProfile> profile) {
    if (profile == signingInProfile_) return;
    signingInProfile_ = std::move(profile);
    emit signingInProfileChanged();
}

void AppViewModel::setSSOErrorMessage(std::optional<QString> message) {
    if (message == ssoErrorMessage_) return;
    ssoErrorMessage_ = std::move(message);
    emit ssoErrorMessageChanged();
}

// ---- Preferences --------------------------------------------------------------------------

void AppViewModel::storePreference(const QString& key, const QString& value) {
    preferences_->setValue(key, value);
    preferences_->sync();
}

std::optional<QString> AppViewModel::storedPreference(const QString& key) const {
    const QVariant value = preferences_->value(key);
    if (!value.isValid() || value.isNull()) return std::nullopt;
    // Only text counts; a list or another type stored under the key by hand is no preference.
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray) return std::nullopt;
    return value.toString();
}

// ---- Operations ---------------------------------------------------------------------------

std::optional<AWSProfile> AppViewModel::startingProfile() const {
    auto named = [this](const std::string& name) -> std::optional<AWSProfile> {
        for (const AWSProfile& profile : profiles_)
            if (profile.name == name) return profile;
        return std::nullopt;
    };
    std::optional<std::string> required;
    for (const char* variable : {"AWS_PROFILE", "AWS_DEFAULT_PROFILE"}) {
        if ((required = aws::environmentValue(variable))) break;
    }
    // The environment asks for one profile: when the files lack it, no profile is selected rather
    // than another one, whose account the user did not ask for.
    if (required) return named(*required);
    std::optional<AWSProfile> selection;
    if (const std::optional<QString> raw = storedPreference(profileKey())) selection = named(utf8(*raw));
    if (!selection && !profiles_.empty()) selection = profiles_.front();
    return selection;
}

void AppViewModel::restoreSelection() {
    if (const std::optional<QString> raw = storedPreference(appearanceKey())) {
        if (const std::optional<Appearance> appearance = appearanceFromRawValue(*raw)) setAppearance(*appearance);
    }
    // The region before the profile: selecting the profile looks its account up in that region.
    std::optional<AWSProfile> profile = startingProfile();
    std::optional<std::string> region;
    for (const char* variable : {"AWS_REGION", "AWS_DEFAULT_REGION"}) {
        if (const auto value = aws::environmentValue(variable); value && AWSRegion::isWellFormedId(*value)) {
            region = *value;
            break;
        }
    }
    if (!region) {
        if (const std::optional<QString> raw = storedPreference(regionKey()); raw && AWSRegion::isWellFormedId(utf8(*raw)))
            region = utf8(*raw);
    }
    if (!region && profile && profile->region && AWSRegion::isWellFormedId(*profile->region)) region = *profile->region;
    if (region) setSelectedRegionId(std::move(*region));
    setSelectedProfile(std::move(profile));
}

void AppViewModel::reloadProfiles() {
    ++ownReads_;
    // Taken before the read: a file that changes while it is read shows as changed afterwards.
    const aws::SharedConfig::Stamps stamps = aws::SharedConfig::currentStamps(homeDir_);
    const bool filesChanged = stamps != readStamps_->files;
    if (filesChanged) forgetFailedLookups();
    readStamps_->files = stamps;
    AWSCredentialsParser::ProfileList list = AWSCredentialsParser::loadProfileList(homeDir_);
    setProfiles(std::move(list.profiles));
    setProfilesProblem(joinedProblems(list.problems));
    watchSharedFiles();
    if (filesChanged) lookUpAccountId();
}

void AppViewModel::refreshSSOStatuses() {
    ++ownReads_;
    setSSOStatuses(readSSOStatuses(profiles_, homeDir_, readStamps_->tokens, now()));
    watchSharedFiles();
}

// ---- Following the shared files -----------------------------------------------------------

AppViewModel::SharedFilesRead AppViewModel::readSharedFiles(const std::string& homeDir, const SharedFilesStamps& known,
                                                            aws::TimePoint now) {
    SharedFilesRead read;
    read.stamps.files = aws::SharedConfig::currentStamps(homeDir);
    if (read.stamps.files == known.files) {
        // The same profiles: only their tokens may have changed.
        std::map<std::string, aws::FileStamp> tokens;
        for (const auto& [path, stamp] : known.tokens) tokens.emplace(path, aws::fileStampOf(path));
        if (tokens == known.tokens) {
            read.unchanged = true;
            return read;
        }
    }
    read.list = AWSCredentialsParser::loadProfileList(homeDir);
    read.statuses = readSSOStatuses(read.list.profiles, homeDir, read.stamps.tokens, now);
    return read;
}

void AppViewModel::checkSharedFiles() {
    // Back from a suspend the timer may not have fired yet although the expiry passed: the wall
    // clock tells, with no file to read.
    evaluateSSOStatuses();
    const RequestSequence::Ticket ticket = sharedFileReads_.begin();
    const std::uint64_t ownReads = ownReads_;
    runAsync(
        this, [homeDir = homeDir_, known = *readStamps_, present = now()] { return readSharedFiles(homeDir, known, present); },
        [this, ticket, ownReads](AsyncResult<SharedFilesRead> result) {
            if (!sharedFileReads_.isCurrent(ticket)) return;  // a newer check runs
            if (!result.ok()) {
                emit sharedFilesChecked(false);
                return;
            }
            // The application read the files itself meanwhile (after a write of its own): what is
            // new is told against that read, never against an older one.
            if (ownReads != ownReads_) {
                checkSharedFiles();
                return;
            }
            const bool read = !result.value().unchanged;
            if (read) applySharedFilesRead(result.takeValue());
            emit sharedFilesChecked(read);
        });
}

void AppViewModel::applySharedFilesRead(SharedFilesRead read) {
    // A token file alone is a sign-in, which setSSOStatuses tells.
    const bool filesChanged = read.stamps.files != readStamps_->files;
    if (filesChanged) forgetFailedLookups();
    *readStamps_ = read.stamps;
    setProfiles(std::move(read.list.profiles));
    setProfilesProblem(joinedProblems(read.list.problems));
    followSelection();
    setSSOStatuses(std::move(read.statuses));
    watchSharedFiles();
    if (filesChanged) lookUpAccountId();
}

void AppViewModel::followSelection() {
    if (!selectedProfile_) {
        // Profiles where there were none (the first "aws configure"), or the one AWS_PROFILE names.
        if (std::optional<AWSProfile> start = startingProfile()) setSelectedProfile(std::move(start));
        return;
    }
    const AWSProfile* current = nullptr;
    for (const AWSProfile& profile : profiles_)
        if (profile.name == selectedProfile_->name) current = &profile;
    // Gone from the files: it stays selected until the user picks another, so that no other
    // account is chosen for them.
    if (!current || *current == *selectedProfile_) return;
    if (current->credentialKind == selectedProfile_->credentialKind && current->sso == selectedProfile_->sso) {
        // Another region in the profile, the same credentials: no screen has anything new to load.
        selectedProfile_ = *current;
        lookUpAccountId();
        emit accountIdChanged();
        return;
    }
    setSelectedProfile(*current);
}

void AppViewModel::watchSharedFiles() {
    if (!watcher_) return;
    QStringList paths{qs(aws::SharedConfig::configFilePath(homeDir_)), qs(aws::SharedConfig::credentialsFilePath(homeDir_)),
                      qs(aws::ssoCacheDirectory(homeDir_))};
    for (const auto& [path, stamp] : readStamps_->tokens) paths.append(qs(path));
    watcher_->setPaths(paths);
}

bool AppViewModel::selectedProfileNeedsSignIn() const {
    return selectedProfile_ && ssoStatus(selectedProfile_->name).needsSignIn();
}

void AppViewModel::saveAppearance(Appearance appearance) {
    setAppearance(appearance);
    storePreference(appearanceKey(), appearanceRawValue(appearance));
}

void AppViewModel::deleteProfile(const AWSProfile& profile) {
    if (profile.isEnvironment()) return;  // its keys are in no file
    try {
        AWSCredentialsParser::deleteProfile(profile.name, homeDir_);
    } catch (...) {
        setErrorMessage(userFacingMessage(std::current_exception()));
        return;
    }
    const bool wasSelected = selectedProfile_ && *selectedProfile_ == profile;
    reloadProfiles();
    refreshSSOStatuses();
    if (wasSelected) {
        setSelectedProfile(profiles_.empty() ? std::nullopt : std::optional<AWSProfile>(profiles_.front()));
        if (selectedProfile_) storePreference(profileKey(), qs(selectedProfile_->name));
    }
}

std::optional<QString> AppViewModel::saveStaticKeysProfile(const QString& name, const QString& accessKeyId,
                                                         const QString& secretAccessKey,
                                                         const std::optional<std::string>& regionId) {
    try {
        AWSCredentialsParser::saveStaticKeysProfile(utf8(name), utf8(accessKeyId), utf8(secretAccessKey), regionId,
                                                    homeDir_);
    } catch (...) {
        return userFacingMessage(std::current_exception());
    }
    // New keys may belong to another account.
    if (accountIds_.erase(utf8(name))) {
        emit accountIdChanged();
        lookUpAccountId();
    }
    return std::nullopt;
}

// ---- Sign-in ------------------------------------------------------------------------------

void AppViewModel::signIn(const AWSProfile& profile) {
    if (!profile.sso) {
        setSSOErrorMessage(qs(SSOLoginError::message(SSOLoginError::Kind::notAnSSOProfile)));
        return;
    }
    if (ssoSignInTask_) ssoSignInTask_->cancel();
    // The code of a replaced sign-in must not be shown as the new one's while that one starts.
    if (pendingSSOAuthorization_) setPendingSSOAuthorization(std::nullopt);
    setSSOErrorMessage(std::nullopt);
    setSigningInProfile(profile);
    auto task = std::make_shared<SignInTask>();
    ssoSignInTask_ = task;
    runSignIn(std::move(task), *profile.sso, profile.name);
}

void AppViewModel::cancelSignIn() {
    if (ssoSignInTask_) ssoSignInTask_->cancel();
    ssoSignInTask_.reset();
    setPendingSSOAuthorization(std::nullopt);
    setSigningInProfile(std::nullopt);
}

void AppViewModel::runSignIn(std::shared_ptr<SignInTask> task, AWSSSOConfiguration configuration,
                             const std::string& profileName) {
    // The profile's CA bundle and retry settings apply to its sign-in.
    std::shared_ptr<SSOLoginService> service = ssoLoginService_->forProfile(profileName);
    const CancellationToken cancellation = task->cancellation;

    // The ending of a task changes the sign-in fields only while it is still the one held: a task
    // that a newer sign-in replaced, or that cancelSignIn let go, leaves them to its successor.
    auto fail = [this](const std::shared_ptr<SignInTask>& ended, const std::exception_ptr& error) {
        if (!isHeld(ended)) return;
        if (!isCancellation(error) && !ended->cancellation.isCancelled()) {
            setSSOErrorMessage(userFacingMessage(error));
        }
        setPendingSSOAuthorization(std::nullopt);
        setSigningInProfile(std::nullopt);
    };

    runAsync(
        this, [service, configuration] { return service->startDeviceAuthorization(configuration); },
        [this, task, service, configuration, cancellation, fail](AsyncResult<SSOPendingAuthorization> started) {
            if (!started.ok()) {
                fail(task, started.error());
                return;
            }
            if (!isHeld(task) || cancellation.isCancelled()) {
                fail(task, std::make_exception_ptr(OperationCancelled()));
                return;
            }
            const SSOPendingAuthorization authorization = started.takeValue();
            setPendingSSOAuthorization(authorization);
            if (const std::optional<QUrl> page = verificationPage(authorization)) openURL_(*page);

            runAsync(
                this,
                [service, authorization, configuration, cancellation] {
                    // The service writes the token cache itself; the token it returns is not used.
                    service->pollForToken(authorization, configuration, cancellation);
                },
                [this, task, fail](AsyncResult<void> polled) {
                    if (!polled.ok()) {
                        fail(task, polled.error());
                        return;
                    }
                    if (isHeld(task)) {
                        setPendingSSOAuthorization(std::nullopt);
                        setSigningInProfile(std::nullopt);
                    }
                    // The new token is in the cache whoever holds the sign-in now.
                    refreshSSOStatuses();
                });
        });
}

}  // namespace pelko

#include "moc_AppViewModel.cpp"

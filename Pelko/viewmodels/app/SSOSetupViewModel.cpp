/*
 * Drives the setup of an AWS profile with single sign-on: configuration, sign-in, choice of
 * account and role, naming, and the save into the AWS config file. startSignIn() makes a new Task,
 * and runSignIn() chains three asynchronous calls on it (authorize the device, poll for the token,
 * list accounts and roles), each started from the result handler of the one before. Those handlers
 * act only while their task is the one in task_, so a cancelled or replaced sign-in cannot alter
 * the state. The setters emit signals as fields change, and saveProfile() finally turns the fields
 * into two config sections.
 */
#include "Pelko/viewmodels/app/SSOSetupViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/shared/WebAddress.h"

#include "Pelko/services/AWSCredentialsParser.h"
#include "Pelko/services/CancellationToken.h"
#include "Pelko/viewmodels/shared/Async.h"
#include "Pelko/viewmodels/shared/ErrorHelpers.h"
#include "Pelko/viewmodels/shared/TextTrimming.h"

#include <QDesktopServices>
#include <QRegularExpression>

#include <stdexcept>
#include <utility>

namespace pelko {

namespace {

const QString kNoAccountsMessage = QStringLiteral("Signed in, but this account has no AWS accounts assigned to it.");

// The host as written in the text (QUrl lower-cases it; the session name keeps the letter case the
// user typed). Falls back to QUrl's host for forms this does not follow (percent-encoded or
// international names).
QString hostAsWritten(const QString& text, const QUrl& url) {
    const QString parsedHost = url.host();
    const int schemeEnd = text.indexOf(QLatin1Char(':'));
    if (schemeEnd < 0 || !text.mid(schemeEnd + 1).startsWith(QLatin1String("//"))) return parsedHost;
    QString authority = text.mid(schemeEnd + 3);
    const int authorityEnd = authority.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (authorityEnd >= 0) authority.truncate(authorityEnd);
    // User information ends at the last '@'. It goes first, because it may hold a ':' of its own
    // that would be taken for the port's.
    const int at = authority.lastIndexOf(QLatin1Char('@'));
    if (at >= 0) authority.remove(0, at + 1);
    QString host = authority;
    // An IPv6 address has colons inside its brackets, so it is taken from between them and never
    // reaches the port cut below.
    if (host.startsWith(QLatin1Char('['))) {
        const int close = host.indexOf(QLatin1Char(']'));
        host = close > 0 ? host.mid(1, close - 1) : QString();
    } else {
        const int colon = host.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0) host.truncate(colon);
    }
    // The hand-made cut is trusted only if it differs from QUrl's host in letter case alone, so
    // this function can change the case of a host but never which host it is.
    return host.compare(parsedHost, Qt::CaseInsensitive) == 0 ? host : parsedHost;
}

}  // namespace

// One sign-in: its cancellation token. The task is "held" while task_ points at it.
struct SSOSetupViewModel::Task {
    CancellationToken cancel;
};

SSOSetupViewModel::SSOSetupViewModel(QObject* parent) : SSOSetupViewModel(Dependencies{}, parent) {}

// A missing service is replaced by a real SSOLoginService. openURL_ may stay empty, which
// openVerificationPage() checks for.
SSOSetupViewModel::SSOSetupViewModel(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      service_(dependencies.service ? std::move(dependencies.service) : std::make_shared<SSOLoginService>()),
      openURL_(std::move(dependencies.openURL)),
      homeDir_(std::move(dependencies.homeDir)) {}

SSOSetupViewModel::~SSOSetupViewModel() {
    // Tells a sign-in still under way to stop, since nobody is left to receive its result.
    if (task_) task_->cancel.cancel();
}

// ---- Fields ------------------------------------------------------------------------------

void SSOSetupViewModel::setStep(Step step) {
    // An unchanged value returns before any signal, so a view that writes back what it was just
    // told starts no loop. The other setters do the same, except setPendingAuthorization().
    if (step_ == step) return;
    step_ = step;
    emit stepChanged();
    emit changed();
}

void SSOSetupViewModel::setStartUrl(const QString& url) {
    if (startUrl_ == url) return;
    startUrl_ = url;
    emit changed();
}

void SSOSetupViewModel::setSSORegion(AWSRegion region) {
    if (ssoRegion_ == region) return;
    ssoRegion_ = region;
    emit changed();
}

void SSOSetupViewModel::setSessionName(const QString& name) {
    if (sessionName_ == name) return;
    sessionName_ = name;
    emit changed();
}

// Has no comparison with the old value, so it signals on every call, even when an empty value
// replaces an empty one.
void SSOSetupViewModel::setPendingAuthorization(std::optional<SSOPendingAuthorization> authorization) {
    pendingAuthorization_ = std::move(authorization);
    emit pendingAuthorizationChanged();
    emit changed();
}

void SSOSetupViewModel::setAccounts(std::vector<SSOAccount> accounts) {
    if (accounts_ == accounts) return;
    accounts_ = std::move(accounts);
    emit accountsChanged();
    emit changed();
}

void SSOSetupViewModel::setSelectedAccountId(std::optional<QString> accountId) {
    if (selectedAccountId_ == accountId) return;
    // Leaves the role alone. A role belongs to an account, so whoever changes the account sets the
    // role right after.
    selectedAccountId_ = std::move(accountId);
    emit selectionChanged();
    emit changed();
}

void SSOSetupViewModel::setSelectedRole(std::optional<QString> role) {
    if (selectedRole_ == role) return;
    selectedRole_ = std::move(role);
    emit selectionChanged();
    emit changed();
}

void SSOSetupViewModel::setProfileName(const QString& name) {
    if (profileName_ == name) return;
    profileName_ = name;
    emit changed();
}

void SSOSetupViewModel::setDefaultRegion(std::optional<AWSRegion> region) {
    if (defaultRegion_ == region) return;
    defaultRegion_ = region;
    emit changed();
}

void SSOSetupViewModel::setErrorMessage(std::optional<QString> message) {
    if (errorMessage_ == message) return;
    errorMessage_ = std::move(message);
    emit errorMessageChanged();
    emit changed();
}

// ---- Derived values ----------------------------------------------------------------------

bool SSOSetupViewModel::parsesAsURL(const QString& text) {
    // Valid does not mean complete: "my-company" parses as a relative URL without a host. Callers
    // that need a host test for it themselves.
    return !text.isEmpty() && QUrl(text, QUrl::StrictMode).isValid();
}

QString SSOSetupViewModel::firstHostLabel(const QString& text) {
    if (!parsesAsURL(text)) return {};
    const QUrl url(text, QUrl::StrictMode);
    if (url.host().isEmpty()) return {};
    const QStringList labels = hostAsWritten(text, url).split(QLatin1Char('.'), Qt::SkipEmptyParts);
    return labels.isEmpty() ? QString() : labels.first();
}

// Prefers the complete address, which already carries the user code, and falls back to the plain
// one, where the user types it. Empty when webAddress() does not accept the text.
std::optional<QUrl> SSOSetupViewModel::verificationURL(const SSOPendingAuthorization& authorization) {
    return webAddress(qs(authorization.verificationUriComplete.value_or(authorization.verificationUri)));
}

// The typed name wins; a blank one is derived from the start URL. Empty if neither gives a name,
// which isConfigurationValid() refuses.
QString SSOSetupViewModel::resolvedSessionName() const {
    const QString typed = trimmedText(sessionName_);
    if (!typed.isEmpty()) return typed;
    return firstHostLabel(trimmedText(startUrl_));
}

QString SSOSetupViewModel::sessionNamePlaceholder() const {
    const QString label = firstHostLabel(startUrl_);
    return label.isEmpty() ? QStringLiteral("my-company") : label;
}

bool SSOSetupViewModel::isConfigurationValid() const {
    const QString url = trimmedText(startUrl_);
    if (!parsesAsURL(url)) return false;
    const QUrl parsed(url, QUrl::StrictMode);
    if (parsed.scheme().toLower() != QLatin1String("https") || parsed.host().isEmpty()) return false;
    const QString session = resolvedSessionName();
    // The session name becomes a section header of ~/.aws/config: a line break there would forge
    // lines in a file other tools read.
    return !session.isEmpty() && !containsLineBreak(session);
}

// The pointer leads into accounts_ and is good only until setAccounts() replaces the list. Null
// also when the selected id is not in the current list.
const SSOAccount* SSOSetupViewModel::selectedAccount() const {
    if (!selectedAccountId_) return nullptr;
    const std::string id = utf8(*selectedAccountId_);
    for (const SSOAccount& account : accounts_)
        if (account.accountId == id) return &account;
    return nullptr;
}

bool SSOSetupViewModel::canCreateProfile() const {
    const QString name = trimmedText(profileName_);
    // The name becomes part of a section header in the config file, hence the line break test, as
    // for the session name.
    return !name.isEmpty() && !containsLineBreak(name) && selectedAccount() != nullptr && selectedRole_.has_value();
}

QString SSOSetupViewModel::suggestedProfileName() const {
    const SSOAccount* account = selectedAccount();
    if (account == nullptr) return {};
    QStringList parts;
    // An account without a name is represented by its id.
    const std::string& accountPart = account->accountName.empty() ? account->accountId : account->accountName;
    if (!accountPart.empty()) parts << qs(accountPart);
    if (selectedRole_ && !selectedRole_->isEmpty()) parts << *selectedRole_;
    const QString joined = parts.join(QLatin1Char('-')).toLower();

    QString replaced;
    // Goes by code points rather than UTF-16 units, so a character outside the basic plane is
    // tested and kept, or replaced, as a whole.
    for (const char32_t c : joined.toUcs4()) {
        if (isAlphanumericScalar(c) || c == U'-' || c == U'_') replaced.append(QString::fromUcs4(&c, 1));
        else replaced.append(QLatin1Char('-'));
    }
    // Collapses runs of dashes and drops those at the ends: account "Acme Prod (EU)" with role
    // "AdminAccess" has become "acme-prod--eu--adminaccess" and ends as
    // "acme-prod-eu-adminaccess". A name made only of symbols ends up empty.
    return replaced.split(QLatin1Char('-'), Qt::SkipEmptyParts).join(QLatin1Char('-'));
}

// ---- Operations --------------------------------------------------------------------------

void SSOSetupViewModel::startSignIn() {
    const QString session = resolvedSessionName();
    const QString url = trimmedText(startUrl_);
    const std::string region(ssoRegion_.rawValue());

    // Fixes the derived name in the field: from here on resolvedSessionName() returns it even if
    // the start URL is edited, so saveProfile() finds the name used for this sign-in.
    setSessionName(session);
    setErrorMessage(std::nullopt);
    setStep(Step::signIn);

    // Cancelling tells the old sign-in's calls to stop; replacing task_ below makes its handlers
    // ignore whatever still arrives. Both are needed, as a result may already be on its way.
    if (task_) task_->cancel.cancel();

    AWSSSOConfiguration configuration;
    configuration.sessionName = utf8(session);
    configuration.startUrl = utf8(url);
    configuration.ssoRegion = region;

    auto task = std::make_shared<Task>();
    task_ = task;
    runSignIn(std::move(task), std::move(configuration));
}

// The steps are defined last to first, because each lambda captures the one that follows it. The
// work lambdas capture copies and never `this`, so they do not touch the view model; only the
// result handlers do.
void SSOSetupViewModel::runSignIn(std::shared_ptr<Task> task, AWSSSOConfiguration configuration) {
    const std::shared_ptr<SSOLoginService> service = service_;
    const CancellationToken cancel = task->cancel;

    // A task that was cancelled or replaced changes nothing; cancellation shows no message.
    auto failed = [this, task](const std::exception_ptr& error) {
        if (!isHeld(task) || isCancellation(error)) return;
        fail(userFacingMessage(error));
    };

    auto listAccounts = [this, task, service, cancel, configuration, failed](const aws::CachedSSOToken& token) {
        runAsync(
            this,
            [service, cancel, accessToken = token.accessToken, region = configuration.ssoRegion] {
                return service->listAccountsAndRoles(accessToken, region, cancel);
            },
            [this, task, failed](AsyncResult<std::vector<SSOAccount>> result) {
                if (!isHeld(task)) return;
                if (!result.ok()) return failed(result.error());
                // The list is stored before the emptiness test, so accounts from an earlier
                // sign-in do not outlive one that found none.
                setAccounts(result.takeValue());
                if (accounts_.empty()) {
                    fail(kNoAccountsMessage);
                    return;
                }
                // Selects before the step changes, so the account page already has a selection
                // when it appears.
                preselectFirstAccount();
                setStep(Step::selectAccount);
            });
    };

    auto poll = [this, task, service, cancel, configuration, failed, listAccounts](const SSOPendingAuthorization& pending) {
        runAsync(
            this, [service, cancel, configuration, pending] { return service->pollForToken(pending, configuration, cancel); },
            [this, task, failed, listAccounts](AsyncResult<aws::CachedSSOToken> result) {
                if (!isHeld(task)) return;
                if (!result.ok()) return failed(result.error());
                // The code has served its purpose once the token is there. The step remains signIn
                // until the accounts are listed.
                setPendingAuthorization(std::nullopt);
                listAccounts(result.value());
            });
    };

    // This call takes no cancellation token, so a cancel during it takes effect only at the
    // isHeld() test on its result.
    runAsync(
        this, [service, configuration] { return service->startDeviceAuthorization(configuration); },
        [this, task, failed, poll](AsyncResult<SSOPendingAuthorization> result) {
            if (!isHeld(task)) return;
            if (!result.ok()) return failed(result.error());
            // Published before the browser opens, so the code to compare is already available.
            // Without a usable address no page opens, but polling starts all the same.
            setPendingAuthorization(result.value());
            if (const auto url = verificationURL(result.value())) openVerificationPage(*url);
            poll(result.value());
        });
}

void SSOSetupViewModel::openVerificationPage(const QUrl& url) const {
    if (openURL_) openURL_(url);
    else QDesktopServices::openUrl(url);
}

// Letting go of the task makes isHeld() false for its handlers, so a late result or error is
// dropped without a message.
void SSOSetupViewModel::cancelSignIn() {
    if (task_) task_->cancel.cancel();
    task_.reset();
    setPendingAuthorization(std::nullopt);
}

// The message is set before the step, so a listener to stepChanged already finds it when the
// configuration page returns.
void SSOSetupViewModel::fail(const QString& message) {
    setErrorMessage(message);
    setPendingAuthorization(std::nullopt);
    setStep(Step::configuration);
}

void SSOSetupViewModel::preselectFirstAccount() {
    if (accounts_.empty()) return;
    const SSOAccount& first = accounts_.front();
    setSelectedAccountId(qs(first.accountId));
    // An account without roles clears the role, and canCreateProfile() then stays false.
    setSelectedRole(first.roles.empty() ? std::nullopt : std::optional<QString>(qs(first.roles.front())));
}

void SSOSetupViewModel::goBack() {
    switch (step_) {
    case Step::configuration:
        return;
    case Step::signIn:
        cancelSignIn();
        setStep(Step::configuration);
        return;
    // Skips signIn, which is already over, and goes straight to the configuration. The accounts
    // and the selection are kept.
    case Step::selectAccount:
        setStep(Step::configuration);
        return;
    case Step::naming:
        setStep(Step::selectAccount);
        return;
    }
}

// An empty or unknown id leaves the selection as it is. A known one also resets the role to that
// account's first, even if the account was already selected.
void SSOSetupViewModel::chooseAccount(const std::optional<QString>& accountId) {
    if (!accountId) return;
    const std::string id = utf8(*accountId);
    for (const SSOAccount& account : accounts_) {
        if (account.accountId != id) continue;
        setSelectedAccountId(accountId);
        setSelectedRole(account.roles.empty() ? std::nullopt
                                              : std::optional<QString>(qs(account.roles.front())));
        return;
    }
}

void SSOSetupViewModel::continueToNaming() {
    // Overwrites any name typed on an earlier visit, since the account or role may have changed in
    // between.
    setProfileName(suggestedProfileName());
    setStep(Step::naming);
}

// Expects canCreateProfile() to hold: only the account and role are tested again here. Errors from
// reading or writing reach the caller as exceptions, and the step is not changed.
QString SSOSetupViewModel::saveProfile() {
    const QString name = trimmedText(profileName_);
    const SSOAccount* account = selectedAccount();
    if (account == nullptr || !selectedRole_) throw std::logic_error("Choose an account and a role first.");

    const std::string session = utf8(resolvedSessionName());
    const std::string url = utf8(trimmedText(startUrl_));
    const std::string ssoRegion(ssoRegion_.rawValue());
    const std::string profileName = utf8(name);

    const std::string path = AWSCredentialsParser::configFilePath(homeDir_);
    // Throws for a file that exists but cannot be read: it is never replaced by our lines alone.
    AWSCredentialsParser::Lines lines = AWSCredentialsParser::readLines(path);
    // The profile below refers to this section by name, so both must use the same `session`.
    lines = AWSCredentialsParser::upsertSection("sso-session " + session,
                                                {{"sso_start_url", url},
                                                 {"sso_region", ssoRegion},
                                                 {"sso_registration_scopes", "sso:account:access"}},
                                                std::move(lines));
    AWSCredentialsParser::KeyValueList profileKeys = {
        {"sso_session", session},
        {"sso_account_id", account->accountId},
        {"sso_role_name", utf8(*selectedRole_)},
    };
    if (defaultRegion_) profileKeys.emplace_back("region", std::string(defaultRegion_->rawValue()));
    // The default profile's header in the config file is plain "default"; the others carry the
    // prefix, so "dev" becomes "profile dev".
    const std::string section = profileName == "default" ? std::string("default") : "profile " + profileName;
    lines = AWSCredentialsParser::upsertSection(section, profileKeys, std::move(lines));
    // Both sections are edited in memory and written in one go, so an error before this point
    // leaves the file as it was.
    AWSCredentialsParser::writeFile(lines, path);
    return name;
}

}  // namespace pelko

#include "moc_SSOSetupViewModel.cpp"

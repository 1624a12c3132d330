#pragma once
// Shared set-up of the shell's widget and state tests: a temporary HOME with optional AWS shared
// files, a preference store in a temporary file, and an AppViewModel built on both that records the
// addresses it would open in the browser instead of opening them.

#include "Pelko/aws/CachedSSOToken.h"
#include "Pelko/services/CancellationToken.h"
#include "Pelko/services/SSOLoginService.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "support/TempHome.h"

#include <QList>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <memory>
#include <string>

namespace pelko::test {

// default and dev (static keys), sso-a and sso-b (one session "corp"), legacy (start URL in the
// profile), role (assumed role).
inline constexpr const char* kSampleCredentials =
    "[default]\n"
    "aws_access_key_id = AKIADEFAULT\n"
    "aws_secret_access_key = secret-default\n"
    "\n"
    "[dev]\n"
    "aws_access_key_id = AKIADEV\n"
    "aws_secret_access_key = secret-dev\n";

inline constexpr const char* kSampleConfig =
    "[default]\n"
    "region = us-east-1\n"
    "\n"
    "[profile dev]\n"
    "region = eu-west-1\n"
    "\n"
    "[profile sso-a]\n"
    "sso_session = corp\n"
    "sso_account_id = 111111111111\n"
    "sso_role_name = Admin\n"
    "\n"
    "[profile sso-b]\n"
    "sso_session = corp\n"
    "sso_account_id = 222222222222\n"
    "sso_role_name = ReadOnly\n"
    "\n"
    "[profile legacy]\n"
    "sso_start_url = https://legacy.example/start\n"
    "sso_region = eu-central-1\n"
    "sso_account_id = 333333333333\n"
    "sso_role_name = Dev\n"
    "\n"
    "[profile role]\n"
    "role_arn = arn:aws:iam::444444444444:role/Deploy\n"
    "source_profile = dev\n"
    "\n"
    "[sso-session corp]\n"
    "sso_start_url = https://corp.example/start\n"
    "sso_region = us-east-1\n"
    "sso_registration_scopes = sso:account:access\n";

class ShellFixture {
public:
    // Every AWS request of a screen built during the test goes to a closed local port, never to AWS.
    ShellFixture() {
        preferences_ = makePreferences();
        if (const char* previous = std::getenv("AWS_ENDPOINT_URL")) previousEndpoint_ = previous;
        setenv("AWS_ENDPOINT_URL", "http://127.0.0.1:9", 1);
    }
    ~ShellFixture() {
        if (previousEndpoint_) setenv("AWS_ENDPOINT_URL", previousEndpoint_->c_str(), 1);
        else unsetenv("AWS_ENDPOINT_URL");
    }
    ShellFixture(const ShellFixture&) = delete;
    ShellFixture& operator=(const ShellFixture&) = delete;

    TempHome& home() { return home_; }
    void writeSampleFiles() {
        home_.writeAwsFile("credentials", kSampleCredentials);
        home_.writeAwsFile("config", kSampleConfig);
    }

    // A token for the cache key, expiring `fromNow` from now; `refreshable` adds the client id,
    // client secret and refresh token.
    void writeToken(const std::string& key, std::chrono::seconds fromNow, bool refreshable = false) {
        writeTokenExpiringAt(key, std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now() + fromNow),
                             refreshable);
    }
    // The same, expiring at `expiresAt` (for tests that move a clock of their own).
    void writeTokenExpiringAt(const std::string& key, aws::TimePoint expiresAt, bool refreshable = false) {
        aws::CachedSSOToken token;
        token.accessToken = "access-token";
        token.expiresAt = expiresAt;
        if (refreshable) {
            token.clientId = "client-id";
            token.clientSecret = "client-secret";
            token.refreshToken = "refresh-token";
        }
        aws::writeCachedSSOToken(token, key, home_.path());
    }

    std::shared_ptr<QSettings> preferences() const { return preferences_; }
    void setPreference(const QString& key, const QString& value) {
        preferences_->setValue(key, value);
        preferences_->sync();
    }
    // The stored text, or "<none>".
    QString preference(const QString& key) const {
        preferences_->sync();
        return preferences_->contains(key) ? preferences_->value(key).toString() : QStringLiteral("<none>");
    }
    QStringList preferenceKeys() const {
        preferences_->sync();
        return preferences_->allKeys();
    }

    // A sign-in service talking to `baseUrl` (the SSO stub server) with short waits between polls.
    // The default, used when a test passes none, points at a closed local port, so no test ever
    // reaches the real IAM Identity Center.
    std::shared_ptr<SSOLoginService> loginServiceFor(const std::string& baseUrl = "http://127.0.0.1:9") {
        SSOLoginService::Options options;
        options.oidcEndpointUrl = baseUrl;
        options.portalEndpointUrl = baseUrl;
        options.homeDir = home_.path();
        // The endpoint above, whatever AWS_ENDPOINT_URL says.
        options.env = [](const std::string&) { return std::optional<std::string>(); };
        options.wait = [](std::chrono::milliseconds, const CancellationToken& cancel) {
            cancel.waitFor(std::chrono::milliseconds(20));
        };
        return std::make_shared<SSOLoginService>(std::move(options));
    }

    AppViewModel::Dependencies dependencies(std::shared_ptr<SSOLoginService> loginService = {}) {
        AppViewModel::Dependencies deps;
        deps.preferences = preferences_;
        deps.loginService = loginService ? std::move(loginService) : loginServiceFor();
        deps.openURL = [this](const QUrl& url) { openedURLs.append(url); };
        deps.homeDir = home_.path();
        return deps;
    }

    std::unique_ptr<AppViewModel> makeApp(std::shared_ptr<SSOLoginService> loginService = {}) {
        return std::make_unique<AppViewModel>(dependencies(std::move(loginService)));
    }

    QList<QUrl> openedURLs;

private:
    std::shared_ptr<QSettings> makePreferences() {
        return std::make_shared<QSettings>(dir_.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
    }

    TempHome home_;
    QTemporaryDir dir_;
    std::optional<std::string> previousEndpoint_;
    std::shared_ptr<QSettings> preferences_;
};

inline const AWSProfile* findProfile(const AppViewModel& app, const std::string& name) {
    for (const AWSProfile& profile : app.profiles()) {
        if (profile.name == name) return &profile;
    }
    return nullptr;
}

}  // namespace pelko::test

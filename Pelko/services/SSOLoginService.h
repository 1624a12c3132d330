#pragma once
// IAM Identity Center sign-in with the OAuth 2.0 device authorization grant, and the listing of the
// accounts and roles the signed-in user may use.
//
// The operations block; callers run them off the UI thread as one cancellable task, passing a
// CancellationToken. Cancellation is observed at the top of every polling cycle, during the wait
// between polls and before every page of the portal listings; it ends the operation with
// OperationCancelled, writes nothing and has no message. The service keeps no state between calls:
// every operation builds its own clients, so one instance may run several operations at once.

#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/DateTime.h"
#include "Pelko/models/AWSProfile.h"
#include "Pelko/aws/CachedSSOToken.h"
#include "Pelko/services/CancellationToken.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelko {

// A started device authorization, made by startDeviceAuthorization and consumed by pollForToken.
struct SSOPendingAuthorization {
    std::string clientId;
    std::string clientSecret;
    std::string deviceCode;
    std::string userCode;
    std::string verificationUri;
    std::optional<std::string> verificationUriComplete;
    double interval = 1;  // seconds between polls, at least 1
    aws::TimePoint expiresAt;  // when the device authorization lapses
    std::optional<aws::TimePoint> registrationExpiresAt;  // when the client registration lapses

    bool operator==(const SSOPendingAuthorization&) const = default;
};

// An AWS account the signed-in user may use, with the roles they may take there.
struct SSOAccount {
    std::string accountId;
    std::string accountName;  // empty when the portal gave none
    std::optional<std::string> emailAddress;
    std::vector<std::string> roles;  // sorted by code point

    const std::string& id() const { return accountId; }
    // "Name (123456789012)", or the id alone when there is no name.
    std::string displayName() const;

    bool operator==(const SSOAccount&) const = default;
};

class SSOLoginError : public std::runtime_error {
public:
    enum class Kind {
        notAnSSOProfile,
        registrationFailed,
        deviceAuthorizationFailed,
        authorizationExpired,
        accessDenied,
        missingAccessToken,
    };
    explicit SSOLoginError(Kind kind) : std::runtime_error(message(kind)), kind_(kind) {}
    Kind kind() const { return kind_; }
    std::string errorDescription() const { return what(); }
    static std::string message(Kind kind);

    friend bool operator==(const SSOLoginError& a, const SSOLoginError& b) { return a.kind_ == b.kind_; }

private:
    Kind kind_;
};

// The order a file browser uses for names: letter case ignored, runs of digits by their value.
bool localizedStandardLess(std::string_view a, std::string_view b);

class SSOLoginService {
public:
    // What the service takes from its surroundings; tests replace the network, the clocks and HOME.
    struct Options {
        // Null = the process-wide libcurl transport.
        std::shared_ptr<aws::HttpTransport> transport;
        // Null = the process environment (AWS_ENDPOINT_URL_SSO_OIDC, AWS_ENDPOINT_URL_SSO, ...).
        aws::EnvLookup env;
        // Base URLs that replace the standard endpoints (a local stand-in); empty = standard.
        std::string oidcEndpointUrl;
        std::string portalEndpointUrl;
        aws::RetryOptions retry;
        // The wall clock of expiry dates. Null = the system clock.
        std::function<aws::TimePoint()> now;
        // The wait between polls, on a monotonic clock; it returns early when the token is cancelled.
        // Null = CancellationToken::waitFor.
        std::function<void(std::chrono::milliseconds, const CancellationToken&)> wait;
        // Home folder of the token cache; empty = the current user's.
        std::string homeDir;
        // The profile whose CA bundle and retry settings the sign-in uses (the environment's
        // AWS_CA_BUNDLE, AWS_RETRY_MODE and AWS_MAX_ATTEMPTS win); empty = the environment's only.
        std::string profileName;
    };

    SSOLoginService();
    explicit SSOLoginService(Options options);

    // The same service, with the network settings of `profileName`.
    std::shared_ptr<SSOLoginService> forProfile(const std::string& profileName) const;

    // RegisterClient, then StartDeviceAuthorization for the configuration's start URL, in its SSO
    // region. Throws SSOLoginError (registrationFailed, deviceAuthorizationFailed) or passes on the
    // client layer's errors unchanged.
    SSOPendingAuthorization startDeviceAuthorization(const AWSSSOConfiguration& configuration) const;

    // Calls CreateToken once per interval until the user has decided (5 s more after every
    // SlowDownException), writes the token cache of the configuration's key and returns the token.
    // Throws SSOLoginError (authorizationExpired, accessDenied, missingAccessToken),
    // OperationCancelled, the cache write's error, or the client layer's errors unchanged.
    aws::CachedSSOToken pollForToken(const SSOPendingAuthorization& pending, const AWSSSOConfiguration& configuration,
                                const CancellationToken& cancel = {}) const;

    // Every account (ListAccounts, all pages) with its roles (ListAccountRoles, all pages), sorted by
    // displayName in file-browser order. Any error ends the listing; no partial list is returned.
    std::vector<SSOAccount> listAccountsAndRoles(const std::string& accessToken, const std::string& region,
                                                 const CancellationToken& cancel = {}) const;

    // The sorted role names of one account, through the portal client of listAccountsAndRoles.
    std::vector<std::string> listRolesForAccount(const std::string& accessToken, const std::string& accountId,
                                                 aws::AwsClient& portal, const CancellationToken& cancel = {}) const;

    // The token cache (see aws::CachedSSOToken.h); these need no instance.
    static void writeCachedToken(const aws::CachedSSOToken& token, const std::string& key, const std::string& homeDir = {});
    static void removeCachedToken(const std::string& key, const std::string& homeDir = {}) noexcept;

private:
    aws::ClientConfig clientConfig(const std::string& region, const std::string& endpointUrl) const;
    aws::TimePoint now() const;

    Options options_;
};

}  // namespace pelko

#pragma once
// A stand-in for IAM Identity Center in tests: the SSO OIDC API (RegisterClient,
// StartDeviceAuthorization, CreateToken with the device_code and refresh_token grants) and the SSO
// portal API (ListAccounts, ListAccountRoles with paging, GetRoleCredentials), on one local port.
// Paths, methods, member names and headers follow botocore's sso-oidc and sso models; OIDC errors
// are answered as AWS does: status 400 (401 for invalid_client), x-amzn-ErrorType naming the
// exception, and an OAuth body {"error": ..., "error_description": ...}. Portal errors carry
// x-amzn-ErrorType and {"message": ...}.
//
// Point a client at baseUrl() (both APIs share it: their paths do not overlap). Set the script
// through `config()` (under `lock()` when requests may be in flight).

#include "support/StubHttpServer.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pelko::test {

class SSOStubServer {
public:
    struct Account {
        std::optional<std::string> accountId;
        std::optional<std::string> accountName;
        std::optional<std::string> emailAddress;
        // Role records; an absent name gives a record without "roleName".
        std::vector<std::optional<std::string>> roles;
    };

    struct Config {
        // RegisterClient. An absent value is left out of the answer.
        std::optional<std::string> clientId = "stub-client-id";
        std::optional<std::string> clientSecret = "stub-client-secret";
        double clientSecretExpiresAt = 1'900'000'000;  // 2030-03-17T17:46:40Z
        // StartDeviceAuthorization.
        std::optional<std::string> deviceCode = "stub-device-code";
        std::optional<std::string> userCode = "ABCD-EFGH";
        std::optional<std::string> verificationUri = "https://device.sso.example.com/";
        std::optional<std::string> verificationUriComplete = "https://device.sso.example.com/?user_code=ABCD-EFGH";
        double deviceExpiresIn = 600;
        double interval = 1;
        // CreateToken, device_code grant: OAuth error codes answered in order ("authorization_pending",
        // "slow_down", "expired_token", "access_denied", "invalid_grant", ...) before the token is issued.
        std::deque<std::string> createTokenErrors;
        std::optional<std::string> accessToken = "stub-access-token";
        double tokenExpiresIn = 28800;
        std::optional<std::string> refreshToken = "stub-refresh-token";
        // CreateToken, refresh_token grant: accepted while the refresh token equals `refreshToken` and
        // the client is the registered one; answers accessToken + "-refreshed-<n>" and a new refresh
        // token when `rotateRefreshToken`. `refreshError` answers that OAuth error instead.
        bool rotateRefreshToken = true;
        std::optional<std::string> refreshError;
        // Portal. Tokens accepted as x-amz-sso_bearer_token: every token this stub issued, plus these.
        std::vector<std::string> extraAcceptedTokens;
        std::vector<Account> accounts;
        std::size_t accountsPageSize = 0;  // 0 = one page
        std::size_t rolesPageSize = 0;
        // A faulty portal: every accounts page answers the first page with this next token.
        std::optional<std::string> stuckAccountsToken;
        // GetRoleCredentials.
        std::string roleAccessKeyId = "ASIASTUBROLE";
        std::string roleSecretAccessKey = "stub-role-secret";
        std::string roleSessionToken = "stub-role-session";
        double roleExpirationMillis = 1'900'000'000'000;
    };

    SSOStubServer();

    std::string baseUrl() const { return server_.baseUrl(); }
    StubHttpServer& server() { return server_; }

    std::mutex& lock() { return mutex_; }
    Config& config() { return config_; }

    // Requests received for one path ("/token", "/assignment/accounts", ...).
    std::vector<StubRequest> requestsTo(const std::string& path) const;
    // Tokens issued so far (device_code and refresh_token grants).
    std::vector<std::string> issuedAccessTokens() const;

    // The OIDC error answer for an OAuth error code, as AWS sends it.
    static StubResponse oidcError(const std::string& oauthError, const std::string& description = {});

    // The answer to one request, for another server that plays the same APIs (over TLS).
    StubResponse handle(const StubRequest& request);

private:
    StubResponse registerClient(const StubRequest& request);
    StubResponse startDeviceAuthorization(const StubRequest& request);
    StubResponse createToken(const StubRequest& request);
    StubResponse portal(const StubRequest& request);

    mutable std::mutex mutex_;
    Config config_;
    std::vector<std::string> issuedTokens_;
    int refreshCount_ = 0;
    StubHttpServer server_;  // last: it starts serving once everything above exists
};

}  // namespace pelko::test

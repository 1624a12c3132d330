#include "Pelko/services/SSOLoginService.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/SharedConfig.h"
#include "Pelko/services/Pagination.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace pelko {

namespace {

using nlohmann::json;

const char* const kDeviceCodeGrant = "urn:ietf:params:oauth:grant-type:device_code";
const char* const kBearerHeader = "x-amz-sso_bearer_token";

// A number member in whole seconds (a fraction is cut); 0 when absent or not a number.
double secondsMember(aws::JsonValue object, const char* key) {
    return std::trunc(aws::optionalDouble(object, key).value_or(0));
}

// `base` plus a count of seconds IAM Identity Center answered. A count that reaches past the dates
// a time point holds makes the whole answer unusable.
aws::TimePoint afterSeconds(aws::TimePoint base, double seconds, const char* operation, const char* member) {
    auto t = aws::addSeconds(base, seconds);
    if (!t) {
        throw aws::AwsClientError(aws::AwsClientError::Kind::parse, std::string("The ") + operation +
                                                                        " answer of IAM Identity Center holds a " +
                                                                        member + " out of range.");
    }
    return *t;
}

// The wait before the next poll: never negative, and never longer than a day (no device
// authorization lives that long), whatever interval the answer gave.
std::chrono::milliseconds pollWait(double intervalSeconds) {
    constexpr double kLongest = 24.0 * 3600 * 1000;
    const double ms = std::clamp(intervalSeconds * 1000, 0.0, kLongest);
    return std::chrono::milliseconds(std::isnan(ms) ? 0 : std::llround(ms));
}

aws::RestRequest jsonPost(const char* operation, const std::string& path, const json& body) {
    aws::RestRequest request;
    request.operation = operation;
    request.method = "POST";
    request.path = path;
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = body.dump();
    return request;
}

// A page token that is present and not empty; an empty one ends the listing like an absent one.
bool isOAuthError(const aws::AwsServiceError& e, const char* exception, const char* oauth) {
    return e.code() == exception || e.code() == oauth;
}

// Dates of the cache are whole seconds; the returned token equals what a later read gives.
aws::TimePoint wholeSeconds(aws::TimePoint t) { return std::chrono::floor<std::chrono::seconds>(t); }

// Character classes of the file-browser order: blanks and punctuation, then digits, then letters,
// then everything beyond ASCII (compared by code point).
int charClass(unsigned char c) {
    if (c >= '0' && c <= '9') return 1;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return 2;
    if (c >= 0x80) return 3;
    return 0;
}

}  // namespace

// ---------------------------------------------------------------- values

std::string SSOAccount::displayName() const {
    if (accountName.empty()) return accountId;
    return accountName + " (" + accountId + ")";
}

std::string SSOLoginError::message(Kind kind) {
    switch (kind) {
    case Kind::notAnSSOProfile: return "This profile does not use IAM Identity Center.";
    case Kind::registrationFailed: return "IAM Identity Center did not return client credentials.";
    case Kind::deviceAuthorizationFailed: return "IAM Identity Center did not return a device authorization code.";
    case Kind::authorizationExpired: return "The sign-in request expired before it was approved. Please try again.";
    case Kind::accessDenied: return "The sign-in request was denied.";
    case Kind::missingAccessToken: return "IAM Identity Center did not return an access token.";
    }
    return {};
}

bool localizedStandardLess(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[j]);
        if (charClass(ca) == 1 && charClass(cb) == 1) {
            // Compare the digit runs by value: skip leading zeros, then the longer run is larger.
            std::size_t ei = i, ej = j;
            while (ei < a.size() && charClass(static_cast<unsigned char>(a[ei])) == 1) ++ei;
            while (ej < b.size() && charClass(static_cast<unsigned char>(b[ej])) == 1) ++ej;
            std::string_view da = a.substr(i, ei - i), db = b.substr(j, ej - j);
            while (da.size() > 1 && da.front() == '0') da.remove_prefix(1);
            while (db.size() > 1 && db.front() == '0') db.remove_prefix(1);
            if (da.size() != db.size()) return da.size() < db.size();
            if (da != db) return da < db;
            i = ei;
            j = ej;
            continue;
        }
        int ka = charClass(ca), kb = charClass(cb);
        if (ka != kb) return ka < kb;
        int la = ka == 2 ? std::tolower(ca) : ca;
        int lb = kb == 2 ? std::tolower(cb) : cb;
        if (la != lb) return la < lb;
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
    // Equal when case and leading zeros are ignored: fall back to the plain order, so the sort is total.
    return a < b;
}

// ---------------------------------------------------------------- service

SSOLoginService::SSOLoginService() = default;

SSOLoginService::SSOLoginService(Options options) : options_(std::move(options)) {}

aws::TimePoint SSOLoginService::now() const { return options_.now ? options_.now() : std::chrono::system_clock::now(); }

aws::ClientConfig SSOLoginService::clientConfig(const std::string& region, const std::string& endpointUrl) const {
    aws::ClientConfig config;
    config.region = region;
    config.transport = options_.transport;
    config.env = options_.env;
    config.retry = options_.retry;
    // The stand-in's base URL takes the place of a configured endpoint; AWS_ENDPOINT_URL_* still wins.
    config.endpointOverrides.profileEndpointUrl = endpointUrl;
    // The trust store and retries of the profile signing in (a corporate CA signs the portal's
    // certificate as much as any other), and of the environment.
    aws::SharedConfig shared;
    if (!options_.profileName.empty()) {
        try {
            shared = aws::SharedConfig::load(options_.homeDir);
        } catch (const std::system_error& e) {
            throw aws::AwsClientError(aws::AwsClientError::Kind::configuration, e.what());
        }
    }
    aws::applyNetworkSettings(config, shared, options_.profileName,
                              options_.env ? options_.env : aws::processEnvironment());
    return config;
}

std::shared_ptr<SSOLoginService> SSOLoginService::forProfile(const std::string& profileName) const {
    Options options = options_;
    options.profileName = profileName;
    return std::make_shared<SSOLoginService>(std::move(options));
}

SSOPendingAuthorization SSOLoginService::startDeviceAuthorization(const AWSSSOConfiguration& configuration) const {
    aws::AwsClient oidc(aws::services::ssoOidc(), clientConfig(configuration.ssoRegion, options_.oidcEndpointUrl));

    const aws::JsonDocument registrationAnswer = oidc.callRestJson(jsonPost("RegisterClient", "/client/register", json{
        {"clientName", "Pelko"},
        {"clientType", "public"},
        {"grantTypes", json::array({kDeviceCodeGrant, "refresh_token"})},
        {"scopes", json::array({"sso:account:access"})},
    }));
    const aws::JsonValue registration = registrationAnswer.root();
    auto clientId = aws::optionalText(registration, "clientId");
    auto clientSecret = aws::optionalText(registration, "clientSecret");
    if (!clientId || !clientSecret) throw SSOLoginError(SSOLoginError::Kind::registrationFailed);

    const aws::JsonDocument deviceAnswer = oidc.callRestJson(jsonPost("StartDeviceAuthorization", "/device_authorization", json{
        {"clientId", *clientId},
        {"clientSecret", *clientSecret},
        {"startUrl", configuration.startUrl},
    }));
    const aws::JsonValue device = deviceAnswer.root();
    const aws::TimePoint returnedAt = now();
    auto deviceCode = aws::optionalText(device, "deviceCode");
    auto userCode = aws::optionalText(device, "userCode");
    auto verificationUri = aws::optionalText(device, "verificationUri");
    if (!deviceCode || !userCode || !verificationUri) throw SSOLoginError(SSOLoginError::Kind::deviceAuthorizationFailed);

    SSOPendingAuthorization pending;
    pending.clientId = *clientId;
    pending.clientSecret = *clientSecret;
    pending.deviceCode = *deviceCode;
    pending.userCode = *userCode;
    pending.verificationUri = *verificationUri;
    pending.verificationUriComplete = aws::optionalText(device, "verificationUriComplete");
    pending.interval = std::max(1.0, secondsMember(device, "interval"));
    afterSeconds(returnedAt, pending.interval, "StartDeviceAuthorization", "interval");
    pending.expiresAt = afterSeconds(returnedAt, secondsMember(device, "expiresIn"), "StartDeviceAuthorization", "expiresIn");
    if (double secretExpiry = secondsMember(registration, "clientSecretExpiresAt"); secretExpiry > 0) {
        // A registration said to last beyond the dates a time point holds lasts as long as it can.
        pending.registrationExpiresAt = aws::fromEpochSeconds(secretExpiry).value_or(aws::farFuture());
    }
    return pending;
}

aws::CachedSSOToken SSOLoginService::pollForToken(const SSOPendingAuthorization& pending, const AWSSSOConfiguration& configuration,
                                             const CancellationToken& cancel) const {
    aws::AwsClient oidc(aws::services::ssoOidc(), clientConfig(configuration.ssoRegion, options_.oidcEndpointUrl));
    double interval = pending.interval;
    const json input{
        {"clientId", pending.clientId},
        {"clientSecret", pending.clientSecret},
        {"deviceCode", pending.deviceCode},
        {"grantType", kDeviceCodeGrant},
    };

    for (;;) {
        cancel.throwIfCancelled();
        if (!(now() < pending.expiresAt)) throw SSOLoginError(SSOLoginError::Kind::authorizationExpired);

        const auto wait = pollWait(interval);
        if (options_.wait)
            options_.wait(wait, cancel);
        else
            cancel.waitFor(wait);
        cancel.throwIfCancelled();

        aws::JsonDocument answerDocument;
        try {
            answerDocument = oidc.callRestJson(jsonPost("CreateToken", "/token", input));
        } catch (const aws::AwsServiceError& e) {
            if (isOAuthError(e, "AuthorizationPendingException", "authorization_pending")) continue;
            if (isOAuthError(e, "SlowDownException", "slow_down")) {
                interval += 5;
                continue;
            }
            if (isOAuthError(e, "ExpiredTokenException", "expired_token")) throw SSOLoginError(SSOLoginError::Kind::authorizationExpired);
            if (isOAuthError(e, "AccessDeniedException", "access_denied")) throw SSOLoginError(SSOLoginError::Kind::accessDenied);
            throw;
        }
        const aws::JsonValue answer = answerDocument.root();

        auto accessToken = aws::optionalText(answer, "accessToken");
        if (!accessToken) throw SSOLoginError(SSOLoginError::Kind::missingAccessToken);
        aws::CachedSSOToken token;
        token.accessToken = *accessToken;
        token.expiresAt = afterSeconds(wholeSeconds(now()), secondsMember(answer, "expiresIn"), "CreateToken", "expiresIn");
        token.clientId = pending.clientId;
        token.clientSecret = pending.clientSecret;
        token.refreshToken = aws::optionalText(answer, "refreshToken");
        token.region = configuration.ssoRegion;
        if (pending.registrationExpiresAt) token.registrationExpiresAt = wholeSeconds(*pending.registrationExpiresAt);
        token.startUrl = configuration.startUrl;
        writeCachedToken(token, configuration.cacheKey(), options_.homeDir);
        return token;
    }
}

std::vector<SSOAccount> SSOLoginService::listAccountsAndRoles(const std::string& accessToken, const std::string& region,
                                                              const CancellationToken& cancel) const {
    aws::AwsClient portal(aws::services::sso(), clientConfig(region, options_.portalEndpointUrl));
    std::vector<SSOAccount> accounts;
    followPages("ListAccounts", [&](const PageToken& nextToken) {
        cancel.throwIfCancelled();
        aws::RestRequest request;
        request.operation = "ListAccounts";
        request.method = "GET";
        request.path = "/assignment/accounts";
        request.query.add("max_result", "100");  // the largest page the portal allows
        if (nextToken) request.query.add("next_token", *nextToken);
        request.headers.emplace_back(kBearerHeader, accessToken);
        const aws::JsonDocument answer = portal.callRestJson(request);
        const aws::JsonValue page = answer.root();
        for (const auto& record : aws::members(page, "accountList")) {
            auto accountId = aws::optionalText(record, "accountId");
            if (!accountId) continue;
            SSOAccount account;
            account.accountId = *accountId;
            account.accountName = aws::optionalText(record, "accountName").value_or(std::string());
            account.emailAddress = aws::optionalText(record, "emailAddress");
            accounts.push_back(std::move(account));
        }
        return aws::optionalText(page, "nextToken");
    });

    for (auto& account : accounts) account.roles = listRolesForAccount(accessToken, account.accountId, portal, cancel);

    std::stable_sort(accounts.begin(), accounts.end(), [](const SSOAccount& a, const SSOAccount& b) {
        return localizedStandardLess(a.displayName(), b.displayName());
    });
    return accounts;
}

std::vector<std::string> SSOLoginService::listRolesForAccount(const std::string& accessToken, const std::string& accountId,
                                                              aws::AwsClient& portal, const CancellationToken& cancel) const {
    std::vector<std::string> roles;
    followPages("ListAccountRoles", [&](const PageToken& nextToken) {
        cancel.throwIfCancelled();
        aws::RestRequest request;
        request.operation = "ListAccountRoles";
        request.method = "GET";
        request.path = "/assignment/roles";
        request.query.add("account_id", accountId);
        request.query.add("max_result", "100");
        if (nextToken) request.query.add("next_token", *nextToken);
        request.headers.emplace_back(kBearerHeader, accessToken);
        const aws::JsonDocument answer = portal.callRestJson(request);
        const aws::JsonValue page = answer.root();
        for (const auto& record : aws::members(page, "roleList")) {
            if (auto name = aws::optionalText(record, "roleName")) roles.push_back(std::move(*name));
        }
        return aws::optionalText(page, "nextToken");
    });
    std::sort(roles.begin(), roles.end());
    return roles;
}

void SSOLoginService::writeCachedToken(const aws::CachedSSOToken& token, const std::string& key, const std::string& homeDir) {
    aws::writeCachedSSOToken(token, key, homeDir);
}

void SSOLoginService::removeCachedToken(const std::string& key, const std::string& homeDir) noexcept {
    aws::removeCachedSSOToken(key, homeDir);
}

}  // namespace pelko

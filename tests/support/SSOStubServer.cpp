#include "support/SSOStubServer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace pelko::test {

namespace {

using nlohmann::json;

struct OAuthError {
    const char* exception;
    int status;
};

const std::map<std::string, OAuthError>& oauthErrors() {
    static const std::map<std::string, OAuthError> table{
        {"access_denied", {"AccessDeniedException", 400}},
        {"authorization_pending", {"AuthorizationPendingException", 400}},
        {"expired_token", {"ExpiredTokenException", 400}},
        {"server_error", {"InternalServerException", 500}},
        {"invalid_client", {"InvalidClientException", 401}},
        {"invalid_client_metadata", {"InvalidClientMetadataException", 400}},
        {"invalid_grant", {"InvalidGrantException", 400}},
        {"invalid_request", {"InvalidRequestException", 400}},
        {"invalid_scope", {"InvalidScopeException", 400}},
        {"slow_down", {"SlowDownException", 400}},
        {"unauthorized_client", {"UnauthorizedClientException", 400}},
        {"unsupported_grant_type", {"UnsupportedGrantTypeException", 400}},
    };
    return table;
}

// As AWS names its error types: the exception, then a colon and the service namespace.
std::string errorTypeHeader(const std::string& exception) {
    return exception + ":http://internal.amazon.com/coral/com.amazonaws.switchboard.portal/";
}

StubResponse portalError(int status, const std::string& exception, const std::string& message) {
    return StubResponse::json(status, json{{"message", message}}.dump(), {{"x-amzn-ErrorType", errorTypeHeader(exception)}});
}

std::optional<std::string> stringMember(const json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

void putOptional(json& out, const char* key, const std::optional<std::string>& value) {
    if (value) out[key] = *value;
}

// Paging over a list: the items of the page that starts at the token's offset.
template <typename T>
bool page(const std::vector<T>& all, std::size_t pageSize, const std::string& prefix,
          const std::optional<std::string>& nextToken, std::vector<T>& out, std::optional<std::string>& newToken) {
    std::size_t offset = 0;
    if (nextToken) {
        if (nextToken->rfind(prefix, 0) != 0) return false;
        try {
            offset = std::stoul(nextToken->substr(prefix.size()));
        } catch (const std::exception&) {
            return false;
        }
        if (offset > all.size()) return false;
    }
    std::size_t end = pageSize == 0 ? all.size() : std::min(all.size(), offset + pageSize);
    out.assign(all.begin() + static_cast<std::ptrdiff_t>(offset), all.begin() + static_cast<std::ptrdiff_t>(end));
    if (end < all.size()) newToken = prefix + std::to_string(end);
    return true;
}

}  // namespace

SSOStubServer::SSOStubServer() : server_([this](const StubRequest& r) { return handle(r); }) {}

std::vector<StubRequest> SSOStubServer::requestsTo(const std::string& path) const {
    std::vector<StubRequest> out;
    for (auto& r : server_.requests())
        if (r.path == path) out.push_back(r);
    return out;
}

std::vector<std::string> SSOStubServer::issuedAccessTokens() const {
    std::lock_guard guard(mutex_);
    return issuedTokens_;
}

StubResponse SSOStubServer::oidcError(const std::string& oauthError, const std::string& description) {
    auto it = oauthErrors().find(oauthError);
    std::string exception = it != oauthErrors().end() ? it->second.exception : "InvalidRequestException";
    int status = it != oauthErrors().end() ? it->second.status : 400;
    json body{{"error", oauthError}};
    if (!description.empty()) body["error_description"] = description;
    return StubResponse::json(status, body.dump(), {{"x-amzn-ErrorType", errorTypeHeader(exception)}});
}

StubResponse SSOStubServer::handle(const StubRequest& request) {
    std::lock_guard guard(mutex_);
    if (request.method == "POST" && request.path == "/client/register") return registerClient(request);
    if (request.method == "POST" && request.path == "/device_authorization") return startDeviceAuthorization(request);
    if (request.method == "POST" && request.path == "/token") return createToken(request);
    if (request.method == "GET" && request.path.rfind("/assignment/", 0) == 0) return portal(request);
    if (request.method == "GET" && request.path == "/federation/credentials") return portal(request);
    return StubResponse::text(404, "no such operation: " + request.method + " " + request.path);
}

StubResponse SSOStubServer::registerClient(const StubRequest& request) {
    json body = json::parse(request.body, nullptr, false);
    if (!body.is_object() || !stringMember(body, "clientName") || stringMember(body, "clientType") != "public")
        return oidcError("invalid_request", "clientName and a public clientType are required");
    json out = json::object();
    putOptional(out, "clientId", config_.clientId);
    putOptional(out, "clientSecret", config_.clientSecret);
    out["clientIdIssuedAt"] = 1'700'000'000;
    out["clientSecretExpiresAt"] = config_.clientSecretExpiresAt;
    return StubResponse::json(200, out.dump());
}

StubResponse SSOStubServer::startDeviceAuthorization(const StubRequest& request) {
    json body = json::parse(request.body, nullptr, false);
    if (!body.is_object()) return oidcError("invalid_request", "body is not JSON");
    if (stringMember(body, "clientId") != config_.clientId || stringMember(body, "clientSecret") != config_.clientSecret)
        return oidcError("invalid_client", "unknown client");
    if (!stringMember(body, "startUrl")) return oidcError("invalid_request", "startUrl is required");
    json out = json::object();
    putOptional(out, "deviceCode", config_.deviceCode);
    putOptional(out, "userCode", config_.userCode);
    putOptional(out, "verificationUri", config_.verificationUri);
    putOptional(out, "verificationUriComplete", config_.verificationUriComplete);
    out["expiresIn"] = config_.deviceExpiresIn;
    out["interval"] = config_.interval;
    return StubResponse::json(200, out.dump());
}

StubResponse SSOStubServer::createToken(const StubRequest& request) {
    json body = json::parse(request.body, nullptr, false);
    if (!body.is_object()) return oidcError("invalid_request", "body is not JSON");
    if (stringMember(body, "clientId") != config_.clientId || stringMember(body, "clientSecret") != config_.clientSecret)
        return oidcError("invalid_client", "unknown client");
    auto grantType = stringMember(body, "grantType");

    if (grantType == "urn:ietf:params:oauth:grant-type:device_code") {
        if (stringMember(body, "deviceCode") != config_.deviceCode) return oidcError("invalid_grant", "unknown device code");
        if (!config_.createTokenErrors.empty()) {
            std::string error = config_.createTokenErrors.front();
            config_.createTokenErrors.pop_front();
            return oidcError(error);
        }
        json out{{"tokenType", "Bearer"}, {"expiresIn", config_.tokenExpiresIn}};
        putOptional(out, "accessToken", config_.accessToken);
        putOptional(out, "refreshToken", config_.refreshToken);
        if (config_.accessToken) issuedTokens_.push_back(*config_.accessToken);
        return StubResponse::json(200, out.dump());
    }
    if (grantType == "refresh_token") {
        if (config_.refreshError) return oidcError(*config_.refreshError);
        if (!config_.refreshToken || stringMember(body, "refreshToken") != config_.refreshToken)
            return oidcError("invalid_grant", "refresh token is not valid");
        ++refreshCount_;
        std::string token = config_.accessToken.value_or("stub-access-token") + "-refreshed-" + std::to_string(refreshCount_);
        issuedTokens_.push_back(token);
        json out{{"tokenType", "Bearer"}, {"expiresIn", config_.tokenExpiresIn}, {"accessToken", token}};
        if (config_.rotateRefreshToken) {
            config_.refreshToken = "stub-refresh-token-" + std::to_string(refreshCount_);
            out["refreshToken"] = *config_.refreshToken;
        }
        return StubResponse::json(200, out.dump());
    }
    return oidcError("unsupported_grant_type", "grant type not supported");
}

StubResponse SSOStubServer::portal(const StubRequest& request) {
    std::string bearer = request.header("x-amz-sso_bearer_token");
    bool accepted = !bearer.empty() && (std::find(issuedTokens_.begin(), issuedTokens_.end(), bearer) != issuedTokens_.end() ||
                                        std::find(config_.extraAcceptedTokens.begin(), config_.extraAcceptedTokens.end(),
                                                  bearer) != config_.extraAcceptedTokens.end());
    if (!accepted) return portalError(401, "UnauthorizedException", "Session token not found or invalid");

    if (request.path == "/assignment/accounts") {
        std::vector<Account> accounts;
        std::optional<std::string> next;
        auto token = config_.stuckAccountsToken ? std::nullopt : request.queryParam("next_token");
        if (!page(config_.accounts, config_.accountsPageSize, "accounts:", token, accounts, next))
            return portalError(400, "InvalidRequestException", "Invalid next token");
        if (config_.stuckAccountsToken) next = config_.stuckAccountsToken;
        json list = json::array();
        for (const auto& a : accounts) {
            json record = json::object();
            putOptional(record, "accountId", a.accountId);
            putOptional(record, "accountName", a.accountName);
            putOptional(record, "emailAddress", a.emailAddress);
            list.push_back(record);
        }
        json out{{"accountList", list}};
        putOptional(out, "nextToken", next);
        return StubResponse::json(200, out.dump());
    }

    auto accountId = request.queryParam("account_id");
    const Account* account = nullptr;
    for (const auto& a : config_.accounts)
        if (accountId && a.accountId == accountId) account = &a;
    if (!account) return portalError(404, "ResourceNotFoundException", "No access to the account");

    if (request.path == "/assignment/roles") {
        std::vector<std::optional<std::string>> roles;
        std::optional<std::string> next;
        if (!page(account->roles, config_.rolesPageSize, "roles:" + *accountId + ":", request.queryParam("next_token"), roles, next))
            return portalError(400, "InvalidRequestException", "Invalid next token");
        json list = json::array();
        for (const auto& r : roles) {
            json record{{"accountId", *accountId}};
            putOptional(record, "roleName", r);
            list.push_back(record);
        }
        json out{{"roleList", list}};
        putOptional(out, "nextToken", next);
        return StubResponse::json(200, out.dump());
    }

    // GetRoleCredentials
    auto roleName = request.queryParam("role_name");
    bool hasRole = roleName && std::find(account->roles.begin(), account->roles.end(), roleName) != account->roles.end();
    if (!hasRole) return portalError(404, "ResourceNotFoundException", "No access to the role");
    json creds{{"accessKeyId", config_.roleAccessKeyId},
               {"secretAccessKey", config_.roleSecretAccessKey},
               {"sessionToken", config_.roleSessionToken},
               {"expiration", config_.roleExpirationMillis}};
    return StubResponse::json(200, json{{"roleCredentials", creds}}.dump());
}

}  // namespace pelko::test

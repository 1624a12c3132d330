#include "Pelko/aws/CachedSSOToken.h"

#include "Pelko/aws/Crypto.h"
#include "Pelko/aws/FileSystem.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <stdexcept>

namespace pelko::aws {

namespace {

using nlohmann::json;

const char* const kAccessToken = "accessToken";
const char* const kClientId = "clientId";
const char* const kClientSecret = "clientSecret";
const char* const kExpiresAt = "expiresAt";
const char* const kRefreshToken = "refreshToken";
const char* const kRegion = "region";
const char* const kRegistrationExpiresAt = "registrationExpiresAt";
const char* const kStartUrl = "startUrl";

// A required key must be a string; no other JSON type, no null.
std::string requiredString(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) throw CachedSSOTokenDecodeError(std::string("Missing key \"") + key + "\"");
    if (!it->is_string()) throw CachedSSOTokenDecodeError(std::string("Key \"") + key + "\" is not a string");
    return it->get<std::string>();
}

// An optional key may be absent or null; any other type than a string makes the file unreadable.
std::optional<std::string> optionalString(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw CachedSSOTokenDecodeError(std::string("Key \"") + key + "\" is not a string");
    return it->get<std::string>();
}

}  // namespace

std::string CachedSSOToken::toJson() const {
    // nlohmann's object keeps its keys sorted, which is exactly the order the cache format asks for.
    json object = json::object();
    object[kAccessToken] = accessToken;
    object[kExpiresAt] = aws::formatRfc3339(expiresAt);
    if (clientId) object[kClientId] = *clientId;
    if (clientSecret) object[kClientSecret] = *clientSecret;
    if (refreshToken) object[kRefreshToken] = *refreshToken;
    if (region) object[kRegion] = *region;
    if (registrationExpiresAt) object[kRegistrationExpiresAt] = aws::formatRfc3339(*registrationExpiresAt);
    if (startUrl) object[kStartUrl] = *startUrl;
    try {
        return object.dump(2);
    } catch (const json::type_error&) {
        // nlohmann's own text quotes the offending byte; a token's bytes stay out of error texts.
        throw std::invalid_argument("The SSO token holds text that is not valid UTF-8.");
    }
}

CachedSSOToken CachedSSOToken::fromJson(std::string_view bytes) {
    json object;
    try {
        object = json::parse(bytes.begin(), bytes.end());
    } catch (const json::exception&) {
        throw CachedSSOTokenDecodeError("The token cache file is not valid JSON");
    }
    if (!object.is_object()) throw CachedSSOTokenDecodeError("The token cache file is not a JSON object");

    CachedSSOToken token;
    token.accessToken = requiredString(object, kAccessToken);
    // A date past what a time point holds means "does not expire for a very long time"; one before
    // it is no date we can use, and the file is unreadable.
    auto expires = aws::parseRfc3339Strict(requiredString(object, kExpiresAt), aws::LateDates::clampToFarFuture);
    if (!expires) throw CachedSSOTokenDecodeError("Invalid RFC3339 date string");
    token.expiresAt = *expires;
    token.clientId = optionalString(object, kClientId);
    token.clientSecret = optionalString(object, kClientSecret);
    token.refreshToken = optionalString(object, kRefreshToken);
    token.region = optionalString(object, kRegion);
    if (auto text = optionalString(object, kRegistrationExpiresAt)) token.registrationExpiresAt = aws::parseRfc3339Strict(*text, aws::LateDates::clampToFarFuture);
    token.startUrl = optionalString(object, kStartUrl);
    return token;
}

std::string ssoCacheDirectory(const std::string& homeDir) {
    std::string home = homeDir.empty() ? aws::homeDirectory() : homeDir;
    if (!home.empty() && home.back() == '/') home.pop_back();
    return home + "/.aws/sso/cache";
}

std::string ssoCacheFileURL(const std::string& key, const std::string& homeDir) {
    return ssoCacheDirectory(homeDir) + "/" + aws::sha1Hex(key) + ".json";
}

std::optional<CachedSSOToken> readCachedSSOToken(const std::string& key, const std::string& homeDir) {
    try {
        auto bytes = aws::readFileIfExists(ssoCacheFileURL(key, homeDir));
        if (!bytes) return std::nullopt;
        return CachedSSOToken::fromJson(*bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void writeCachedSSOToken(const CachedSSOToken& token, const std::string& key, const std::string& homeDir) {
    std::string bytes = token.toJson();
    aws::createDirectories(ssoCacheDirectory(homeDir), 0700);
    aws::atomicWriteFile(ssoCacheFileURL(key, homeDir), bytes, 0600);
}

void removeCachedSSOToken(const std::string& key, const std::string& homeDir) noexcept {
    try {
        std::remove(ssoCacheFileURL(key, homeDir).c_str());
    } catch (...) {
        // Signing out of a key without a file, or a home directory that cannot be found: nothing to do.
    }
}

}  // namespace pelko::aws

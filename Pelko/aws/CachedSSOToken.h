#pragma once
// One file of the shared SSO token cache (~/.aws/sso/cache/<sha1 of key>.json), the format other
// AWS tools read and refresh as well. This is the only reader and writer of those files: the
// sign-in, the sign-in status and the credentials resolver all go through it.

#include "Pelko/aws/DateTime.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelko::aws {

struct CachedSSOToken {
    std::string accessToken;
    aws::TimePoint expiresAt;
    std::optional<std::string> clientId;
    std::optional<std::string> clientSecret;
    std::optional<std::string> refreshToken;
    std::optional<std::string> region;
    std::optional<aws::TimePoint> registrationExpiresAt;
    std::optional<std::string> startUrl;

    bool operator==(const CachedSSOToken&) const = default;

    // Pretty-printed JSON, keys sorted, absent fields left out, dates as RFC 3339 UTC whole seconds.
    // Throws std::invalid_argument when a text field is not valid UTF-8.
    std::string toJson() const;
    // Throws CachedSSOTokenDecodeError when a required key is missing or not a string, "expiresAt"
    // is not a strict RFC 3339 date ("Invalid RFC3339 date string"), or an optional key has another
    // JSON type.
    static CachedSSOToken fromJson(std::string_view bytes);
};

class CachedSSOTokenDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// <home>/.aws/sso/cache, the folder of every token file. `homeDir` empty = the current user's home
// directory.
std::string ssoCacheDirectory(const std::string& homeDir = {});

// <home>/.aws/sso/cache/<lower-case hex SHA-1 of the key's UTF-8 bytes>.json. `homeDir` empty =
// the current user's home directory. Touches no file.
std::string ssoCacheFileURL(const std::string& key, const std::string& homeDir = {});

// The token of a key; std::nullopt when the file is missing, unreadable or not decodable.
std::optional<CachedSSOToken> readCachedSSOToken(const std::string& key, const std::string& homeDir = {});

// Creates the cache directories (0700, existing ones untouched) and replaces the key's file
// atomically with owner-only permission. Throws std::system_error when a directory or the file
// cannot be written (an earlier file then stays as it was), and std::invalid_argument when a field
// is not valid UTF-8 (nothing is written then).
void writeCachedSSOToken(const CachedSSOToken& token, const std::string& key, const std::string& homeDir = {});

// Deletes the key's file; never fails.
void removeCachedSSOToken(const std::string& key, const std::string& homeDir = {}) noexcept;

}  // namespace pelko::aws

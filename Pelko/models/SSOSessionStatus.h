#pragma once
// The IAM Identity Center sign-in state of one profile, read from the SSO token cache.

#include "Pelko/aws/DateTime.h"
#include "Pelko/models/AWSProfile.h"
#include "Pelko/aws/CachedSSOToken.h"

#include <optional>
#include <string>

namespace pelko {

class SSOSessionStatus {
public:
    enum class Kind { signedIn, notApplicable, signedOut, expired };

    SSOSessionStatus() = default;  // notApplicable

    static SSOSessionStatus signedIn(aws::TimePoint expiresAt) { return SSOSessionStatus(Kind::signedIn, expiresAt); }
    static SSOSessionStatus notApplicable() { return SSOSessionStatus(); }
    static SSOSessionStatus signedOut() { return SSOSessionStatus(Kind::signedOut, std::nullopt); }
    static SSOSessionStatus expired() { return SSOSessionStatus(Kind::expired, std::nullopt); }

    Kind kind() const { return kind_; }
    // Signed out or expired: the profile must sign in before its requests can succeed.
    bool needsSignIn() const { return kind_ == Kind::signedOut || kind_ == Kind::expired; }
    // The token's expiry, for `signedIn` only.
    const std::optional<aws::TimePoint>& expiresAt() const { return expiresAt_; }

    // "Signed in · expires in 7 hours", "", "Not signed in", "Session expired". The relative part is
    // told against `now`.
    std::string displayText(aws::TimePoint now = std::chrono::system_clock::now()) const;

    // The status of a token read from the cache (absent = no readable file) at `now`: signed in while
    // the token is valid, and also after its expiry when it holds a client id, a client secret and a
    // refresh token (it can be refreshed); else expired.
    static SSOSessionStatus fromToken(const std::optional<aws::CachedSSOToken>& token, aws::TimePoint now);
    // The status of a profile: notApplicable without SSO settings, else fromToken of the cache file
    // of its key (session name, else start URL). `homeDir` empty = the current user's home.
    static SSOSessionStatus forProfile(const AWSProfile& profile,
                                       aws::TimePoint now = std::chrono::system_clock::now(),
                                       const std::string& homeDir = {});

    bool operator==(const SSOSessionStatus&) const = default;

private:
    SSOSessionStatus(Kind kind, std::optional<aws::TimePoint> expiresAt) : kind_(kind), expiresAt_(expiresAt) {}

    Kind kind_ = Kind::notApplicable;
    std::optional<aws::TimePoint> expiresAt_;
};

}  // namespace pelko

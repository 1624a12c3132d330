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

    // `canRefresh`: the token holds what a refresh needs, so its expiry does not end the session.
    static SSOSessionStatus signedIn(aws::TimePoint expiresAt, bool canRefresh = false) {
        return SSOSessionStatus(Kind::signedIn, expiresAt, canRefresh);
    }
    static SSOSessionStatus notApplicable() { return SSOSessionStatus(); }
    static SSOSessionStatus signedOut() { return SSOSessionStatus(Kind::signedOut, std::nullopt); }
    static SSOSessionStatus expired() { return SSOSessionStatus(Kind::expired, std::nullopt); }

    Kind kind() const { return kind_; }
    // Signed out or expired: the profile must sign in before its requests can succeed.
    bool needsSignIn() const { return kind_ == Kind::signedOut || kind_ == Kind::expired; }
    // The token's expiry, for `signedIn` only.
    const std::optional<aws::TimePoint>& expiresAt() const { return expiresAt_; }
    // Signed in with a token that can be refreshed (it stays signed in past its expiry).
    bool canRefresh() const { return canRefresh_; }

    // The status at `now`: signed in with a token that cannot be refreshed and whose expiry has
    // passed is expired; every other status stays as it is. A status read earlier is told again
    // with it as time goes by, without the cache file changing.
    SSOSessionStatus at(aws::TimePoint now) const;
    // The first moment after `now` at which at() or the display text changes: the expiry of a token
    // that cannot be refreshed, or sooner the moment the relative part reads otherwise (changes of
    // the seconds left out); none for a status without an expiry.
    std::optional<aws::TimePoint> nextChange(aws::TimePoint now) const;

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

    // The same case and, for signedIn, the same expiry (whether it can be refreshed does not show).
    bool operator==(const SSOSessionStatus& other) const {
        return kind_ == other.kind_ && expiresAt_ == other.expiresAt_;
    }

private:
    SSOSessionStatus(Kind kind, std::optional<aws::TimePoint> expiresAt, bool canRefresh = false)
        : kind_(kind), expiresAt_(expiresAt), canRefresh_(canRefresh) {}

    Kind kind_ = Kind::notApplicable;
    std::optional<aws::TimePoint> expiresAt_;
    bool canRefresh_ = false;
};

}  // namespace pelko

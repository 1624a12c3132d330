#include "Pelko/models/SSOSessionStatus.h"

#include "Pelko/models/RelativeDateFormatter.h"

namespace pelko {

std::string SSOSessionStatus::displayText(aws::TimePoint now) const {
    switch (kind_) {
    case Kind::signedIn:
        return "Signed in \xC2\xB7 expires " + formatRelativeDate(expiresAt_.value_or(now), now);
    case Kind::notApplicable:
        return {};
    case Kind::signedOut:
        return "Not signed in";
    case Kind::expired:
        return "Session expired";
    }
    return {};
}

SSOSessionStatus SSOSessionStatus::fromToken(const std::optional<aws::CachedSSOToken>& token, aws::TimePoint now) {
    if (!token) return signedOut();
    if (now < token->expiresAt) return signedIn(token->expiresAt);
    if (token->clientId && token->clientSecret && token->refreshToken) return signedIn(token->expiresAt);
    return expired();
}

SSOSessionStatus SSOSessionStatus::forProfile(const AWSProfile& profile, aws::TimePoint now, const std::string& homeDir) {
    if (!profile.sso) return notApplicable();
    return fromToken(aws::readCachedSSOToken(profile.sso->cacheKey(), homeDir), now);
}

}  // namespace pelko

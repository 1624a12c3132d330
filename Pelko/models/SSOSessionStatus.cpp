/*
 * Derives a sign-in status from a profile's cached token and re-tells it as time passes. Expiry is
 * decided in at() alone, which fromToken() and nextChange() both go through.
 */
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
    // All three parts are needed; with one absent the expiry ends the session.
    const bool canRefresh = token->clientId && token->clientSecret && token->refreshToken;
    // Starts as signed in, then lets at() turn a token already past its expiry into expired.
    return signedIn(token->expiresAt, canRefresh).at(now);
}

SSOSessionStatus SSOSessionStatus::at(aws::TimePoint now) const {
    // The expiry moment itself already counts as expired.
    if (kind_ == Kind::signedIn && !canRefresh_ && expiresAt_ && now >= *expiresAt_) return expired();
    return *this;
}

std::optional<aws::TimePoint> SSOSessionStatus::nextChange(aws::TimePoint now) const {
    // Judged at `now` first, so a session that has run out reports no further change.
    const SSOSessionStatus current = at(now);
    if (current.kind_ != Kind::signedIn || !current.expiresAt_) return std::nullopt;
    // Before the expiry the text's next change comes no later than the expiry itself.
    return nextRelativeDateChange(*current.expiresAt_, now);
}

SSOSessionStatus SSOSessionStatus::forProfile(const AWSProfile& profile, aws::TimePoint now, const std::string& homeDir) {
    if (!profile.sso) return notApplicable();
    return fromToken(aws::readCachedSSOToken(profile.sso->cacheKey(), homeDir), now);
}

}  // namespace pelko

/*
 * Hashes for the profile values, so that they can be keys in unordered containers. Each hash folds
 * in the same fields that the defaulted operator== compares, so equal values hash equally. The
 * profile's hash builds on those of its credential kind and SSO settings.
 */
#include "Pelko/models/AWSProfile.h"

namespace {

// Mixes with the seed so far, so the same values combined in another order generally give another
// hash.
void combine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// Absent and present-but-empty hash differently, as they compare differently.
std::size_t hashOptional(const std::optional<std::string>& text) {
    if (!text) return 0x51ed2701;
    std::size_t seed = 1;
    combine(seed, std::hash<std::string>{}(*text));
    return seed;
}

}  // namespace

std::size_t std::hash<pelko::AWSSSOConfiguration>::operator()(const pelko::AWSSSOConfiguration& c) const noexcept {
    std::size_t seed = 0;
    combine(seed, hashOptional(c.sessionName));
    combine(seed, std::hash<std::string>{}(c.startUrl));
    combine(seed, std::hash<std::string>{}(c.ssoRegion));
    combine(seed, hashOptional(c.accountId));
    combine(seed, hashOptional(c.roleName));
    return seed;
}

std::size_t std::hash<pelko::AWSCredentialKind>::operator()(const pelko::AWSCredentialKind& k) const noexcept {
    std::size_t seed = static_cast<std::size_t>(k.kind());
    combine(seed, hashOptional(k.payload()));
    return seed;
}

std::size_t std::hash<pelko::AWSProfile>::operator()(const pelko::AWSProfile& p) const noexcept {
    std::size_t seed = 0;
    combine(seed, std::hash<std::string>{}(p.name));
    combine(seed, hashOptional(p.region));
    combine(seed, std::hash<pelko::AWSCredentialKind>{}(p.credentialKind));
    // Absent settings get a fixed value of their own, since there is no object to hash.
    combine(seed, p.sso ? std::hash<pelko::AWSSSOConfiguration>{}(*p.sso) : 0x2545f491);
    return seed;
}

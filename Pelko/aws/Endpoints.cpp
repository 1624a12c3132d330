/*
 * Turns a service and a region into the base URL a request goes to and the region its signature
 * names. resolveEndpoint checks the region, then gathers configured URLs from the environment and
 * the profile, most specific first, and validates the front one. With none, or when told to ignore
 * them, it builds the standard amazonaws.com host. Nothing it finds is cached, and unusable
 * settings are thrown as configuration errors.
 */
#include "Pelko/aws/Endpoints.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Text.h"
#include "Pelko/aws/Url.h"

#include <cstdlib>
#include <stdexcept>

namespace pelko::aws {

namespace {

constexpr const char* kGlobalSigningRegion = "us-east-1";

std::string trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return std::string(s);
}

// Unset counts as false, and so does any text but "true" in whatever case: " TRUE " passes, "1"
// does not.
bool isTrue(const std::optional<std::string>& value) {
    return value && asciiLower(trim(*value)) == "true";
}

// A region names a host label: letters, digits and inner hyphens. Anything else would change which
// host the request goes to.
bool isValidRegion(const std::string& region) {
    if (region.empty() || region.size() > 63 || region.front() == '-' || region.back() == '-') return false;
    for (char c : region) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return false;
    }
    return true;
}

struct Candidate {
    std::string url;
    std::string source;  // where the value came from, for the error text
};

// A configured URL as an error text may repeat it: without user information (a name and password)
// and without its query and fragment (a token may ride there). The user information goes first: a
// password may hold an unencoded "?" or "#", and cutting there first would keep its start.
std::string shownUrl(std::string_view text) {
    const size_t scheme = text.find("://");
    const size_t authorityStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    const size_t authorityEnd = std::min(text.find('/', authorityStart), text.size());
    const size_t at = text.substr(authorityStart, authorityEnd - authorityStart).rfind('@');
    std::string shown(text);
    if (at != std::string_view::npos) shown.erase(authorityStart, at + 1);
    return shown.substr(0, shown.find_first_of("?#", authorityStart));
}

// Checks a configured endpoint URL and returns it without a trailing slash.
std::string validatedCustomUrl(const Candidate& candidate) {
    std::string text = candidate.url;
    // Throws on every call, so the code after a reject() runs only for text that passed that
    // check; the return value is never used.
    auto reject = [&](const std::string& why) -> std::string {
        const std::string shown = " \"" + shownUrl(text) + "\"";
        throw AwsClientError(AwsClientError::Kind::configuration,
                             "The endpoint URL" + shown + " in " + candidate.source + " is not valid: " + why);
    };
    if (text.find_first_of("?#") != std::string::npos) reject("it must not contain a query or fragment");
    Url url;
    try {
        url = Url::parse(text);
    } catch (const std::invalid_argument& e) {
        // Url's reason repeats nothing of the text itself.
        std::string reason = e.what();
        if (auto colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
        reject(reason + " (expected an absolute http:// or https:// URL with a host)");
    }
    for (char c : url.path) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there
        // and count as a control character.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) reject("the path contains a space or control character");
    }
    while (text.size() > 1 && text.back() == '/' && text.find('/', text.find("://") + 3) != std::string::npos) {
        text.pop_back();
    }
    return text;
}

std::string standardUrl(const ServiceInfo& service, const std::string& region) {
    if (service.id == "iam") return "https://iam.amazonaws.com";
    if (service.id == "cloudfront") return "https://cloudfront.amazonaws.com";
    if (service.id == "route53") return "https://route53.amazonaws.com";
    if (service.id == "ce") return "https://ce.us-east-1.amazonaws.com";
    return "https://" + service.endpointPrefix + "." + region + ".amazonaws.com";
}

}  // namespace

// Built once, on the first call; the reference stays good until the program ends. resolveEndpoint
// does not consult this list, so a region absent here still resolves when its name is well formed.
const std::vector<std::string>& knownRegionIds() {
    static const std::vector<std::string> regions{
        "us-east-1",      "us-east-2",      "us-west-1",      "us-west-2",      "af-south-1",
        "ap-east-1",      "ap-east-2",      "ap-south-1",     "ap-south-2",     "ap-southeast-1",
        "ap-southeast-2", "ap-southeast-3", "ap-southeast-4", "ap-southeast-5", "ap-southeast-6",
        "ap-southeast-7", "ap-northeast-1", "ap-northeast-2", "ap-northeast-3", "ca-central-1",
        "ca-west-1",      "eu-central-1",   "eu-central-2",   "eu-west-1",      "eu-west-2",
        "eu-west-3",      "eu-south-1",     "eu-south-2",     "eu-north-1",     "il-central-1",
        "me-central-1",   "me-south-1",     "mx-central-1",   "sa-east-1"};
    return regions;
}

EnvLookup processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr || *value == '\0') return std::nullopt;
        return std::string(value);
    };
}

ResolvedEndpoint resolveEndpoint(const ServiceInfo& service, const std::string& region,
                                 const EndpointOverrides& overrides, const EnvLookup& env) {
    if (!(service.global && region.empty()) && !isValidRegion(region)) {
        throw AwsClientError(AwsClientError::Kind::configuration,
                             region.empty() ? "No AWS region is set for " + service.sdkServiceId
                                            : "\"" + region + "\" is not a valid AWS region name");
    }
    // A global service signs for us-east-1 even when the caller passes "eu-west-1", and a
    // configured URL does not change that.
    const std::string signingRegion = service.global ? kGlobalSigningRegion : region;

    // A blank value counts as unset, so it cannot hide a less specific setting; an empty `env`
    // function means no variables at all.
    auto lookup = [&](const std::string& name) -> std::optional<std::string> {
        if (!env) return std::nullopt;
        auto value = env(name);
        if (!value) return std::nullopt;
        std::string trimmed = trim(*value);
        if (trimmed.empty()) return std::nullopt;
        return trimmed;
    };

    // Either switch turns off the profile's URLs as well as the environment's.
    const bool ignore = overrides.ignoreConfiguredEndpoints || isTrue(lookup("AWS_IGNORE_CONFIGURED_ENDPOINT_URLS"));
    if (!ignore) {
        std::vector<Candidate> candidates;
        const std::string serviceVariable = "AWS_ENDPOINT_URL_" + service.endpointEnvSuffix();
        if (auto v = lookup(serviceVariable)) candidates.push_back({*v, serviceVariable});
        if (auto v = lookup("AWS_ENDPOINT_URL")) candidates.push_back({*v, "AWS_ENDPOINT_URL"});
        if (auto v = trim(overrides.profileServiceEndpointUrl); !v.empty()) {
            candidates.push_back({v, "the profile's services section (" + service.configSectionKey() + ")"});
        }
        if (auto v = trim(overrides.profileEndpointUrl); !v.empty()) {
            candidates.push_back({v, "the profile's endpoint_url"});
        }
        if (!candidates.empty()) {
            // Only the winner is checked: if it is malformed the call throws, and neither the next
            // candidate nor the standard endpoint is tried.
            return ResolvedEndpoint{validatedCustomUrl(candidates.front()), signingRegion, true};
        }
    }
    return ResolvedEndpoint{standardUrl(service, region), signingRegion, false};
}

}  // namespace pelko::aws

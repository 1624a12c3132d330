/*
 * Resolves a profile name into AWS credentials. credentials() answers from a process-wide cache
 * entry while the shared files are unchanged and the credentials are not about to expire;
 * otherwise it builds a Resolution, the state of one run, and hands it to resolveProfile. From
 * there assumeRole gets source credentials through resolveSource, which may lead back to
 * assumeRole, while profileChain tries the other sources. Expected failures leave through fail as
 * an AwsClientError. Locks nest in one order: the profile's cache entry, then an MFA role's entry,
 * then the SSO refresh mutex.
 */
#include "Pelko/aws/ProfileCredentialsProvider.h"

#include "Pelko/aws/AssumeRoleCache.h"
#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/CredentialProcess.h"
#include "Pelko/aws/FileSystem.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/ShellWords.h"
#include "Pelko/aws/SharedConfig.h"
#include "Pelko/aws/Text.h"
#include "Pelko/aws/CachedSSOToken.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#include <vector>

namespace pelko::aws {

namespace {

using Kind = AwsClientError::Kind;

// Callers dereference an optional right after a check that ends in this call, so it must never
// return.
[[noreturn]] void fail(const std::string& message) { throw AwsClientError(Kind::credentials, message); }

std::string inQuotes(const std::string& name) { return "'" + name + "'"; }

// Runs one call to AWS on behalf of the resolver and turns whatever goes wrong into a credentials
// error that says what was being done. AWS and client errors carry no secret by contract.
template <typename F>
auto callAws(const std::string& what, F&& call) -> decltype(call()) {
    // Building the client happens inside `call` too, so a configuration error from the network
    // settings also comes out as a credentials error with `what` in front.
    try {
        return call();
    } catch (const AwsServiceError& e) {
        std::string text = what + ": " + e.code();
        if (!e.message().empty()) text += ": " + e.message();
        // A throw from one handler is not caught by its neighbours, so `what` is put in front only
        // once.
        fail(text);
    } catch (const AwsClientError& e) {
        fail(what + ": " + e.what());
    } catch (const TransportError& e) {
        fail(what + ": " + e.what());
    }
}

// ---- the process-wide cache

struct CacheEntry {
    std::mutex mutex;  // held while the profile is being resolved: concurrent callers share the result
    // Empty until a resolution succeeds; a failed refresh leaves the earlier value in place, for
    // credentials() to fall back on.
    std::optional<AwsCredentials> credentials;
    // The state of the shared files that `credentials` came from. Any other state makes them
    // stale, however long they would still last.
    SharedConfig::Stamps stamps;
};

// Guards the two maps, not the entries in them. It is held only for a lookup or a clear, so a slow
// resolution of one profile does not block the lookup of another.
std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, std::shared_ptr<CacheEntry>>& cacheEntries() {
    static std::map<std::string, std::shared_ptr<CacheEntry>> entries;
    return entries;
}

std::shared_ptr<CacheEntry> cacheEntry(const std::string& homeDir, const std::string& profile) {
    std::lock_guard lock(cacheMutex());
    // The NUL keeps folder and profile apart: without it "/a" with "bc" and "/ab" with "c" would
    // both give "/abc". The entry is shared so that clearCache can drop it from the map while a
    // caller still holds its mutex.
    auto& slot = cacheEntries()[homeDir + '\0' + profile];
    if (!slot) slot = std::make_shared<CacheEntry>();
    return slot;
}

// One refresh of an SSO token at a time in the process: a refresh token may be good for one use,
// and two profiles of one sso-session share it.
std::mutex& ssoRefreshMutex() {
    static std::mutex m;
    return m;
}

// Credentials without an expiration stay usable for good. The comparison is strict: with a margin
// of one minute, credentials that end in exactly 60 seconds are refused.
bool usable(const AwsCredentials& c, TimePoint now, std::chrono::seconds margin) {
    return !c.expiration || *c.expiration - now > margin;
}

// A shared file's path as error texts name it: "~/" for the home folder.
std::string shownPath(const std::string& path, const std::string& homeDir) {
    // With the home folder "/home/u/", "/home/u/.aws/config" becomes "~/.aws/config". "/home/u2/x"
    // stays whole, because the character after the home folder must be a slash.
    std::string home = homeDir;
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    if (!home.empty() && home != "/" && path.size() > home.size() + 1 && path.compare(0, home.size(), home) == 0 &&
        path[home.size()] == '/') {
        return "~" + path.substr(home.size());
    }
    return path;
}

std::string shownConfigFile(const std::string& homeDir) { return shownPath(SharedConfig::configFilePath(homeDir), homeDir); }
std::string shownCredentialsFile(const std::string& homeDir) {
    return shownPath(SharedConfig::credentialsFilePath(homeDir), homeDir);
}

// Roles that need an MFA code, per home folder and AssumeRole cache key.
struct MfaRoleEntry {
    std::mutex mutex;  // held while the user is asked and the role assumed
    std::optional<AwsCredentials> credentials;
    std::exception_ptr failure;         // of the last ask, when it failed
    std::uint64_t failureSequence = 0;  // mfaFailureCount() that failure gave
};

std::map<std::string, std::shared_ptr<MfaRoleEntry>>& mfaRoleEntries() {
    static std::map<std::string, std::shared_ptr<MfaRoleEntry>> entries;
    return entries;
}

// Keyed by the role's arguments and not by the profile, so profiles whose arguments give the same
// key share one ask. It takes cacheMutex as cacheEntry does, which lets clearCache empty both maps
// under one lock.
std::shared_ptr<MfaRoleEntry> mfaRoleEntry(const std::string& homeDir, const std::string& key) {
    std::lock_guard lock(cacheMutex());
    auto& slot = mfaRoleEntries()[homeDir + '\0' + key];
    if (!slot) slot = std::make_shared<MfaRoleEntry>();
    return slot;
}

// Counts the failed MFA asks of the process: a caller compares it with the count when it began to
// tell whether a failure came while it was waiting.
std::atomic<std::uint64_t>& mfaFailureCount() {
    static std::atomic<std::uint64_t> count{0};
    return count;
}

std::mutex& mfaPromptMutex() {
    static std::mutex m;
    return m;
}

MfaCodePrompt& mfaPromptSlot() {
    static MfaCodePrompt prompt;
    return prompt;
}

// Returns a copy, so the prompt runs without mfaPromptMutex held, and a user who takes long over
// it does not block setMfaCodePrompt.
MfaCodePrompt installedMfaCodePrompt() {
    std::lock_guard lock(mfaPromptMutex());
    return mfaPromptSlot();
}

}  // namespace

std::string stsRegionFor(const std::string& requestRegion) { return requestRegion.empty() ? "us-east-1" : requestRegion; }

namespace {

// ---- resolution

struct Resolution {
    // The references point into the provider and at locals of credentials(), so a Resolution must
    // not outlive that call.
    const SharedConfig& config;
    const std::string& topProfile;  // the profile asked for; its endpoint settings apply to every call
    const ProfileCredentialsOptions& options;
    const std::string& homeDir;
    // Read once per run, so the expiry checks of one resolution measure against the same moment,
    // however long a prompt or a call takes.
    TimePoint now;
    // The profiles entered so far, starting with the one asked for. assumeRole looks here for a
    // cycle and adds each source before it resolves it.
    std::vector<std::string> visited;
    // How many MFA asks had failed when the call began (mfaFailureCount).
    std::uint64_t mfaFailuresAtStart = 0;
};

// `credentials` is null for calls that prove identity by a token instead of a signature: the web
// identity role and the two SSO services.
ClientConfig internalClientConfig(const Resolution& r, const ServiceInfo& service, const std::string& region,
                                  std::shared_ptr<CredentialsProvider> credentials) {
    ClientConfig c;
    c.region = region;
    c.credentials = std::move(credentials);
    c.transport = r.options.transport;
    c.env = r.options.env;
    c.retry.sleep = r.options.retrySleep;
    c.clock = r.options.clock;
    const EnvLookup env = r.options.env ? r.options.env : processEnvironment();
    c.endpointOverrides = endpointOverridesForProfile(r.config, r.topProfile, service, env);
    // STS and the sign-in portal trust what the profile's other calls trust, and retry alike.
    applyNetworkSettings(c, r.config, r.topProfile, env);
    return c;
}

// Either key counts, so a source profile with half a pair is still sent to profileChain, where
// staticKeys can report a missing secret.
bool hasStaticKeys(const ConfigSection& p) { return p.has("aws_access_key_id") || p.has("aws_secret_access_key"); }

// With web_identity_token_file set, role_arn belongs to the web identity call, which profileChain
// makes.
bool hasAssumeRoleSettings(const ConfigSection& p) { return p.has("role_arn") && !p.has("web_identity_token_file"); }

// No section or no access key means that this file has nothing to give, and the chain goes on. An
// access key without a secret ends the whole resolution instead of passing on to the next source.
std::optional<AwsCredentials> staticKeys(const ConfigSection* section, const std::string& profileName, const std::string& fileName) {
    if (!section || !section->has("aws_access_key_id")) return std::nullopt;
    auto secret = section->get("aws_secret_access_key");
    if (!secret) {
        fail("The profile " + inQuotes(profileName) + " sets aws_access_key_id but no aws_secret_access_key in " + fileName + ".");
    }
    AwsCredentials c;
    c.accessKeyId = section->value("aws_access_key_id");
    c.secretAccessKey = *secret;
    // When both names are set, aws_security_token wins. With neither, the token is empty, as it is
    // for long-term keys.
    if (auto token = section->get("aws_security_token")) {
        c.sessionToken = *token;
    } else {
        c.sessionToken = section->value("aws_session_token");
    }
    return c;
}

AwsCredentials credentialsFromStsXml(const XmlDocument& doc, const std::string& what) {
    XmlNode creds = doc.empty() ? XmlNode() : doc.root().find("Credentials");
    AwsCredentials c;
    c.accessKeyId = creds.childText("AccessKeyId");
    c.secretAccessKey = creds.childText("SecretAccessKey");
    c.sessionToken = creds.childText("SessionToken");
    if (!creds || c.accessKeyId.empty() || c.secretAccessKey.empty()) fail(what + ": the answer holds no credentials.");
    // STS always says when its credentials end. Without that end they would be held as if they never
    // expired, and never renewed.
    if (!creds.child("Expiration")) fail(what + ": the answer holds no expiration.");
    c.expiration = parseAwsTimestamp(creds.childText("Expiration"));
    // A date that cannot be read is refused just like an absent one: an empty expiration would
    // make usable() accept the credentials for good.
    if (!c.expiration) fail(what + ": the answer holds an expiration that is not a date in range.");
    return c;
}

// Whole seconds since the epoch: a clock at 1700000000 gives "pelko-1700000000".
std::string defaultRoleSessionName(TimePoint now) {
    return "pelko-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
}

// Declared ahead because assumeRole and resolveSource call each other along a chain of
// source_profile settings.
AwsCredentials resolveSource(Resolution& r, const std::string& name, const std::string& referrer);

AwsCredentials credentialsFromEnvironment(const Resolution& r, const std::string& profileName) {
    EnvLookup env = r.options.env ? r.options.env : processEnvironment();
    auto get = [&](const char* name) { return env(name).value_or(std::string()); };
    AwsCredentials c;
    c.accessKeyId = get("AWS_ACCESS_KEY_ID");
    c.secretAccessKey = get("AWS_SECRET_ACCESS_KEY");
    if (c.accessKeyId.empty() || c.secretAccessKey.empty()) {
        fail("The profile " + inQuotes(profileName) +
             " takes its source credentials from the environment, but AWS_ACCESS_KEY_ID and AWS_SECRET_ACCESS_KEY are not both set.");
    }
    // The same preference as for a profile's keys: the security token's name comes first, and an
    // empty value passes on to AWS_SESSION_TOKEN.
    c.sessionToken = get("AWS_SECURITY_TOKEN");
    if (c.sessionToken.empty()) c.sessionToken = get("AWS_SESSION_TOKEN");
    if (std::string exp = get("AWS_CREDENTIAL_EXPIRATION"); !exp.empty()) {
        if (auto t = parseAwsTimestamp(exp)) c.expiration = *t;
    }
    return c;
}

// The MFA device a role is assumed with: the profile's own mfa_serial, else that of its source
// profile when the source gives credentials of its own (a source that assumes a role in turn uses
// its mfa_serial for that role).
std::optional<std::string> mfaSerialOf(const Resolution& r, const ConfigSection& profile,
                                       const std::optional<std::string>& sourceProfile) {
    if (auto own = profile.get("mfa_serial"); own && !own->empty()) return own;
    if (!sourceProfile) return std::nullopt;
    auto source = r.config.profile(*sourceProfile);
    // Mirrors the choice resolveSource makes: a source with both static keys and a role_arn gives
    // its keys, so its mfa_serial still counts here.
    if (!source || (!hasStaticKeys(*source) && hasAssumeRoleSettings(*source))) return std::nullopt;
    if (auto theirs = source->get("mfa_serial"); theirs && !theirs->empty()) return theirs;
    return std::nullopt;
}

// This only accompanies the credentials in the cache file, so an empty answer gives an empty user
// and no error.
AssumedRoleUser assumedRoleUserOf(const XmlDocument& answer) {
    AssumedRoleUser user;
    if (answer.empty()) return user;
    XmlNode node = answer.root().find("AssumedRoleUser");
    user.assumedRoleId = node.childText("AssumedRoleId");
    user.arn = node.childText("Arn");
    return user;
}

// The role of a profile that needs an MFA code. One ask at a time per role: a caller that waited
// while the user was asked takes that ask's outcome, so one code serves every request that needed
// it, and one "Cancel" ends them all.
AwsCredentials assumeRoleWithMfa(Resolution& r, const std::string& name, const std::string& serial,
                                 const AssumeRoleArguments& arguments, const QueryParams& params,
                                 const std::function<AwsCredentials()>& source,
                                 const std::function<XmlDocument(const QueryParams&, const AwsCredentials&)>& call,
                                 const std::string& what) {
    const std::string key = assumeRoleCacheKey(arguments);
    auto entry = mfaRoleEntry(r.homeDir, key);
    std::lock_guard lock(entry->mutex);
    auto fresh = [&](const AwsCredentials& c) { return usable(c, r.now, ProfileCredentialsProvider::mfaRefreshMargin); };
    // The checks run from cheapest to costliest: the entry in memory, the role's cache file, a
    // failure that came while this caller waited, and only then a new ask.
    if (entry->credentials && fresh(*entry->credentials)) return *entry->credentials;
    if (auto cached = readAssumeRoleCache(key, r.homeDir); cached && fresh(*cached)) {
        entry->credentials = cached;
        return *cached;
    }
    // Suppose a caller begins with the count at 4 and waits while an ask fails as number 5: 5 > 4,
    // so it gets that failure. A call begun afterwards starts with 5, and as 5 > 5 is false, the
    // user is asked again.
    if (entry->failure && entry->failureSequence > r.mfaFailuresAtStart) std::rethrow_exception(entry->failure);
    // Before the try below: nobody was asked, so this is no outcome for the callers that wait.
    if (UnattendedCredentials::active()) {
        fail("The profile " + inQuotes(name) + " needs an MFA code (mfa_serial), which is asked for only when the user acts.");
    }

    // The source comes before the prompt, so a broken source fails without the user having typed a
    // code. Standing outside the try, such a failure is not recorded as the outcome of an ask.
    const AwsCredentials sourceCredentials = source();
    MfaCodePrompt prompt = r.options.mfaCodePrompt ? r.options.mfaCodePrompt : installedMfaCodePrompt();
    if (!prompt) {
        fail("The profile " + inQuotes(name) + " needs an MFA code (mfa_serial), but no MFA code can be asked for here.");
    }
    try {
        const std::optional<std::string> code = prompt(MfaCodeRequest{name, serial});
        if (!code) fail(what + ": the MFA code was not entered.");
        // A code serves a single request, so it goes into a copy of the parameters and stays out
        // of `arguments`, which make the cache key.
        QueryParams withCode = params;
        withCode.add("TokenCode", *code);
        const XmlDocument answer = call(withCode, sourceCredentials);
        AwsCredentials credentials = credentialsFromStsXml(answer, what);
        entry->credentials = credentials;
        entry->failure = nullptr;
        try {
            writeAssumeRoleCache(key, credentials, assumedRoleUserOf(answer), r.homeDir);
        } catch (const std::system_error&) {
            // Kept in memory all the same; only the AWS CLI goes without them.
        }
        return credentials;
    } catch (...) {
        // A cancelled prompt, a refused code and an unusable answer all end up here. The sequence
        // is set before the entry's lock is released, so a caller waiting on it finds a number
        // above the count it began with.
        entry->failure = std::current_exception();
        entry->failureSequence = ++mfaFailureCount();
        throw;
    }
}

AwsCredentials assumeRole(Resolution& r, const std::string& name, const ConfigSection& profile) {
    const std::string roleArn = profile.value("role_arn");
    auto sourceProfile = profile.get("source_profile");
    auto credentialSource = profile.get("credential_source");
    if (sourceProfile && credentialSource) {
        fail("The profile " + inQuotes(name) + " sets both source_profile and credential_source; it may set only one.");
    }
    if (!sourceProfile && !credentialSource) {
        fail("The profile " + inQuotes(name) + " sets role_arn but neither source_profile nor credential_source.");
    }

    // Kept as a function so that the MFA path can return a cached session without resolving the
    // source at all. It changes r.visited when it runs.
    auto source = [&]() -> AwsCredentials {
        if (credentialSource) {
            const std::string kind = asciiLower(*credentialSource);
            if (kind == "environment") return credentialsFromEnvironment(r, name);
            if (kind == "ec2instancemetadata" || kind == "ecscontainer") {
                fail("The credential_source " + inQuotes(*credentialSource) + " of profile " + inQuotes(name) +
                     " is not supported; only Environment is.");
            }
            fail("The credential_source " + inQuotes(*credentialSource) + " of profile " + inQuotes(name) +
                 " is not valid; it must be Environment, Ec2InstanceMetadata or EcsContainer.");
        }
        const std::string& sourceName = *sourceProfile;
        auto sourceSection = r.config.profile(sourceName);
        if (!sourceSection) {
            fail("The source_profile " + inQuotes(sourceName) + " of profile " + inQuotes(name) + " does not exist.");
        }
        // For a -> b -> a, visited holds a and b when a comes up again, and the error shows 'a' ->
        // 'b' -> 'a'.
        if (std::find(r.visited.begin(), r.visited.end(), sourceName) != r.visited.end()) {
            // A profile may name itself only to take its own static keys.
            if (sourceName != name || !hasStaticKeys(*sourceSection)) {
                std::string chain;
                for (const auto& v : r.visited) chain += inQuotes(v) + " -> ";
                fail("The source_profile settings form a cycle: " + chain + inQuotes(sourceName) + ".");
            }
        }
        // A profile that names itself is listed twice, but the recursion still ends: its static
        // keys send resolveSource to profileChain and not back to assumeRole.
        r.visited.push_back(sourceName);
        return resolveSource(r, sourceName, name);
    };

    // `params` go to STS, and `arguments` make the key of the MFA session cache. A setting that
    // changes the session must go into both, or two different sessions would share one key.
    QueryParams params;
    AssumeRoleArguments arguments;
    arguments.roleArn = roleArn;
    params.add("RoleArn", roleArn);
    // `arguments` take only a name the profile sets. The default name holds the current time and
    // would give a new key every second, so no cached session would be found again.
    arguments.roleSessionName = profile.get("role_session_name");
    params.add("RoleSessionName", arguments.roleSessionName.value_or(defaultRoleSessionName(r.now)));
    if (auto externalId = profile.get("external_id")) {
        params.add("ExternalId", *externalId);
        arguments.externalId = *externalId;
    }
    if (auto duration = profile.get("duration_seconds")) {
        // As the CLI does, a value that is not a whole number is left out.
        try {
            size_t used = 0;
            // stol stops at the first character that is not part of the number, hence the check of
            // `used`: "3600" is sent, while "3600s" stops at 4 of 5 characters and is left out. A
            // text with no number, or one beyond a long, throws and is left out too.
            long seconds = std::stol(*duration, &used);
            if (used == duration->size()) {
                params.add("DurationSeconds", std::to_string(seconds));
                arguments.durationSeconds = seconds;
            }
        } catch (const std::exception&) {
        }
    }
    const std::optional<std::string> serial = mfaSerialOf(r, profile, sourceProfile);
    if (serial) {
        params.add("SerialNumber", *serial);
        arguments.serialNumber = *serial;
    }

    const std::string what = "Could not assume the role of profile " + inQuotes(name);
    // The parameters and source credentials are passed in and not captured, because the MFA path
    // adds its code and resolves the source at a moment of its own.
    auto call = [&](const QueryParams& sent, const AwsCredentials& sourceCredentials) {
        return callAws(what, [&] {
            AwsClient sts(services::sts(), internalClientConfig(r, services::sts(), stsRegionFor(r.options.region),
                                                                std::make_shared<StaticCredentialsProvider>(sourceCredentials)));
            return sts.callQuery("AssumeRole", sent);
        });
    };
    if (serial) return assumeRoleWithMfa(r, name, *serial, arguments, params, source, call, what);
    // Without MFA the role's cache file is neither read nor written: a new session needs nothing
    // from the user, and the profile's cache entry holds the result.
    const AwsCredentials sourceCredentials = source();
    return credentialsFromStsXml(call(params, sourceCredentials), what);
}

AwsCredentials assumeRoleWithWebIdentity(Resolution& r, const std::string& name, const ConfigSection& profile) {
    const std::string tokenFile = profile.value("web_identity_token_file");
    auto roleArn = profile.get("role_arn");
    if (!roleArn || roleArn->empty()) {
        fail("The profile " + inQuotes(name) + " sets web_identity_token_file but no role_arn.");
    }
    std::optional<std::string> token;
    try {
        // Read at each resolution, so a token renewed in the file is picked up by the next
        // refresh. An absent file gives nullopt and an unreadable one throws, hence the two error
        // texts.
        token = readFileIfExists(tokenFile);
    } catch (const std::system_error& e) {
        fail("The web identity token file of profile " + inQuotes(name) + " cannot be read: " + e.code().message() + ".");
    }
    if (!token) fail("The web identity token file of profile " + inQuotes(name) + " does not exist: " + tokenFile);

    QueryParams params;
    params.add("RoleArn", *roleArn);
    params.add("RoleSessionName", profile.value("role_session_name", defaultRoleSessionName(r.now)));
    params.add("WebIdentityToken", *token);

    const std::string what = "Could not assume the web identity role of profile " + inQuotes(name);
    const XmlDocument answer = callAws(what, [&] {
        // The token is the proof of identity: the request itself is not signed.
        AwsClient sts(services::sts(), internalClientConfig(r, services::sts(), stsRegionFor(r.options.region), nullptr));
        return sts.callQuery("AssumeRoleWithWebIdentity", params);
    });
    return credentialsFromStsXml(answer, what);
}

// ---- IAM Identity Center

struct SsoSettings {
    std::string sessionName;  // empty for the legacy form
    std::string startUrl;
    std::string region;
    std::string accountId;
    std::string roleName;
};

// Merges the sso-session into a copy of the profile and then looks for the required keys in the
// result, so it does not matter which of the two sections sets a key.
SsoSettings ssoSettings(const Resolution& r, const std::string& name, const ConfigSection& profile) {
    ConfigSection merged = profile;
    std::vector<std::string> required = {"sso_role_name", "sso_account_id", "sso_start_url", "sso_region"};
    SsoSettings s;
    if (auto sessionName = profile.get("sso_session")) {
        const ConfigSection* session = r.config.ssoSession(*sessionName);
        if (!session) {
            fail("The profile " + inQuotes(name) + " names the sso-session " + inQuotes(*sessionName) + ", which does not exist.");
        }
        for (const auto& [key, value] : session->values) {
            // A key set in both places must have the same value, so the assignment below never
            // changes what the profile says.
            if (auto own = profile.get(key); own && *own != value) {
                fail("The profile " + inQuotes(name) + " and its sso-session " + inQuotes(*sessionName) +
                     " give different values for " + key + ".");
            }
            merged.values[key] = value;
        }
        s.sessionName = *sessionName;
    }
    std::string missing;
    for (const auto& key : required) {
        // Gathers all the gaps before failing, so the user can fill them in one go: without a role
        // and a region the text ends in "lacks sso_role_name, sso_region."
        if (!merged.get(key)) missing += (missing.empty() ? "" : ", ") + key;
    }
    if (!missing.empty()) {
        fail("The profile " + inQuotes(name) + " is set up for IAM Identity Center but lacks " + missing + ".");
    }
    s.startUrl = merged.value("sso_start_url");
    s.region = merged.value("sso_region");
    s.accountId = merged.value("sso_account_id");
    s.roleName = merged.value("sso_role_name");
    return s;
}

std::string expiredSessionText(const std::string& name) {
    return "The SSO session for profile " + inQuotes(name) + " has expired. Sign in again.";
}

// A usable access token for the profile, refreshed (and written back to the cache) when it has
// expired or is about to.
std::string ssoAccessToken(const Resolution& r, const std::string& name, const SsoSettings& sso) {
    // Profiles of one sso-session get the same key and so share one cached sign-in; the legacy
    // form is keyed by its start URL.
    const std::string cacheKey = sso.sessionName.empty() ? sso.startUrl : sso.sessionName;
    // Held from reading the token to writing it back, so a caller that waited reads the refreshed
    // token from the cache instead of spending the same refresh token again.
    std::lock_guard lock(ssoRefreshMutex());
    std::optional<CachedSSOToken> token = readCachedSSOToken(cacheKey, r.homeDir);
    if (!token) {
        fail("The profile " + inQuotes(name) + " is not signed in to IAM Identity Center. Sign in first.");
    }
    // Three cases follow. Beyond the margin, the token is used as it is. Within the margin but not
    // yet expired, a refresh is tried and the old token serves if that fails. Once it has expired,
    // a failed refresh is an error.
    const bool expired = token->expiresAt <= r.now;
    if (token->expiresAt - r.now > ProfileCredentialsProvider::refreshMargin) return token->accessToken;

    // A refresh needs the refresh token together with the client registration's id and secret. A
    // registration without a recorded end is taken as still valid.
    const bool canRefresh = token->refreshToken && token->clientId && token->clientSecret &&
                            (!token->registrationExpiresAt || *token->registrationExpiresAt > r.now);
    if (!canRefresh) {
        if (expired) fail(expiredSessionText(name));
        return token->accessToken;
    }

    nlohmann::json body = {
        {"clientId", *token->clientId},
        {"clientSecret", *token->clientSecret},
        {"grantType", "refresh_token"},
        {"refreshToken", *token->refreshToken},
    };
    RestRequest request;
    request.operation = "CreateToken";
    request.method = "POST";
    request.path = "/token";
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = body.dump();

    // Declared outside the try because `answer` below is only a view into this document and needs
    // it alive.
    JsonDocument answerDocument;
    try {
        AwsClient oidc(services::ssoOidc(), internalClientConfig(r, services::ssoOidc(), sso.region, nullptr));
        answerDocument = oidc.callRestJson(request);
    } catch (const AwsServiceError&) {
        // The refresh token was refused: the sign-in has to be done again once the token runs out.
        if (expired) fail(expiredSessionText(name));
        return token->accessToken;
    } catch (const std::exception& e) {
        if (!expired) return token->accessToken;
        fail("Could not refresh the SSO session of profile " + inQuotes(name) + ": " + e.what());
    }

    // Members of another type than expected read as absent, so the answer is reported as unusable.
    const JsonValue answer = answerDocument.root();
    const auto accessToken = optionalText(answer, "accessToken");
    // Both parts are cut to whole seconds: at 12:00:00.7 an expiresIn of 3600.9 adds 3600 to
    // 12:00:00 and gives 13:00:00.
    const auto expiresIn = optionalDouble(answer, "expiresIn");
    // An expiry beyond the dates a time point holds makes the answer as unusable as a missing one.
    const auto expiresAt = expiresIn ? addSeconds(std::chrono::floor<std::chrono::seconds>(r.now), std::trunc(*expiresIn))
                                     : std::nullopt;
    if (!accessToken || !expiresAt) {
        if (expired) fail("Could not refresh the SSO session of profile " + inQuotes(name) + ": the answer holds no token.");
        return token->accessToken;
    }
    // Starting from the old token carries the client registration over. When the answer brings no
    // new refresh token, the old one stays for the next refresh.
    CachedSSOToken refreshed = *token;
    refreshed.accessToken = *accessToken;
    refreshed.expiresAt = *expiresAt;
    if (auto rt = optionalText(answer, "refreshToken")) refreshed.refreshToken = *rt;
    refreshed.startUrl = sso.startUrl;
    refreshed.region = sso.region;
    try {
        writeCachedSSOToken(refreshed, cacheKey, r.homeDir);
    } catch (const std::system_error&) {
        // The new token still works for this call; the next resolution refreshes again.
    }
    return refreshed.accessToken;
}

AwsCredentials ssoCredentials(const Resolution& r, const std::string& name, const ConfigSection& profile) {
    const SsoSettings sso = ssoSettings(r, name, profile);
    const std::string accessToken = ssoAccessToken(r, name, sso);

    RestRequest request;
    request.operation = "GetRoleCredentials";
    request.method = "GET";
    request.path = "/federation/credentials";
    request.query.add("role_name", sso.roleName);
    request.query.add("account_id", sso.accountId);
    // This header proves who is asking, so the client below is made without credentials.
    request.headers.emplace_back("x-amz-sso_bearer_token", accessToken);

    JsonDocument answer;
    try {
        AwsClient portal(services::sso(), internalClientConfig(r, services::sso(), sso.region, nullptr));
        answer = portal.callRestJson(request);
    } catch (const AwsServiceError& e) {
        // The portal can turn down a token that has not expired by its cached date; the only way
        // on is a new sign-in, so the text says that instead of the service's code.
        if (e.code() == "UnauthorizedException") fail(expiredSessionText(name));
        std::string text = "Could not get the IAM Identity Center role credentials of profile " + inQuotes(name) + ": " + e.code();
        if (!e.message().empty()) text += ": " + e.message();
        fail(text);
    } catch (const std::exception& e) {
        fail("Could not get the IAM Identity Center role credentials of profile " + inQuotes(name) + ": " + e.what());
    }

    const std::string what = "Could not get the IAM Identity Center role credentials of profile " + inQuotes(name);
    const std::optional<JsonValue> role = optionalObject(answer.root(), "roleCredentials");
    AwsCredentials c;
    if (role) {
        // A member that is missing or not text becomes an empty string, and the check below
        // refuses an empty key or secret.
        c.accessKeyId = optionalText(*role, "accessKeyId").value_or("");
        c.secretAccessKey = optionalText(*role, "secretAccessKey").value_or("");
        c.sessionToken = optionalText(*role, "sessionToken").value_or("");
    }
    if (c.accessKeyId.empty() || c.secretAccessKey.empty()) fail(what + ": the answer holds no credentials.");
    // An expiration of another type than a number would leave the credentials without an end.
    simdjson::dom::element expiration;
    // `role` has a value here, since without one the keys would be empty and the check above would
    // have failed. An absent or null expiration is accepted and leaves the credentials without an
    // end.
    if (role->at_key("expiration").get(expiration) == simdjson::SUCCESS && !expiration.is_null()) {
        const std::optional<double> milliseconds = optionalDouble(*role, "expiration");
        if (!milliseconds) fail(what + ": the answer holds an expiration that is not a number.");
        // The portal counts in milliseconds: 1700000000000 becomes 1700000000 seconds.
        c.expiration = fromEpochSeconds(*milliseconds / 1000);
        if (!c.expiration) fail(what + ": the answer holds an expiration out of range.");
    }
    return c;
}

// ---- credential_process

AwsCredentials processCredentials(const Resolution& r, const std::string& name, const std::string& commandLine) {
    const std::string subject = "The credential_process of profile " + inQuotes(name);
    std::vector<std::string> argv;
    try {
        // The whole line is split before anything starts, so a mistake in its quoting is reported
        // without running a command.
        argv = splitShellWords(commandLine);
    } catch (const ShellWordsError& e) {
        fail(subject + " cannot be read: " + e.what() + ".");
    }
    if (argv.empty()) fail(subject + " is empty.");
    // Placed after the checks of the setting, so a broken command line is reported as such even
    // when nobody is there to act.
    if (UnattendedCredentials::active()) fail(subject + " is run only when the user acts.");

    ProcessOutcome outcome;
    try {
        outcome = runProcess(argv, r.options.processTimeout);
    } catch (const std::system_error& e) {
        fail(subject + " could not be started: " + e.code().message() + ".");
    }
    switch (outcome.end) {
    case ProcessOutcome::End::exited:
        if (outcome.exitStatus != 0) fail(subject + " failed with exit status " + std::to_string(outcome.exitStatus) + ".");
        break;
    // This case and the two after it need no break, because fail does not return.
    case ProcessOutcome::End::signalled:
        fail(subject + " was ended by signal " + std::to_string(outcome.signal) + ".");
    case ProcessOutcome::End::timedOut: {
        // Whole seconds are shown as seconds: 30000 reads "30 seconds." and 1500 reads "1500
        // milliseconds."
        const auto ms = r.options.processTimeout.count();
        fail(subject + " did not finish within " +
             (ms % 1000 == 0 ? std::to_string(ms / 1000) + " seconds." : std::to_string(ms) + " milliseconds."));
    }
    case ProcessOutcome::End::outputTooLarge:
        fail(subject + " printed too much output.");
    }

    // The output holds secrets: no part of it goes into an error text.
    nlohmann::json doc = nlohmann::json::parse(outcome.standardOutput, nullptr, false);
    // With exceptions turned off, broken JSON gives a discarded value, so no parser message that
    // quotes the output can get into the error.
    if (doc.is_discarded() || !doc.is_object()) fail(subject + " did not print a JSON object.");
    auto version = doc.find("Version");
    if (version == doc.end()) fail(subject + " printed no Version; the supported version is 1.");
    // Compared as a double, so 1 and 1.0 both pass, while the text "1" is refused. Only a number
    // is repeated in the error, since any other value could be a secret printed in the wrong
    // place.
    if (!version->is_number() || version->get<double>() != 1.0) {
        std::string shown = version->is_number() ? version->dump() : "that is not a number";
        fail(subject + " printed Version " + shown + "; the supported version is 1.");
    }
    // Null reads as absent. A value of another type ends the resolution with an error that names
    // the key and not the value.
    auto text = [&](const char* key) -> std::optional<std::string> {
        auto it = doc.find(key);
        if (it == doc.end() || it->is_null()) return std::nullopt;
        if (!it->is_string()) fail(subject + " printed a " + key + " that is not text.");
        return it->get<std::string>();
    };
    AwsCredentials c;
    auto accessKey = text("AccessKeyId");
    auto secretKey = text("SecretAccessKey");
    if (!accessKey || accessKey->empty() || !secretKey || secretKey->empty()) {
        fail(subject + " printed no AccessKeyId or no SecretAccessKey.");
    }
    c.accessKeyId = *accessKey;
    c.secretAccessKey = *secretKey;
    c.sessionToken = text("SessionToken").value_or(std::string());
    if (auto expiration = text("Expiration")) {
        auto t = parseAwsTimestamp(*expiration);
        if (!t) fail(subject + " printed an Expiration that is not an ISO 8601 date.");
        // Refused here because they would otherwise be returned as new and fail only later, in the
        // request signed with them.
        if (*t <= r.now) fail(subject + " printed credentials that have already expired.");
        c.expiration = *t;
    }
    return c;
}

// ---- the chain

// Every source of credentials of a profile but assume role, in the CLI's order; nullopt when the
// profile has none of them.
std::optional<AwsCredentials> profileChain(Resolution& r, const std::string& name, const ConfigSection& profile) {
    // The first source that is set up decides: when it fails, its error goes out and the later
    // ones are not tried. Keys in the credentials file come before credential_process, those in
    // the config file after it.
    if (!profile.value("web_identity_token_file").empty()) return assumeRoleWithWebIdentity(r, name, profile);
    // Either key alone selects IAM Identity Center, and ssoSettings then names what is missing. A
    // profile with only a session or start URL passes by here, and failNoCredentials explains it
    // if nothing else gives credentials.
    if (profile.has("sso_account_id") || profile.has("sso_role_name")) return ssoCredentials(r, name, profile);
    if (auto keys = staticKeys(r.config.credentialsFileProfile(name), name, shownCredentialsFile(r.homeDir))) return keys;
    if (auto command = profile.get("credential_process")) return processCredentials(r, name, *command);
    if (auto keys = staticKeys(r.config.configFileProfile(name), name, shownConfigFile(r.homeDir))) return keys;
    return std::nullopt;
}

// The most specific reason comes first. `referrer` is the profile that named this one as its
// source, and is empty for the profile asked for.
[[noreturn]] void failNoCredentials(const std::string& name, const ConfigSection& profile, const std::string& referrer) {
    if (profile.has("sso_session") || profile.has("sso_start_url")) {
        fail("The profile " + inQuotes(name) + " is set up for IAM Identity Center but has no sso_account_id and sso_role_name.");
    }
    if (!referrer.empty()) {
        fail("The source_profile " + inQuotes(name) + " of profile " + inQuotes(referrer) + " has no credentials.");
    }
    fail("The profile " + inQuotes(name) +
         " has no credentials: it sets no access keys, IAM Identity Center role, role to assume, credential_process or web identity token.");
}

AwsCredentials resolveSource(Resolution& r, const std::string& name, const std::string& referrer) {
    auto profile = r.config.profile(name);
    if (!profile) fail("The source_profile " + inQuotes(name) + " of profile " + inQuotes(referrer) + " does not exist.");
    // A source prefers its static keys to its role, whereas resolveProfile lets the role of the
    // profile asked for win. This difference is what allows a profile to name itself as source:
    // the first pass takes the role, the second the keys.
    if (hasStaticKeys(*profile) || !hasAssumeRoleSettings(*profile)) {
        if (auto c = profileChain(r, name, *profile)) return *c;
        failNoCredentials(name, *profile, referrer);
    }
    return assumeRole(r, name, *profile);
}

AwsCredentials resolveProfile(Resolution& r, const std::string& name) {
    auto profile = r.config.profile(name);
    if (!profile) {
        fail("The profile " + inQuotes(name) + " does not exist in " + shownConfigFile(r.homeDir) + " or " +
             shownCredentialsFile(r.homeDir) + ".");
    }
    if (hasAssumeRoleSettings(*profile)) return assumeRole(r, name, *profile);
    if (auto c = profileChain(r, name, *profile)) return *c;
    failNoCredentials(name, *profile, {});
}

// One flag per thread: background work marked unattended does not stop a prompt on the user's
// thread, but work it passes to another thread is not covered either.
thread_local bool unattended = false;

}  // namespace

// Keeps the former value and does not assume false, so an inner scope that ends within an outer
// one leaves the thread unattended.
UnattendedCredentials::UnattendedCredentials() : previous_(std::exchange(unattended, true)) {}

UnattendedCredentials::~UnattendedCredentials() { unattended = previous_; }

bool UnattendedCredentials::active() { return unattended; }

ProfileCredentialsProvider::ProfileCredentialsProvider(std::string profileName, ProfileCredentialsOptions options)
    : profileName_(std::move(profileName)), options_(std::move(options)) {
    // Settled once here, so the cache key, the shared files and the token caches all use the same
    // folder.
    if (options_.homeDir.empty()) options_.homeDir = homeDirectory();
}

AwsCredentials ProfileCredentialsProvider::credentials() {
    if (profileName_.empty()) fail("No AWS profile is selected: a profile name is required.");

    const std::string& home = options_.homeDir;
    // Must be read before waiting for the entry's lock: a failed ask during that wait then counts
    // as newer than this call, and assumeRoleWithMfa passes it on instead of asking again.
    const std::uint64_t mfaFailuresAtStart = mfaFailureCount().load();
    auto entry = cacheEntry(home, profileName_);
    std::lock_guard lock(entry->mutex);

    // Taken after the lock, so a long wait behind another caller does not leave the expiry checks
    // with an old time.
    const TimePoint now = options_.clock ? options_.clock() : std::chrono::system_clock::now();
    // Taken before the files are loaded. If one changes during the resolution, the stored stamps
    // no longer match at the next call, and the files are read again.
    const SharedConfig::Stamps stamps = SharedConfig::currentStamps(home);
    const bool filesUnchanged = entry->stamps == stamps;
    if (entry->credentials && filesUnchanged && usable(*entry->credentials, now, refreshMargin)) {
        return *entry->credentials;
    }

    try {
        // The files the client was built from serve while they are unchanged.
        const SharedConfig* config = options_.sharedConfig.get();
        // Lives outside the if because `config` may point to it until the resolution ends.
        SharedConfig loaded;
        if (!config || config->stamps() != stamps) {
            try {
                loaded = SharedConfig::load(home);
            } catch (const std::system_error& e) {
                fail(e.what());
            }
            config = &loaded;
        }
        // `visited` starts with the profile asked for, so a source_profile chain that leads back
        // to it is recognised as a cycle.
        Resolution r{*config, profileName_, options_, home, now, {profileName_}, mfaFailuresAtStart};
        AwsCredentials fresh = resolveProfile(r, profileName_);
        entry->credentials = fresh;
        entry->stamps = stamps;
        return fresh;
    } catch (const AwsClientError&) {
        // A refresh that fails while the earlier credentials still work for a while (and the files
        // have not changed) does not interrupt the work: the next call tries again.
        if (entry->credentials && filesUnchanged && usable(*entry->credentials, now, std::chrono::minutes(1))) {
            return *entry->credentials;
        }
        throw;
    }
}

// An empty prompt removes the installed one; a role that needs a code then fails, unless the
// provider's options bring a prompt of their own.
void ProfileCredentialsProvider::setMfaCodePrompt(MfaCodePrompt prompt) {
    std::lock_guard lock(mfaPromptMutex());
    mfaPromptSlot() = std::move(prompt);
}

// A resolution under way keeps its entry alive and finishes with it, while later callers start
// from new, empty entries. Role sessions and SSO tokens cached on disk are not touched.
void ProfileCredentialsProvider::clearCache() {
    std::lock_guard lock(cacheMutex());
    cacheEntries().clear();
    mfaRoleEntries().clear();
}

}  // namespace pelko::aws

/*
 * Builds the ClientConfig of a named profile from the process-wide ProfileClientSettings, the
 * shared config files and the environment, whose variables win over the profile's own keys.
 * clientConfigForProfile copies the settings, adds the endpoint overrides and network settings,
 * then chooses a credentials provider. The settings and the read timeout each live in a
 * function-local static behind a mutex of its own. The Scoped classes swap a value in and put the
 * old one back on destruction, so nested scopes must end in reverse order.
 */
#include "Pelko/aws/ProfileClientConfig.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ClientReadTimeout.h"
#include "Pelko/aws/ProfileCredentialsProvider.h"
#include "Pelko/aws/Environment.h"
#include "Pelko/aws/Text.h"

#include <charconv>

#include <mutex>
#include <system_error>
#include <utility>

namespace pelko::aws {

namespace {
// The profile list's entry for the keys of the environment (kEnvironmentProfileName of the models).
constexpr std::string_view kEnvironmentEntry = "Environment";
}  // namespace

namespace {

std::mutex& settingsMutex() {
    static std::mutex m;
    return m;
}

// Hands out a bare reference, so callers must hold settingsMutex; code outside this file gets
// copies.
ProfileClientSettings& currentSettings() {
    static ProfileClientSettings s;
    return s;
}

// Letter case does not matter, but no other spelling counts: "TRUE" is true, while "1" and "yes"
// are false.
bool isTrue(const std::string& value) { return asciiLower(value) == "true"; }

}  // namespace

ProfileClientSettings profileClientSettings() {
    std::lock_guard lock(settingsMutex());
    return currentSettings();
}

void setProfileClientSettings(ProfileClientSettings settings) {
    std::lock_guard lock(settingsMutex());
    currentSettings() = std::move(settings);
}

ScopedProfileClientSettings::ScopedProfileClientSettings(ProfileClientSettings settings)
    : previous_(profileClientSettings()) {
    setProfileClientSettings(std::move(settings));
}

ScopedProfileClientSettings::~ScopedProfileClientSettings() { setProfileClientSettings(std::move(previous_)); }

// A missing link, be it the profile, its services key, the section of that name or the service's
// entry in it, leaves the field at its default instead of failing.
EndpointOverrides endpointOverridesForProfile(const SharedConfig& config, const std::string& profileName,
                                              const ServiceInfo& service, const EnvLookup& env) {
    EndpointOverrides out;
    auto profile = config.profile(profileName);
    if (profile) {
        out.profileEndpointUrl = profile->value("endpoint_url");
        if (auto servicesName = profile->get("services")) {
            if (const ConfigSection* services = config.services(*servicesName)) {
                if (const auto* entry = services->subsection(service.configSectionKey())) {
                    if (auto it = entry->find("endpoint_url"); it != entry->end()) out.profileServiceEndpointUrl = it->second;
                }
            }
        }
    }
    // A variable that is set decides even when it says false: with "false" here and
    // ignore_configured_endpoint_urls = true in the profile, the result is false.
    std::optional<std::string> ignore = env ? env("AWS_IGNORE_CONFIGURED_ENDPOINT_URLS") : std::nullopt;
    if (ignore) {
        out.ignoreConfiguredEndpoints = isTrue(*ignore);
    } else if (profile) {
        out.ignoreConfiguredEndpoints = isTrue(profile->value("ignore_configured_endpoint_urls"));
    }
    return out;
}

namespace {

// A value with the place it came from, so that an error can point the user to the variable or the
// profile key to mend.
struct Setting {
    std::string value;
    std::string name;  // "AWS_RETRY_MODE", "retry_mode of the profile 'dev'"
};

// An empty value counts as unset in both places, so an empty AWS_RETRY_MODE falls through to
// retry_mode. `profile` may be null; then only the environment is asked.
std::optional<Setting> networkSetting(const ConfigSection* profile, const std::string& profileName, const char* key,
                                      const char* variable, const EnvLookup& env) {
    if (std::optional<std::string> value = env ? env(variable) : std::nullopt; value && !value->empty()) {
        return Setting{*value, variable};
    }
    if (profile) {
        if (std::optional<std::string> value = profile->get(key); value && !value->empty()) {
            return Setting{*value, std::string(key) + " of the profile '" + profileName + "'"};
        }
    }
    return std::nullopt;
}

[[noreturn]] void invalidSetting(const Setting& setting, const std::string& rule) {
    throw AwsClientError(AwsClientError::Kind::configuration,
                         "The value \"" + setting.value + "\" of " + setting.name + " is not valid: " + rule);
}

}  // namespace

void applyNetworkSettings(ClientConfig& config, const SharedConfig& shared, const std::string& profileName,
                          const EnvLookup& env) {
    // `section` points into this optional, which therefore has to live as long as the settings are
    // being read.
    const auto profile = profileName.empty() ? std::nullopt : shared.profile(profileName);
    const ConfigSection* section = profile ? &*profile : nullptr;

    if (auto bundle = networkSetting(section, profileName, "ca_bundle", "AWS_CA_BUNDLE", env)) {
        config.http.caBundle = expandHome(bundle->value);
        config.caBundleSetting = bundle->name;
    }

    RetryMode mode = RetryMode::standard;
    if (auto setting = networkSetting(section, profileName, "retry_mode", "AWS_RETRY_MODE", env)) {
        if (setting->value == "standard") {
            mode = RetryMode::standard;
        } else if (setting->value == "adaptive") {
            mode = RetryMode::adaptive;
        } else if (setting->value == "legacy") {
            mode = RetryMode::legacy;
        } else {
            invalidSetting(*setting, "use standard, adaptive or legacy.");
        }
    }
    config.retry.mode = mode;
    // The mode must be settled first, as the default count depends on it. defaultAttempts tells a
    // count that came with the mode from one the user set, even when the two numbers are equal.
    config.retry.maxAttempts = defaultMaxAttempts(mode);
    config.retry.defaultAttempts = true;
    if (auto setting = networkSetting(section, profileName, "max_attempts", "AWS_MAX_ATTEMPTS", env)) {
        int attempts = 0;
        const std::string& text = setting->value;
        // from_chars skips no blanks and takes no plus sign, and the check of `end` refuses
        // leftovers: "5" gives 5, while "5x", " 5", "0" and a number too large for an int are all
        // refused.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), attempts);
        if (error != std::errc() || end != text.data() + text.size() || attempts < 1) {
            invalidSetting(*setting, "it counts every attempt, the first one included, and must be a whole number of 1 or more.");
        }
        config.retry.maxAttempts = attempts;
        config.retry.defaultAttempts = false;
    }
}

namespace {

std::mutex& readTimeoutMutex() {
    static std::mutex mutex;
    return mutex;
}
std::optional<std::chrono::milliseconds>& readTimeoutOverride() {
    static std::optional<std::chrono::milliseconds> value;
    return value;
}

}  // namespace

std::optional<std::chrono::milliseconds> profileClientReadTimeout() {
    std::lock_guard<std::mutex> lock(readTimeoutMutex());
    return readTimeoutOverride();
}

ScopedProfileClientReadTimeout::ScopedProfileClientReadTimeout(std::chrono::milliseconds readTimeout) {
    std::lock_guard<std::mutex> lock(readTimeoutMutex());
    // Reading the old value and setting the new one happen under one lock, so no other thread can
    // change the override in between.
    previous_ = std::exchange(readTimeoutOverride(), readTimeout);
}

ScopedProfileClientReadTimeout::~ScopedProfileClientReadTimeout() {
    std::lock_guard<std::mutex> lock(readTimeoutMutex());
    readTimeoutOverride() = previous_;
}

ClientConfig clientConfigForProfile(const std::string& profileName, const std::string& region, const ServiceInfo& service) {
    ProfileClientSettings settings = profileClientSettings();
    // The local `env` is for reading variables here; the config itself gets settings.env, which
    // stays null when no lookup was installed.
    EnvLookup env = settings.env ? settings.env : processEnvironment();

    std::shared_ptr<const SharedConfig> shared;
    try {
        // The files are read anew for each configuration, so a client made after an edit sees the
        // new contents.
        shared = std::make_shared<const SharedConfig>(SharedConfig::load());
    } catch (const std::system_error& e) {
        throw AwsClientError(AwsClientError::Kind::configuration, e.what());
    }

    ClientConfig config;
    config.region = region;
    config.transport = settings.transport;
    config.env = settings.env;
    config.retry.sleep = settings.retrySleep;
    config.clock = settings.clock;
    config.steadyClock = settings.steadyClock;
    if (const auto readTimeout = profileClientReadTimeout()) config.http.readTimeout = *readTimeout;
    config.endpointOverrides = endpointOverridesForProfile(*shared, profileName, service, env);
    // Keys from the environment stand for no profile of the files: as for the AWS CLI without
    // --profile, the default profile's network settings apply.
    applyNetworkSettings(config, *shared,
                         profileName == kEnvironmentEntry && !shared->profile(profileName) ? std::string("default") : profileName,
                         env);
    // A profile of the files that really has this name wins over the environment's entry. A
    // service with unsigned requests takes neither branch and gets no credentials provider.
    if (!service.unsignedRequests && profileName == kEnvironmentEntry && !shared->profile(profileName)) {
        // The environment's entry: its keys as they are set now, never from or to a file.
        AwsCredentials keys;
        // An unset variable becomes an empty string, so unset and empty keys fail alike below. The
        // session token may stay empty, as long-term keys have none.
        keys.accessKeyId = env("AWS_ACCESS_KEY_ID").value_or(std::string());
        keys.secretAccessKey = env("AWS_SECRET_ACCESS_KEY").value_or(std::string());
        keys.sessionToken = env("AWS_SESSION_TOKEN").value_or(std::string());
        if (keys.accessKeyId.empty() || keys.secretAccessKey.empty())
            throw AwsClientError(AwsClientError::Kind::credentials,
                                 "AWS_ACCESS_KEY_ID and AWS_SECRET_ACCESS_KEY are no longer both set.");
        config.credentials = std::make_shared<StaticCredentialsProvider>(std::move(keys));
    } else if (!service.unsignedRequests) {
        ProfileCredentialsOptions options;
        options.region = region;
        options.transport = settings.transport;
        options.env = settings.env;
        options.retrySleep = settings.retrySleep;
        // Read once for the whole client: its first request resolves the credentials from these.
        options.sharedConfig = std::move(shared);
        config.credentials = std::make_shared<ProfileCredentialsProvider>(profileName, std::move(options));
    }
    return config;
}

}  // namespace pelko::aws

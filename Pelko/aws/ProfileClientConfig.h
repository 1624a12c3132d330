#pragma once
// The client configuration of a named profile: what service objects build their AwsClient from.

#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/SharedConfig.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace pelko::aws {

// What every configuration made by clientConfigForProfile carries besides the profile's own
// settings. The application leaves these at their defaults; tests swap in a fake transport (and an
// environment, retries that do not sleep and clocks) for everything a service object and its
// credentials resolver send.
struct ProfileClientSettings {
    std::shared_ptr<HttpTransport> transport;  // null = defaultHttpTransport()
    EnvLookup env;                             // null = the process environment
    std::function<void(std::chrono::milliseconds)> retrySleep;  // null = really wait
    std::function<TimePoint()> clock = nullptr;                 // null = the system clock
    std::function<SteadyTime()> steadyClock = nullptr;          // null = std::chrono::steady_clock
};

ProfileClientSettings profileClientSettings();
void setProfileClientSettings(ProfileClientSettings settings);

// Installs settings for its lifetime and puts the earlier ones back afterwards.
class ScopedProfileClientSettings {
public:
    explicit ScopedProfileClientSettings(ProfileClientSettings settings);
    ~ScopedProfileClientSettings();
    ScopedProfileClientSettings(const ScopedProfileClientSettings&) = delete;
    ScopedProfileClientSettings& operator=(const ScopedProfileClientSettings&) = delete;
private:
    ProfileClientSettings previous_;
};

// The endpoint settings a profile gives a service: its endpoint_url, the endpoint_url of the
// service's entry in the "services" section the profile names, and ignore_configured_endpoint_urls
// (AWS_IGNORE_CONFIGURED_ENDPOINT_URLS, when set, decides instead). Empty for an unknown profile.
EndpointOverrides endpointOverridesForProfile(const SharedConfig& config, const std::string& profileName,
                                              const ServiceInfo& service, const EnvLookup& env = processEnvironment());

// The trust store and the retries of a profile's clients, as the AWS CLI reads them: the CA bundle
// of AWS_CA_BUNDLE, else the profile's ca_bundle (a leading "~" is the home folder); the retry mode
// of AWS_RETRY_MODE, else retry_mode (standard, adaptive or legacy; standard when neither is set);
// the attempts, the first one included, of AWS_MAX_ATTEMPTS, else max_attempts (the mode's default
// when neither is set). An unknown profile (or none) has only the environment's settings. Throws
// AwsClientError(Kind::configuration), naming the setting, for a mode or a count that is not valid.
void applyNetworkSettings(ClientConfig& config, const SharedConfig& shared, const std::string& profileName,
                          const EnvLookup& env = processEnvironment());

// region, credentials = a ProfileCredentialsProvider of the profile (none for the unsigned SSO
// APIs), the profile's endpoint overrides and network settings (applyNetworkSettings; the
// "Environment" entry takes those of the default profile) and the current ProfileClientSettings.
// Throws AwsClientError(Kind::configuration) when a shared file exists but cannot be read.
ClientConfig clientConfigForProfile(const std::string& profileName, const std::string& region, const ServiceInfo& service);

}  // namespace pelko::aws

#pragma once
// The frame every AWS service object shares: one AwsClient built for a profile and a region, the
// profile and region it was built for, and the lock that guards the three.
//
// Service objects are blocking and thread-safe. An operation copies the client handle under the lock
// (client(), which throws the service's own "not configured" error when there is none) and runs its
// requests without holding the lock, so several operations of one service may be in flight at once.
//
// A regional service derives from RegionalService and gets configure(profile, region); a global one
// (IAM, CloudFront, Route 53, Cost Explorer) derives from GlobalService and gets configure(profile),
// always for "us-east-1". Each supplies throwNotConfigured() and adds only its operations.

#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/ServiceInfo.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace pelko {

class ServiceBase {
public:
    virtual ~ServiceBase();
    ServiceBase(const ServiceBase&) = delete;
    ServiceBase& operator=(const ServiceBase&) = delete;

    // Forgets the profile and region the client was built for, so that the next configure builds a
    // new client whatever it is given. The client itself stays: operations keep working with it.
    void resetConfiguration();

    // The profile name and region id the client was built for; none before the first configuration
    // and after resetConfiguration().
    std::optional<std::string> currentProfile() const;
    std::optional<std::string> currentRegion() const;

    const aws::ServiceInfo& serviceInfo() const { return service_; }

protected:
    explicit ServiceBase(const aws::ServiceInfo& service);

    // Builds the client for this profile and region unless the service already holds one built for
    // exactly these (whether a client is held is not examined). The client is built outside the
    // lock; when building throws, the error goes to the caller and client, profile and region keep
    // their former values. Two overlapping calls may both build; the one that finishes last stays.
    void configureClient(const std::string& profile, const std::string& region);

    // A copy of the client handle, taken under the lock. Throws the service's "not configured" error
    // (throwNotConfigured) when no client was ever built. Call it first in every operation, before
    // any argument check, and hold the handle for the operation's requests.
    std::shared_ptr<aws::AwsClient> client() const;

    // Throws the service's own error for "no client yet" (EC2ServiceError::notConfigured, ...).
    [[noreturn]] virtual void throwNotConfigured() const = 0;

private:
    const aws::ServiceInfo service_;
    mutable std::mutex mutex_;
    std::shared_ptr<aws::AwsClient> client_;
    std::optional<std::string> currentProfile_;
    std::optional<std::string> currentRegion_;
};

// A service with one endpoint per region.
class RegionalService : public ServiceBase {
public:
    void configure(const std::string& profile, const std::string& region) { configureClient(profile, region); }

protected:
    using ServiceBase::ServiceBase;
};

// A service with one global endpoint, signed for us-east-1.
class GlobalService : public ServiceBase {
public:
    static constexpr const char* kRegion = "us-east-1";

    void configure(const std::string& profile) { configureClient(profile, kRegion); }

protected:
    using ServiceBase::ServiceBase;
};

}  // namespace pelko

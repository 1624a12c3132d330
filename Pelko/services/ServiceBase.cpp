#include "Pelko/services/ServiceBase.h"

#include "Pelko/aws/ProfileClientConfig.h"

namespace pelko {

ServiceBase::ServiceBase(const aws::ServiceInfo& service) : service_(service) {}

ServiceBase::~ServiceBase() = default;

void ServiceBase::resetConfiguration() {
    std::lock_guard lock(mutex_);
    currentProfile_.reset();
    currentRegion_.reset();
}

std::optional<std::string> ServiceBase::currentProfile() const {
    std::lock_guard lock(mutex_);
    return currentProfile_;
}

std::optional<std::string> ServiceBase::currentRegion() const {
    std::lock_guard lock(mutex_);
    return currentRegion_;
}

void ServiceBase::configureClient(const std::string& profile, const std::string& region) {
    {
        std::lock_guard lock(mutex_);
        if (currentProfile_ && *currentProfile_ == profile && currentRegion_ && *currentRegion_ == region) return;
    }
    // Reading the shared files and resolving the endpoint happen without the lock, so operations
    // already running on the former client are not held up. A throw leaves every field as it was.
    auto built = std::make_shared<aws::AwsClient>(service_, aws::clientConfigForProfile(profile, region, service_));
    std::lock_guard lock(mutex_);
    client_ = std::move(built);
    currentProfile_ = profile;
    currentRegion_ = region;
}

std::shared_ptr<aws::AwsClient> ServiceBase::client() const {
    std::shared_ptr<aws::AwsClient> handle;
    {
        std::lock_guard lock(mutex_);
        handle = client_;
    }
    if (!handle) throwNotConfigured();
    return handle;
}

}  // namespace pelko

/*
 * Makes bound copies of an unbound service and remembers the latest one for reuse. The mutex
 * guards only lastBound_; a copy's client, profile and region are filled in before bind() shares
 * it, so they are read without locking.
 */
#include "Pelko/services/ServiceBase.h"

#include "Pelko/services/CancellationToken.h"

#include "Pelko/aws/ProfileClientConfig.h"

namespace pelko {

// message() is static, so it can supply the base class's text before any member is initialized.
ServiceError::ServiceError(Kind kind, const std::string& serviceName, bool global)
    : std::runtime_error(message(kind, serviceName, global)), kind_(kind), serviceName_(serviceName) {}

std::string ServiceError::message(Kind kind, const std::string& serviceName, bool global) {
    switch (kind) {
    case Kind::notConfigured:
        // Leaves the switch for the return below, the one text that depends on the service name
        // and on `global`.
        break;
    case Kind::emptyResponse:
        return "The object response was empty.";
    case Kind::unexpectedResponse:
        return "Received an unexpected response from AWS.";
    }
    return serviceName + (global ? " service is not configured. Please select a profile."
                                 : " service is not configured. Please select a profile and region.");
}

ServiceBase::ServiceBase(const aws::ServiceInfo& service) : service_(service) {}

// Takes only the const service_, so the other instance's mutex need not be held; client_ and
// lastBound_ start null.
ServiceBase::ServiceBase(const ServiceBase& other) : service_(other.service_) {}

ServiceBase::~ServiceBase() = default;

void ServiceBase::resetConfiguration() {
    std::lock_guard lock(mutex_);
    lastBound_.reset();
}

std::optional<std::string> ServiceBase::currentProfile() const {
    // On the unbound instance profile_ stays empty, so the answer has to come from the remembered
    // copy.
    if (isBound()) return profile_;
    std::lock_guard lock(mutex_);
    if (!lastBound_) return std::nullopt;
    return lastBound_->profile_;
}

std::optional<std::string> ServiceBase::currentRegion() const {
    if (isBound()) return region_;
    std::lock_guard lock(mutex_);
    if (!lastBound_) return std::nullopt;
    return lastBound_->region_;
}

std::shared_ptr<const ServiceBase> ServiceBase::bind(const std::string& profile, const std::string& region) {
    {
        std::lock_guard lock(mutex_);
        if (lastBound_ && lastBound_->profile_ == profile && lastBound_->region_ == region) return lastBound_;
    }
    // Reading the shared files and resolving the endpoint happen without the lock, so other
    // callers are not held up. A throw leaves the remembered copy as it was.
    std::shared_ptr<ServiceBase> copy = makeUnboundCopy();
    // Works on a copy no other thread can see yet; a throw here simply discards it.
    copy->client_ = std::make_shared<aws::AwsClient>(service_, aws::clientConfigForProfile(profile, region, service_));
    copy->profile_ = profile;
    copy->region_ = region;
    std::lock_guard lock(mutex_);
    lastBound_ = copy;
    return copy;
}

std::shared_ptr<aws::AwsClient> ServiceBase::client() const {
    // Checked before cancellation, so an unbound service reports "not configured" even inside
    // cancelled work.
    if (!client_) throwNotConfigured();
    // Every operation starts here: work whose owner gave up on it (CancellationScope) sends nothing.
    CancellationScope::throwIfCancelled();
    return client_;
}

}  // namespace pelko

#pragma once
// The frame every AWS service object shares.
//
// A service object comes in two kinds of instance. The one a view model creates is unbound: it holds
// no client, and every operation on it throws the service's "not configured" error. configure()
// hands back a bound copy: a const instance whose AwsClient was built for one profile and region and
// is fixed for the copy's whole life. Operations run on that copy, so the profile and region a
// request leaves with are the ones its caller configured, whatever other threads configure
// meanwhile:
//
//   auto ec2 = service->configure(profile, region);   // std::shared_ptr<const EC2Service>
//   ec2->describeInstances();
//
// The unbound instance keeps the copy it handed out last: configure() with the same profile and
// region returns it again without building anything; resetConfiguration() forgets it, so the next
// configure() builds a new client (and reads the shared files anew). Bound copies stay valid and
// usable after that. Everything is thread-safe; a bound copy is immutable, so several operations
// may run on it at once.
//
// A regional service derives from RegionalService<Self> and gets configure(profile, region); a
// global one (IAM, CloudFront, Route 53, Cost Explorer) derives from GlobalService<Self> and gets
// configure(profile), always for "us-east-1". Each names itself (kDisplayName, such as "EC2") and
// adds only its operations, which are const and call client() first.

#include "Pelko/aws/AwsClient.h"
#include "Pelko/aws/ServiceInfo.h"

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace pelko {

// The errors of a service object itself (errors of AWS and of the client layer reach callers
// unchanged, never wrapped in this type). Its text is the one the screens show.
class ServiceError : public std::runtime_error {
public:
    // notConfigured: an operation was asked for before any client was built.
    // emptyResponse: an answer that must carry a body came without one (S3 GetObject).
    // unexpectedResponse: an answer lacked what the operation returns (IAM CreateAccessKey's key).
    enum class Kind { notConfigured, emptyResponse, unexpectedResponse };

    // `global`: the service has one endpoint (IAM, CloudFront...), so it needs a profile alone.
    ServiceError(Kind kind, const std::string& serviceName, bool global = false);

    Kind kind() const { return kind_; }
    // The service's own word, such as "EC2" or "CloudWatch Logs".
    const std::string& serviceName() const { return serviceName_; }
    // The text the screens show; no failure reason, recovery suggestion or help anchor.
    std::string errorDescription() const { return what(); }

    // "<Name> service is not configured. Please select a profile and region." ("... Please select a
    // profile." for a global service); "The object response was empty."; "Received an unexpected
    // response from AWS."
    static std::string message(Kind kind, const std::string& serviceName, bool global = false);

    friend bool operator==(const ServiceError& a, const ServiceError& b) {
        return a.kind_ == b.kind_ && a.serviceName_ == b.serviceName_;
    }

private:
    Kind kind_;
    std::string serviceName_;
};

// The error type of one service (EC2ServiceError is ServiceErrorOf<EC2Service>): a type of its own,
// so a caller can catch one service's errors apart from another's.
template <typename Service>
class ServiceErrorOf : public ServiceError {
public:
    explicit ServiceErrorOf(Kind kind) : ServiceError(kind, Service::kDisplayName, Service::kGlobal) {}
    static ServiceErrorOf notConfigured() { return ServiceErrorOf(Kind::notConfigured); }
    static ServiceErrorOf emptyResponse() { return ServiceErrorOf(Kind::emptyResponse); }
    static ServiceErrorOf unexpectedResponse() { return ServiceErrorOf(Kind::unexpectedResponse); }
};

class ServiceBase {
public:
    virtual ~ServiceBase();
    ServiceBase& operator=(const ServiceBase&) = delete;

    // Forgets the copy configure() handed out last, so that the next configure builds a new client
    // whatever it is given. Copies already handed out keep working with their clients.
    void resetConfiguration();

    // The profile name and region id of a bound copy; on the unbound instance, those of the copy
    // configure() handed out last (none before the first configuration and after
    // resetConfiguration()).
    std::optional<std::string> currentProfile() const;
    std::optional<std::string> currentRegion() const;

    // Whether this instance holds a client (a copy handed out by configure()).
    bool isBound() const { return client_ != nullptr; }

    const aws::ServiceInfo& serviceInfo() const { return service_; }

protected:
    explicit ServiceBase(const aws::ServiceInfo& service);
    // A copy is an unbound service of the same kind: neither the client nor the remembered copy
    // comes along. bind() uses it to make the copies it hands out.
    ServiceBase(const ServiceBase& other);

    // The copy bound to (profile, region): the remembered one when it was built for exactly these,
    // else a new copy (made by makeUnboundCopy) with a client built for them. Building happens
    // outside the lock; when it throws, the error goes to the caller and the remembered copy stays.
    // Two overlapping calls may both build; the one that finishes last is remembered.
    std::shared_ptr<const ServiceBase> bind(const std::string& profile, const std::string& region);

    // The client handle. Throws the service's "not configured" error (throwNotConfigured) on an
    // unbound instance, and OperationCancelled when the thread's current cancellation
    // (CancellationScope) is cancelled. Call it first in every operation, before any argument check.
    std::shared_ptr<aws::AwsClient> client() const;

    virtual std::shared_ptr<ServiceBase> makeUnboundCopy() const = 0;
    [[noreturn]] virtual void throwNotConfigured() const = 0;

private:
    const aws::ServiceInfo service_;

    // A bound copy's client, profile and region: set once, before the copy is handed out.
    std::shared_ptr<aws::AwsClient> client_;
    std::string profile_;
    std::string region_;

    // The unbound instance's remembered copy.
    mutable std::mutex mutex_;
    std::shared_ptr<const ServiceBase> lastBound_;
};

// What RegionalService and GlobalService share: the copy of the concrete type and its error.
template <typename Self>
class TypedService : public ServiceBase {
public:
    using Error = ServiceErrorOf<Self>;
    // Whether the service has one endpoint for every region (GlobalService sets it).
    static constexpr bool kGlobal = false;

protected:
    using ServiceBase::ServiceBase;

    std::shared_ptr<const Self> bindAs(const std::string& profile, const std::string& region) {
        return std::static_pointer_cast<const Self>(bind(profile, region));
    }
    std::shared_ptr<ServiceBase> makeUnboundCopy() const final {
        return std::make_shared<Self>(static_cast<const Self&>(*this));
    }
    [[noreturn]] void throwNotConfigured() const final { throw Error::notConfigured(); }
};

// A service with one endpoint per region.
template <typename Self>
class RegionalService : public TypedService<Self> {
public:
    std::shared_ptr<const Self> configure(const std::string& profile, const std::string& region) {
        return this->bindAs(profile, region);
    }

protected:
    using TypedService<Self>::TypedService;
};

// A service with one global endpoint, signed for us-east-1.
template <typename Self>
class GlobalService : public TypedService<Self> {
public:
    static constexpr const char* kRegion = "us-east-1";
    static constexpr bool kGlobal = true;

    std::shared_ptr<const Self> configure(const std::string& profile) { return this->bindAs(profile, kRegion); }

protected:
    using TypedService<Self>::TypedService;
};

}  // namespace pelko

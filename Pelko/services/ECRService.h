#pragma once
// The one object through which the ECR screens talk to the ECR API: the repositories of the region
// (and their names, for the images screen's picker), creating and force-deleting a repository, the
// images of a repository, and deleting one image by its digest. Every user creates its own instance.
//
// Blocking and thread-safe (see ServiceBase).

#include "Pelko/models/ecr/ECRImage.h"
#include "Pelko/models/ecr/ECRRepository.h"
#include "Pelko/services/ServiceBase.h"

#include <string>
#include <vector>

namespace pelko {

// One image that BatchDeleteImage reports it could not delete.
struct ECRImageFailure {
    std::string imageDigest;  // empty when the answer names none
    std::string failureCode;
    std::string failureReason;

    // What a person reads: the reason, else the code.
    const std::string& text() const { return failureReason.empty() ? failureCode : failureReason; }

    bool operator==(const ECRImageFailure&) const = default;
};

class ECRService : public RegionalService<ECRService> {
public:
    static constexpr const char* kDisplayName = "ECR";

    ECRService();

    // Every repository of the account's registry in the region, over all pages in the service's
    // order. Any failing page fails the whole list.
    std::vector<ECRRepository> describeRepositories() const;
    // The names of describeRepositories(), in plain code-point order (upper case first).
    std::vector<std::string> listRepositoryNames() const;

    // CreateRepository with the name as given, the mutability (IMMUTABLE or MUTABLE; `unknown` is
    // sent as MUTABLE) and the scanning configuration; nothing else, so AWS's default encryption.
    void createRepository(const std::string& name, ECRImageTagMutability mutability, bool scanOnPush) const;
    // DeleteRepository with force: the repository goes together with every image in it.
    void deleteRepository(const std::string& name) const;

    // Every image of the repository, over all pages in the service's order.
    std::vector<ECRImage> describeImages(const std::string& repositoryName) const;
    // BatchDeleteImage of the one image with that digest (with all its tags). AWS answers a digest it
    // cannot delete with a failure entry rather than an error: those entries are returned, empty
    // when the image went.
    std::vector<ECRImageFailure> batchDeleteImage(const std::string& repositoryName, const std::string& imageDigest) const;
};

// The one error of ECRService itself: an operation asked for before any client was built. Errors of
// AWS and of the client layer reach callers unchanged.
using ECRServiceError = ECRService::Error;

}  // namespace pelko

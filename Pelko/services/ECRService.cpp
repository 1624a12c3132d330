/*
 * Sends ECR actions as JSON requests and maps the answers to model values. Each operation that
 * sends a request takes its client handle first and holds it in a local to the end, so all pages
 * of a list run on one client. The describe lists leave paging and mapping to collectJsonList,
 * while the changing calls build their body in place and pass a call kind with it.
 */
#include "Pelko/services/ECRService.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/services/PagedList.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace pelko {

using nlohmann::json;

ECRService::ECRService() : RegionalService(aws::services::ecr()) {}

std::vector<ECRRepository> ECRService::describeRepositories() const {
    auto handle = client();
    // No registry or names; the largest page the service allows, as the whole list is read.
    return collectJsonList<ECRRepository>(*handle, "DescribeRepositories", json{{"maxResults", 1000}}, "repositories",
                                          &ECRRepository::fromRepository);
}

std::vector<std::string> ECRService::listRepositoryNames() const {
    std::vector<std::string> names;
    // The temporary vector lives as long as the loop, so its names can be moved out instead of
    // copied.
    for (ECRRepository& repository : describeRepositories()) names.push_back(std::move(repository.repositoryName));
    std::sort(names.begin(), names.end());
    return names;
}

void ECRService::createRepository(const std::string& name, ECRImageTagMutability mutability, bool scanOnPush) const {
    auto handle = client();
    // Marked as not idempotent: a second CreateRepository for the same name fails with an
    // already-exists error even when the first one did the work.
    handle->callJson("CreateRepository",
                     json{{"repositoryName", name},
                          {"imageTagMutability", mutability == ECRImageTagMutability::immutable ? "IMMUTABLE" : "MUTABLE"},
                          {"imageScanningConfiguration", {{"scanOnPush", scanOnPush}}}}, aws::kNotIdempotentCall);
}

void ECRService::deleteRepository(const std::string& name) const {
    auto handle = client();
    // Without force, ECR refuses to delete a repository that still holds images.
    handle->callJson("DeleteRepository", json{{"repositoryName", name}, {"force", true}}, aws::kDeletionCall);
}

std::vector<ECRImage> ECRService::describeImages(const std::string& repositoryName) const {
    auto handle = client();
    return collectJsonList<ECRImage>(*handle, "DescribeImages", json{{"repositoryName", repositoryName}, {"maxResults", 1000}},
                                     "imageDetails",
                                     &ECRImage::fromImageDetail);
}

std::vector<ECRImageFailure> ECRService::batchDeleteImage(const std::string& repositoryName,
                                                          const std::string& imageDigest) const {
    auto handle = client();
    // The nested braces give an array of one object, [{"imageDigest": d}]; one pair fewer would
    // give an inner array of two strings.
    const aws::JsonDocument answer = handle->callJson(
        "BatchDeleteImage", json{{"repositoryName", repositoryName}, {"imageIds", json::array({{{"imageDigest", imageDigest}}})}},
        aws::kDeletionCall);
    std::vector<ECRImageFailure> failures;
    for (aws::JsonValue record : aws::members(answer.root(), "failures")) {
        ECRImageFailure failure;
        // An entry without imageId is still kept, with an empty digest, so a caller that checks
        // for an empty result does not take the failure for a success.
        if (const auto id = aws::optionalObject(record, "imageId"))
            failure.imageDigest = aws::optionalText(*id, "imageDigest").value_or("");
        failure.failureCode = aws::optionalText(record, "failureCode").value_or("");
        failure.failureReason = aws::optionalText(record, "failureReason").value_or("");
        failures.push_back(std::move(failure));
    }
    return failures;
}

}  // namespace pelko

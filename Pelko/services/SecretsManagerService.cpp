#include "Pelko/services/SecretsManagerService.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/UUID.h"
#include "Pelko/services/PagedList.h"
#include "Pelko/services/ReadBack.h"

#include <nlohmann/json.hpp>

namespace pelko {

using nlohmann::json;

namespace {

// Secrets Manager makes a save's ClientRequestToken the VersionId of the version it adds: the save is
// done when the secret has a version of that id. A secret of the same name without it, met by a
// retry's "already exists", was there before (or made by someone else), and the value typed is
// stored nowhere; after answers that were all lost, the last attempt may still be on its way.
aws::ReadBack versionOfToken(const std::string& name, const std::string& token) {
    return [name, token](const aws::ReadBackContext& context) {
        aws::JsonDocument secret;
        try {
            secret = context.client.callJson("DescribeSecret", json{{"SecretId", name}});
        } catch (const aws::AwsServiceError& e) {
            if (e.code() == "ResourceNotFoundException") return notMade("secret", name);
            throw;
        }
        const auto versions = aws::optionalObject(secret.root(), "VersionIdsToStages");
        if (versions && aws::optionalMember(*versions, token)) return aws::ReadBackFinding::madeByThisCall();
        const std::string without = resourceLabel("secret", name) + " exists without the version this save makes";
        if (context.metCode.empty()) return aws::ReadBackFinding::undecidedBy(without + " yet.");
        return aws::ReadBackFinding::notDone(without + ": the value was not stored.");
    };
}

// A delete is done once the secret is marked for deletion, or gone. A secret not marked after
// answers that were all lost may still be marked by the last attempt.
aws::ReadBack markedForDeletion(const std::string& name) {
    return [name](const aws::ReadBackContext& context) {
        try {
            const aws::JsonDocument secret = context.client.callJson("DescribeSecret", json{{"SecretId", name}});
            if (aws::optionalMember(secret.root(), "DeletedDate")) return aws::ReadBackFinding::madeByThisCall();
        } catch (const aws::AwsServiceError& e) {
            if (e.code() == "ResourceNotFoundException") return aws::ReadBackFinding::madeByThisCall();
            throw;
        }
        const std::string notMarked = resourceLabel("secret", name) + " is not marked for deletion";
        return notCarriedOut(context, notMarked + ".", notMarked + " yet.");
    };
}

}  // namespace

SecretsManagerService::SecretsManagerService() : RegionalService(aws::services::secretsManager()) {}

std::vector<SecretsManagerSecret> SecretsManagerService::listSecrets() const {
    auto handle = client();
    // No filters or sort: the service's own order, in the largest page it allows, as the whole list
    // is read.
    return collectJsonList<SecretsManagerSecret>(*handle, "ListSecrets",
                                                 json{{"IncludePlannedDeletion", false}, {"MaxResults", 100}},
                                                 "SecretList", &SecretsManagerSecret::fromSecretListEntry,
                                                 TokenMembers{"NextToken", "NextToken"});
}

std::string SecretsManagerService::getSecretValue(const std::string& name) const {
    return currentSecretValue(name).text;
}

SecretValue SecretsManagerService::currentSecretValue(const std::string& name) const {
    auto handle = client();
    const aws::JsonDocument answer = handle->callJson("GetSecretValue", json{{"SecretId", name}});
    return {aws::textOr(answer.root(), "SecretString", kBinaryData), aws::textOr(answer.root(), "VersionId", "")};
}

void SecretsManagerService::createSecret(const std::string& name, const std::string& value,
                                         const std::string& description) const {
    auto handle = client();
    // One token for this save, the same in every attempt: AWS makes one secret and one version of it.
    const std::string token = UUID::random().uuidString();
    json input = {{"Name", name}, {"SecretString", value}, {"ForceOverwriteReplicaSecret", false}, {"ClientRequestToken", token}};
    if (!description.empty()) input["Description"] = description;
    // "Already exists" after an attempt whose answer was lost proves nothing by itself: the name may
    // have been taken before this save.
    handle->callJson("CreateSecret", input,
                     aws::readingBack(aws::kTokenedCall, versionOfToken(name, token), {"ResourceExistsException"}));
}

std::string SecretsManagerService::putSecretValue(const std::string& name, const std::string& value) const {
    auto handle = client();
    // The token names the new version: a repeat of this save adds no second one.
    const std::string token = UUID::random().uuidString();
    const aws::JsonDocument answer = handle->callJson(
        "PutSecretValue", json{{"SecretId", name}, {"SecretString", value}, {"ClientRequestToken", token}},
        aws::readingBack(aws::kTokenedCall, versionOfToken(name, token), {"ResourceExistsException"}));
    // A save done by reading back has no answer: no version is told, as when an answer lacks it.
    return aws::textOr(answer.root(), "VersionId", "");
}

void SecretsManagerService::deleteSecret(const std::string& name) const {
    auto handle = client();
    handle->callJson("DeleteSecret",
                     json{{"SecretId", name}, {"RecoveryWindowInDays", 30}, {"ForceDeleteWithoutRecovery", false}},
                     // A retry after a lost answer meets "marked for deletion": the secret tells whose doing.
                     aws::readingBack(aws::kDeletionCall, markedForDeletion(name), {"InvalidRequestException"}));
}

}  // namespace pelko

#include "Pelko/services/SecretsManagerService.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/services/PagedList.h"

namespace pelko {

using nlohmann::json;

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
    auto handle = client();
    const aws::JsonDocument answer = handle->callJson("GetSecretValue", json{{"SecretId", name}});
    return aws::textOr(answer.root(), "SecretString", kBinaryData);
}

void SecretsManagerService::createSecret(const std::string& name, const std::string& value,
                                         const std::string& description) const {
    auto handle = client();
    json input = {{"Name", name}, {"SecretString", value}, {"ForceOverwriteReplicaSecret", false}};
    if (!description.empty()) input["Description"] = description;
    handle->callJson("CreateSecret", input);
}

void SecretsManagerService::putSecretValue(const std::string& name, const std::string& value) const {
    auto handle = client();
    handle->callJson("PutSecretValue", json{{"SecretId", name}, {"SecretString", value}});
}

void SecretsManagerService::deleteSecret(const std::string& name) const {
    auto handle = client();
    handle->callJson("DeleteSecret",
                     json{{"SecretId", name}, {"RecoveryWindowInDays", 30}, {"ForceDeleteWithoutRecovery", false}});
}

}  // namespace pelko

#include "Pelko/services/SSMService.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/services/PagedList.h"
#include "Pelko/services/ReadBack.h"

#include <nlohmann/json.hpp>

namespace pelko {

using nlohmann::json;

SSMService::SSMService() : RegionalService(aws::services::ssm()) {}

std::vector<SSMParameter> SSMService::describeParameters() const {
    auto handle = client();
    // No filters; the largest page the service allows, as the whole list is read.
    return collectJsonList<SSMParameter>(*handle, "DescribeParameters", json{{"Shared", false}, {"MaxResults", 50}},
                                         "Parameters",
                                         &SSMParameter::fromParameterMetadata, TokenMembers{"NextToken", "NextToken"});
}

std::string SSMService::getParameter(const std::string& name) const { return currentParameterValue(name).text; }

namespace {

std::string versionText(std::optional<std::int64_t> version) { return version ? std::to_string(*version) : std::string(); }

// A create (no overwrite) makes version 1 of the parameter, of the type and holding the value sent.
// The value is compared only when it decides, decrypted only when it is a SecureString: a
// parameter of that name there before may be encrypted with a key this profile cannot use.
aws::CallOptions creatingParameter(const std::string& name, const std::string& value, const std::string& type) {
    return creatingByName(
        aws::kNotIdempotentCall, "parameter", name, [name, value, type](aws::AwsClient& client) -> std::optional<FoundByName> {
            aws::JsonDocument answer;
            try {
                answer = client.callJson("GetParameter", json{{"Name", name}, {"WithDecryption", false}});
            } catch (const aws::AwsServiceError& e) {
                if (e.code() == "ParameterNotFound") return std::nullopt;
                throw;
            }
            const auto parameter = aws::optionalObject(answer.root(), "Parameter");
            if (!parameter) throw aws::AwsClientError(aws::AwsClientError::Kind::parse, "GetParameter's answer holds no parameter");
            const std::optional<std::int64_t> version = aws::optionalInt(*parameter, "Version");
            const std::string foundType = aws::textOr(*parameter, "Type", "");
            FoundByName found;
            // Version 1's last change is its creation; a later version tells nothing of when it was made.
            if (version == 1) found.created = aws::optionalEpochTime(*parameter, "LastModifiedDate");
            if (version && *version != 1) {
                found.asSent = [] { return false; };
                found.otherwise = "at version " + versionText(version) + ", written again since it was made";
            } else if (foundType != type) {
                found.asSent = [] { return false; };
                found.otherwise = "as a " + foundType;
            } else {
                std::optional<std::string> stored = aws::optionalText(*parameter, "Value");
                found.asSent = [&client, name, value, type, stored] {
                    if (type != "SecureString") return stored == value;
                    const aws::JsonDocument decrypted =
                        client.callJson("GetParameter", json{{"Name", name}, {"WithDecryption", true}});
                    const auto parameter = aws::optionalObject(decrypted.root(), "Parameter");
                    return parameter && aws::optionalText(*parameter, "Value") == value;
                };
                found.otherwise = "with another value";
            }
            return found;
        });
}

}  // namespace

SSMParameterValue SSMService::currentParameterValue(const std::string& name) const {
    auto handle = client();
    const aws::JsonDocument answer = handle->callJson("GetParameter", json{{"Name", name}, {"WithDecryption", true}});
    const auto parameter = aws::optionalObject(answer.root(), "Parameter");
    if (!parameter) return {"-", ""};
    return {aws::textOr(*parameter, "Value", "-"), versionText(aws::optionalInt(*parameter, "Version"))};
}

void SSMService::createParameter(const std::string& name, const std::string& value, SSMParameter::ParameterType type,
                                 const std::string& description) const {
    auto handle = client();
    json input = {{"Name", name},
                  {"Value", value},
                  {"Type", std::string(SSMParameter::displayName(type))},
                  {"Overwrite", false}};
    if (!description.empty()) input["Description"] = description;
    handle->callJson("PutParameter", input,
                     creatingParameter(name, value, std::string(SSMParameter::displayName(type))));
}

std::string SSMService::putParameter(const std::string& name, const std::string& value, SSMParameter::ParameterType type,
                              const std::optional<std::string>& keyId) const {
    auto handle = client();
    json input = {
        {"Name", name}, {"Value", value}, {"Type", std::string(SSMParameter::displayName(type))}, {"Overwrite", true}};
    if (type == SSMParameter::ParameterType::secureString && keyId && !keyId->empty()) input["KeyId"] = *keyId;
    // Each overwrite makes a new version of the parameter.
    const aws::JsonDocument answer = handle->callJson("PutParameter", input, aws::kNotIdempotentCall);
    return versionText(aws::optionalInt(answer.root(), "Version"));
}

void SSMService::deleteParameter(const std::string& name) const {
    auto handle = client();
    handle->callJson("DeleteParameter", json{{"Name", name}}, aws::kDeletionCall);
}

}  // namespace pelko

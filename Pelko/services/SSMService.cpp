#include "Pelko/services/SSMService.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/services/PagedList.h"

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
    handle->callJson("PutParameter", input, aws::kNotIdempotentCall);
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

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

std::string SSMService::getParameter(const std::string& name) const {
    auto handle = client();
    const aws::JsonDocument answer = handle->callJson("GetParameter", json{{"Name", name}, {"WithDecryption", true}});
    const auto parameter = aws::optionalObject(answer.root(), "Parameter");
    return parameter ? aws::textOr(*parameter, "Value", "-") : "-";
}

void SSMService::createParameter(const std::string& name, const std::string& value, SSMParameter::ParameterType type,
                                 const std::string& description) const {
    auto handle = client();
    json input = {{"Name", name},
                  {"Value", value},
                  {"Type", std::string(SSMParameter::displayName(type))},
                  {"Overwrite", false}};
    if (!description.empty()) input["Description"] = description;
    handle->callJson("PutParameter", input);
}

void SSMService::putParameter(const std::string& name, const std::string& value, SSMParameter::ParameterType type,
                              const std::optional<std::string>& keyId) const {
    auto handle = client();
    json input = {
        {"Name", name}, {"Value", value}, {"Type", std::string(SSMParameter::displayName(type))}, {"Overwrite", true}};
    if (type == SSMParameter::ParameterType::secureString && keyId && !keyId->empty()) input["KeyId"] = *keyId;
    handle->callJson("PutParameter", input);
}

void SSMService::deleteParameter(const std::string& name) const {
    auto handle = client();
    handle->callJson("DeleteParameter", json{{"Name", name}});
}

}  // namespace pelko

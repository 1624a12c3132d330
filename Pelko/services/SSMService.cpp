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

// A create (no overwrite) is done when the parameter holds the value sent and was last changed
// since the call began: a parameter of that name that was there before keeps its own value or date.
aws::ReadBack parameterReadBack(const std::string& name, const std::string& value) {
    return [name, value](const aws::ReadBackContext& context) {
        aws::JsonDocument answer;
        try {
            answer = context.client.callJson("GetParameter", json{{"Name", name}, {"WithDecryption", true}});
        } catch (const aws::AwsServiceError& e) {
            if (e.code() == "ParameterNotFound") return notMade("parameter", name);
            throw;
        }
        const auto parameter = aws::optionalObject(answer.root(), "Parameter");
        if (!parameter) throw aws::AwsClientError(aws::AwsClientError::Kind::parse, "GetParameter's answer holds no parameter");
        return createdByName(context, "parameter", name, aws::optionalEpochTime(*parameter, "LastModifiedDate"),
                             aws::optionalText(*parameter, "Value") == value, "with another value");
    };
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
    handle->callJson("PutParameter", input, aws::readingBack(aws::kNotIdempotentCall, parameterReadBack(name, value)));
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

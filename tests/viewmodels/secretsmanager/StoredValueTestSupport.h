/*
 * Turns short records into the JSON bodies that the two services answer with, and installs them as
 * standing answers on a RoutedFakeAws. A test usually calls serveSecrets() or serveParameters()
 * first and then replaces single operations with answers of its own. The answers are fixed texts:
 * a write that succeeds changes neither the list nor the value, so a test that needs a later state
 * has to set it.
 */
#pragma once
// Fake Secrets Manager and SSM answers for the view-model and screen tests: ListSecrets and
// DescribeParameters built from a few fields per record, and the value reads.

#include "support/ui/RoutedFakeAws.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace pelko::test {

struct SecretSpec {
    std::string name;
    // "-" stands for no description, and the field is then left out of the JSON. An empty text is
    // different: it is sent as an empty Description.
    std::string description = "-";
    bool rotation = false;
    // The ending is fixed where the real service adds random characters, so ARNs can be predicted:
    // "api-key" ends in "secret:api-key-AbCdEf". Searches rely on the account number and the
    // hyphens being in here.
    std::string arn() const { return "arn:aws:secretsmanager:eu-west-1:123456789012:secret:" + name + "-AbCdEf"; }
};

inline std::string secretsJson(const std::vector<SecretSpec>& specs) {
    nlohmann::json list = nlohmann::json::array();
    for (const SecretSpec& s : specs) {
        nlohmann::json entry = {{"Name", s.name}, {"ARN", s.arn()}, {"RotationEnabled", s.rotation}};
        if (s.description != "-") entry["Description"] = s.description;
        list.push_back(entry);
    }
    // The null token says that no further page follows, so one request gets the whole list.
    return nlohmann::json{{"SecretList", list}, {"NextToken", nullptr}}.dump();
}

// An empty versionId leaves VersionId out, for tests that do not care about versions. The Name is
// "x" whichever secret was asked for.
inline std::string secretValueJson(const std::string& value, const std::string& versionId = {}) {
    nlohmann::json answer = {{"Name", "x"}, {"SecretString", value}};
    if (!versionId.empty()) answer["VersionId"] = versionId;
    return answer.dump();
}

struct SSMParameterSpec {
    std::string name;
    std::string type = "String";
    // Without a value no KeyId is sent at all, rather than an empty one.
    std::optional<std::string> keyId = std::nullopt;
    std::string description = "-";
    std::int64_t version = 1;
};

inline std::string parametersJson(const std::vector<SSMParameterSpec>& specs) {
    nlohmann::json list = nlohmann::json::array();
    for (const SSMParameterSpec& p : specs) {
        nlohmann::json entry = {{"Name", p.name},
                                {"ARN", "arn:aws:ssm:eu-west-1:123456789012:parameter" + p.name},
                                {"Type", p.type},
                                {"Tier", "Standard"},
                                {"Version", p.version}};
        if (p.keyId) entry["KeyId"] = *p.keyId;
        if (p.description != "-") entry["Description"] = p.description;
        list.push_back(entry);
    }
    return nlohmann::json{{"Parameters", list}}.dump();
}

// Without a version the field is left out, so the reader meets an answer that does not say which
// version it holds.
inline std::string parameterValueJson(const std::string& value, std::optional<std::int64_t> version = std::nullopt) {
    nlohmann::json parameter = {{"Name", "x"}, {"Value", value}};
    if (version) parameter["Version"] = *version;
    return nlohmann::json{{"Parameter", parameter}}.dump();
}

// A fake Secrets Manager listing `specs`, every secret's value `value`, and writes that work.
inline void serveSecrets(RoutedFakeAws& aws, const std::vector<SecretSpec>& specs, const std::string& value = "{}") {
    aws.answer("ListSecrets", 200, secretsJson(specs));
    // Answers are chosen by operation and not by the id asked for. A test that needs a different
    // value per secret sets a route that looks at the request.
    aws.answer("GetSecretValue", 200, secretValueJson(value));
    aws.answer("PutSecretValue", 200, "{}");
    aws.answer("CreateSecret", 200, "{}");
    aws.answer("DeleteSecret", 200, "{}");
}

// A fake SSM listing `specs`, every parameter's value `value`, and writes that work.
inline void serveParameters(RoutedFakeAws& aws, const std::vector<SSMParameterSpec>& specs, const std::string& value = "{}") {
    aws.answer("DescribeParameters", 200, parametersJson(specs));
    aws.answer("GetParameter", 200, parameterValueJson(value));
    // Reports version 2 for whatever is written, one above the default version in
    // SSMParameterSpec.
    aws.answer("PutParameter", 200, R"({"Version":2,"Tier":"Standard"})");
    aws.answer("DeleteParameter", 200, "{}");
}

}  // namespace pelko::test

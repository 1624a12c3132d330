#pragma once
// The one object through which the parameter screen talks to the Systems Manager API: every
// parameter of the region, a parameter's value (decrypted), creating a parameter, overwriting its
// value and deleting it. Every user creates its own instance.
//
// Blocking and thread-safe (see ServiceBase). Names, values and descriptions are sent exactly as
// given; nothing here keeps, logs or reports a parameter's value.

#include "Pelko/models/ssm/SSMParameter.h"
#include "Pelko/services/ServiceBase.h"

#include <optional>
#include <string>
#include <vector>

namespace pelko {

// A parameter's value (decrypted) and its Version ("" when AWS sent none).
struct SSMParameterValue {
    std::string text;
    std::string version;
};

class SSMService : public RegionalService<SSMService> {
public:
    static constexpr const char* kDisplayName = "SSM";

    SSMService();

    // DescribeParameters through every page, in the service's order; any failing page fails the list.
    std::vector<SSMParameter> describeParameters() const;
    // GetParameter with decryption: a SecureString comes back as its plain text. "-" when the
    // answer holds no value.
    std::string getParameter(const std::string& name) const;
    // The same read with the parameter's Version.
    SSMParameterValue currentParameterValue(const std::string& name) const;
    // PutParameter without overwriting: AWS refuses a name that exists. Description only when not
    // empty.
    void createParameter(const std::string& name, const std::string& value, SSMParameter::ParameterType type,
                         const std::string& description) const;
    // PutParameter overwriting the value with the parameter's own type. A SecureString names its
    // key (`keyId`, when known), so the value stays encrypted under the key it had. Gives the new
    // Version.
    std::string putParameter(const std::string& name, const std::string& value, SSMParameter::ParameterType type,
                      const std::optional<std::string>& keyId) const;
    void deleteParameter(const std::string& name) const;
};

// The one error of SSMService itself: an operation asked for before any client was built.
using SSMServiceError = SSMService::Error;

}  // namespace pelko

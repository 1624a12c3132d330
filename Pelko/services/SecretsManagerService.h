#pragma once
// The one object through which the secret screen talks to the Secrets Manager API: every secret of
// the region (those scheduled for deletion left out), a secret's current value, creating a secret,
// storing a new value and scheduling a secret for deletion. Every user creates its own instance.
//
// Blocking and thread-safe (see ServiceBase). Names, values and descriptions are sent exactly as
// given; nothing here keeps, logs or reports a secret's value.

#include "Pelko/models/secretsmanager/SecretsManagerSecret.h"
#include "Pelko/services/ServiceBase.h"

#include <string>
#include <vector>

namespace pelko {

// A secret's current value and the id of the version holding it ("" when AWS sent none).
struct SecretValue {
    std::string text;
    std::string versionId;
};

class SecretsManagerService : public RegionalService<SecretsManagerService> {
public:
    static constexpr const char* kDisplayName = "Secrets Manager";
    // What getSecretValue gives for a secret stored as binary.
    static constexpr const char* kBinaryData = "[Binary data]";

    SecretsManagerService();

    // ListSecrets through every page, in the service's order; any failing page fails the list.
    std::vector<SecretsManagerSecret> listSecrets() const;
    // The current version's SecretString, or kBinaryData when it has none.
    std::string getSecretValue(const std::string& name) const;
    // The same read with the current version's VersionId.
    SecretValue currentSecretValue(const std::string& name) const;
    // CreateSecret with the value as SecretString; Description only when not empty.
    void createSecret(const std::string& name, const std::string& value, const std::string& description) const;
    // PutSecretValue: a new current version holding `value` as SecretString; gives its VersionId.
    std::string putSecretValue(const std::string& name, const std::string& value) const;
    // DeleteSecret with a 30-day recovery window, never forced.
    void deleteSecret(const std::string& name) const;
};

// The one error of SecretsManagerService itself: an operation asked for before any client was built.
using SecretsManagerServiceError = SecretsManagerService::Error;

}  // namespace pelko

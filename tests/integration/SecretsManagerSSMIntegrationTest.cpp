// SecretsManagerService and SSMService against moto over real HTTP: secrets created, read,
// overwritten and scheduled for deletion; parameters listed over moto's pages of 10 (25 over three
// pages; 20 over two and an empty third), a SecureString read decrypted and overwritten, a second
// creation of one name refused, and deletion. Each listing test has a region of its own, so its
// counts hold whatever else the run puts into moto.

#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/services/SSMService.h"
#include "Pelko/services/SecretsManagerService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace pelko::test {
namespace {

using aws::AwsServiceError;
using Type = SSMParameter::ParameterType;

// Serves both secrets and parameters, since all it needs is a name member. The result points into
// items, or is null when nothing matches, and is good only while that vector lives.
template <typename T>
const T* named(const std::vector<T>& items, const std::string& name) {
    auto it = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
    return it == items.end() ? nullptr : &*it;
}

class SecretsManagerSSMIntegration : public MotoTest {};

TEST_F(SecretsManagerSSMIntegration, ASecretIsCreatedReadOverwrittenAndScheduledForDeletion) {
    auto service = SecretsManagerService().configure(kProfile, "us-east-1");
    const std::string name = uniqueName("pelko-secret");
    // The keys are deliberately out of alphabetical order. Parsing and writing the value again
    // with sorted keys would give a before b, so the exact comparison below shows that the text
    // comes back untouched.
    service->createSecret(name, R"({"b":"2","a":"1"})", "made by the test");
    // A secret need not be JSON: this one covers plain text, together with an empty description.
    service->createSecret(name + "-plain", "just text", "");

    auto secrets = service->listSecrets();
    const SecretsManagerSecret* listed = named(secrets, name);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->description, "made by the test");
    EXPECT_NE(listed->arn.find(name), std::string::npos);
    EXPECT_FALSE(listed->rotationEnabled);
    EXPECT_EQ(service->getSecretValue(name), R"({"b":"2","a":"1"})");
    EXPECT_EQ(service->getSecretValue(name + "-plain"), "just text");

    service->putSecretValue(name, R"({"a":"1","b":"3"})");
    EXPECT_EQ(service->getSecretValue(name), R"({"a":"1","b":"3"})");

    // This has to run before the deletion below, while the name is still taken by a live secret.
    // The code is checked too, so a refusal for another reason does not pass.
    try {
        service->createSecret(name, "again", "");
        ADD_FAILURE() << "a second secret of one name is refused";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "ResourceExistsException");
    }

    service->deleteSecret(name);
    EXPECT_EQ(named(service->listSecrets(), name), nullptr) << "a secret scheduled for deletion is not listed";
    service->deleteSecret(name + "-plain");
}

TEST_F(SecretsManagerSSMIntegration, ParametersComeOverEveryPageOfTen) {
    // 25 parameters fill pages of 10, 10 and 5. 20 fill two pages exactly, so the listing must
    // also cope with a last page that brings nothing.
    for (const auto& [region, count] : {std::pair{"ap-east-1", 25}, std::pair{"ap-northeast-1", 20}}) {
        auto service = SSMService().configure(kProfile, region);
        std::set<std::string> made;
        for (int i = 0; i < count; ++i) {
            // The names are fixed, not unique, and creation refuses a name that exists, so each
            // region has to start without them; the deletion at the end of the round leaves it
            // that way.
            const std::string name = "/pelko/paging/" + std::to_string(i);
            service->createParameter(name, "v" + std::to_string(i), Type::string, "");
            made.insert(name);
        }
        const auto listed = service->describeParameters();
        std::set<std::string> names;
        for (const SSMParameter& p : listed) names.insert(p.name);
        // The set alone would hide a parameter listed twice, for instance by a page read again;
        // the size of the list shows it.
        EXPECT_EQ(listed.size(), static_cast<size_t>(count)) << region;
        EXPECT_EQ(names, made) << region;
        for (const std::string& name : made) service->deleteParameter(name);
        // Expects the whole region to be empty, so no other test may keep parameters in these two
        // regions.
        EXPECT_TRUE(service->describeParameters().empty()) << region;
    }
}

// Runs in a region that other tests may use too, so it looks for its own unique name and never
// counts the list.
TEST_F(SecretsManagerSSMIntegration, ASecureStringIsReadDecryptedOverwrittenAndDeleted) {
    auto service = SSMService().configure(kProfile, "us-east-1");
    const std::string name = "/" + uniqueName("pelko-param");
    service->createParameter(name, R"({"password":"hunter2"})", Type::secureString, "db password");

    const auto parameters = service->describeParameters();
    const SSMParameter* listed = named(parameters, name);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->type, Type::secureString);
    EXPECT_EQ(listed->description, "db password");
    EXPECT_EQ(listed->version, 1);
    // SSM returns ciphertext for a SecureString unless decryption is asked for, so getting the
    // original JSON back shows that the read asks for it.
    EXPECT_EQ(service->getParameter(name), R"({"password":"hunter2"})");

    // Type and key are taken from the listed parameter, so that only the value changes and the
    // parameter stays a SecureString. The pointer is still good here because the parameters list
    // is alive.
    service->putParameter(name, R"({"password":"x"})", listed->type, listed->keyId);
    EXPECT_EQ(service->getParameter(name), R"({"password":"x"})");
    const SSMParameter* saved = named(service->describeParameters(), name);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->type, Type::secureString);
    EXPECT_EQ(saved->version, 2);

    try {
        service->createParameter(name, "again", Type::string, "");
        ADD_FAILURE() << "creating never overwrites";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "ParameterAlreadyExists");
    }
    // Reading again shows that the refused creation left the stored value as it was, beyond merely
    // reporting an error.
    EXPECT_EQ(service->getParameter(name), R"({"password":"x"})");

    service->deleteParameter(name);
    EXPECT_EQ(named(service->describeParameters(), name), nullptr);
}

}  // namespace
}  // namespace pelko::test

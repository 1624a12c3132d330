// SSMParameterViewModel against a fake SSM: the search over the type name, the decrypted value,
// and the save that keeps the parameter's type and key.

#include "Pelko/viewmodels/ssm/SSMParameterViewModel.h"

#include "viewmodels/ec2/ResourceViewModelTestSupport.h"
#include "viewmodels/secretsmanager/StoredValueTestSupport.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::act;
using test::loadAndWait;
using test::SSMParameterSpec;
using test::RoutedFakeAws;
using test::waitUntil;

using Strings = std::vector<std::string>;

// Only the first entry has a key, and the second has no description. The third contains "secure"
// in its name and description, while the first contains it only in its type.
const std::vector<SSMParameterSpec> kParameters = {
    {.name = "/app/db", .type = "SecureString", .keyId = "alias/app-key", .description = "Database"},
    {.name = "/app/hosts", .type = "StringList"},
    {.name = "/app/insecure-note", .description = "not secure at all"},
};

// Keeps the list's order, so the comparisons below check the order as well as the names.
Strings names(const std::vector<SSMParameter>& parameters) {
    Strings out;
    for (const SSMParameter& p : parameters) out.push_back(p.name);
    return out;
}

TEST(SSMParameterViewModel, SearchesNameDescriptionAndTypeName) {
    RoutedFakeAws aws;
    test::serveParameters(aws, kParameters);
    SSMParameterViewModel vm;
    loadAndWait(vm);
    // "SECURE" finds /app/db through its type name alone. "-" finds /app/hosts because a missing
    // description is searched as a dash, yet it does not find /app/db, whose key alias contains
    // one: the key is not searched.
    const struct {
        QString search;
        Strings found;
    } cases[] = {
        {"", {"/app/db", "/app/hosts", "/app/insecure-note"}},
        {"SECURE", {"/app/db", "/app/insecure-note"}},
        {"stringlist", {"/app/hosts"}},
        {"-", {"/app/hosts", "/app/insecure-note"}},  // "-note", and a missing description
        {"database", {"/app/db"}},
    };
    for (const auto& c : cases) {
        vm.setSearchText(c.search);
        EXPECT_EQ(names(vm.filteredParameters()), c.found) << c.search.toStdString();
    }
}

TEST(SSMParameterViewModel, RevealsWithDecryptionAndSavesWithTheParametersTypeAndKey) {
    RoutedFakeAws aws;
    // The last argument is the value that the fake hands out for GetParameter; the list itself
    // carries no values.
    test::serveParameters(aws, kParameters, R"({"password":"hunter2"})");
    SSMParameterViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("/app/db");
    // Revealing is a separate request made after the load, so the value stays empty until its
    // answer arrives and has to be waited for.
    vm.revealSelectedValue();
    ASSERT_TRUE(waitUntil([&] { return vm.parameterValue().has_value(); }));
    EXPECT_EQ(*vm.parameterValue(), R"({"password":"hunter2"})");
    // Without WithDecryption, SSM returns a SecureString's ciphertext instead of its text.
    EXPECT_EQ(aws.requestsOf("GetParameter").at(0).json(), (nlohmann::json{{"Name", "/app/db"}, {"WithDecryption", true}}));

    // The caller passes only the parameter and the new text; type and key have to come from the
    // parameter itself.
    EXPECT_TRUE(act([&](auto done) { vm.saveParameterValue(*vm.selectedParameter(), R"({"password":"x"})", done); }));
    // A SecureString written without a KeyId would be encrypted with the account's default key
    // instead of its own, so the alias has to be sent along. Overwrite is true because the name
    // already exists.
    EXPECT_EQ(aws.requestsOf("PutParameter").at(0).json(), (nlohmann::json{{"Name", "/app/db"},
                                                                             {"Value", R"({"password":"x"})"},
                                                                             {"Type", "SecureString"},
                                                                             {"KeyId", "alias/app-key"},
                                                                             {"Overwrite", true}}));
    // The shown value becomes the saved text as soon as the save reports success, without another
    // reveal.
    EXPECT_EQ(vm.parameterValue(), QStringLiteral(R"({"password":"x"})"));
    EXPECT_EQ(vm.selectedParameter()->version, 1) << "the list is not read again";
}

TEST(SSMParameterViewModel, ASaveOverAParameterThatMovedOnIsRefusedAndShowsTheNewerValue) {
    RoutedFakeAws aws;
    test::serveParameters(aws, kParameters);
    // Registered after serveParameters so that it replaces its answer. The value is revealed at
    // version 4, which is what the first save is measured against.
    aws.answer("GetParameter", 200, test::parameterValueJson(R"({"password":"old","user":"app"})", 4));
    aws.answer("PutParameter", 200, R"({"Version":5,"Tier":"Standard"})");
    SSMParameterViewModel vm;
    loadAndWait(vm);
    vm.setSelectedId("/app/db");
    vm.revealSelectedValue();
    ASSERT_TRUE(waitUntil([&] { return vm.parameterValue().has_value(); }));

    // The fake still answers with version 4, the one revealed, so nothing has changed in between
    // and the save goes through.
    EXPECT_TRUE(act([&](auto done) { vm.saveParameterValue(*vm.selectedParameter(), R"({"password":"old","user":"a2"})", done); }));
    ASSERT_EQ(aws.requestsOf("PutParameter").size(), 1u);
    EXPECT_EQ(aws.requestsOf("GetParameter").back().json(), (nlohmann::json{{"Name", "/app/db"}, {"WithDecryption", true}}));

    // Saved as version 5; another tool then writes version 6.
    aws.answer("GetParameter", 200, test::parameterValueJson(R"({"password":"rotated","user":"a2"})", 6));
    // The whole result is kept, because the kind of error matters here and not just that the save
    // failed.
    std::optional<AsyncResult<void>> refused;
    vm.saveParameterValue(*vm.selectedParameter(), R"({"password":"old","user":"a3"})",
                          [&](AsyncResult<void> r) { refused = r; });
    ASSERT_TRUE(waitUntil([&] { return refused.has_value(); }));
    // Tells a refusal caused by a changed value apart from other failures, such as a request that
    // AWS turned down.
    EXPECT_TRUE(changedStoredValue(refused->error()).has_value());
    // The stored version is 6 while the last known one is 5, so the save stops after reading and
    // the count stays at the first save's 1.
    EXPECT_EQ(aws.requestsOf("PutParameter").size(), 1u) << "nothing written over the newer value";
    // The refusal replaces the shown value with the newer one, so that the next edit starts from
    // it.
    EXPECT_EQ(vm.parameterValue(), QStringLiteral(R"({"password":"rotated","user":"a2"})"));

    // The same kind of save now succeeds: the refusal made version 6 the known one, and the fake
    // still answers with 6.
    EXPECT_TRUE(act([&](auto done) { vm.saveParameterValue(*vm.selectedParameter(), R"({"password":"rotated","user":"a3"})", done); }));
    ASSERT_EQ(aws.requestsOf("PutParameter").size(), 2u);
    EXPECT_EQ(aws.requestsOf("PutParameter").back().json().at("Value"), R"({"password":"rotated","user":"a3"})");
}

TEST(SSMParameterViewModel, CreatingAnExistingNameShowsAWSsTextAndKeepsTheList) {
    RoutedFakeAws aws;
    test::serveParameters(aws, kParameters);
    SSMParameterViewModel vm;
    loadAndWait(vm);
    // PutParameter serves both creating and saving; only the Overwrite flag in the request tells
    // them apart.
    aws.answer("PutParameter", 400,
               R"({"__type":"ParameterAlreadyExists","message":"The parameter already exists. To overwrite this value, set the overwrite option in the request to true."})");
    EXPECT_FALSE(act([&](auto done) {
        vm.createParameter("/app/db", "v", SSMParameter::ParameterType::string, "", done);
    }));
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("The parameter already exists. To overwrite this value, set the "
                                                "overwrite option in the request to true."));
    // Overwrite is false, so SSM itself refuses a name that is taken, and a create can never
    // replace a value. The empty last argument adds no key to the body.
    EXPECT_EQ(aws.requestsOf("PutParameter").at(0).json(),
              (nlohmann::json{{"Name", "/app/db"}, {"Value", "v"}, {"Type", "String"}, {"Overwrite", false}}));
    // Still the one request of the first load: a failed create does not list again.
    EXPECT_EQ(aws.requestsOf("DescribeParameters").size(), 1u);
    EXPECT_EQ(vm.parameters().size(), kParameters.size());

    // The name alone identifies the parameter; this one is not selected, and it need not be.
    EXPECT_TRUE(act([&](auto done) { vm.deleteParameter("/app/hosts", done); }));
    EXPECT_EQ(aws.requestsOf("DeleteParameter").at(0).json(), (nlohmann::json{{"Name", "/app/hosts"}}));
    EXPECT_EQ(aws.requestsOf("DescribeParameters").size(), 2u) << "a deletion reloads";
}

TEST(SSMParameterViewModel, ActionsBeforeAnyLoadFailAsNotConfiguredAndSendNothing) {
    RoutedFakeAws aws;
    test::serveParameters(aws, kParameters);
    SSMParameterViewModel vm;
    const QString notConfigured = "SSM service is not configured. Please select a profile and region.";
    EXPECT_EQ(vm.notConfiguredText(), notConfigured);
    EXPECT_FALSE(act([&](auto done) {
        vm.createParameter("a", "b", SSMParameter::ParameterType::string, "", done);
    }));
    EXPECT_EQ(vm.errorMessage(), notConfigured);
    // An empty parameter is enough, since the missing service has to stop the save before any of
    // its fields matter.
    EXPECT_FALSE(act([&](auto done) { vm.saveParameterValue(SSMParameter{}, "b", done); }));
    EXPECT_FALSE(act([&](auto done) { vm.deleteParameter("a", done); }));
    // Covers every operation, including the read that a save makes before it writes.
    EXPECT_EQ(aws.transport().requestCount(), 0u);
}

}  // namespace
}  // namespace pelko

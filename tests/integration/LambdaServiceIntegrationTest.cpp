// LambdaService against moto over real HTTP: functions made with CreateFunction (through the raw
// client, as another tool would make them) listed, reconfigured, tagged, untagged, invoked and
// deleted. The shared server runs moto's no-docker Lambda, whose Invoke echoes the payload.

#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Crypto.h"
#include "Pelko/aws/JsonRecord.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/services/LambdaService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace pelko::test {
namespace {

using aws::AwsServiceError;
using nlohmann::json;
using ::testing::IsEmpty;

// The pointer leads into the caller's vector, so it is good only while that vector lives and is
// not reassigned. Null means no function has that name.
const LambdaFunction* findFunction(const std::vector<LambdaFunction>& functions, const std::string& name) {
    auto it = std::find_if(functions.begin(), functions.end(),
                           [&](const LambdaFunction& f) { return f.functionName == name; });
    return it == functions.end() ? nullptr : &*it;
}

// Keeps a configured service ready for each test and makes functions by a separate path, so that
// the service is checked against something it did not create itself.
class LambdaServiceIntegration : public MotoTest {
protected:
    void SetUp() override {
        MotoTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that method, so this one has to
        // check and stop before it uses the profile.
        if (HasFatalFailure()) return;
        service = LambdaService().configure(kProfile, "us-east-1");
    }

    // A role Lambda may assume (moto checks that it exists), then the function.
    std::string createFunction(const std::string& name) {
        // IAM role names are unique within an account, so each function gets a fresh role.
        const std::string roleName = uniqueName("pelko-fn-role");
        auto iam = client(aws::services::iam());
        const aws::XmlDocument role = iam.callQuery(
            "CreateRole", {{"RoleName", roleName},
                           {"AssumeRolePolicyDocument",
                            R"({"Version":"2012-10-17","Statement":[{"Effect":"Allow","Principal":{"Service":"lambda.amazonaws.com"},"Action":"sts:AssumeRole"}]})"}});
        // The role's ARN is read from the answer because CreateFunction takes an ARN, not a role
        // name.
        const std::string roleArn =
            iam.queryOutput(role, "CreateRole").child("Role").childText("Arn");
        aws::RestRequest request;
        request.operation = "CreateFunction";
        request.method = "POST";
        request.path = "/2015-03-31/functions";
        // The values set here are the ones the listing test compares later. JSON cannot carry raw
        // bytes, so ZipFile goes as base64. The zeros come from the count constructor, since a
        // literal would end at its first zero byte when made into a std::string: 4 + 18 gives 22
        // bytes.
        request.body = json{{"FunctionName", name},
                            {"Runtime", "python3.12"},
                            {"Role", roleArn},
                            {"Handler", "app.handler"},
                            {"Description", "made by the integration test"},
                            {"MemorySize", 256},
                            {"Timeout", 15},
                            {"Environment", {{"Variables", {{"STAGE", "test"}, {"A_KEY", "value"}}}}},
                            {"Code", {{"ZipFile", aws::base64Encode("PK\x05\x06" + std::string(18, '\0'))}}}}
                           .dump();
        const aws::JsonDocument created = client(aws::services::lambda()).callRestJson(request);
        // An answer without FunctionArn gives "", which the callers assert against.
        return aws::textOr(created.root(), "FunctionArn", "");
    }

    // Stays null when the base SetUp fails; GoogleTest then skips the test body.
    std::shared_ptr<const LambdaService> service;
};

TEST_F(LambdaServiceIntegration, ListReconfigureTagUntagAndDelete) {
    const std::string name = uniqueName("pelko-fn");
    const std::string arn = createFunction(name);
    ASSERT_FALSE(arn.empty());

    // Held in a variable because listed points into it.
    auto functions = service->listFunctions();
    const LambdaFunction* listed = findFunction(functions, name);
    ASSERT_NE(listed, nullptr) << "the new function is listed";
    EXPECT_EQ(listed->functionArn, arn);
    EXPECT_EQ(listed->runtime, "python3.12");
    EXPECT_EQ(listed->handler, "app.handler");
    EXPECT_EQ(listed->memorySize, 256);
    EXPECT_EQ(listed->timeout, 15);
    EXPECT_EQ(listed->description, "made by the integration test");
    // Maps compare by sorted key, so it does not matter that STAGE was sent before A_KEY.
    EXPECT_EQ(listed->environment, (std::map<std::string, std::string>{{"A_KEY", "value"}, {"STAGE", "test"}}));
    EXPECT_NE(listed->lastModifiedTime(), std::nullopt) << "moto's timestamp " << listed->lastModified;

    // The nullopt leaves one setting out of the update, and the two variables from creation must
    // survive it.
    service->updateFunctionConfiguration(name, 1024, 120, std::nullopt);
    // The assignment replaces the vector's contents and so invalidates the old listed; the search
    // runs on the new contents within the same statement.
    listed = findFunction(functions = service->listFunctions(), name);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->memorySize, 1024);
    EXPECT_EQ(listed->timeout, 120);
    EXPECT_EQ(listed->environment.size(), 2u) << "what was not sent stays";

    // The slash and the space in "a/b c" must come back unchanged.
    service->tagResource(arn, {{"Name", "Orders"}, {"team", "a/b c"}});
    EXPECT_EQ(service->listTags(arn), (TagMap{{"Name", "Orders"}, {"team", "a/b c"}}));
    // Removal goes by key alone, and the other tag must remain.
    service->untagResource(arn, {"team"});
    EXPECT_EQ(service->listTags(arn), (TagMap{{"Name", "Orders"}}));

    service->deleteFunction(name);
    // The list is a temporary, so the pointer may be used only within this expression.
    EXPECT_EQ(findFunction(service->listFunctions(), name), nullptr);
    // Deleting again must raise the service's error rather than pass as already done.
    EXPECT_THROW(service->deleteFunction(name), AwsServiceError);
}

TEST_F(LambdaServiceIntegration, InvokeEchoesThePayloadWithTheHttpStatus) {
    const std::string name = uniqueName("pelko-invoke");
    ASSERT_FALSE(createFunction(name).empty());

    auto result = service->invoke(name, "{\"order\": 42}");
    EXPECT_EQ(result.statusCode, 200);
    // The space after the colon shows that the text travels as given: parsed and dumped again, it
    // would read {"order":42}.
    EXPECT_EQ(result.responseText, "{\"order\": 42}");
    EXPECT_EQ(result.logText, "") << "moto sends no log tail";

    // Given the echo, blanks that were sent would come back as blanks; the fixed text expected
    // below shows that none were.
    result = service->invoke(name, "  \n");
    EXPECT_EQ(result.statusCode, 200);
    EXPECT_EQ(result.responseText, "Simple Lambda happy path OK") << "blanks send no payload";
}

}  // namespace
}  // namespace pelko::test

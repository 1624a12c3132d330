// SecretsManagerService against recorded json 1.1 answers: the requests it sends, the secrets it
// maps, and the list's paging to a null token.

#include "Pelko/services/SecretsManagerService.h"

#include "Pelko/aws/AwsError.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelko {
namespace {

using aws::AwsServiceError;
using nlohmann::json;
using test::fixture;
using test::RecordedRequest;

// Milliseconds since 1970 of a date read from fractional epoch seconds (a double: the last
// nanoseconds are not exact).
std::optional<long long> millis(const std::optional<aws::TimePoint>& time) {
    // An absent date stays absent instead of becoming 0, so a test can tell a missing field from
    // the epoch itself.
    if (!time) return std::nullopt;
    // Rounding matters because a double may land just below the intended millisecond, and a
    // truncating cast would then give the millisecond before.
    return std::chrono::round<std::chrono::milliseconds>(time->time_since_epoch()).count();
}

// Fixture for the tests below. Each test queues its answers on transport_ before it calls the
// service, in the order the requests will take them, and afterwards reads back what was sent.
class SecretsManagerServiceTest : public test::ProfileServiceTest<SecretsManagerService> {
protected:
    void SetUp() override {
        // GoogleTest runs only this override, so the base set-up has to be called from here.
        ProfileServiceTest::SetUp();
        // The name must match the profile that configured() asks for.
        writeProfile("work", "AKIDSM");
    }

    void respondWith(const std::string& name, int status = 200) {
        transport_->respond(status, fixture("secretsmanager/" + name), {{"Content-Type", "application/x-amz-json-1.1"}});
    }
    // A successful answer with no fields, enough for tests that look only at the requests.
    void respondEmpty() { transport_->respond(200, "{}", {{"Content-Type", "application/x-amz-json-1.1"}}); }

    // Gives the bound service, since the unbound service_ throws on every operation. Keeping the
    // result in bound_ lets the returned reference outlive this call. A test may call this
    // repeatedly: the same profile and region give back the same bound service.
    const SecretsManagerService& configured() {
        bound_ = service_.configure("work", "eu-west-1");
        return *bound_;
    }

    // The body is compared as a whole JSON value: a missing or additional field fails, while the
    // order of keys does not matter. The host ties the check to the region used in configured().
    static void expectCall(const RecordedRequest& request, const std::string& operation, const json& body) {
        EXPECT_EQ(request.host(), "secretsmanager.eu-west-1.amazonaws.com");
        EXPECT_EQ(request.header("X-Amz-Target"), "secretsmanager." + operation);
        EXPECT_EQ(request.header("Content-Type"), "application/x-amz-json-1.1");
        EXPECT_EQ(request.json(), body) << "body of " << operation;
    }
};

TEST_F(SecretsManagerServiceTest, EveryOperationNeedsAClient) {
    const char* text = "Secrets Manager service is not configured. Please select a profile and region.";
    const auto error = SecretsManagerServiceError::notConfigured();
    expectNotConfigured([](const SecretsManagerService& s) { s.listSecrets(); }, error, text);
    expectNotConfigured([](const SecretsManagerService& s) { s.getSecretValue("a"); }, error, text);
    expectNotConfigured([](const SecretsManagerService& s) { s.createSecret("a", "v", ""); }, error, text);
    expectNotConfigured([](const SecretsManagerService& s) { s.putSecretValue("a", "v"); }, error, text);
    expectNotConfigured([](const SecretsManagerService& s) { s.deleteSecret("a"); }, error, text);
}

TEST_F(SecretsManagerServiceTest, ListSecretsFollowsTheTokenUntilANullOneAndMapsEachEntry) {
    respondWith("ListSecrets-page1.json");
    respondWith("ListSecrets-page2.json");

    const auto secrets = configured().listSecrets();

    const auto requests = transport_->requests();
    // An assertion that ends the test, because the lines below index both requests.
    ASSERT_EQ(requests.size(), 2u) << "a null NextToken ends the list";
    expectCall(requests[0], "ListSecrets", json{{"IncludePlannedDeletion", false}, {"MaxResults", 100}});
    // The follow-up request repeats the filter and page size of the first and adds the token.
    expectCall(requests[1], "ListSecrets",
               json{{"IncludePlannedDeletion", false}, {"MaxResults", 100}, {"NextToken", "page-2-token"}});

    ASSERT_EQ(secrets.size(), 2u);
    const SecretsManagerSecret& db = secrets[0];
    EXPECT_EQ(db.name, "prod/db");
    EXPECT_EQ(db.arn, "arn:aws:secretsmanager:eu-west-1:123456789012:secret:prod/db-AbCdEf");
    EXPECT_EQ(db.description, "Orders database");
    EXPECT_EQ(db.kmsKeyId, "arn:aws:kms:eu-west-1:123456789012:key/0a1b2c3d");
    EXPECT_TRUE(db.rotationEnabled);
    EXPECT_EQ(db.rotationLambdaARN, "arn:aws:lambda:eu-west-1:123456789012:function:rotate-db");
    EXPECT_EQ(millis(db.lastRotatedDate), 1767225600000);
    // Half a second after the rotation date above, so a mapping that dropped the fraction of the
    // epoch seconds would fail here.
    EXPECT_EQ(millis(db.lastChangedDate), 1767225600500);
    EXPECT_EQ(millis(db.lastAccessedDate), 1767139200000);
    EXPECT_EQ(millis(db.createdDate), 1735689600250);
    EXPECT_EQ(db.primaryRegion, "eu-west-1");
    // A tag without a value is left out; a repeated key takes the later value.
    EXPECT_EQ(db.tags, (TagMap{{"Env", "prod"}, {"team", "orders"}}));

    // What the record lacks reads "-"; a present empty description stays empty.
    const SecretsManagerSecret& key = secrets[1];
    EXPECT_EQ(key.description, "");
    EXPECT_EQ(key.kmsKeyId, "-");
    EXPECT_EQ(key.rotationLambdaARN, "-");
    EXPECT_EQ(key.primaryRegion, "-");
    EXPECT_FALSE(key.rotationEnabled);
    EXPECT_EQ(key.lastAccessedDate, std::nullopt);
    EXPECT_TRUE(key.tags.empty());
}

TEST_F(SecretsManagerServiceTest, AFailingPageFailsTheWholeList) {
    respondWith("ListSecrets-page1.json");
    // The first page succeeds and leads to a second request, so the error arrives in the middle of
    // the listing and must replace the entries already read.
    transport_->respond(400, R"({"__type":"InvalidNextTokenException","Message":"bad token"})");
    EXPECT_THROW(configured().listSecrets(), AwsServiceError);
}

TEST_F(SecretsManagerServiceTest, GetSecretValueGivesTheStringOrMarksABinarySecret) {
    respondWith("GetSecretValue.json");
    respondWith("GetSecretValue-binary.json");
    // The stored text comes back character for character, even though it happens to be JSON.
    EXPECT_EQ(configured().getSecretValue("prod/db"), R"({"port":5432,"ssl":true,"user":"app"})");
    EXPECT_EQ(configured().getSecretValue("cert"), "[Binary data]");
    const auto requests = transport_->requests();
    expectCall(requests[0], "GetSecretValue", json{{"SecretId", "prod/db"}});
}

TEST_F(SecretsManagerServiceTest, WritesSendTheTextsAsGiven) {
    // Four calls follow, so one answer stays queued; the request count below is what pins the
    // number of calls.
    for (int i = 0; i < 5; ++i) respondEmpty();
    // A name of blanks is sent untrimmed, and the empty description leaves its field out of the
    // request.
    configured().createSecret("   ", "plain text, not JSON", "");
    // Only an empty description is left out: one of two blanks is still sent.
    configured().createSecret("db", R"({"a":"1"})", "  ");
    configured().putSecretValue("db", R"({"a":"2"})");
    configured().deleteSecret("db");

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 4u);
    // The token is removed first, as expectCall would reject a field that the expected body lacks.
    expectCall(test::withoutToken(requests[0], "ClientRequestToken"), "CreateSecret",
               json{{"Name", "   "}, {"SecretString", "plain text, not JSON"}, {"ForceOverwriteReplicaSecret", false}});
    expectCall(test::withoutToken(requests[1], "ClientRequestToken"), "CreateSecret",
               json{{"Name", "db"},
                    {"SecretString", R"({"a":"1"})"},
                    {"Description", "  "},
                    {"ForceOverwriteReplicaSecret", false}});
    expectCall(test::withoutToken(requests[2], "ClientRequestToken"), "PutSecretValue", json{{"SecretId", "db"}, {"SecretString", R"({"a":"2"})"}});
    // The caller passes only the id; the service itself adds the 30-day recovery window and turns
    // forced deletion off.
    expectCall(requests[3], "DeleteSecret",
               json{{"SecretId", "db"}, {"RecoveryWindowInDays", 30}, {"ForceDeleteWithoutRecovery", false}});
}

TEST_F(SecretsManagerServiceTest, AnExistingNameReachesTheCallerWithAWSsMessage) {
    respondWith("error-ResourceExists.json", 400);
    try {
        configured().createSecret("prod/db", "x", "");
        // Without this line a call that threw nothing would pass the test unnoticed.
        ADD_FAILURE() << "expected ResourceExistsException";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "ResourceExistsException");
        EXPECT_EQ(e.message(), "The operation failed because the secret prod/db already exists.");
    }
}

}  // namespace
}  // namespace pelko

// SSMService against recorded json 1.1 answers: the requests it sends (KeyId on a SecureString
// save), the parameters it maps, and the list's paging past an empty page to a null token.

#include "Pelko/services/SSMService.h"

#include "Pelko/aws/AwsError.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

using aws::AwsServiceError;
using nlohmann::json;
using test::fixture;
using test::RecordedRequest;
using Type = SSMParameter::ParameterType;

// Each test follows one order: queue the answers on transport_, call the service through
// configured(), then read transport_->requests() back. Answers are used up in the order they were
// queued, so the queue must match the calls one for one.
class SSMServiceTest : public test::ProfileServiceTest<SSMService> {
protected:
    void SetUp() override {
        ProfileServiceTest::SetUp();
        // configured() names this same profile, so the two strings have to change together.
        writeProfile("work", "AKIDSSM");
    }

    // The status defaults to 200 whatever the recorded body holds, so an error fixture has to pass
    // its own, as error-ParameterAlreadyExists.json does with 400.
    void respondWith(const std::string& name, int status = 200) {
        transport_->respond(status, fixture("ssm/" + name), {{"Content-Type", "application/x-amz-json-1.1"}});
    }
    void respondWithJson(const json& body) {
        transport_->respond(200, body.dump(), {{"Content-Type", "application/x-amz-json-1.1"}});
    }

    // The reference points into what bound_ holds, and the next call assigns bound_ again. Use it
    // at once, as the tests do, and do not keep it across calls.
    const SSMService& configured() {
        bound_ = service_.configure("work", "eu-west-1");
        return *bound_;
    }

    // The host holds the region given in configured(). The whole body is compared as parsed JSON,
    // so key order does not matter but an extra key fails just as a missing one does; that is how
    // the tests show that KeyId or Description was left out.
    static void expectCall(const RecordedRequest& request, const std::string& operation, const json& body) {
        EXPECT_EQ(request.host(), "ssm.eu-west-1.amazonaws.com");
        EXPECT_EQ(request.header("X-Amz-Target"), "AmazonSSM." + operation);
        EXPECT_EQ(request.json(), body) << "body of " << operation;
    }
};

TEST_F(SSMServiceTest, EveryOperationNeedsAClient) {
    const char* text = "SSM service is not configured. Please select a profile and region.";
    const auto error = SSMServiceError::notConfigured();
    expectNotConfigured([](const SSMService& s) { s.describeParameters(); }, error, text);
    expectNotConfigured([](const SSMService& s) { s.getParameter("a"); }, error, text);
    expectNotConfigured([](const SSMService& s) { s.createParameter("a", "v", Type::string, ""); }, error, text);
    expectNotConfigured([](const SSMService& s) { s.putParameter("a", "v", Type::string, std::nullopt); }, error, text);
    expectNotConfigured([](const SSMService& s) { s.deleteParameter("a"); }, error, text);
}

TEST_F(SSMServiceTest, DescribeParametersReadsPastAnEmptyPageUntilANullTokenAndMapsEachRecord) {
    respondWith("DescribeParameters-page1.json");
    respondWith("DescribeParameters-page2.json");
    respondWith("DescribeParameters-page3.json");

    const auto parameters = configured().describeParameters();

    const auto requests = transport_->requests();
    // ASSERT, because the lines below index up to requests[2]. Three requests for three parameters
    // also show that the token, not an empty page, decides when the list ends.
    ASSERT_EQ(requests.size(), 3u);
    // The first request has no NextToken key at all; each later one repeats Shared and MaxResults
    // and adds the token.
    expectCall(requests[0], "DescribeParameters", json{{"Shared", false}, {"MaxResults", 50}});
    expectCall(requests[1], "DescribeParameters", json{{"Shared", false}, {"MaxResults", 50}, {"NextToken", "AAEAAbCd-page2"}});
    expectCall(requests[2], "DescribeParameters", json{{"Shared", false}, {"MaxResults", 50}, {"NextToken", "AAEAAbCd-page3"}});

    ASSERT_EQ(parameters.size(), 3u);
    const SSMParameter& secure = parameters[0];
    EXPECT_EQ(secure.name, "/app/db-password");
    EXPECT_EQ(secure.arn, "arn:aws:ssm:eu-west-1:123456789012:parameter/app/db-password");
    EXPECT_EQ(secure.type, Type::secureString);
    EXPECT_EQ(secure.tier, "Advanced");
    EXPECT_EQ(secure.version, 7);
    ASSERT_TRUE(secure.lastModifiedDate.has_value());
    // The value is 2026-01-01 00:00:00.250 UTC, so the fraction of a second has to survive the
    // mapping. Rounding to milliseconds absorbs a tiny error from a fractional count of seconds,
    // which a cast would cut down to 249.
    EXPECT_EQ(std::chrono::round<std::chrono::milliseconds>(secure.lastModifiedDate->time_since_epoch()).count(),
              1767225600250);
    EXPECT_EQ(secure.lastModifiedUser, "arn:aws:iam::123456789012:user/ana");
    EXPECT_EQ(secure.description, "Database password");
    EXPECT_EQ(secure.dataType, "text");
    EXPECT_EQ(secure.allowedPattern, "");
    EXPECT_EQ(secure.keyId, "alias/app-key");

    EXPECT_EQ(parameters[1].type, Type::stringList);
    EXPECT_EQ(parameters[1].tier, "Intelligent-Tiering");
    EXPECT_EQ(parameters[1].description, "-");
    // A missing key stays nullopt and does not become "-" like the text fields: putParameter sends
    // no KeyId for nullopt, while "-" would look like the name of a key.
    EXPECT_EQ(parameters[1].keyId, std::nullopt);

    // A type the app does not know reads as a String; everything missing reads "-" or 0.
    const SSMParameter& plain = parameters[2];
    EXPECT_EQ(plain.type, Type::string);
    EXPECT_EQ(plain.tier, "-");
    EXPECT_EQ(plain.version, 0);
    EXPECT_EQ(plain.arn, "-");
    EXPECT_EQ(plain.lastModifiedUser, "-");
    EXPECT_EQ(plain.lastModifiedDate, std::nullopt);
}

TEST_F(SSMServiceTest, GetParameterAsksForDecryptionAndReadsAMissingValueAsDash) {
    respondWith("GetParameter.json");
    // This answer has no Parameter at all, and the next one has a Parameter without a Value; both
    // must read as "-".
    respondWithJson(json::object());
    respondWithJson(json{{"Parameter", {{"Name", "x"}}}});
    EXPECT_EQ(configured().getParameter("/app/db-password"), R"({"user":"app","password":"hunter2"})");
    EXPECT_EQ(configured().getParameter("x"), "-");
    EXPECT_EQ(configured().getParameter("x"), "-");
    expectCall(transport_->requests()[0], "GetParameter", json{{"Name", "/app/db-password"}, {"WithDecryption", true}});
}

TEST_F(SSMServiceTest, CreateNeverOverwritesAndSaveKeepsTheTypeAndTheKey) {
    // A create reads its name first (found free here), to tell its own work from what was there
    // before should its answer be lost; it asks for no decryption of what it may find.
    const auto notFound = [this] {
        transport_->respond(400, R"({"__type":"ParameterNotFound","message":"none"})");
    };
    notFound();
    respondWithJson(json{{"Version", 1}, {"Tier", "Standard"}});
    notFound();
    // Five answers cover what is left after the second lookup: the PutParameter of the second
    // create, the three saves and the delete. With the three queued above that makes the eight
    // requests counted below.
    for (int i = 0; i < 5; ++i) respondWithJson(json{{"Version", 1}, {"Tier", "Standard"}});
    // A name of blanks is sent as it stands, untrimmed. The empty description is left out of the
    // body, while the two blanks of the next call are sent, so the test is for empty and not for
    // blank.
    configured().createParameter("   ", "a,b", Type::stringList, "");
    configured().createParameter("/p", "v", Type::secureString, "  ");
    configured().putParameter("/p", "w", Type::secureString, std::string("alias/app-key"));
    configured().putParameter("/p", "w", Type::secureString, std::nullopt);
    // The key is dropped here because the type is a plain String; KeyId goes out only with a
    // SecureString that has one.
    configured().putParameter("/s", "w", Type::string, std::string("alias/ignored"));
    configured().deleteParameter("/p");

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 8u);
    expectCall(requests[0], "GetParameter", json{{"Name", "   "}, {"WithDecryption", false}});
    expectCall(requests[1], "PutParameter",
               json{{"Name", "   "}, {"Value", "a,b"}, {"Type", "StringList"}, {"Overwrite", false}});
    expectCall(requests[2], "GetParameter", json{{"Name", "/p"}, {"WithDecryption", false}});
    expectCall(requests[3], "PutParameter",
               json{{"Name", "/p"}, {"Value", "v"}, {"Type", "SecureString"}, {"Description", "  "}, {"Overwrite", false}});
    expectCall(requests[4], "PutParameter",
               json{{"Name", "/p"}, {"Value", "w"}, {"Type", "SecureString"}, {"KeyId", "alias/app-key"}, {"Overwrite", true}});
    expectCall(requests[5], "PutParameter", json{{"Name", "/p"}, {"Value", "w"}, {"Type", "SecureString"}, {"Overwrite", true}});
    expectCall(requests[6], "PutParameter", json{{"Name", "/s"}, {"Value", "w"}, {"Type", "String"}, {"Overwrite", true}});
    expectCall(requests[7], "DeleteParameter", json{{"Name", "/p"}});
}

TEST_F(SSMServiceTest, AnExistingNameReachesTheCallerWithAWSsMessage) {
    // The name is found with version 4 and the value "old", so the refused PutParameter that
    // follows cannot be taken for the create's own earlier work, and its error must reach the
    // caller.
    respondWithJson(json{{"Parameter", {{"Name", "/p"}, {"Type", "String"}, {"Value", "old"}, {"Version", 4}}}});
    respondWith("error-ParameterAlreadyExists.json", 400);
    try {
        configured().createParameter("/p", "v", Type::string, "");
        // ADD_FAILURE does not throw, so it cannot be caught by the handler below and mistaken for
        // the expected error.
        ADD_FAILURE() << "expected ParameterAlreadyExists";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "ParameterAlreadyExists");
        EXPECT_EQ(e.message(),
                  "The parameter already exists. To overwrite this value, set the overwrite option in the request to true.");
    }
}

}  // namespace
}  // namespace pelko

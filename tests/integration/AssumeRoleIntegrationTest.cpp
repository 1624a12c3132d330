// Assume-role profiles resolved through moto's STS: role_arn + source_profile, one and two levels
// deep. moto hands out temporary keys of its own and recognises them afterwards, so
// GetCallerIdentity tells which role a call was really signed as.

#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ProfileCredentialsProvider.h"
#include "Pelko/aws/ServiceInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

namespace pelko::test {
namespace {

using ::testing::StartsWith;

// Writes two chained profiles to the shared config for each test and checks whose keys come out of
// them. SetUp adds "first", which assumes a role with the keys of "moto", and "second", which
// assumes another role with the credentials of "first". The tests then read keys directly from
// ProfileCredentialsProvider or make signed calls through a client built for one of the profiles.
// Both ways depend on SetUp having written the profiles with the server's URL, because their STS
// calls must reach moto.
class AssumeRoleIntegration : public MotoTest {
protected:
    void SetUp() override {
        MotoTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so without this
        // check the profiles would be written after a failed start.
        if (HasFatalFailure()) return;
        firstRole_ = uniqueName("pelko-first-role");
        secondRole_ = uniqueName("pelko-second-role");
        // "moto" has the static keys; "first" assumes a role with them; "second" assumes another
        // role with the credentials of "first".
        addConfig("[profile first]\n"
                  "role_arn = arn:aws:iam::123456789012:role/" + firstRole_ + "\n"
                  "source_profile = moto\n"
                  "role_session_name = pelko-first\n"
                  "region = us-east-1\n"
                  "endpoint_url = " + url() + "\n"
                  "\n"
                  "[profile second]\n"
                  "role_arn = arn:aws:iam::123456789012:role/" + secondRole_ + "\n"
                  "source_profile = first\n"
                  "role_session_name = pelko-second\n"
                  "region = us-east-1\n"
                  "endpoint_url = " + url() + "\n");
    }

    // The answer names the identity that signed the request, so the ARN shows which profile's
    // credentials were used, whatever the provider reports about itself.
    std::string callerArn(const std::string& profile) {
        auto sts = client(aws::services::sts(), "us-east-1", profile);
        return sts.callQuery("GetCallerIdentity").root().child("GetCallerIdentityResult").childText("Arn");
    }

    std::string firstRole_;
    std::string secondRole_;
};

TEST_F(AssumeRoleIntegration, SourceProfileKeysAssumeTheRole) {
    aws::ProfileCredentialsProvider provider("first");
    const aws::AwsCredentials credentials = provider.credentials();
    EXPECT_THAT(credentials.accessKeyId, StartsWith("ASIA")) << "expected moto's temporary key";
    EXPECT_NE(credentials.accessKeyId, kAccessKeyId);
    EXPECT_FALSE(credentials.secretAccessKey.empty());
    EXPECT_FALSE(credentials.sessionToken.empty()) << "temporary credentials carry a session token";
    ASSERT_TRUE(credentials.expiration.has_value());
    // The profile sets no duration, so STS's default of one hour applies and the difference comes
    // out just under 60 minutes. The bounds leave room for a slow run and for rounding.
    const auto lifetime = *credentials.expiration - std::chrono::system_clock::now();
    EXPECT_GT(lifetime, std::chrono::minutes(30));
    EXPECT_LE(lifetime, std::chrono::minutes(61));

    EXPECT_EQ(callerArn("first"), "arn:aws:sts::123456789012:assumed-role/" + firstRole_ + "/pelko-first");
}

TEST_F(AssumeRoleIntegration, AssumedCredentialsWorkForOtherServices) {
    auto iam = client(aws::services::iam(), "us-east-1", "first");
    // CreateUser refuses a name that already exists, so the name has to be unique on a server that
    // other tests may have used.
    const std::string user = uniqueName("pelko-role-user");
    iam.callQuery("CreateUser", aws::QueryParams{{"UserName", user}});
    const auto got = iam.callQuery("GetUser", aws::QueryParams{{"UserName", user}});
    EXPECT_EQ(got.root().child("GetUserResult").child("User").childText("UserName"), user);
}

TEST_F(AssumeRoleIntegration, TwoLevelChainEndsInTheSecondRole) {
    // The ARN must name the second role. A chain that stopped one level early would show the first
    // role and "pelko-first" here.
    EXPECT_EQ(callerArn("second"), "arn:aws:sts::123456789012:assumed-role/" + secondRole_ + "/pelko-second");

    aws::ProfileCredentialsProvider second("second");
    aws::ProfileCredentialsProvider first("first");
    const auto secondKeys = second.credentials();
    const auto firstKeys = first.credentials();
    EXPECT_THAT(secondKeys.accessKeyId, StartsWith("ASIA"));
    EXPECT_NE(secondKeys.accessKeyId, firstKeys.accessKeyId) << "each role has keys of its own";
    EXPECT_NE(secondKeys.accessKeyId, kAccessKeyId);
}

}  // namespace
}  // namespace pelko::test

// The account id in the window's title comes from the STS of the region the profile's requests go
// to, where its roles are assumed too (a network may reach only regional endpoints): the profile's
// own region, a region chosen in an earlier run (listed or not), us-east-1 for a profile that names
// none. A scripted transport answers and records the host of every request.

#include "Pelko/app/ContentView.h"
#include "Pelko/app/PelkoApp.h"
#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/ProfileCredentialsProvider.h"

#include "ShellTestSupport.h"
#include "support/FakeTransport.h"
#include "support/ScopedEnvironment.h"
#include "support/ui/EventLoopWaits.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace pelko {
namespace {

const char* kConfig =
    "[profile ireland]\n"
    "region = eu-west-1\n"
    "\n"
    "[profile ireland-role]\n"
    "region = eu-west-1\n"
    "role_arn = arn:aws:iam::111122223333:role/Deploy\n"
    "source_profile = plain\n"
    "\n"
    "[profile plain]\n";

const char* kCredentials =
    "[ireland]\n"
    "aws_access_key_id = AKIAIRELAND\n"
    "aws_secret_access_key = secret-ireland\n"
    "\n"
    "[plain]\n"
    "aws_access_key_id = AKIAPLAIN\n"
    "aws_secret_access_key = secret-plain\n";

aws::HttpResponse stsAnswer(const test::RecordedRequest& request) {
    if (request.form("Action") == "AssumeRole") {
        return {200, {},
                "<AssumeRoleResponse><AssumeRoleResult><Credentials><AccessKeyId>ASIAROLE</AccessKeyId>"
                "<SecretAccessKey>s</SecretAccessKey><SessionToken>t</SessionToken>"
                "<Expiration>2100-01-01T00:00:00Z</Expiration></Credentials></AssumeRoleResult></AssumeRoleResponse>"};
    }
    if (request.form("Action") == "GetCallerIdentity") {
        return {200, {},
                "<GetCallerIdentityResponse><GetCallerIdentityResult><Arn>arn:aws:iam::111122223333:user/u</Arn>"
                "<UserId>AIDA</UserId><Account>111122223333</Account></GetCallerIdentityResult>"
                "</GetCallerIdentityResponse>"};
    }
    return {404, {}, ""};
}

TEST(AccountLookupRegionTest, TheAccountIdComesFromTheStsOfTheRegionTheProfilesRequestsGoTo) {
    struct Case {
        const char* profile;
        const char* storedRegion;  // the region chosen in an earlier run; null = none
        std::string stsHost;       // where GetCallerIdentity (and a role's AssumeRole) goes
        QString title;
    };
    const Case cases[] = {
        {"ireland", nullptr, "sts.eu-west-1.amazonaws.com",
         "Pelko \u2014 ireland (111122223333) \u2014 eu-west-1 \u2014 EC2 Instances"},
        {"ireland", "ap-southeast-2", "sts.ap-southeast-2.amazonaws.com",
         "Pelko \u2014 ireland (111122223333) \u2014 ap-southeast-2 \u2014 EC2 Instances"},
        // A region this build does not list yet: its requests go there all the same.
        {"ireland", "eu-south-9", "sts.eu-south-9.amazonaws.com",
         "Pelko \u2014 ireland (111122223333) \u2014 eu-south-9 \u2014 EC2 Instances"},
        {"ireland-role", nullptr, "sts.eu-west-1.amazonaws.com",
         "Pelko \u2014 ireland-role (111122223333) \u2014 eu-west-1 \u2014 EC2 Instances"},
        {"plain", nullptr, "sts.us-east-1.amazonaws.com",
         "Pelko \u2014 plain (111122223333) \u2014 us-east-1 \u2014 EC2 Instances"},
    };
    for (const Case& c : cases) {
        aws::ProfileCredentialsProvider::clearCache();
        test::ShellFixture fx;
        // The endpoints of the regions, not the closed port every other shell test sends to.
        test::ScopedEnvironment env;
        env.unset("AWS_ENDPOINT_URL");
        const auto transport = std::make_shared<test::FakeTransport>();
        transport->setHandler(stsAnswer);
        aws::ScopedProfileClientSettings settings{
            aws::ProfileClientSettings{transport, nullptr, [](std::chrono::milliseconds) {}}};
        fx.home().writeAwsFile("config", kConfig);
        fx.home().writeAwsFile("credentials", kCredentials);
        fx.setPreference("selectedProfileName", c.profile);
        if (c.storedRegion) fx.setPreference("selectedRegionId", c.storedRegion);

        AppViewModel::Dependencies deps = fx.dependencies();
        deps.lookUpAccountIds = true;
        auto shell = std::make_unique<PelkoApp>(std::move(deps));
        ContentView* window = shell->newWindow();
        EXPECT_TRUE(test::waitUntil([&] { return window->windowTitle() == c.title; }, 30000))
            << c.profile << ": " << window->windowTitle().toStdString();

        int lookups = 0;
        for (const test::RecordedRequest& request : transport->requests()) {
            const std::string action = request.form("Action");
            if (action != "GetCallerIdentity" && action != "AssumeRole") continue;
            lookups += action == "GetCallerIdentity";
            EXPECT_EQ(request.host(), c.stsHost) << c.profile << " " << action;
        }
        EXPECT_EQ(lookups, 1) << c.profile;

        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThreadPool::globalInstance()->waitForDone(30000);
    }
    aws::ProfileCredentialsProvider::clearCache();
}

}  // namespace
}  // namespace pelko

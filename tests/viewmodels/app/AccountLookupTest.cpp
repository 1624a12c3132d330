// The account id of the selected profile comes back after a failed lookup: at once when its IAM
// Identity Center session gets a token, and otherwise once a minute has passed by the view
// model's clock. STS answers through a scripted transport; nothing waits for real time.

#include "Pelko/viewmodels/app/AppViewModel.h"

#include "Pelko/aws/ProfileClientConfig.h"
#include "Pelko/aws/ProfileCredentialsProvider.h"
#include "app/ShellTestSupport.h"
#include "support/FakeTransport.h"
#include "support/ui/EventLoopWaits.h"

#include <QThreadPool>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>

namespace pelko {
namespace {

using namespace std::chrono;

std::string callerIdentity(const std::string& account) {
    return "<GetCallerIdentityResponse><GetCallerIdentityResult><Arn>arn:aws:iam::" + account +
           ":user/u</Arn><UserId>AIDA</UserId><Account>" + account +
           "</Account></GetCallerIdentityResult></GetCallerIdentityResponse>";
}

class AccountLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        aws::ProfileCredentialsProvider::clearCache();
        fx.writeSampleFiles();
    }
    void TearDown() override {
        QThreadPool::globalInstance()->waitForDone(30000);
        aws::ProfileCredentialsProvider::clearCache();
    }

    std::unique_ptr<AppViewModel> makeApp(const char* profile) {
        fx.setPreference("selectedProfileName", profile);
        AppViewModel::Dependencies deps = fx.dependencies();
        deps.now = [this] { return now; };
        deps.lookUpAccountIds = true;
        return std::make_unique<AppViewModel>(std::move(deps));
    }

    // The role credentials of IAM Identity Center, and STS's answer as `stsAnswers` says: refused
    // while it is false, the account after.
    void serve() {
        transport->setHandler([this](const test::RecordedRequest& r) {
            if (r.path() == "/federation/credentials") {
                return aws::HttpResponse{200, {},
                                         R"({"roleCredentials":{"accessKeyId":"ASIASSO","secretAccessKey":"s",)"
                                         R"("sessionToken":"t","expiration":4102444800000}})"};
            }
            if (r.form("Action") == "GetCallerIdentity") {
                ++stsRequests;
                if (!stsAnswers) {
                    return aws::HttpResponse{403, {},
                                             "<ErrorResponse><Error><Type>Sender</Type><Code>AccessDenied</Code>"
                                             "<Message>no</Message></Error></ErrorResponse>"};
                }
                return aws::HttpResponse{200, {}, callerIdentity("111111111111")};
            }
            return aws::HttpResponse{404, {}, ""};
        });
    }

    test::ShellFixture fx;
    // The real moment, as the token files are judged by it; the view model's clock moves from it.
    aws::TimePoint now = time_point_cast<seconds>(system_clock::now());
    std::shared_ptr<test::FakeTransport> transport = std::make_shared<test::FakeTransport>();
    aws::ScopedProfileClientSettings settings{aws::ProfileClientSettings{
        transport, nullptr, [](milliseconds) {}}};
    std::atomic<int> stsRequests{0};
    std::atomic<bool> stsAnswers{false};
};

TEST_F(AccountLookupTest, ASignInBringsTheAccountOfAProfileWhoseLookupFailed) {
    serve();
    stsAnswers = true;
    auto app = makeApp("sso-a");  // not signed in: its lookup fails for want of credentials
    ASSERT_TRUE(app->selectedProfileNeedsSignIn());
    ASSERT_TRUE(test::waitUntil([&] { return app->accountLookupTimer()->isActive(); }, 30000))
        << "the failed lookup is to be tried again";
    EXPECT_EQ(app->selectedAccountId(), std::nullopt);
    EXPECT_EQ(stsRequests.load(), 0) << "no credentials, no request";

    // The sign-in writes the token and reads the statuses again; no time has passed.
    fx.writeToken("corp", hours{8});
    app->refreshSSOStatuses();
    ASSERT_FALSE(app->selectedProfileNeedsSignIn());
    EXPECT_TRUE(test::waitUntil([&] { return app->selectedAccountId() == std::optional<QString>("111111111111"); }, 30000));
    EXPECT_EQ(stsRequests.load(), 1);
}

TEST_F(AccountLookupTest, AFailedLookupIsAskedAgainOnceAMinuteHasPassed) {
    serve();
    auto app = makeApp("dev");
    ASSERT_TRUE(test::waitUntil([&] { return app->accountLookupTimer()->isActive(); }, 30000));
    EXPECT_EQ(stsRequests.load(), 1);
    EXPECT_EQ(app->accountLookupTimer()->interval(), 60'000);
    EXPECT_TRUE(app->accountLookupTimer()->isSingleShot()) << "no polling";
    stsAnswers = true;

    // Within the minute, neither the timer (fired early) nor choosing the profile again asks.
    now += seconds{30};
    app->retryAccountLookup();
    for (const AWSProfile& p : app->profiles())
        if (p.name == "default") app->setSelectedProfile(p);
    for (const AWSProfile& p : app->profiles())
        if (p.name == "dev") app->setSelectedProfile(p);
    ASSERT_TRUE(test::drainAsync());
    // The default profile's own lookup asked once.
    EXPECT_EQ(stsRequests.load(), 2);
    EXPECT_EQ(app->selectedAccountId(), std::nullopt);
    EXPECT_TRUE(app->accountLookupTimer()->isActive()) << "armed for the rest of the minute";
    EXPECT_EQ(app->accountLookupTimer()->interval(), 30'000);

    now += seconds{30};
    app->retryAccountLookup();  // as the timer does
    EXPECT_TRUE(test::waitUntil([&] { return app->selectedAccountId() == std::optional<QString>("111111111111"); }, 30000));
    EXPECT_EQ(stsRequests.load(), 3);
}

}  // namespace
}  // namespace pelko

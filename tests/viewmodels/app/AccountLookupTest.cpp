// The account id of the selected profile comes back after a failed lookup: at once when its IAM
// Identity Center session gets a token or the files change, and otherwise once a minute has passed
// by the view model's clock, with a try that never asks for an MFA code nor runs a
// credential_process program. STS answers through a scripted transport; nothing waits for real time.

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
#include <filesystem>
#include <fstream>
#include <sstream>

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
            if (r.form("Action") == "AssumeRole") {
                return aws::HttpResponse{200, {},
                                         "<AssumeRoleResponse><AssumeRoleResult><Credentials><AccessKeyId>ASIAROLE"
                                         "</AccessKeyId><SecretAccessKey>s</SecretAccessKey><SessionToken>t"
                                         "</SessionToken><Expiration>2100-01-01T00:00:00Z</Expiration></Credentials>"
                                         "</AssumeRoleResult></AssumeRoleResponse>"};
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

    // Every lookup that is running has ended: a failed one arms the timer again as it lands.
    static bool failedAgain(AppViewModel& app) {
        app.accountLookupTimer()->stop();
        app.retryAccountLookup();
        return test::waitUntil([&] { return app.accountLookupTimer()->isActive(); }, 30000);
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

// A role that needs an MFA code, and a credential_process program that fails: the first lookup
// comes with the user's choice of the profile and may ask (or run the program) as the screens do.
// Once it failed, the retries of the timer never ask nor run the program, minute after minute; a
// change does bring the account: the code entered for a request of the user's, or the files edited.
TEST_F(AccountLookupTest, TheTimersRetryNeverAsksForAnMfaCodeNorRunsACredentialProcess) {
    serve();
    stsAnswers = true;
    const std::string runs = fx.home().path() + "/runs";
    const auto runCount = [&runs] {
        std::ifstream in(runs);
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        return std::count(all.begin(), all.end(), '\n');
    };
    const auto script = [&](const std::string& name, const std::string& body) {
        const std::string path = fx.home().path() + "/" + name;
        test::writeFile(path, "#!/bin/sh\necho run >> '" + runs + "'\n" + body);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    };
    const std::string failing = script("failing.sh", "exit 1\n");
    const std::string working =
        script("working.sh", "echo '{\"Version\": 1, \"AccessKeyId\": \"AKIAPROC\", \"SecretAccessKey\": \"s\"}'\n");
    const auto writeConfig = [&](const std::string& program) {
        fx.home().writeAwsFile("config", std::string(test::kSampleConfig) +
                                             "\n[profile mfa]\nrole_arn = arn:aws:iam::111111111111:role/Admin\n"
                                             "source_profile = dev\nmfa_serial = arn:aws:iam::111111111111:mfa/me\n"
                                             "\n[profile proc]\ncredential_process = " + program + "\n");
    };
    writeConfig(failing);

    std::atomic<int> asks{0};
    aws::ProfileCredentialsProvider::setMfaCodePrompt([&asks](const aws::MfaCodeRequest&) {
        ++asks;
        return std::optional<std::string>();  // the user presses Cancel
    });
    struct PromptReset {
        ~PromptReset() { aws::ProfileCredentialsProvider::setMfaCodePrompt(nullptr); }
    } promptReset;

    const struct {
        const char* profile;
        std::function<int()> tries;  // the sheets opened, or the program's runs
        std::function<void(AppViewModel&)> change;
    } cases[] = {
        {"mfa", [&] { return asks.load(); },
         [&](AppViewModel& app) {
             // A screen's request: the user enters the code, and the role is held from then on;
             // the timer's next try finds it.
             aws::ProfileCredentialsOptions options;
             options.homeDir = fx.home().path();
             options.transport = transport;
             options.mfaCodePrompt = [&asks](const aws::MfaCodeRequest&) {
                 ++asks;
                 return std::optional<std::string>("123456");
             };
             aws::ProfileCredentialsProvider("mfa", options).credentials();
             now += seconds{61};
             app.retryAccountLookup();
         }},
        {"proc", [&] { return static_cast<int>(runCount()); },
         [&](AppViewModel& app) {
             // The files edited: asked again at once, the program run as the user set it.
             writeConfig(working);
             app.checkSharedFiles();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        auto app = makeApp(c.profile);
        ASSERT_TRUE(test::waitUntil([&] { return app->accountLookupTimer()->isActive(); }, 30000));
        EXPECT_EQ(c.tries(), 1) << "the lookup of the chosen profile asks as its screens do";
        EXPECT_EQ(app->selectedAccountId(), std::nullopt);

        for (int minute = 1; minute <= 3; ++minute) {
            now += seconds{61};
            ASSERT_TRUE(failedAgain(*app));
            EXPECT_EQ(c.tries(), 1) << "minute " << minute << ": the retry asked or ran the program on its own";
        }
        EXPECT_EQ(app->selectedAccountId(), std::nullopt);

        const int before = stsRequests.load();
        c.change(*app);
        EXPECT_TRUE(test::waitUntil([&] { return app->selectedAccountId() == std::optional<QString>("111111111111"); }, 30000));
        EXPECT_EQ(stsRequests.load(), before + 1);
        EXPECT_EQ(c.tries(), 2);
    }
}

}  // namespace
}  // namespace pelko

/*
 * Drives SSOSetupViewModel through configuration, sign-in, account choice and naming, with a stub
 * server in place of the SSO service and the fixture's home directory in place of the user's. Some
 * tests sign in through the stub, others inject accounts with setAccounts and need no network.
 * Sign-ins run in the background, so a test prepares the stub's answers under its lock, calls
 * startSignIn, waits for the step to change and only then checks. Results are read in three
 * places: the view model's properties, the cached token and the exact text of the config file.
 */
#include "Pelko/viewmodels/app/SSOSetupViewModel.h"

#include "app/ShellTestSupport.h"
#include "views/frame/FrameTestSupport.h"
#include "Pelko/aws/CachedSSOToken.h"
#include "Pelko/services/AWSCredentialsParser.h"
#include "support/SSOStubServer.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace pelko {
namespace {

using Step = SSOSetupViewModel::Step;
using test::ShellFixture;
using test::SSOStubServer;
using test::waitUntil;

// The switch has no default, so compilers that check enum coverage can point out a newly added
// step; "?" is left for values outside the enumeration.
const char* stepName(Step step) {
    switch (step) {
    case Step::configuration: return "configuration";
    case Step::signIn: return "signIn";
    case Step::selectAccount: return "selectAccount";
    case Step::naming: return "naming";
    }
    return "?";
}

std::string text(const std::optional<QString>& value) {
    return value ? value->toStdString() : std::string("<none>");
}

class SSOSetupViewModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::lock_guard lock(stub.lock());
        // "prod" comes before "Dev" here, while the sign-in test expects "Dev" first: a list
        // passed on in the server's order would fail there. Role order matters too, since choosing
        // an account takes its first role.
        stub.config().accounts = {
            {"222222222222", "prod", std::nullopt, {"ReadOnly", "admin"}},
            {"111111111111", "Dev", "dev@example.com", {"PowerUser"}},
        };
    }

    // View models made by one test share its stub, home directory and list of opened URLs. The
    // openURL callback captures the fixture, so a view model must not outlive it; the tests keep
    // theirs in locals, which go before the fixture does.
    std::unique_ptr<SSOSetupViewModel> makeViewModel() {
        SSOSetupViewModel::Dependencies deps;
        deps.service = fx.loginServiceFor(stub.baseUrl());
        deps.openURL = [this](const QUrl& url) { opened.append(url); };
        deps.homeDir = fx.home().path();
        return std::make_unique<SSOSetupViewModel>(std::move(deps));
    }

    // Signs in with the portal of `url` and waits for the account step.
    void signInToAccounts(SSOSetupViewModel& vm, const QString& url = QStringLiteral("https://corp.awsapps.com/start")) {
        vm.setStartUrl(url);
        // ASSERT macros need a function returning void, and a failing one leaves only this helper:
        // the calling test carries on with its next line.
        ASSERT_TRUE(vm.isConfigurationValid());
        vm.startSignIn();
        // Waits for the sign-in step to end, not for the account step to arrive, so a failure that
        // returns to configuration is reported at once with its message instead of using up the
        // ten seconds. This relies on startSignIn entering the signIn step before it returns.
        ASSERT_TRUE(waitUntil([&] { return vm.step() != Step::signIn; }, 10000)) << "the sign-in did not end";
        ASSERT_EQ(vm.step(), Step::selectAccount) << "error: " << text(vm.errorMessage());
    }

    std::string configText() { return fx.home().readAwsFile("config"); }

    ShellFixture fx;
    SSOStubServer stub;
    // URLs the view model asked to open, in order; no browser is started.
    QList<QUrl> opened;
};

// The resolved name is what the sign-in would use, the placeholder comes from the start URL alone.
// With "team" typed for the corp portal they are "team" and "corp". Validity is separate from
// both: an empty URL with the session "named" still resolves to "named" but is invalid.
struct ConfigurationCase {
    const char* startUrl;
    const char* sessionName;
    bool valid;
    const char* resolved;
    const char* placeholder;
};

TEST_F(SSOSetupViewModelTest, ConfigurationRulesAndSessionNames) {
    const std::vector<ConfigurationCase> cases = {
        {"https://my-company.awsapps.com/start", "", true, "my-company", "my-company"},
        {"https://corp.awsapps.com/start", "  team \t", true, "team", "corp"},
        {"https://corp.awsapps.com/start", "   ", true, "corp", "corp"},
        // Trimmed for the sign-in, but the untrimmed text is no URL, so the prompt falls back.
        {"  https://acme.awsapps.com/start\t", "", true, "acme", "my-company"},
        {"HTTPS://Acme.Example.com/start", "", true, "Acme", "Acme"},
        {"https://corp.awsapps.com/start\n", "", false, "", "my-company"},
        {"\nhttps://corp.awsapps.com/start", "x", false, "x", "my-company"},
        {"http://corp.awsapps.com/start", "", false, "corp", "corp"},
        {"corp.awsapps.com/start", "", false, "", "my-company"},
        {"https:///start", "", false, "", "my-company"},
        {"", "named", false, "named", "my-company"},
        // A line break in the session name would forge lines in ~/.aws/config.
        {"https://corp.awsapps.com/start", "team\nx", false, "team\nx", "corp"},
        {"https://corp.awsapps.com/start", "team\r", false, "team\r", "corp"},
    };
    for (const ConfigurationCase& c : cases) {
        SCOPED_TRACE(std::string("start URL \"") + c.startUrl + "\", session \"" + c.sessionName + "\"");
        // A new view model per row keeps the entries of one case out of the next.
        auto vm = makeViewModel();
        vm->setStartUrl(QString::fromUtf8(c.startUrl));
        vm->setSessionName(QString::fromUtf8(c.sessionName));
        EXPECT_EQ(vm->isConfigurationValid(), c.valid);
        EXPECT_EQ(vm->resolvedSessionName().toStdString(), c.resolved);
        EXPECT_EQ(vm->sessionNamePlaceholder().toStdString(), c.placeholder);
    }
}

struct SuggestionCase {
    const char* accountName;
    const char* role;
    const char* expected;
};

TEST_F(SSOSetupViewModelTest, SuggestedProfileNames) {
    // Names are lowercased, runs of other characters become one hyphen, and outer hyphens go: "My
    // Team (Dev)" gives "my-team-dev", "Read.Only" gives "read-only", and a hyphen joins them.
    // Underscores and accented letters survive. An empty account name is replaced by the account
    // id, and an empty role adds no trailing hyphen.
    const std::vector<SuggestionCase> cases = {
        {"Prod Account", "AdministratorAccess", "prod-account-administratoraccess"},
        {"My  Team (Dev)", "Read.Only", "my-team-dev-read-only"},
        {"", "ReadOnly", "123456789012-readonly"},
        {"--Édition_Spéciale--", "Rôle", "édition_spéciale-rôle"},
        {"Team", "", "team"},
    };
    for (const SuggestionCase& c : cases) {
        SCOPED_TRACE(std::string(c.accountName) + " / " + c.role);
        auto vm = makeViewModel();
        SSOAccount account{"123456789012", c.accountName, std::nullopt, {c.role}};
        vm->setAccounts({account});
        // Choosing the account also selects its only role, so the row's role is in place without a
        // call to setSelectedRole.
        vm->chooseAccount(QStringLiteral("123456789012"));
        EXPECT_EQ(vm->suggestedProfileName().toStdString(), c.expected);
    }
    auto vm = makeViewModel();
    EXPECT_EQ(vm->suggestedProfileName(), QString()) << "no account chosen";
}

TEST_F(SSOSetupViewModelTest, ProfileNameRules) {
    auto vm = makeViewModel();
    // Account "1" has a role, so in the loop below only the name decides; account "2" has none and
    // later shows that a missing role alone blocks creation.
    vm->setAccounts({{"1", "A", std::nullopt, {"R"}}, {"2", "B", std::nullopt, {}}});
    vm->chooseAccount(QStringLiteral("1"));
    // Outer blanks are tolerated, but a name of nothing but blanks is refused. U+2028, the Unicode
    // line separator, counts as a line break just like \n.
    const std::vector<std::pair<const char*, bool>> names = {
        {"work", true}, {"  work  ", true}, {"default", true}, {"with space.and/slash", true},
        {"", false}, {" \t ", false}, {"work\nx", false}, {"work\u2028x", false},
    };
    for (const auto& [name, expected] : names) {
        vm->setProfileName(QString::fromUtf8(name));
        EXPECT_EQ(vm->canCreateProfile(), expected) << "profile name \"" << name << "\"";
    }
    // The loop ends on a rejected name. A valid one is needed here, or the check for the account
    // without roles would pass for the wrong reason.
    vm->setProfileName(QStringLiteral("work"));
    vm->chooseAccount(QStringLiteral("2"));
    EXPECT_EQ(vm->selectedRole(), std::nullopt) << "an account without roles leaves the role empty";
    EXPECT_FALSE(vm->canCreateProfile());
    vm->chooseAccount(QStringLiteral("unknown"));
    EXPECT_EQ(text(vm->selectedAccountId()), "2") << "an unknown id changes nothing";
    vm->chooseAccount(std::nullopt);
    EXPECT_EQ(text(vm->selectedAccountId()), "2") << "no selection changes nothing";
}

TEST_F(SSOSetupViewModelTest, SignsInListsAccountsAndSavesAProfileThatReadsSignedIn) {
    auto vm = makeViewModel();
    vm->setStartUrl(QStringLiteral("  https://corp.awsapps.com/start "));
    // Differs from the default region set further down, so a mix-up of the two would show in the
    // saved file: eu-west-1 belongs to the session section, us-west-2 to the profile.
    vm->setSSORegion(AWSRegion::euWest1);
    vm->startSignIn();
    EXPECT_EQ(vm->step(), Step::signIn);
    EXPECT_EQ(vm->sessionName(), "corp") << "the resolved name replaces the typed one";

    // Also ends when the sign-in fails early, which lets the next assertion print the error
    // instead of a bare timeout.
    ASSERT_TRUE(waitUntil([&] { return vm->pendingAuthorization().has_value() || vm->step() != Step::signIn; }));
    ASSERT_TRUE(vm->pendingAuthorization().has_value()) << "error: " << text(vm->errorMessage());
    EXPECT_EQ(vm->pendingAuthorization()->userCode, "ABCD-EFGH");
    // Fatal, because first() on an empty list is undefined.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().toString(), "https://device.sso.example.com/?user_code=ABCD-EFGH");

    ASSERT_TRUE(waitUntil([&] { return vm->step() != Step::signIn; }, 10000));
    ASSERT_EQ(vm->step(), Step::selectAccount) << "error: " << text(vm->errorMessage());
    EXPECT_EQ(vm->pendingAuthorization(), std::nullopt);
    ASSERT_EQ(vm->accounts().size(), 2u);
    EXPECT_EQ(vm->accounts()[0].accountName, "Dev") << "accounts in display order";
    EXPECT_EQ(text(vm->selectedAccountId()), "111111111111") << "first account preselected";
    EXPECT_EQ(text(vm->selectedRole()), "PowerUser") << "with its first role";

    // The token sits in the cache under the session's name.
    const auto token = aws::readCachedSSOToken("corp", fx.home().path());
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(token->startUrl, std::optional<std::string>("https://corp.awsapps.com/start"));
    EXPECT_EQ(token->region, std::optional<std::string>("eu-west-1"));

    vm->chooseAccount(QStringLiteral("222222222222"));
    EXPECT_EQ(text(vm->selectedRole()), "ReadOnly") << "choosing another account takes its first role";
    // Must follow chooseAccount, which would overwrite the role with the account's first one.
    vm->setSelectedRole(QStringLiteral("admin"));
    vm->setProfileName(QStringLiteral("typed before"));
    vm->continueToNaming();
    EXPECT_EQ(vm->step(), Step::naming);
    EXPECT_EQ(vm->profileName(), "prod-admin");
    vm->setDefaultRegion(AWSRegion::usWest2);

    const QString saved = vm->saveProfile();
    EXPECT_EQ(saved, "prod-admin");
    // In a new file the session section comes before the profile that refers to it, and the text
    // ends without a line break.
    EXPECT_EQ(configText(),
              "[sso-session corp]\n"
              "sso_start_url = https://corp.awsapps.com/start\n"
              "sso_region = eu-west-1\n"
              "sso_registration_scopes = sso:account:access\n"
              "\n"
              "[profile prod-admin]\n"
              "sso_session = corp\n"
              "sso_account_id = 222222222222\n"
              "sso_role_name = admin\n"
              "region = us-west-2");
    EXPECT_FALSE(std::filesystem::exists(fx.home().awsDir() + "/credentials")) << "the credentials file is not touched";

    // An app opened on the same home directory must combine the saved profile with the token
    // cached during the sign-in; a session name that differed between the two would not read as
    // signed in.
    auto app = fx.makeApp();
    const AWSProfile* profile = test::findProfile(*app, "prod-admin");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(app->ssoStatus("prod-admin").kind(), SSOSessionStatus::Kind::signedIn);
}

TEST_F(SSOSetupViewModelTest, ANewSignInAfterGoingBackRepeatsTheAuthorization) {
    auto vm = makeViewModel();
    signInToAccounts(*vm);
    vm->chooseAccount(QStringLiteral("222222222222"));
    vm->goBack();
    EXPECT_EQ(vm->step(), Step::configuration);
    EXPECT_EQ(text(vm->selectedAccountId()), "222222222222") << "nothing reset on going back";
    signInToAccounts(*vm);
    // Two requests show that the second sign-in asked for a fresh authorization rather than
    // reusing the first, even with the same URL.
    EXPECT_EQ(stub.requestsTo("/device_authorization").size(), 2u);
    EXPECT_EQ(text(vm->selectedAccountId()), "111111111111");
    EXPECT_EQ(text(vm->selectedRole()), "PowerUser");

    vm->continueToNaming();
    vm->setProfileName(QStringLiteral("mine"));
    vm->goBack();
    EXPECT_EQ(vm->step(), Step::selectAccount);
    vm->continueToNaming();
    EXPECT_EQ(vm->profileName(), "dev-poweruser") << "Continue replaces the typed name";
    // From naming, the three calls lead to selectAccount, then configuration, then configuration
    // again.
    vm->goBack();
    vm->goBack();
    vm->goBack();
    EXPECT_EQ(vm->step(), Step::configuration) << "Back on the first step stays there";
}

// The errors are the stub's answers to successive token requests: "denied" gets one pending
// answer, then the refusal. In the "no accounts" row the token is expected in the cache although
// the sign-in fails, since it was obtained before the account list turned out empty.
struct FailureCase {
    const char* label;
    std::vector<std::string> createTokenErrors;
    bool noAccounts;
    const char* message;
    bool tokenCached;
};

TEST_F(SSOSetupViewModelTest, FailuresReturnToTheFirstStepWithTheirMessage) {
    const std::vector<FailureCase> cases = {
        {"denied", {"authorization_pending", "access_denied"}, false, "The sign-in request was denied.", false},
        {"expired", {"expired_token"}, false, "The sign-in request expired before it was approved. Please try again.", false},
        {"no accounts", {}, true, "Signed in, but this account has no AWS accounts assigned to it.", true},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.label);
        {
            std::lock_guard lock(stub.lock());
            stub.config().createTokenErrors = std::deque<std::string>(c.createTokenErrors.begin(), c.createTokenErrors.end());
            // The accounts are not restored for later rows, so a row that needs them has to come
            // before this one.
            if (c.noAccounts) stub.config().accounts.clear();
        }
        // The rows share the session name "typed", so a token left by an earlier row would falsify
        // the cache check below.
        std::filesystem::remove_all(fx.home().awsDir());
        auto vm = makeViewModel();
        vm->setStartUrl(QStringLiteral("https://corp.awsapps.com/start"));
        vm->setSessionName(QStringLiteral("typed"));
        vm->startSignIn();
        ASSERT_TRUE(waitUntil([&] { return vm->step() != Step::signIn; }, 10000));
        EXPECT_STREQ(stepName(vm->step()), "configuration");
        EXPECT_EQ(text(vm->errorMessage()), c.message);
        EXPECT_EQ(vm->pendingAuthorization(), std::nullopt);
        EXPECT_EQ(vm->startUrl(), "https://corp.awsapps.com/start") << "entries stay as the user left them";
        EXPECT_EQ(aws::readCachedSSOToken("typed", fx.home().path()).has_value(), c.tokenCached);

        // The message stays until a new sign-in starts.
        vm->setSessionName(QStringLiteral("other"));
        EXPECT_TRUE(vm->errorMessage().has_value());
    }
}

TEST_F(SSOSetupViewModelTest, CancellingWhilePollingEndsSilentlyAndWritesNothing) {
    {
        std::lock_guard lock(stub.lock());
        // Enough pending answers that the sign-in cannot complete before the test cancels it.
        stub.config().createTokenErrors = std::deque<std::string>(1000, "authorization_pending");
    }
    auto vm = makeViewModel();
    vm->setStartUrl(QStringLiteral("https://corp.awsapps.com/start"));
    vm->startSignIn();
    ASSERT_TRUE(waitUntil([&] { return vm->pendingAuthorization().has_value(); }));
    // Makes sure a token request has arrived, so the cancel interrupts polling and not the steps
    // before it.
    ASSERT_TRUE(waitUntil([&] { return !stub.requestsTo("/token").empty(); }));

    vm->goBack();
    const size_t polls = stub.requestsTo("/token").size();
    EXPECT_EQ(vm->step(), Step::configuration);
    EXPECT_EQ(vm->pendingAuthorization(), std::nullopt);
    EXPECT_FALSE(vm->hasTask());
    // Created after goBack, so the step change of the cancel itself is not counted.
    QSignalSpy steps(vm.get(), &SSOSetupViewModel::stepChanged);
    // The cancelled task winds down: every task has ended and its answer has reached the UI thread.
    ASSERT_TRUE(test::drainAsync());
    EXPECT_LE(stub.requestsTo("/token").size(), polls + 1) << "polling went on after the cancel (one may have been on its way)";
    EXPECT_EQ(steps.count(), 0);
    EXPECT_EQ(vm->step(), Step::configuration);
    EXPECT_EQ(vm->errorMessage(), std::nullopt) << "a cancelled sign-in shows no message";
    EXPECT_FALSE(aws::readCachedSSOToken("corp", fx.home().path()).has_value());
}

TEST_F(SSOSetupViewModelTest, ARestartedSignInIgnoresTheAnswersOfTheOneBefore) {
    {
        std::lock_guard lock(stub.lock());
        stub.config().createTokenErrors = std::deque<std::string>(3, "authorization_pending");
    }
    auto vm = makeViewModel();
    vm->setStartUrl(QStringLiteral("https://corp.awsapps.com/start"));
    vm->setSessionName(QStringLiteral("first"));
    vm->startSignIn();
    // Restarted at once: the first task's authorization must never land.
    vm->goBack();
    vm->setSessionName(QStringLiteral("second"));
    QSignalSpy stepSpy(vm.get(), &SSOSetupViewModel::stepChanged);
    vm->startSignIn();
    ASSERT_TRUE(waitUntil([&] { return vm->step() != Step::signIn; }, 10000));
    EXPECT_EQ(vm->step(), Step::selectAccount) << "error: " << text(vm->errorMessage());
    EXPECT_EQ(vm->sessionName(), "second");
    // The two session names tell the sign-ins apart in the cache: a token under "first" would mean
    // the abandoned one had still run to its end.
    EXPECT_TRUE(aws::readCachedSSOToken("second", fx.home().path()).has_value());
    EXPECT_FALSE(aws::readCachedSSOToken("first", fx.home().path()).has_value());
}

TEST_F(SSOSetupViewModelTest, SaveKeepsOtherKeysAndSectionsAndNamesTheDefaultSection) {
    auto vm = makeViewModel();
    vm->setStartUrl(QStringLiteral("https://corp.awsapps.com/start"));
    vm->setSessionName(QStringLiteral("corp"));
    vm->setAccounts({{"123456789012", "Prod", std::nullopt, {"Admin"}}});
    vm->chooseAccount(QStringLiteral("123456789012"));

    // "[default]" and "[profile Default]" differ in form and in case, so the saves below must
    // match names case-sensitively and use the bare header only for "default".
    fx.home().writeAwsFile("config",
                           "# mine\n"
                           "[default]\n"
                           "region = eu-west-1\n"
                           "output = json\n"
                           "\n"
                           "[profile Default]\n"
                           "aws_access_key_id = AKIA\n");
    vm->setProfileName(QStringLiteral("default"));
    // No default region is set yet, so the region already in the section must survive this save.
    EXPECT_EQ(vm->saveProfile(), "default");
    vm->setProfileName(QStringLiteral("Default"));
    vm->setDefaultRegion(AWSRegion::apSouth1);
    EXPECT_EQ(vm->saveProfile(), "Default");
    // New keys go to the end of their existing section, after its blank line. The session section
    // is appended once although two saves wrote it, and its region is us-east-1 because
    // setSSORegion was not called.
    EXPECT_EQ(configText(),
              "# mine\n"
              "[default]\n"
              "region = eu-west-1\n"
              "output = json\n"
              "\n"
              "sso_session = corp\n"
              "sso_account_id = 123456789012\n"
              "sso_role_name = Admin\n"
              "[profile Default]\n"
              "aws_access_key_id = AKIA\n"
              "\n"
              "sso_session = corp\n"
              "sso_account_id = 123456789012\n"
              "sso_role_name = Admin\n"
              "region = ap-south-1\n"
              "[sso-session corp]\n"
              "sso_start_url = https://corp.awsapps.com/start\n"
              "sso_region = us-east-1\n"
              "sso_registration_scopes = sso:account:access");
}

TEST_F(SSOSetupViewModelTest, SaveNeverReplacesAConfigFileItCannotRead) {
    auto vm = makeViewModel();
    vm->setStartUrl(QStringLiteral("https://corp.awsapps.com/start"));
    vm->setAccounts({{"123456789012", "Prod", std::nullopt, {"Admin"}}});
    vm->chooseAccount(QStringLiteral("123456789012"));
    vm->setProfileName(QStringLiteral("prod"));
    // The bytes 0xFF and 0xFE never occur in valid UTF-8, so the file cannot be decoded as text.
    const std::string unreadable = "[profile x]\nregion = \xff\xfe\n";
    fx.home().writeAwsFile("config", unreadable);
    EXPECT_ANY_THROW(vm->saveProfile());
    // Compared byte for byte: the save has to fail before it writes.
    EXPECT_EQ(configText(), unreadable);
    EXPECT_EQ(vm->step(), Step::configuration) << "a failing save changes no field";
    EXPECT_EQ(vm->profileName(), "prod");
}

}  // namespace
}  // namespace pelko

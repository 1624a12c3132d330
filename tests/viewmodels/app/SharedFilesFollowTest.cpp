// The application state follows what other programs write to the shared files and the token cache,
// without "Reload Profiles": Debian's AWS CLI (/usr/bin/aws) writes them in place, into a folder
// that does not exist yet; another tool renames a new file over the old one; a sign-in elsewhere
// writes a token. The selection stays by name, the application's own writes read nothing again,
// and a burst of writes is one read. Every wait is on a condition, with a generous bound.

#include "Pelko/viewmodels/app/AppViewModel.h"

#include "Pelko/aws/CachedSSOToken.h"
#include "Pelko/aws/FileSystem.h"
#include "Pelko/viewmodels/app/FileChangeWatcher.h"
#include "app/ShellTestSupport.h"
#include "support/ScopedEnvironment.h"
#include "support/ui/EventLoopWaits.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pelko {
namespace {

using test::findProfile;
using test::ShellFixture;

constexpr int kBound = 20000;

// Runs Debian's AWS CLI with HOME at the test's home, the two file variables as the test set them
// and no other AWS_* variable; fails the test when it does not succeed.
void aws(ShellFixture& fx, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys())
        if (name.startsWith(QStringLiteral("AWS_")) || name == QStringLiteral("PYTHONPATH")) env.remove(name);
    env.insert(QStringLiteral("HOME"), QString::fromStdString(fx.home().path()));
    env.insert(QStringLiteral("AWS_PAGER"), QString());
    for (const char* name : {"AWS_CONFIG_FILE", "AWS_SHARED_CREDENTIALS_FILE"})
        if (const char* value = std::getenv(name)) env.insert(QString::fromLatin1(name), QString::fromLocal8Bit(value));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("/usr/bin/aws"), arguments);
    ASSERT_TRUE(process.waitForFinished(120000)) << "the AWS CLI did not end";
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

class SharedFilesFollowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("/usr/bin/aws"))
            GTEST_FAIL() << "/usr/bin/aws is missing: these tests need Debian's AWS CLI (apt-get install awscli).";
    }

    std::unique_ptr<AppViewModel> makeFollowingApp() {
        AppViewModel::Dependencies deps = fx.dependencies();
        deps.followSharedFiles = true;
        return std::make_unique<AppViewModel>(std::move(deps));
    }

    test::ScopedEnvironment env;
    ShellFixture fx;
};

TEST_F(SharedFilesFollowTest, AwsConfigureSetIsFollowedIntoAFolderThatDidNotExistAndTheSelectionStaysByName) {
    // Files kept in ~/.config/aws, a folder no program has made yet.
    env.set("AWS_CONFIG_FILE", "~/.config/aws/config");
    env.set("AWS_SHARED_CREDENTIALS_FILE", fx.home().path() + "/.config/aws/credentials");
    auto app = makeFollowingApp();
    ASSERT_TRUE(app->profiles().empty());
    ASSERT_FALSE(app->selectedProfile().has_value());

    aws(fx, {"configure", "set", "region", "eu-north-1", "--profile", "alpha"});
    ASSERT_TRUE(test::waitUntil([&] { return findProfile(*app, "alpha") != nullptr; }, kBound));
    EXPECT_EQ(findProfile(*app, "alpha")->region, std::optional<std::string>("eu-north-1"));
    ASSERT_TRUE(app->selectedProfile().has_value()) << "the first profile, as at start when none was chosen";
    EXPECT_EQ(app->selectedProfile()->name, "alpha");
    EXPECT_EQ(fx.preference(app->profileKey()), QStringLiteral("<none>")) << "following writes no preference";

    // The credentials file appears.
    aws(fx, {"configure", "set", "aws_access_key_id", "AKIABETA", "--profile", "beta"});
    aws(fx, {"configure", "set", "aws_secret_access_key", "beta-secret", "--profile", "beta"});
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const AWSProfile* beta = findProfile(*app, "beta");
            return beta && beta->credentialKind.is(AWSCredentialKind::Kind::staticKeys);
        },
        kBound));
    EXPECT_EQ(app->selectedProfile()->name, "alpha") << "a new profile takes no selection away";

    // Another region in the selected profile: it stays selected with it, and nothing reloads.
    QSignalSpy contextChanges(app.get(), &AppViewModel::accountContextChanged);
    aws(fx, {"configure", "set", "region", "eu-west-2", "--profile", "alpha"});
    ASSERT_TRUE(test::waitUntil([&] { return app->selectedProfile()->region == std::optional<std::string>("eu-west-2"); }, kBound));
    EXPECT_EQ(app->selectedProfile()->name, "alpha");
    EXPECT_EQ(contextChanges.count(), 0);

    // Credentials for it: an edited profile, whose screens load again.
    aws(fx, {"configure", "set", "aws_access_key_id", "AKIAALPHA", "--profile", "alpha"});
    aws(fx, {"configure", "set", "aws_secret_access_key", "alpha-secret", "--profile", "alpha"});
    ASSERT_TRUE(test::waitUntil(
        [&] { return app->selectedProfile()->credentialKind.is(AWSCredentialKind::Kind::staticKeys); }, kBound));
    EXPECT_EQ(*app->selectedProfile(), *findProfile(*app, "alpha"));
    EXPECT_GE(contextChanges.count(), 1);
}

TEST_F(SharedFilesFollowTest, AFileReplacedByARenameIsStillFollowedWhenItIsThenWrittenInPlace) {
    fx.writeSampleFiles();
    auto app = makeFollowingApp();
    const std::string config = fx.home().awsDir() + "/config";

    // Another tool renames a new file over the config file: the old file's watch hears nothing of
    // what happens to the new one.
    aws::atomicWriteFile(config, std::string(test::kSampleConfig) + "\n[profile renamed]\nregion = eu-west-3\n", 0600);
    ASSERT_TRUE(test::waitUntil([&] { return findProfile(*app, "renamed") != nullptr; }, kBound));

    // Then one writes the new file in place (as the AWS CLI does).
    {
        std::ofstream out(config, std::ios::trunc);
        out << test::kSampleConfig << "\n[profile in-place]\nregion = eu-south-1\n";
    }
    ASSERT_TRUE(test::waitUntil([&] { return findProfile(*app, "in-place") != nullptr; }, kBound));
    EXPECT_EQ(findProfile(*app, "renamed"), nullptr);

    // A profile deleted elsewhere while selected stays selected (no other account is chosen).
    app->setSelectedProfile(*findProfile(*app, "in-place"));
    {
        std::ofstream out(config, std::ios::trunc);
        out << test::kSampleConfig;
    }
    ASSERT_TRUE(test::waitUntil([&] { return findProfile(*app, "in-place") == nullptr; }, kBound));
    ASSERT_TRUE(app->selectedProfile().has_value());
    EXPECT_EQ(app->selectedProfile()->name, "in-place");
}

TEST_F(SharedFilesFollowTest, TheApplicationsOwnWritesReadNothingAgain) {
    fx.writeSampleFiles();
    auto app = makeFollowingApp();
    QSignalSpy profileChanges(app.get(), &AppViewModel::profilesChanged);
    QSignalSpy checks(app.get(), &AppViewModel::sharedFilesChecked);

    // What the access-key form does: write both files, then read them.
    ASSERT_EQ(app->saveStaticKeysProfile("fresh", "AKIAFRESH", "fresh-secret", std::string("eu-west-1")), std::nullopt);
    app->reloadProfiles();
    app->refreshSSOStatuses();
    ASSERT_EQ(profileChanges.count(), 1);

    // The watcher hears of the writes and finds the stamps of the application's own read.
    ASSERT_TRUE(test::waitUntil([&] { return checks.count() >= 1; }, kBound));
    for (const QList<QVariant>& check : checks) EXPECT_FALSE(check.at(0).toBool()) << "read the files again";
    EXPECT_EQ(profileChanges.count(), 1);
}

TEST_F(SharedFilesFollowTest, ABurstOfWritesIsOneRead) {
    fx.writeSampleFiles();
    auto app = makeFollowingApp();
    // Longer than any pause between the writes below, even on a busy machine.
    app->sharedFilesWatcher()->setQuietPeriod(std::chrono::milliseconds(3000));
    app->sharedFilesWatcher()->setMaxDelay(std::chrono::milliseconds(60000));
    QSignalSpy profileChanges(app.get(), &AppViewModel::profilesChanged);
    QSignalSpy checks(app.get(), &AppViewModel::sharedFilesChecked);

    // A tool that writes the file in three steps, each with its own change notice.
    const std::string config = fx.home().awsDir() + "/config";
    std::string text = test::kSampleConfig;
    for (const char* name : {"one", "two", "three"}) {
        text += std::string("\n[profile ") + name + "]\nregion = eu-west-1\n";
        std::ofstream(config, std::ios::trunc) << text;
        QTest::qWait(20);  // lets the notice of this step arrive on its own
    }
    ASSERT_TRUE(test::waitUntil([&] { return findProfile(*app, "three") != nullptr; }, kBound));
    EXPECT_EQ(checks.count(), 1);
    EXPECT_EQ(profileChanges.count(), 1) << "one read, not one per step";
    EXPECT_NE(findProfile(*app, "one"), nullptr);
}

TEST_F(SharedFilesFollowTest, ATokenWrittenByASignInElsewhereSignsTheSessionIn) {
    fx.writeSampleFiles();
    auto app = makeFollowingApp();
    ASSERT_EQ(app->ssoStatus("sso-a").kind(), SSOSessionStatus::Kind::signedOut);
    QSignalSpy signIns(app.get(), &AppViewModel::sessionSignedIn);

    // As `aws sso login` writes it: the cache folder made now, the file written in place.
    const std::string path = aws::ssoCacheFileURL("corp", fx.home().path());
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << R"({"startUrl": "https://corp.example/start", "region": "us-east-1", )"
                           R"("accessToken": "cli-token", "expiresAt": "2099-01-01T00:00:00Z"})";

    ASSERT_TRUE(test::waitUntil([&] { return app->ssoStatus("sso-a").kind() == SSOSessionStatus::Kind::signedIn; }, kBound));
    EXPECT_EQ(app->ssoStatus("sso-b").kind(), SSOSessionStatus::Kind::signedIn) << "the shared session";
    EXPECT_EQ(signIns.count(), 1);

    // Signed out elsewhere (the file removed): the status follows, no sign-in is announced.
    std::filesystem::remove(path);
    ASSERT_TRUE(test::waitUntil([&] { return app->ssoStatus("sso-a").kind() == SSOSessionStatus::Kind::signedOut; }, kBound));
    EXPECT_EQ(signIns.count(), 1);
}

// The check on window activation: without any watcher, a change is found by its stamps; no change,
// no read.
TEST_F(SharedFilesFollowTest, TheActivationCheckReadsOnlyWhenAStampChanged) {
    fx.writeSampleFiles();
    auto app = fx.makeApp();
    ASSERT_FALSE(app->followsSharedFiles());
    QSignalSpy checks(app.get(), &AppViewModel::sharedFilesChecked);

    app->checkSharedFiles();
    ASSERT_TRUE(test::waitUntil([&] { return checks.count() == 1; }, kBound));
    EXPECT_FALSE(checks.at(0).at(0).toBool());

    fx.home().writeAwsFile("credentials", std::string(test::kSampleCredentials) +
                                              "\n[late]\naws_access_key_id = AKIALATE\naws_secret_access_key = s\n");
    app->checkSharedFiles();
    ASSERT_TRUE(test::waitUntil([&] { return checks.count() == 2; }, kBound));
    EXPECT_TRUE(checks.at(1).at(0).toBool());
    EXPECT_NE(findProfile(*app, "late"), nullptr);
}

}  // namespace
}  // namespace pelko

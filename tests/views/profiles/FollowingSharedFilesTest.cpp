// The windows follow the shared files: Settings' profile table takes a profile that the AWS CLI
// added while an access-key form with unsaved input stays open and keeps it; a screen that failed
// because its IAM Identity Center profile was not signed in loads by itself once a sign-in wrote
// its token, whether the sign-in ran elsewhere (`aws sso login`: a token file in the cache
// folder) or here (against the sign-in stand-in).

#include "Pelko/aws/CachedSSOToken.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/profiles/ProfileFormView.h"
#include "Pelko/views/profiles/SettingsWindow.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "app/ShellTestSupport.h"
#include "support/SSOStubServer.h"
#include "support/ScopedEnvironment.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/sns/SNSAnswers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pelko {
namespace {

using test::RecordedRequest;
using test::RoutedFakeAws;
using test::ShellFixture;

constexpr int kBound = 20000;

QStringList tableNames(const QTableWidget* table) {
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row) names << table->item(row, ProfileSettingsView::nameColumn)->text();
    return names;
}

TEST(FollowingSharedFiles, SettingsTakesAProfileTheCliAddedAndAnOpenFormKeepsItsInput) {
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/aws")) << "these tests need Debian's AWS CLI (apt-get install awscli)";
    test::ScopedEnvironment env;
    ShellFixture fx;
    fx.writeSampleFiles();
    AppViewModel::Dependencies deps = fx.dependencies();
    deps.followSharedFiles = true;
    AppViewModel app(std::move(deps));
    SettingsWindow window(app);
    window.present();
    ProfileSettingsView* view = window.profilesView();
    QTableWidget* table = view->table();
    table->selectRow(static_cast<int>(tableNames(table).indexOf("dev")));

    view->openEditForm(*test::findProfile(app, "dev"));
    ProfileFormView* form = view->form();
    ASSERT_NE(form, nullptr);
    form->accessKeyIdField()->setText(QStringLiteral("AKIATYPED"));
    form->secretAccessKeyField()->setText(QStringLiteral("typed-secret"));
    form->regionPicker()->setCurrentIndex(form->regionPicker()->findData(QStringLiteral("ap-south-1")));

    QProcessEnvironment cliEnv = QProcessEnvironment::systemEnvironment();
    for (const QString& name : cliEnv.keys())
        if (name.startsWith(QStringLiteral("AWS_"))) cliEnv.remove(name);
    cliEnv.insert(QStringLiteral("HOME"), QString::fromStdString(fx.home().path()));
    QProcess cli;
    cli.setProcessEnvironment(cliEnv);
    cli.start(QStringLiteral("/usr/bin/aws"), {"configure", "set", "region", "sa-east-1", "--profile", "gamma"});
    ASSERT_TRUE(cli.waitForFinished(120000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();

    ASSERT_TRUE(test::waitUntil([&] { return tableNames(table).contains("gamma"); }, kBound));
    EXPECT_EQ(view->form(), form) << "the form stays open";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->accessKeyIdField()->text(), QStringLiteral("AKIATYPED"));
    EXPECT_EQ(form->secretAccessKeyField()->text(), QStringLiteral("typed-secret"));
    EXPECT_EQ(form->regionPicker()->currentData().toString(), QStringLiteral("ap-south-1"));
    EXPECT_EQ(view->selectedProfileId(), std::optional<QString>("dev")) << "the row chosen stays chosen";
    form->reject();
}

// An IAM Identity Center profile "sso" beside the fake's static-key profiles, whose role
// credentials the fake hands out for any access token (and records which token asked).
class SignedOutScreen : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeFile(aws_.homePath() + "/.aws/config",
                        "[profile sso]\nsso_session = corp\nsso_account_id = 111111111111\nsso_role_name = Admin\n"
                        "\n[sso-session corp]\nsso_start_url = https://corp.example/start\nsso_region = us-east-1\n"
                        "sso_registration_scopes = sso:account:access\n");
        aws_.setClassifier([](const RecordedRequest& request) {
            if (request.path() == "/federation/credentials") return std::string("GetRoleCredentials");
            return RoutedFakeAws::operationOf(request);
        });
        aws_.answer("GetRoleCredentials", 200,
                    R"({"roleCredentials": {"accessKeyId": "ASIASSO", "secretAccessKey": "sso-secret",)"
                    R"( "sessionToken": "sso-session", "expiration": 4102444800000}})");
        test::serveTopics(aws_, {{"orders", {{"SubscriptionsConfirmed", "1"}}}});
    }

    // The application state following the files, with "sso" selected, signing in through `loginService`.
    void makeApp(std::shared_ptr<SSOLoginService> loginService = {}) {
        AppViewModel::Dependencies deps;
        deps.preferences = std::make_shared<QSettings>(dir_.filePath("preferences.ini"), QSettings::IniFormat);
        deps.homeDir = aws_.homePath();
        deps.openURL = [](const QUrl&) {};
        deps.loginService = std::move(loginService);
        deps.followSharedFiles = true;
        app_ = std::make_unique<AppViewModel>(std::move(deps));
        app_->setSelectedRegion(*AWSRegion::fromRawValue("eu-west-1"));
        app_->setSelectedProfile(*test::findProfile(*app_, "sso"));
    }

    // The topic screen, shown, after its first load failed for want of a sign-in.
    void showFailedScreen() {
        screen_.reset(makeScreen(NavigationItem::snsTopics, *app_));
        screen_->resize(1200, 700);
        screen_->show();
        frame_ = screen_->findChild<ListScreenFrame*>();
        ASSERT_NE(frame_, nullptr);
        ASSERT_TRUE(test::waitUntil([&] { return frame_->currentPage() == ListScreenFrame::Page::failed; }, kBound));
        ASSERT_TRUE(frame_->errorBanner()->message().contains("is not signed in to IAM Identity Center"))
            << frame_->errorBanner()->message().toStdString();
        ASSERT_TRUE(aws_.requestsOf("ListTopics").empty());
    }

    void expectLoadedWith(const std::string& accessToken) {
        ASSERT_TRUE(test::waitUntil([&] { return frame_->currentPage() == ListScreenFrame::Page::table; }, kBound));
        EXPECT_FALSE(frame_->errorBanner()->isVisible());
        EXPECT_EQ(frame_->tableView()->model()->rowCount(), 1);
        const auto asked = aws_.requestsOf("GetRoleCredentials");
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back().header("x-amz-sso_bearer_token"), accessToken);
        EXPECT_EQ(aws_.requestsOf("ListTopics").back().header("X-Amz-Security-Token"), "sso-session");
    }

    test::ScopedEnvironment env_;
    RoutedFakeAws aws_;
    QTemporaryDir dir_;
    std::unique_ptr<AppViewModel> app_;
    std::unique_ptr<QWidget> screen_;
    ListScreenFrame* frame_ = nullptr;
};

TEST_F(SignedOutScreen, LoadsOnceASignInElsewhereWroteItsToken) {
    makeApp();
    showFailedScreen();

    // As `aws sso login` leaves it: the cache folder made now, the token file written in place.
    const std::string path = aws::ssoCacheFileURL("corp", aws_.homePath());
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << R"({"startUrl": "https://corp.example/start", "region": "us-east-1", )"
                           R"("accessToken": "cli-token", "expiresAt": "2099-01-01T00:00:00Z"})";

    expectLoadedWith("cli-token");
}

TEST_F(SignedOutScreen, LoadsOnceASignInHereEnded) {
    test::SSOStubServer stub;
    SSOLoginService::Options options;
    options.oidcEndpointUrl = stub.baseUrl();
    options.portalEndpointUrl = stub.baseUrl();
    options.homeDir = aws_.homePath();
    options.env = [](const std::string&) { return std::optional<std::string>(); };
    options.wait = [](std::chrono::milliseconds, const CancellationToken& cancel) {
        cancel.waitFor(std::chrono::milliseconds(20));
    };
    makeApp(std::make_shared<SSOLoginService>(std::move(options)));
    showFailedScreen();

    app_->signIn(*app_->selectedProfile());
    ASSERT_TRUE(test::waitUntil([&] { return !app_->signingInProfile().has_value(); }, kBound));
    ASSERT_EQ(app_->ssoErrorMessage(), std::nullopt);
    expectLoadedWith("stub-access-token");
}

// A screen whose load worked is left as it is by a sign-in: nothing is asked again.
TEST_F(SignedOutScreen, ALoadedScreenIsNotLoadedAgainByASignIn) {
    makeApp();
    app_->setSelectedProfile(*test::findProfile(*app_, "work"));
    screen_.reset(makeScreen(NavigationItem::snsTopics, *app_));
    screen_->show();
    frame_ = screen_->findChild<ListScreenFrame*>();
    ASSERT_TRUE(test::waitUntil([&] { return frame_->currentPage() == ListScreenFrame::Page::table; }, kBound));
    const std::size_t loads = aws_.requestsOf("ListTopics").size();

    emit app_->sessionSignedIn();
    test::drainAsync();
    EXPECT_EQ(aws_.requestsOf("ListTopics").size(), loads);
    EXPECT_EQ(frame_->currentPage(), ListScreenFrame::Page::table);
}

}  // namespace
}  // namespace pelko

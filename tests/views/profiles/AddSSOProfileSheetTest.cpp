/*
 * Drives the sheet through simulated typing, clicks and keys against a stub sign-in server, and
 * checks both the widgets and the view model behind them. Every test starts with the sheet shown
 * on its portal step, and the stub's accounts and roles decide what the later steps show. The
 * sign-in runs asynchronously, so tests wait on the view model before they look at what it brings.
 * Stub answers are changed under the stub's lock, ahead of the sign-in that is to use them.
 */
#include "Pelko/views/profiles/AddSSOProfileSheet.h"

#include "app/ShellTestSupport.h"
#include "views/frame/FrameTestSupport.h"
#include "Pelko/viewmodels/app/SSOSetupViewModel.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "support/SSOStubServer.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>

namespace pelko {
namespace {

using Step = SSOSetupViewModel::Step;
using test::ShellFixture;
using test::SSOStubServer;
using test::waitUntil;

// A widget closed with WA_DeleteOnClose is destroyed by a deferred delete, which stays queued
// until an event loop or a call like this delivers it. The nullptr receiver covers all objects of
// the calling thread.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The sheet holds on to the app, so TearDown deletes it while the members still exist; stub and fx
// are declared before app and so outlive it.
class AddSSOProfileSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        fx.writeSampleFiles();
        {
            std::lock_guard lock(stub.lock());
            // Both orders are the reverse of what the sheet shows: Sandbox before Prod Account,
            // ReadOnly before AdministratorAccess. A list that kept the server's order would fail
            // the tests. Sandbox has no roles, which gives the empty role pane.
            stub.config().accounts = {
                {"333333333333", "Sandbox", std::nullopt, {}},
                {"222222222222", "Prod Account", std::nullopt, {"ReadOnly", "AdministratorAccess"}},
            };
        }
        app = fx.makeApp();
        SSOSetupViewModel::Dependencies deps;
        deps.service = fx.loginServiceFor(stub.baseUrl());
        // Records the page instead of starting a browser, so the size of the list tells how often
        // it was asked for.
        deps.openURL = [this](const QUrl& url) { opened.append(url); };
        deps.homeDir = fx.home().path();
        sheet = new AddSSOProfileSheet(*app, new SSOSetupViewModel(std::move(deps)));
        // After closing, the sheet may be hidden or already gone, so tests ask `sheet &&
        // sheet->isVisible()`, which is right in both cases.
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->show();
    }
    // Cancelling comes first so that a sign-in still waiting for approval ends. The pointer is
    // null if the sheet closed itself, and deleting null does nothing. Leftover work is drained
    // while the stub and the app still exist.
    void TearDown() override {
        if (sheet) sheet->viewModel().cancelSignIn();
        delete sheet.data();
        test::drainAsync();
        flushDeletes();
    }

    SSOSetupViewModel& vm() { return sheet->viewModel(); }
    QString bannerText() {
        // errorBanner() is null when no message is shown. The cast keeps null as null, and the
        // marker text cannot be mistaken for a banner with an empty message.
        auto* banner = static_cast<ErrorBannerView*>(sheet->errorBanner());
        return banner ? banner->message() : QStringLiteral("<no banner>");
    }

    // Types the portal and signs in up to the account step.
    void signInThroughTheSheet() {
        QTest::keyClicks(sheet->startUrlField(), QStringLiteral("https://corp.awsapps.com/start"));
        ASSERT_TRUE(sheet->primaryButton()->isEnabled());
        QTest::keyClick(sheet->startUrlField(), Qt::Key_Return);
        // Waits for the step to be left, not for the account step, so a failed sign-in ends the
        // wait early and the next line prints its banner. This needs Return to enter the sign-in
        // step at once, or the condition would hold immediately.
        ASSERT_TRUE(waitUntil([&] { return vm().step() != Step::signIn; }, 10000));
        ASSERT_EQ(vm().step(), Step::selectAccount) << bannerText().toStdString();
    }

    ShellFixture fx;
    SSOStubServer stub;
    std::unique_ptr<AppViewModel> app;
    // Becomes null by itself when the sheet is destroyed.
    QPointer<AddSSOProfileSheet> sheet;
    QList<QUrl> opened;
};

TEST_F(AddSSOProfileSheetTest, WalksTheFourStepsAndCreatesASignedInSelectedProfile) {
    EXPECT_EQ(sheet->size(), QSize(520, 440));
    // Step 1: the portal.
    EXPECT_EQ(sheet->stepTitle(), "Add SSO Profile");
    EXPECT_FALSE(sheet->backButton()->isVisible());
    EXPECT_EQ(sheet->primaryButton()->text(), "Sign In");
    EXPECT_FALSE(sheet->primaryButton()->isEnabled());
    EXPECT_EQ(sheet->sessionNameField()->placeholderText(), "my-company");
    EXPECT_EQ(sheet->ssoRegionPicker()->count(), 34);
    QTest::keyClicks(sheet->startUrlField(), QStringLiteral("https://corp.awsapps.com/start"));
    EXPECT_EQ(vm().startUrl(), "https://corp.awsapps.com/start");
    EXPECT_EQ(sheet->sessionNameField()->placeholderText(), "corp") << "the prompt shows the name the sign-in will use";
    EXPECT_TRUE(sheet->primaryButton()->isEnabled());
    sheet->ssoRegionPicker()->setCurrentIndex(sheet->ssoRegionPicker()->findText(QStringLiteral("Europe (Frankfurt)")));
    EXPECT_EQ(vm().ssoRegion(), AWSRegion::euCentral1);

    // Step 2: the sign-in, with only Back and Cancel.
    {
        std::lock_guard lock(stub.lock());
        // Three pending answers keep the sign-in waiting while the checks below look at its step.
        // Once they are used up the stub grants the token and the account step follows.
        stub.config().createTokenErrors = {"authorization_pending", "authorization_pending", "authorization_pending"};
    }
    QTest::keyClick(sheet->startUrlField(), Qt::Key_Return);
    EXPECT_EQ(sheet->stepTitle(), "Sign In");
    EXPECT_TRUE(sheet->backButton()->isVisible());
    EXPECT_TRUE(sheet->cancelButton()->isVisible());
    EXPECT_FALSE(sheet->primaryButton()->isVisible());
    // The step changes at once but the code arrives later, so the label is read only after this
    // wait.
    ASSERT_TRUE(waitUntil([&] { return vm().pendingAuthorization().has_value(); }));
    EXPECT_EQ(sheet->userCodeLabel()->text(), "ABCD-EFGH");
    EXPECT_TRUE(sheet->openBrowserButton()->isVisible());
    // The page was opened once without a click; the button then adds the second entry.
    ASSERT_EQ(opened.size(), 1);
    sheet->openBrowserButton()->click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], opened[0]) << "Open Browser Again opens the same page";
    QTest::keyClick(sheet, Qt::Key_Return);
    EXPECT_EQ(vm().step(), Step::signIn) << "Return does nothing on the sign-in step";

    // Step 3: account and role.
    ASSERT_TRUE(waitUntil([&] { return vm().step() != Step::signIn; }, 10000));
    ASSERT_EQ(vm().step(), Step::selectAccount) << bannerText().toStdString();
    EXPECT_EQ(sheet->stepTitle(), "Choose Account & Role");
    ASSERT_EQ(sheet->accountList()->count(), 2);
    EXPECT_EQ(sheet->accountList()->item(0)->data(Qt::UserRole).toString(), "222222222222") << "display order";
    // Pane 2 is the list of roles; pane 1, seen below for Sandbox, says that there are none.
    EXPECT_EQ(sheet->rolePaneIndex(), 2);
    ASSERT_EQ(sheet->roleList()->count(), 2);
    EXPECT_EQ(sheet->roleList()->item(0)->text(), "AdministratorAccess");
    EXPECT_TRUE(sheet->roleList()->item(0)->isSelected()) << "first role preselected";

    sheet->accountList()->item(1)->setSelected(true);  // Sandbox: no roles
    EXPECT_EQ(vm().selectedAccountId().value_or("<none>"), "333333333333");
    EXPECT_EQ(sheet->rolePaneIndex(), 1) << "No Roles";
    EXPECT_FALSE(sheet->primaryButton()->isEnabled());
    sheet->accountList()->item(0)->setSelected(true);
    // Coming back from an account without roles preselects the first role again.
    EXPECT_EQ(vm().selectedRole().value_or("<none>"), "AdministratorAccess");
    sheet->roleList()->item(1)->setSelected(true);
    EXPECT_EQ(vm().selectedRole().value_or("<none>"), "ReadOnly");
    EXPECT_EQ(sheet->primaryButton()->text(), "Continue");
    ASSERT_TRUE(sheet->primaryButton()->isEnabled());
    sheet->primaryButton()->click();

    // Step 4: the name.
    EXPECT_EQ(sheet->stepTitle(), "Name This Profile");
    // The suggestion joins account and role in lower case with hyphens: "Prod Account" and
    // "ReadOnly" give "prod-account-readonly".
    EXPECT_EQ(sheet->profileNameField()->text(), "prod-account-readonly");
    EXPECT_EQ(sheet->primaryButton()->text(), "Create Profile");
    EXPECT_TRUE(sheet->primaryButton()->isEnabled());
    EXPECT_TRUE(sheet->summary()->isVisible());
    EXPECT_EQ(sheet->summaryAccount(), "Prod Account (222222222222)");
    EXPECT_EQ(sheet->summaryRole(), "ReadOnly");
    EXPECT_EQ(sheet->summarySession(), "corp");
    // Empty, blank and multi-line names are refused; a line break could not stand inside a section
    // header of the config file.
    for (const QString& name : {QString(), QStringLiteral("   "), QStringLiteral("two\nlines")}) {
        sheet->profileNameField()->setText(name);
        EXPECT_FALSE(sheet->primaryButton()->isEnabled()) << "name \"" << name.toStdString() << "\"";
    }
    // Typing adds to what the field holds, so the last refused name has to go first.
    sheet->profileNameField()->clear();
    QTest::keyClicks(sheet->profileNameField(), QStringLiteral("prod-ro"));
    sheet->defaultRegionPicker()->setCurrentIndex(sheet->defaultRegionPicker()->findText(QStringLiteral("US West (Oregon)")));
    QTest::keyClick(sheet->profileNameField(), Qt::Key_Return);

    EXPECT_FALSE(sheet && sheet->isVisible()) << "the sheet closes after the save";
    const AWSProfile* profile = test::findProfile(*app, "prod-ro");
    ASSERT_NE(profile, nullptr);
    // Three different regions are in play, so a mix-up shows: eu-central-1 for the sign-in,
    // us-west-2 for the profile, us-east-1 still selected in the app.
    EXPECT_EQ(profile->region, std::optional<std::string>("us-west-2"));
    ASSERT_TRUE(app->selectedProfile().has_value());
    EXPECT_EQ(app->selectedProfile()->name, "prod-ro");
    EXPECT_EQ(fx.preference("selectedProfileName"), "prod-ro");
    // The token from step 2 serves the new profile, with no second sign-in.
    EXPECT_EQ(app->ssoStatus("prod-ro").kind(), SSOSessionStatus::Kind::signedIn) << "signed in at once";
    EXPECT_EQ(app->selectedRegion(), AWSRegion::usEast1) << "the sheet does not change the region";
}

TEST_F(AddSSOProfileSheetTest, AFailedSaveStaysOnTheNamingStepWithItsMessage) {
    signInThroughTheSheet();
    // Continues with the preselected account and role, which is where the name
    // "prod-account-administratoraccess" below comes from.
    sheet->primaryButton()->click();
    ASSERT_EQ(vm().step(), Step::naming);
    // The byte 0xFF never occurs in UTF-8. The file is replaced only now, so that the save is what
    // meets it.
    const std::string unreadable = "[profile x]\nregion = \xff\n";
    fx.home().writeAwsFile("config", unreadable);
    sheet->primaryButton()->click();
    ASSERT_TRUE(sheet && sheet->isVisible());
    EXPECT_EQ(vm().step(), Step::naming);
    EXPECT_EQ(bannerText().toStdString(), "Cannot change " + fx.home().awsDir() +
                                              "/config: the file is not valid UTF-8 text. It was left as it is.");
    // Compares the whole content: a refused save must not rewrite or shorten the file.
    EXPECT_EQ(fx.home().readAwsFile("config"), unreadable);
    EXPECT_EQ(sheet->profileNameField()->text(), "prod-account-administratoraccess") << "entries are kept";

    // Dismissing the banner only clears the message.
    static_cast<ErrorBannerView*>(sheet->errorBanner())->dismissButton()->click();
    EXPECT_EQ(sheet->errorBanner(), nullptr);
    EXPECT_EQ(vm().step(), Step::naming);
}

TEST_F(AddSSOProfileSheetTest, ADeniedSignInReturnsToThePortalStepWithABanner) {
    {
        std::lock_guard lock(stub.lock());
        // Unlike a pending answer, which is asked again, a denial ends the sign-in at once.
        stub.config().createTokenErrors = {"access_denied"};
    }
    QTest::keyClicks(sheet->startUrlField(), QStringLiteral("https://corp.awsapps.com/start"));
    sheet->primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return vm().step() != Step::signIn; }, 10000));
    EXPECT_EQ(sheet->stepTitle(), "Add SSO Profile");
    EXPECT_EQ(bannerText(), "The sign-in request was denied.");
    EXPECT_EQ(sheet->startUrlField()->text(), "https://corp.awsapps.com/start");
    // The name was never typed; before the sign-in it was only the placeholder.
    EXPECT_EQ(sheet->sessionNameField()->text(), "corp") << "the field now holds the resolved name";
}

TEST_F(AddSSOProfileSheetTest, BackAndEscapeStopTheSignIn) {
    {
        std::lock_guard lock(stub.lock());
        // Enough pending answers that the sign-in keeps waiting until Back or Escape ends it.
        stub.config().createTokenErrors = std::deque<std::string>(1000, "authorization_pending");
    }
    QTest::keyClicks(sheet->startUrlField(), QStringLiteral("https://corp.awsapps.com/start"));
    // A typed name replaces the one derived from the portal, so the token file looked for at the
    // end belongs to "mine", not "corp".
    QTest::keyClicks(sheet->sessionNameField(), QStringLiteral("mine"));
    sheet->primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return vm().pendingAuthorization().has_value(); }));
    sheet->backButton()->click();
    EXPECT_EQ(sheet->stepTitle(), "Add SSO Profile");
    // Back must end the running task, not just switch the page.
    EXPECT_FALSE(vm().hasTask());
    EXPECT_EQ(sheet->startUrlField()->text(), "https://corp.awsapps.com/start") << "entries kept";

    sheet->primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return vm().pendingAuthorization().has_value(); }));
    const std::string config = fx.home().readAwsFile("config");
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet && sheet->isVisible());
    // Lets work already under way finish first; otherwise a token written late would go unnoticed
    // by the next check.
    test::drainAsync();
    EXPECT_FALSE(std::filesystem::exists(aws::ssoCacheFileURL("mine", fx.home().path()))) << "no token after Cancel";
    EXPECT_EQ(fx.home().readAwsFile("config"), config) << "nothing written";
}

}  // namespace
}  // namespace pelko

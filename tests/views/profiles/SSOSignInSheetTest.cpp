/*
 * Checks the sign-in sheet shown by each of three windows, two main windows and Settings, that
 * share one application state. A sign-in is started on the app and the windows follow it, so the
 * sheets open, change page and close together, and cancelling in one ends it for all. A local stub
 * server plays the sign-in service: a queue of error names decides how its token requests are
 * answered. The queue is set under the server's lock before signing in; the tests then wait on the
 * app's state, since the answers arrive asynchronously.
 */
#include "Pelko/views/profiles/SSOSignInSheet.h"

#include "app/ShellTestSupport.h"
#include "views/frame/FrameTestSupport.h"
#include "Pelko/app/ContentView.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/profiles/SettingsWindow.h"
#include "support/SSOStubServer.h"
#include "support/ui/Found.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>

namespace pelko {
namespace {

using test::ShellFixture;
using test::SSOStubServer;
using test::waitUntil;

// Runs the deletions that closed sheets and windows may have posted; with no event loop running
// they would otherwise stay queued.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

std::string plainText(const QLabel* label) {
    // Lets the rich text engine read the label, so the result is what a user sees: "<b>sso-a</b>"
    // comes back as "sso-a".
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText().toStdString();
}

// Three views on one app, each with its own presenter. The start-up order is files, then the
// stub's answers, then the app pointed at the stub, then the windows.
class SSOSignInSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        fx.writeSampleFiles();
        // The extra profile's name holds both a tag and an entity, to tell escaped text from
        // markup; it uses the session corp.
        fx.home().writeAwsFile("config", std::string(test::kSampleConfig) +
                                             "\n[profile a<i>b</i>&amp;]\nsso_session = corp\n");
        {
            // The server reads this configuration as it handles requests, so it changes under the
            // lock, which the inner block releases before the app is made. A thousand pending
            // answers keep a sign-in open for as long as a test needs.
            std::lock_guard lock(stub.lock());
            // The user takes a while to approve.
            stub.config().createTokenErrors = std::deque<std::string>(1000, "authorization_pending");
        }
        app = fx.makeApp(fx.loginServiceFor(stub.baseUrl()));
        first = std::make_unique<ContentView>(*app);
        second = std::make_unique<ContentView>(*app);
        settings = std::make_unique<SettingsWindow>(*app);
        first->show();
        second->show();
        settings->present();
    }
    void TearDown() override {
        // Ends a sign-in still being polled, then removes the windows before the app they are
        // built on. Draining comes before the last flush, so that work still under way can finish
        // first and its deletions are run too.
        app->cancelSignIn();
        settings.reset();
        second.reset();
        first.reset();
        test::drainAsync();
        flushDeletes();
    }

    // Gives three entries in a fixed order, 0 and 1 for the main windows and 2 for Settings, with
    // null where no sheet is visible. Tests index into it by window.
    std::vector<SSOSignInSheet*> sheets() const {
        std::vector<SSOSignInSheet*> out;
        for (SSOSignInSheetPresenter* presenter :
             {first->signInSheetPresenter(), second->signInSheetPresenter(), settings->signInSheetPresenter()}) {
            SSOSignInSheet* sheet = presenter->sheet();
            out.push_back(sheet && sheet->isVisible() ? sheet : nullptr);
        }
        return out;
    }
    int openSheets() const {
        int count = 0;
        for (SSOSignInSheet* sheet : sheets()) count += sheet ? 1 : 0;
        return count;
    }

    void signIn(const std::string& name) {
        const AWSProfile* profile = test::findProfile(*app, name);
        ASSERT_NE(profile, nullptr) << name;
        app->signIn(*profile);
    }
    void waitForCode() {
        ASSERT_TRUE(waitUntil([&] { return app->pendingSSOAuthorization().has_value(); }))
            << "error: " << app->ssoErrorMessage().value_or("<none>").toStdString();
    }

    ShellFixture fx;
    SSOStubServer stub;
    std::unique_ptr<AppViewModel> app;
    std::unique_ptr<ContentView> first;
    std::unique_ptr<ContentView> second;
    std::unique_ptr<SettingsWindow> settings;
};

TEST_F(SSOSignInSheetTest, EveryWindowAndSettingsShowTheSheetAndCancelInOneClosesAll) {
    EXPECT_EQ(openSheets(), 0);
    signIn("sso-a");
    // Checked with no wait: the sheets are up as soon as signIn returns, while the code is still
    // to come.
    ASSERT_EQ(openSheets(), 3) << "two main windows and Settings";
    for (SSOSignInSheet* sheet : sheets()) {
        EXPECT_EQ(sheet->bodyPage(), 0) << "Contacting IAM Identity Center…";
        EXPECT_FALSE(sheet->openBrowserButton()->isVisible()) << "only Cancel before the code arrives";
        EXPECT_TRUE(sheet->cancelButton()->isVisible());
        EXPECT_EQ(sheet->size(), QSize(420, 340));
        EXPECT_TRUE(sheet->isModal());
    }

    waitForCode();
    for (SSOSignInSheet* sheet : sheets()) {
        EXPECT_EQ(sheet->bodyPage(), 1);
        EXPECT_EQ(sheet->userCodeLabel()->text(), "ABCD-EFGH");
        EXPECT_EQ(plainText(sheet->confirmLabel()), "Confirm this code in your browser to sign in as sso-a.");
        EXPECT_TRUE(sheet->openBrowserButton()->isVisible());
    }
    ASSERT_EQ(fx.openedURLs.size(), 1) << "the sign-in opens the browser once, not once per sheet";

    sheets()[1]->cancelButton()->click();
    EXPECT_EQ(openSheets(), 0);
    EXPECT_EQ(app->signingInProfile(), std::nullopt);
    EXPECT_EQ(app->pendingSSOAuthorization(), std::nullopt);
    EXPECT_EQ(app->ssoErrorMessage(), std::nullopt) << "a cancelled sign-in sets no message";
    // Lets work left over from the cancelled sign-in run out first, so that a token written late
    // would be caught by the next check.
    test::drainAsync();
    EXPECT_FALSE(std::filesystem::exists(aws::ssoCacheFileURL("corp", fx.home().path()))) << "cancel writes no token";
    EXPECT_EQ(app->ssoStatus("sso-a").kind(), SSOSessionStatus::Kind::signedOut);
}

TEST_F(SSOSignInSheetTest, EscapeOrClosingOneSheetCancelsTheSignIn) {
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close button");
        signIn("sso-a");
        ASSERT_EQ(openSheets(), 3);
        SSOSignInSheet* sheet = sheets()[2];
        if (escape) QTest::keyClick(sheet, Qt::Key_Escape);
        else sheet->close();
        EXPECT_EQ(openSheets(), 0);
        EXPECT_EQ(app->signingInProfile(), std::nullopt);
        // A cleared profile is not enough: the task behind the sign-in must be gone as well, so
        // that the second round starts from nothing.
        EXPECT_FALSE(app->hasSSOSignInTask());
        flushDeletes();
    }
}

TEST_F(SSOSignInSheetTest, ApprovalClosesEverySheetAndTheProfileReadsSignedIn) {
    {
        std::lock_guard lock(stub.lock());
        // One poll is answered with pending; with the queue used up, the next one gets a token.
        stub.config().createTokenErrors = {"authorization_pending"};
    }
    signIn("sso-b");
    ASSERT_EQ(openSheets(), 3);
    ASSERT_TRUE(waitUntil([&] { return !app->signingInProfile().has_value(); }, 10000));
    EXPECT_EQ(openSheets(), 0);
    EXPECT_EQ(app->ssoErrorMessage(), std::nullopt);
    EXPECT_EQ(app->ssoStatus("sso-b").kind(), SSOSessionStatus::Kind::signedIn);
    EXPECT_EQ(app->ssoStatus("sso-a").kind(), SSOSessionStatus::Kind::signedIn) << "the session is shared";
}

TEST_F(SSOSignInSheetTest, ADeniedSignInStaysOnScreenUntilDismissed) {
    {
        std::lock_guard lock(stub.lock());
        stub.config().createTokenErrors = {"authorization_pending", "access_denied"};
    }
    signIn("sso-a");
    ASSERT_TRUE(waitUntil([&] { return !app->signingInProfile().has_value(); }, 10000));
    // The sign-in itself is over at this point, so it is the failure that keeps the sheets open.
    ASSERT_EQ(openSheets(), 3) << "a failure is never silent";
    for (SSOSignInSheet* sheet : sheets()) {
        ASSERT_NE(sheet->errorBanner(), nullptr);
        EXPECT_EQ(static_cast<ErrorBannerView*>(sheet->errorBanner())->message(), "The sign-in request was denied.");
        EXPECT_EQ(sheet->cancelButton()->text(), "Close");
        EXPECT_EQ(sheet->bodyPage(), 2);
        EXPECT_FALSE(sheet->openBrowserButton()->isVisible());
    }
    EXPECT_EQ(app->ssoStatus("sso-a").kind(), SSOSessionStatus::Kind::signedOut);

    // The banner's dismiss button in one window clears the message and closes them all.
    test::found(static_cast<ErrorBannerView*>(test::firstOf(sheets(), "the sign-in sheets")->errorBanner()),
                "the sheet's banner")
        ->dismissButton()
        ->click();
    EXPECT_EQ(app->ssoErrorMessage(), std::nullopt);
    EXPECT_EQ(openSheets(), 0);
    flushDeletes();

    // "Close" does the same; a new sign-in replaces a failure still on screen.
    {
        std::lock_guard lock(stub.lock());
        stub.config().createTokenErrors = {"expired_token"};
    }
    signIn("sso-a");
    ASSERT_TRUE(waitUntil([&] { return !app->signingInProfile().has_value(); }, 10000));
    ASSERT_EQ(openSheets(), 3);
    {
        std::lock_guard lock(stub.lock());
        // Changed before the next sign-in starts, so that this one stays pending and its sheets
        // can be looked at.
        stub.config().createTokenErrors = std::deque<std::string>(1000, "authorization_pending");
    }
    signIn("sso-b");
    ASSERT_EQ(openSheets(), 3);
    for (SSOSignInSheet* sheet : sheets()) {
        EXPECT_FALSE(sheet->isHeldForError());
        EXPECT_EQ(sheet->errorBanner(), nullptr) << "the new sign-in cleared the message";
    }
    test::firstOf(sheets(), "the sign-in sheets")->cancelButton()->click();
    EXPECT_EQ(openSheets(), 0);
}

TEST_F(SSOSignInSheetTest, TheProfileNameIsShownAsTextNotMarkup) {
    signIn("a<i>b</i>&amp;");
    waitForCode();
    SSOSignInSheet* sheet = sheets()[0];
    ASSERT_NE(sheet, nullptr);
    // Two views of one label: rendered, it must equal the name letter for letter, while its source
    // has the special characters escaped, so the name's "&amp;" is stored as "&amp;amp;".
    EXPECT_EQ(plainText(sheet->confirmLabel()), "Confirm this code in your browser to sign in as a<i>b</i>&amp;.");
    EXPECT_TRUE(sheet->confirmLabel()->text().contains(QStringLiteral("<b>a&lt;i&gt;b&lt;/i&gt;&amp;amp;</b>")))
        << sheet->confirmLabel()->text().toStdString();
}

TEST_F(SSOSignInSheetTest, OpenBrowserAgainUsesTheCompleteAddressElseTheBasicOne) {
    // One pair of addresses the server may send. The complete one wins, the basic one stands in
    // when it is absent, and when that is no usable address the button is hidden.
    struct Case {
        std::optional<std::string> complete;
        std::string basic;
        QString expected;  // empty: no button
    };
    const std::vector<Case> cases = {
        {"https://device.sso.example.com/?user_code=ABCD-EFGH", "https://device.sso.example.com/",
         QStringLiteral("https://device.sso.example.com/?user_code=ABCD-EFGH")},
        {std::nullopt, "https://device.sso.example.com/", QStringLiteral("https://device.sso.example.com/")},
        {std::nullopt, "not a url", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.basic);
        {
            std::lock_guard lock(stub.lock());
            stub.config().verificationUriComplete = c.complete;
            stub.config().verificationUri = c.basic;
        }
        signIn("sso-a");
        waitForCode();
        fx.openedURLs.clear();  // the sign-in's own opening of the page
        SSOSignInSheet* sheet = sheets()[0];
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->userCodeLabel()->text(), "ABCD-EFGH") << "the code shows whatever the address";
        EXPECT_EQ(sheet->openBrowserButton()->isVisible(), !c.expected.isEmpty());
        if (!c.expected.isEmpty()) {
            sheet->openBrowserButton()->click();
            ASSERT_EQ(fx.openedURLs.size(), 1);
            EXPECT_EQ(fx.openedURLs.first().toString(), c.expected);
        }
        EXPECT_TRUE(app->signingInProfile().has_value()) << "opening the browser changes no state";
        // The server keeps answering pending, so the sign-in must be ended here before the next
        // case starts its own.
        app->cancelSignIn();
        flushDeletes();
    }
}

TEST_F(SSOSignInSheetTest, AHiddenSettingsWindowPresentsNothingUntilItIsShown) {
    settings->hide();
    signIn("sso-a");
    EXPECT_EQ(settings->signInSheetPresenter()->sheet(), nullptr);
    EXPECT_EQ(openSheets(), 2);
    settings->present();
    // The count goes from 2 to 3 and back to 2: Settings joins a running sign-in when shown and
    // drops out when hidden.
    EXPECT_EQ(openSheets(), 3);
    settings->hide();
    EXPECT_EQ(openSheets(), 2);
    EXPECT_TRUE(app->signingInProfile().has_value()) << "hiding Settings does not cancel the sign-in";
}

}  // namespace
}  // namespace pelko


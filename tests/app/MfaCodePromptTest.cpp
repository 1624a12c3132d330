// A role that needs an MFA code, in the whole application against a stand-in STS (and EC2) on a
// local port: the first screen and the account id lookup both need the role, one sheet asks for the
// code, STS gets it as typed, and a cancel or a refused code ends on the screen's banner until the
// next request asks again. The account id's retries on their timer never open the sheet.

#include "Pelko/app/MfaCodePrompter.h"
#include "Pelko/app/PelkoApp.h"

#include "Pelko/app/ContentView.h"
#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/ProfileCredentialsProvider.h"
#include "Pelko/views/frame/ElidedLabel.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/profiles/MfaCodeSheet.h"
#include "ShellTestSupport.h"
#include "support/FakeTransport.h"
#include "support/StubHttpServer.h"
#include "support/ui/EventLoopWaits.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pelko {
namespace {

using test::StubRequest;
using test::StubResponse;
using test::waitUntil;

// The config file names this device, and the tests look for it in the sheet's message, in the
// SerialNumber that STS gets and in the direct asks of the prompter.
constexpr const char* kSerial = "arn:aws:iam::123456789012:mfa/me";

// A repeated key keeps its last value. The map is returned by value, so callers can index the
// result with []; a field that was not sent then reads as an empty string instead of failing.
std::map<std::string, std::string> formOf(const StubRequest& request) {
    std::map<std::string, std::string> form;
    for (const auto& [key, value] : test::decodeForm(request.body)) form[key] = value;
    return form;
}

// The access key id a request was signed with.
std::string signingKeyOf(const StubRequest& request) {
    // The header holds "Credential=BASEKEY/<date>/<region>/...". The 11 characters of
    // "Credential=" are skipped and the text up to the next slash is the key id, here BASEKEY. A
    // header without that mark gives an empty string, which equals neither key the tests expect.
    const std::string auth = request.header("Authorization");
    auto start = auth.find("Credential=");
    if (start == std::string::npos) return {};
    start += 11;
    return auth.substr(start, auth.find('/', start) - start);
}

// Runs the whole application on the admin profile against the local server. SetUp must finish
// before open(), because the profile files, the saved selection and the endpoint have to be in
// place when the application is built.
class MfaCodePromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Role credentials left by an earlier test would serve the requests without a code, and no
        // sheet would open.
        aws::ProfileCredentialsProvider::clearCache();
        // The admin role takes its first keys from base, so AssumeRole is signed with BASEKEY, and
        // mfa_serial is what makes a code necessary.
        fx.home().writeAwsFile("config",
                               "[profile admin]\n"
                               "role_arn = arn:aws:iam::123456789012:role/Admin\n"
                               "source_profile = base\n"
                               "mfa_serial = " + std::string(kSerial) + "\n"
                               "region = us-east-1\n");
        fx.home().writeAwsFile("credentials", "[base]\naws_access_key_id = BASEKEY\naws_secret_access_key = BASESECRET\n");
        fx.setPreference(QStringLiteral("selectedProfileName"), QStringLiteral("admin"));
        // Replaces the closed port that the constructor of fx has set. The destructor of fx puts
        // the earlier value back, so TearDown leaves the variable alone.
        setenv("AWS_ENDPOINT_URL", server.baseUrl().c_str(), 1);
    }
    void TearDown() override {
        // The order matters: the application goes first, then the widgets it left for deferred
        // deletion, then the pool's running work is waited for. Only then is the cache cleared, so
        // that a late worker cannot fill it again for the next test.
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThreadPool::globalInstance()->waitForDone();
        aws::ProfileCredentialsProvider::clearCache();
    }

    static StubResponse xml(int status, std::string body) {
        StubResponse response;
        response.status = status;
        response.headers = {{"Content-Type", "text/xml"}};
        response.body = std::move(body);
        return response;
    }

    // STS takes only the current code; EC2 answers every action with an empty result.
    StubResponse answer(const StubRequest& request) {
        auto form = formOf(request);
        const std::string action = form["Action"];
        if (action == "AssumeRole") {
            // A request without a TokenCode reads as empty here and is refused like a wrong code.
            // The comparison is exact, so a space left in the code would be refused too.
            if (form["TokenCode"] != "123456") {
                // The banner test searches for part of this message, so the two texts must be
                // changed together.
                return xml(403, "<ErrorResponse xmlns=\"https://sts.amazonaws.com/doc/2011-06-15/\"><Error><Type>Sender</Type>"
                        "<Code>AccessDenied</Code><Message>MultiFactorAuthentication failed with invalid MFA one time "
                        "pass code. </Message></Error><RequestId>r</RequestId></ErrorResponse>");
            }
            // The expiry follows the system clock, not the clock the tests move. They move theirs
            // by 183 seconds at most (three steps of 61), so the credentials stay valid for the
            // whole test by either clock.
            const std::string expiration = aws::formatRfc3339(std::chrono::system_clock::now() + std::chrono::hours(1));
            return xml(200, "<AssumeRoleResponse xmlns=\"https://sts.amazonaws.com/doc/2011-06-15/\"><AssumeRoleResult><Credentials>"
                    "<AccessKeyId>ASIAROLE</AccessKeyId><SecretAccessKey>role-secret</SecretAccessKey>"
                    "<SessionToken>role-token</SessionToken><Expiration>" + expiration + "</Expiration></Credentials>"
                    "<AssumedRoleUser><AssumedRoleId>AROA:s</AssumedRoleId><Arn>arn:aws:sts::123456789012:assumed-role/Admin/s</Arn>"
                    "</AssumedRoleUser></AssumeRoleResult></AssumeRoleResponse>");
        }
        if (action == "GetCallerIdentity") {
            return xml(200, "<GetCallerIdentityResponse xmlns=\"https://sts.amazonaws.com/doc/2011-06-15/\"><GetCallerIdentityResult>"
                    "<Arn>arn:aws:sts::123456789012:assumed-role/Admin/s</Arn><UserId>AROA:s</UserId>"
                    "<Account>123456789012</Account></GetCallerIdentityResult></GetCallerIdentityResponse>");
        }
        // The element is named after the action, so DescribeInstances is answered with an empty
        // DescribeInstancesResponse and the screen loads without rows.
        return xml(200, "<" + action + "Response xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><requestId>r</requestId></" + action +
                       "Response>");
    }

    ContentView* open() {
        AppViewModel::Dependencies deps = fx.dependencies();
        deps.lookUpAccountIds = true;  // a second request that needs the role from the start
        // The lambda reads the member at each call, so a test that adds to clock moves the
        // application's time at once.
        deps.now = [this] { return clock; };
        shell = std::make_unique<PelkoApp>(std::move(deps));
        // Connected before the window is made, because a sheet opened earlier would be missing
        // from the list and from the counts taken of it.
        QObject::connect(&shell->mfaCodePrompter(), &MfaCodePrompter::sheetOpened, [this](MfaCodeSheet* sheet) {
            sheets.push_back(sheet);
        });
        return shell->newWindow();
    }

    // Runs the event loop until a recorded sheet is visible. Gives null when the wait runs out, so
    // callers assert on the result before using it.
    MfaCodeSheet* openSheet() {
        MfaCodeSheet* found = nullptr;
        waitUntil([&] {
            for (const QPointer<MfaCodeSheet>& sheet : sheets) {
                // The pointer is tested first because a recorded sheet may have been deleted
                // since.
                if (sheet && sheet->isVisible()) found = sheet;
            }
            return found != nullptr;
        });
        return found;
    }

    // Each comparison adds 0 or 1, so deleted and hidden sheets do not count. The size of the
    // list, by contrast, tells how many sheets were opened in all.
    int openSheetCount() const {
        int count = 0;
        for (const QPointer<MfaCodeSheet>& sheet : sheets) count += sheet && sheet->isVisible();
        return count;
    }

    // The result is a copy of what has arrived so far, in the server's order. A wait has to call
    // this again on each turn to see new requests.
    std::vector<StubRequest> requestsOf(const std::string& action) const {
        std::vector<StubRequest> found;
        for (const StubRequest& r : server.requests()) {
            if (formOf(r)["Action"] == action) found.push_back(r);
        }
        return found;
    }

    // The message of the window's visible error banner; empty while there is none.
    static QString bannerText(QWidget* window) {
        // The search goes through all levels below the window. Hidden banners are passed over, as
        // they may still hold an old message.
        for (ErrorBannerView* banner : window->findChildren<ErrorBannerView*>()) {
            if (banner->isVisible()) return banner->message();
        }
        return {};
    }

    // Null while no banner is visible, so a test first waits for the banner or asserts on this
    // result before it clicks.
    static QToolButton* bannerRetry(QWidget* window) {
        for (ErrorBannerView* banner : window->findChildren<ErrorBannerView*>()) {
            if (banner->isVisible()) return banner->retryButton();
        }
        return nullptr;
    }

    // Declared first and so destroyed last: the endpoint variable is restored only after the
    // server and the application are gone.
    test::ShellFixture fx;
    // The application's clock, moved by the test (a minute passes without waiting for it).
    aws::TimePoint clock = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
    // The handler works from the request alone and touches no changing member, so it does not
    // depend on the thread the server calls it from.
    test::StubHttpServer server{[this](const StubRequest& r) { return answer(r); }};
    std::unique_ptr<PelkoApp> shell;
    // An entry turns null when its sheet is deleted but stays in the list, which lets size() show
    // whether a second sheet was ever opened.
    std::vector<QPointer<MfaCodeSheet>> sheets;
};

TEST_F(MfaCodePromptTest, OneSheetAsksForTheCodeThatGoesToStsAndServesEveryRequest) {
    ContentView* window = open();
    MfaCodeSheet* sheet = openSheet();
    ASSERT_TRUE(sheet) << "no MFA code sheet opened";
    EXPECT_EQ(sheet->parentWidget(), window);
    EXPECT_TRUE(sheet->messageLabel()->text().contains(QString::fromLatin1(kSerial))) << sheet->messageLabel()->text().toStdString();
    EXPECT_TRUE(sheet->messageLabel()->text().contains(QStringLiteral("admin")));
    EXPECT_EQ(requestsOf("AssumeRole").size(), 0u) << "nothing goes to STS before the code is entered";

    // Typed with a space, as authenticator apps often show codes. The form sent to STS is expected
    // to hold 123456 without it.
    sheet->codeField()->setText(QStringLiteral("123 456"));
    ASSERT_TRUE(sheet->defaultButton()->isEnabled());
    sheet->defaultButton()->click();

    // The account id is the UI thread's answer to the lookup: waited for itself.
    ASSERT_TRUE(waitUntil([&] {
        return !requestsOf("DescribeInstances").empty() &&
               shell->appViewModel().selectedAccountId() == std::optional<QString>(QStringLiteral("123456789012"));
    })) << "DescribeInstances " << requestsOf("DescribeInstances").size() << ", GetCallerIdentity "
        << requestsOf("GetCallerIdentity").size() << ", AssumeRole " << requestsOf("AssumeRole").size() << ", sheets "
        << sheets.size() << ", lookup timer " << shell->appViewModel().accountLookupTimer()->isActive();
    // Lets the remaining work end before counting, so that a late second AssumeRole or sheet would
    // show in the checks below.
    ASSERT_TRUE(test::drainAsync());
    const auto assumed = requestsOf("AssumeRole");
    ASSERT_EQ(assumed.size(), 1u);
    auto form = formOf(assumed.front());
    EXPECT_EQ(form["SerialNumber"], kSerial);
    EXPECT_EQ(form["TokenCode"], "123456");
    // The role call carries the source profile's key, and the calls after it carry the key that
    // STS handed out.
    EXPECT_EQ(signingKeyOf(assumed.front()), "BASEKEY");
    for (const char* action : {"DescribeInstances", "GetCallerIdentity"}) {
        for (const StubRequest& r : requestsOf(action)) EXPECT_EQ(signingKeyOf(r), "ASIAROLE") << action;
    }
    EXPECT_EQ(sheets.size(), 1u) << "the screen and the account lookup wait for the one code";
}

TEST_F(MfaCodePromptTest, CancelEndsOnTheBannerAndTheNextRequestAsksAgain) {
    ContentView* window = open();
    MfaCodeSheet* sheet = openSheet();
    ASSERT_TRUE(sheet);
    sheet->cancelButton()->click();

    ASSERT_TRUE(waitUntil([&] { return bannerText(window).contains(QStringLiteral("MFA code was not entered")); }))
        << "banner: " << bannerText(window).toStdString();
    // Every request has ended and its answer is in (none is left waiting for a code).
    ASSERT_TRUE(test::drainAsync()) << "a request is still waiting (for another sheet?)";
    EXPECT_EQ(sheets.size(), 1u) << "a cancel is not followed by another ask";
    EXPECT_EQ(openSheetCount(), 0);
    EXPECT_TRUE(requestsOf("AssumeRole").empty());

    // The account id's lookup failed with the cancel too. A minute later the timer tries it again,
    // and that try asks nobody: the sheet the user cancelled does not open again by itself.
    AppViewModel& app = shell->appViewModel();
    for (int minute = 1; minute <= 2; ++minute) {
        clock += std::chrono::seconds(61);
        // With the timer stopped, an active timer in the wait below can only mean that this try
        // has failed and set the next one. Left running, it would satisfy the wait at once.
        app.accountLookupTimer()->stop();
        app.retryAccountLookup();  // as the timer does when it fires
        // A second sheet also ends the wait, so the check below reports it without waiting for the
        // time to run out.
        ASSERT_TRUE(waitUntil([&] { return app.accountLookupTimer()->isActive() || sheets.size() > 1; }));
        ASSERT_EQ(sheets.size(), 1u) << "minute " << minute << ": the cancelled sheet opened again by itself";
    }
    EXPECT_EQ(app.selectedAccountId(), std::nullopt);

    ASSERT_TRUE(bannerRetry(window));
    bannerRetry(window)->click();
    MfaCodeSheet* again = nullptr;
    // The sheet is taken inside the wait, which goes on until the second entry exists and still
    // points to a live sheet.
    ASSERT_TRUE(waitUntil([&] { return sheets.size() == 2 && (again = sheets.back()) != nullptr; }));
    again->codeField()->setText(QStringLiteral("123456"));
    again->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !requestsOf("DescribeInstances").empty(); }));
    // One in all, since the cancelled ask sent nothing to STS.
    EXPECT_EQ(requestsOf("AssumeRole").size(), 1u);

    // The code entered for the screen's request serves the account id's next try.
    clock += std::chrono::seconds(61);
    app.retryAccountLookup();
    EXPECT_TRUE(waitUntil([&] { return app.selectedAccountId() == std::optional<QString>(QStringLiteral("123456789012")); }));
    // Neither count has grown: the lookup used the role credentials already obtained.
    EXPECT_EQ(sheets.size(), 2u);
    EXPECT_EQ(requestsOf("AssumeRole").size(), 1u);
}

TEST_F(MfaCodePromptTest, AWrongCodeShowsStsAnswerAndTheNextRequestAsksAgain) {
    ContentView* window = open();
    MfaCodeSheet* sheet = openSheet();
    ASSERT_TRUE(sheet);
    sheet->codeField()->setText(QStringLiteral("000000"));
    sheet->defaultButton()->click();

    // The text comes from the server's 403 answer, which shows that the STS message reaches the
    // banner and is not replaced by a general one.
    ASSERT_TRUE(waitUntil([&] { return bannerText(window).contains(QStringLiteral("invalid MFA one time pass code")); }))
        << "banner: " << bannerText(window).toStdString();
    ASSERT_TRUE(test::drainAsync());
    EXPECT_EQ(requestsOf("AssumeRole").size(), 1u) << "the refused code is sent once";
    EXPECT_EQ(sheets.size(), 1u);

    bannerRetry(window)->click();
    MfaCodeSheet* again = nullptr;
    ASSERT_TRUE(waitUntil([&] { return sheets.size() == 2 && (again = sheets.back()) != nullptr; }));
    again->codeField()->setText(QStringLiteral("123456"));
    again->defaultButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !requestsOf("DescribeInstances").empty(); }));
    // Waited for separately, because the server sees the request before the window has handled its
    // answer and hidden the banner.
    ASSERT_TRUE(waitUntil([&] { return bannerText(window).isEmpty(); }));
}

TEST(MfaCodePrompterTest, AnAskOnTheUiThreadRunsTheSheetInPlace) {
    QWidget window;
    MfaCodePrompter prompter([&window] { return &window; });
    QObject::connect(&prompter, &MfaCodePrompter::sheetOpened, [](MfaCodeSheet* sheet) {
        sheet->codeField()->setText(QStringLiteral("246810"));
        // ask() has not returned while this handler runs, so the click is queued. It is delivered
        // once the sheet handles events, when the sheet is ready to be accepted.
        QMetaObject::invokeMethod(sheet->defaultButton(), &QPushButton::click, Qt::QueuedConnection);
    });
    EXPECT_EQ(prompter.ask({"admin", kSerial}), std::optional<std::string>("246810"));
}

TEST(MfaCodePrompterTest, AnAskStillOpenWhenThePrompterGoesIsDeclined) {
    QWidget window;
    auto prompter = std::make_unique<MfaCodePrompter>([&window] { return &window; });
    bool opened = false;
    QObject::connect(prompter.get(), &MfaCodePrompter::sheetOpened, [&] { opened = true; });
    std::atomic<bool> answered{false};
    // Starts with a value, so the empty result checked at the end can only come from ask().
    std::optional<std::string> code = std::string("unset");
    // The worker gets a plain pointer, so it never touches the unique_ptr that this thread resets.
    MfaCodePrompter* asked = prompter.get();
    std::thread worker([&] {
        code = asked->ask({"admin", kSerial});
        answered = true;
    });
    ASSERT_TRUE(waitUntil([&] { return opened; }));
    prompter.reset();  // the application quits with the sheet open
    // Waits with the event loop running before the join, as join() alone would block the UI thread
    // while the worker may still need it. The join then makes code readable here.
    ASSERT_TRUE(waitUntil([&] { return answered.load(); }));
    worker.join();
    EXPECT_EQ(code, std::nullopt);
}

}  // namespace
}  // namespace pelko

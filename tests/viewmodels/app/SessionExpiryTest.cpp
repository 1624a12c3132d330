// The sign-in statuses follow time while the app sits idle: a token that expires changes no file,
// yet the status turns "Session expired" at its expiry, the relative text moves on, and a window
// activated after a suspend (the timer not fired) tells the truth at once. The clock is the test's
// own; nothing waits for real time.

#include "Pelko/viewmodels/app/AppViewModel.h"

#include "Pelko/aws/CachedSSOToken.h"
#include "app/ShellTestSupport.h"
#include "support/ui/EventLoopWaits.h"

#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace pelko {
namespace {

using namespace std::chrono;
using Kind = SSOSessionStatus::Kind;

const aws::TimePoint kStart = sys_days{year{2026} / 3 / 1} + hours{9};
constexpr const char* kCorp = "corp";  // the session of sso-a and sso-b
constexpr const char* kLegacy = "https://legacy.example/start";

class SessionExpiryTest : public ::testing::Test {
protected:
    void writeToken(const std::string& key, aws::TimePoint expiresAt, bool refreshable = false) {
        fx.writeTokenExpiringAt(key, expiresAt, refreshable);
    }

    std::unique_ptr<AppViewModel> makeApp() {
        fx.setPreference("selectedProfileName", "sso-a");
        AppViewModel::Dependencies deps = fx.dependencies();
        deps.now = [this] { return now; };
        return std::make_unique<AppViewModel>(std::move(deps));
    }

    test::ShellFixture fx;
    aws::TimePoint now = kStart;
};

TEST_F(SessionExpiryTest, ATokenThatExpiresTurnsExpiredAtItsExpiryWithoutAFileChange) {
    fx.writeSampleFiles();
    const aws::TimePoint expiry = kStart + hours{8};
    writeToken(kCorp, expiry);
    writeToken(kLegacy, expiry, true);  // can be refreshed
    auto app = makeApp();
    ASSERT_EQ(app->ssoStatus("sso-a").kind(), Kind::signedIn);
    ASSERT_FALSE(app->selectedProfileNeedsSignIn());
    QSignalSpy changes(app.get(), &AppViewModel::ssoStatusesChanged);

    now = expiry - seconds{1};
    app->evaluateSSOStatuses();
    EXPECT_EQ(app->ssoStatus("sso-a").kind(), Kind::signedIn) << "a second before the expiry";
    EXPECT_EQ(app->nextSSOStatusEvaluation(), std::optional<aws::TimePoint>(expiry));
    EXPECT_EQ(changes.count(), 0);

    now = expiry;
    app->evaluateSSOStatuses();  // as the timer does
    EXPECT_EQ(app->ssoStatus("sso-a").kind(), Kind::expired);
    EXPECT_EQ(app->ssoStatus("sso-b").kind(), Kind::expired) << "the shared session";
    EXPECT_EQ(app->ssoStatusText("sso-a").toStdString(), "Session expired");
    EXPECT_TRUE(app->selectedProfileNeedsSignIn());
    EXPECT_EQ(changes.count(), 1);

    // The token that can be refreshed stays signed in, and its text goes on telling the expiry.
    EXPECT_EQ(app->ssoStatus("legacy").kind(), Kind::signedIn);
    now = expiry + hours{2};
    app->evaluateSSOStatuses();
    EXPECT_EQ(app->ssoStatus("legacy").kind(), Kind::signedIn);
    EXPECT_EQ(app->ssoStatusText("legacy").toStdString(), "Signed in \u00b7 expires 2 hours ago");
    EXPECT_EQ(app->ssoStatus("sso-a").kind(), Kind::expired);
}

// The timer is armed for the first expiry and, once it passed, for the next; with nothing left to
// change it is off. The timer of the application is the one that tells (its timeout evaluates).
TEST_F(SessionExpiryTest, TheTimerIsArmedForEachExpiryInTurn) {
    fx.writeSampleFiles();
    const aws::TimePoint first = kStart + seconds{30};
    const aws::TimePoint second = kStart + seconds{50};
    writeToken(kCorp, first);
    writeToken(kLegacy, second);
    auto app = makeApp();
    QTimer* timer = app->ssoStatusTimer();
    EXPECT_EQ(app->nextSSOStatusEvaluation(), std::optional<aws::TimePoint>(first));
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot()) << "no polling";
    EXPECT_EQ(timer->interval(), 30'000);

    now = first;
    app->evaluateSSOStatuses();
    EXPECT_EQ(app->ssoStatus("sso-a").kind(), Kind::expired);
    EXPECT_EQ(app->ssoStatus("legacy").kind(), Kind::signedIn);
    EXPECT_EQ(app->nextSSOStatusEvaluation(), std::optional<aws::TimePoint>(second)) << "re-armed for the next expiry";
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 20'000);

    now = second;
    app->evaluateSSOStatuses();
    EXPECT_EQ(app->ssoStatus("legacy").kind(), Kind::expired);
    EXPECT_EQ(app->nextSSOStatusEvaluation(), std::nullopt);
    EXPECT_FALSE(timer->isActive());

    // A new token arms it again.
    writeToken(kCorp, now + minutes{2} + seconds{10});
    app->refreshSSOStatuses();
    EXPECT_EQ(app->ssoStatus("sso-a").kind(), Kind::signedIn);
    EXPECT_EQ(app->nextSSOStatusEvaluation(), std::optional<aws::TimePoint>(now + seconds{11})) << "in 2 -> in 1 minute";
    EXPECT_TRUE(timer->isActive());
}

TEST_F(SessionExpiryTest, TheTimerFiringTellsTheExpiry) {
    fx.writeSampleFiles();
    writeToken(kCorp, kStart);
    now = kStart - milliseconds{1};  // the timer is armed for a millisecond
    auto app = makeApp();
    ASSERT_EQ(app->ssoStatus("sso-a").kind(), Kind::signedIn);
    ASSERT_TRUE(app->ssoStatusTimer()->isActive());
    now = kStart + hours{1};  // the moment has passed: whenever the timer fires, it finds it so
    EXPECT_TRUE(test::waitUntil([&] { return app->ssoStatus("sso-a").kind() == Kind::expired; }, 20000));
}

// The relative text is told again when it would read otherwise, by the hour here, without the
// status changing; an evaluation that finds nothing new tells nobody.
TEST_F(SessionExpiryTest, TheRelativeTextMovesOnByTheHour) {
    fx.writeSampleFiles();
    const aws::TimePoint expiry = kStart + hours{7} + minutes{30};
    writeToken(kCorp, expiry);
    auto app = makeApp();
    EXPECT_EQ(app->ssoStatusText("sso-a").toStdString(), "Signed in \u00b7 expires in 7 hours");
    const aws::TimePoint next = kStart + minutes{30} + seconds{1};
    EXPECT_EQ(app->nextSSOStatusEvaluation(), std::optional<aws::TimePoint>(next)) << "half an hour away, not a second";
    QSignalSpy texts(app.get(), &AppViewModel::ssoStatusTextsChanged);
    QSignalSpy changes(app.get(), &AppViewModel::ssoStatusesChanged);

    now = next - seconds{1};
    app->evaluateSSOStatuses();  // early (a clock set back): the same text, the same moment
    EXPECT_EQ(texts.count(), 0);
    EXPECT_EQ(app->nextSSOStatusEvaluation(), std::optional<aws::TimePoint>(next));

    now = next;
    app->evaluateSSOStatuses();
    EXPECT_EQ(app->ssoStatusText("sso-a").toStdString(), "Signed in \u00b7 expires in 6 hours");
    EXPECT_EQ(texts.count(), 1);
    EXPECT_EQ(changes.count(), 0) << "the status is the same";
    EXPECT_EQ(app->nextSSOStatusEvaluation(), std::optional<aws::TimePoint>(next + hours{1}));
    app->evaluateSSOStatuses();
    EXPECT_EQ(texts.count(), 1);
}

// After a suspend the timer has not fired although the expiry passed; activating a window tells
// the wall clock's truth at once, before any file is read.
TEST_F(SessionExpiryTest, AWindowActivatedAfterASuspendShowsExpired) {
    fx.writeSampleFiles();
    const aws::TimePoint expiry = kStart + hours{8};
    writeToken(kCorp, expiry);
    auto app = makeApp();
    ASSERT_EQ(app->ssoStatus("sso-a").kind(), Kind::signedIn);
    QSignalSpy changes(app.get(), &AppViewModel::ssoStatusesChanged);

    now = expiry + hours{3};  // the lid was closed over the expiry
    EXPECT_EQ(app->ssoStatus("sso-a").kind(), Kind::signedIn) << "nothing told yet";
    app->checkSharedFiles();
    EXPECT_EQ(app->ssoStatus("sso-a").kind(), Kind::expired);
    EXPECT_TRUE(app->selectedProfileNeedsSignIn());
    EXPECT_EQ(changes.count(), 1);

    // The background read that follows finds no file changed and keeps what the clock told.
    QSignalSpy checks(app.get(), &AppViewModel::sharedFilesChecked);
    ASSERT_TRUE(test::waitUntil([&] { return checks.count() == 1; }, 20000));
    EXPECT_EQ(app->ssoStatus("sso-a").kind(), Kind::expired);
}

}  // namespace
}  // namespace pelko

/*
 * Checks how an updater orders version strings, judges a JSON feed against the running version,
 * words the result and runs a whole check. The first three tests call static functions with fixed
 * input, so they need neither settings nor an event loop. The fixture tests drive a real Updater,
 * whose feed address lives in a temporary settings file and whose outcomes arrive through a
 * reporter callback that collects them in a list. A check is accepted once start() has run, and a
 * feed that has to be loaded reports later, so those tests spin the event loop until the list
 * grows.
 */
#include "Pelko/app/Updater.h"

#include "Pelko/app/CheckForUpdatesView.h"
#include "Pelko/app/CheckForUpdatesViewModel.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace pelko {
namespace {

using Kind = Updater::Outcome::Kind;

TEST(UpdaterTest, ComparesVersionsByNumericPartsAndPreReleases) {
    struct Case {
        const char* a;
        const char* b;
        std::optional<int> order;
    };
    // Parts compare as numbers, so 0.9 is below 0.10 because 9 < 10, and missing parts count as
    // zero. A leading v and anything after + are ignored. A pre-release ranks below its release,
    // and a numeric identifier ranks below a word. Text that does not parse gives nullopt instead
    // of an order.
    const std::vector<Case> cases = {
        {"1.0", "1.0.0", 0},
        {"0.9", "0.10", -1},
        {"1.10.0", "1.9.9", 1},
        {"2", "1.99", 1},
        {"v1.2.3", "1.2.3", 0},
        {"1.2.3+7", "1.2.3+8", 0},
        {"1.2.3-beta", "1.2.3", -1},
        {"1.2.3-alpha.2", "1.2.3-alpha.10", -1},
        {"1.2.3-alpha", "1.2.3-alpha.1", -1},
        {"1.2.3-1", "1.2.3-alpha", -1},
        {"1.2.3-rc.1", "1.2.2", 1},
        {"", "1.0", std::nullopt},
        {"1..2", "1.0", std::nullopt},
        {"1.x", "1.0", std::nullopt},
        {"latest", "1.0", std::nullopt},
        {"1.0-", "1.0", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Updater::compareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign: 0.9 against 0.10 gives -1, so 0.10 against
        // 0.9 must give 1. An unparsable pair has no order to negate.
        if (c.order) {
            EXPECT_EQ(Updater::compareVersions(c.b, c.a), -*c.order) << c.b << " vs " << c.a;
        }
    }
}

TEST(UpdaterTest, EvaluatesTheFeed) {
    struct Case {
        const char* body;
        Kind kind;
        const char* latest;
        const char* page;
    };
    // With 1.3.0 running, 1.4.0 is an update, while 1.3.0 and 1.2.9 are not. A page address with a
    // javascript or file scheme is dropped without losing the update itself, and an up-to-date
    // outcome carries no page even when the feed names one.
    const std::vector<Case> cases = {
        {R"j({"version":"1.4.0","url":"https://example.com/releases/1.4.0"})j", Kind::updateAvailable, "1.4.0",
         "https://example.com/releases/1.4.0"},
        {R"j({"version":"1.4.0"})j", Kind::updateAvailable, "1.4.0", ""},
        {R"j({"version":"1.4.0","url":"javascript:alert(1)"})j", Kind::updateAvailable, "1.4.0", ""},
        {R"j({"version":"1.4.0","url":"file:///etc/passwd"})j", Kind::updateAvailable, "1.4.0", ""},
        {R"j({"version":"1.3.0","url":"https://example.com/"})j", Kind::upToDate, "1.3.0", ""},
        {R"j({"version":"1.2.9"})j", Kind::upToDate, "1.2.9", ""},
        {R"j({"version":"soon"})j", Kind::failed, "", ""},
        {R"j({"version":14})j", Kind::failed, "", ""},
        {R"j({"url":"https://example.com/"})j", Kind::failed, "", ""},
        {R"j(["1.4.0"])j", Kind::failed, "", ""},
        {"<html>not json</html>", Kind::failed, "", ""},
    };
    for (const Case& c : cases) {
        const Updater::Outcome outcome = Updater::evaluateFeed(c.body, QStringLiteral("1.3.0"));
        EXPECT_EQ(outcome.kind, c.kind) << c.body;
        EXPECT_EQ(outcome.latestVersion, c.latest) << c.body;
        EXPECT_EQ(outcome.releasePage.toString(), c.page) << c.body;
        // A failure has to bring a text, since its version and page are both empty.
        if (c.kind == Kind::failed) {
            EXPECT_FALSE(outcome.error.isEmpty()) << c.body;
        }
    }
}

TEST(UpdaterTest, OutcomeTexts) {
    Updater::Outcome newer{Kind::updateAvailable, "2.0.0", QUrl("https://example.com/"), {}};
    EXPECT_EQ(Updater::outcomeText(newer, "1.0.0"), "Pelko 2.0.0 is now available. You have 1.0.0.");
    Updater::Outcome current{Kind::upToDate, "1.0.0", {}, {}};
    EXPECT_EQ(Updater::outcomeText(current, "1.0.0"), "Pelko 1.0.0 is currently the newest version available.");
    Updater::Outcome none{Kind::notConfigured, {}, {}, {}};
    EXPECT_EQ(Updater::outcomeText(none, "1.0.0"), "No update feed is configured, so Pelko cannot check for updates.");
}

class UpdaterCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = std::make_unique<QSettings>(dir.filePath("settings.ini"), QSettings::IniFormat);
        updater = std::make_unique<Updater>(*settings, QStringLiteral("1.3.0"));
        // Outcomes are copied into the list, so a test can inspect them after the callback has
        // returned.
        updater->setReporter([this](const Updater::Outcome& outcome) { reported.push_back(outcome); });
    }

    QString writeFeed(const QByteArray& body) {
        const QString path = dir.filePath("feed.json");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body);
        // The file is closed when this function returns, which puts the body on disk before a
        // check can read the address.
        return QUrl::fromLocalFile(path).toString();
    }

    // Members are destroyed in reverse order, so the updater goes before the settings it refers
    // to, and the directory holding their file goes last.
    QTemporaryDir dir;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<Updater> updater;
    std::vector<Updater::Outcome> reported;
};

TEST_F(UpdaterCheckTest, NoCheckBeforeStartAndMenuCommandFollowsTheFlag) {
    CheckForUpdatesViewModel viewModel(*updater);
    CheckForUpdatesView command(viewModel);
    EXPECT_EQ(command.text(), "Check for Updates...");
    EXPECT_FALSE(viewModel.canCheckForUpdates());
    EXPECT_FALSE(command.isEnabled()) << "disabled until the updater reports";
    command.trigger();
    EXPECT_TRUE(reported.empty());

    updater->start();
    EXPECT_TRUE(viewModel.canCheckForUpdates());
    EXPECT_TRUE(command.isEnabled());
    command.trigger();
    // With no feed address set, the outcome is there as soon as the trigger returns, so no wait is
    // needed.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].kind, Kind::notConfigured);
}

TEST_F(UpdaterCheckTest, ReportsANewerVersionFromTheFeedAndIsBlockedWhileChecking) {
    settings->setValue(Updater::feedURLKey(), writeFeed(R"j({"version":"1.4.0","url":"https://example.com/1.4.0"})j"));
    updater->start();
    // Spying begins after start(), which itself turns the flag on; the first recorded change is
    // therefore the one made by the check.
    QSignalSpy flag(updater.get(), &Updater::canCheckForUpdatesChanged);
    updater->checkForUpdates();
    ASSERT_GE(flag.count(), 1);
    EXPECT_FALSE(flag.at(0).at(0).toBool()) << "no second check while one runs";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reported.empty(); }, 20000));
    EXPECT_EQ(reported[0].kind, Kind::updateAvailable);
    EXPECT_EQ(reported[0].latestVersion, "1.4.0");
    EXPECT_EQ(reported[0].releasePage, QUrl("https://example.com/1.4.0"));
    EXPECT_TRUE(updater->canCheckForUpdates());
}

TEST_F(UpdaterCheckTest, ReportsUpToDateAndFailures) {
    updater->start();
    settings->setValue(Updater::feedURLKey(), writeFeed(R"j({"version":"1.3.0"})j"));
    updater->checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reported.size() == 1; }, 20000));
    EXPECT_EQ(reported[0].kind, Kind::upToDate);

    // The address is read anew for each check, so changing the setting between checks is enough to
    // point the same updater elsewhere.
    settings->setValue(Updater::feedURLKey(), QUrl::fromLocalFile(dir.filePath("missing.json")).toString());
    updater->checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reported.size() == 2; }, 20000));
    EXPECT_EQ(reported[1].kind, Kind::failed);
    EXPECT_FALSE(reported[1].error.isEmpty());

    settings->setValue(Updater::feedURLKey(), QStringLiteral("ftp://example.com/feed.json"));
    updater->checkForUpdates();
    // An unsupported scheme is refused before any loading, so the third outcome is already in the
    // list here.
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[2].kind, Kind::failed);
    EXPECT_EQ(reported[2].error, "The update feed address is not a valid http, https or file URL.");
    EXPECT_TRUE(updater->canCheckForUpdates());
}

}  // namespace
}  // namespace pelko

#include "Pelko/app/PelkoApp.h"

#include "ShellTestSupport.h"
#include "Pelko/app/ContentView.h"
#include "Pelko/app/Updater.h"
#include "Pelko/aws/RequestLibraries.h"
#include "Pelko/views/shell/Appearance.h"
#include "Pelko/views/profiles/ProfilePickerView.h"
#include "Pelko/views/profiles/SettingsWindow.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QDeadlineTimer>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <cstdlib>

namespace pelko {
namespace {

using test::ShellFixture;

QStringList menuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("---")
                                        : action->text() + (action->shortcut().isEmpty()
                                                                 ? QString()
                                                                 : QStringLiteral(" [%1]").arg(action->shortcut().toString())));
    }
    return texts;
}

class PelkoAppTest : public ::testing::Test {
protected:
    void SetUp() override { fx.writeSampleFiles(); }
    void TearDown() override {
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        applyAppearance(Appearance::system);
    }
    PelkoApp& make() {
        shell = std::make_unique<PelkoApp>(fx.dependencies());
        return *shell;
    }

    ShellFixture fx;
    std::unique_ptr<PelkoApp> shell;
};

TEST_F(PelkoAppTest, NewWindowSharesTheStateButKeepsItsOwnSelection) {
    PelkoApp& app = make();
    ContentView* first = app.newWindow();
    ASSERT_EQ(app.windows().size(), 1);
    app.newWindowAction()->trigger();  // File > New Window
    ASSERT_EQ(app.windows().size(), 2);
    ContentView* second = app.windows().at(1);
    EXPECT_EQ(&second->appViewModel(), &first->appViewModel());
    EXPECT_EQ(app.newWindowAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));

    first->chooseService(AWSService::s3);
    EXPECT_EQ(second->selectedService(), AWSService::ec2) << "each window has its own selection";

    ProfilePickerView::selectProfile(app.appViewModel(), *test::findProfile(app.appViewModel(), "dev"));
    EXPECT_EQ(first->profilePicker()->text(), "dev");
    EXPECT_EQ(second->profilePicker()->text(), "dev");

    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app.windows().size(), 1);
}

TEST_F(PelkoAppTest, MenusCarryTheApplicationCommands) {
    PelkoApp& app = make();
    ContentView* window = app.newWindow();
    const QList<QAction*> top = window->menuBar()->actions();
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0]->text(), "&File");
    EXPECT_EQ(top[1]->text(), "&Help");
    EXPECT_EQ(menuTexts(top[0]->menu()), (QStringList{"New Window [Ctrl+N]", "Close Window [Ctrl+W]", "---",
                                                      "Settings... [Ctrl+,]", "---", "Quit [Ctrl+Q]"}))
        << menuTexts(top[0]->menu()).join(" | ").toStdString();
    EXPECT_EQ(menuTexts(top[1]->menu()), (QStringList{"About Pelko", "Check for Updates..."}));
    EXPECT_TRUE(app.checkForUpdatesAction()->isEnabled()) << "the updater is started at launch";
}

TEST_F(PelkoAppTest, SettingsAndAboutOpenOnceEach) {
    PelkoApp& app = make();
    app.newWindow();
    app.settingsAction()->trigger();
    SettingsWindow* settings = app.settingsWindow();
    ASSERT_NE(settings, nullptr);
    app.settingsAction()->trigger();
    EXPECT_EQ(app.settingsWindow(), settings);

    app.aboutAction()->trigger();
    QDialog* about = app.aboutWindow();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About Pelko");
    app.aboutAction()->trigger();
    EXPECT_EQ(app.aboutWindow(), about);
    EXPECT_TRUE(about->isVisible());
}

TEST_F(PelkoAppTest, AppearanceAppliesToTheWholeApplicationAtOnce) {
    fx.setPreference("appearance", "dark");
    PelkoApp& app = make();
    EXPECT_EQ(currentAppearance(), Appearance::dark) << "a saved dark appearance applies at launch";
    app.appViewModel().saveAppearance(AppViewModel::Appearance::light);
    EXPECT_EQ(currentAppearance(), Appearance::light);
    app.appViewModel().saveAppearance(AppViewModel::Appearance::system);
    EXPECT_EQ(currentAppearance(), Appearance::system);
}

TEST_F(PelkoAppTest, StartsWithoutAnyAWSFolder) {
    ShellFixture bare;  // a HOME without .aws
    PelkoApp app(bare.dependencies());
    ContentView* window = app.newWindow();
    EXPECT_TRUE(app.appViewModel().profiles().empty());
    EXPECT_EQ(window->profilePicker()->text(), "Profile");
    EXPECT_TRUE(bare.preferenceKeys().isEmpty());
}

// The libraries of the first request are opened soon after the first window shows, with no request
// sent (without profiles, no screen loads): the first click does not wait for them. In a process of
// its own, where nothing has opened them yet (the tests link libcurl for their own servers, so its
// opener's state is what tells).
TEST_F(PelkoAppTest, OpensTheFirstRequestsLibrariesOnceTheFirstWindowShows) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (aws::areRequestLibrariesOpen()) std::_Exit(1);
            ShellFixture bare;  // no profiles: no screen loads anything
            PelkoApp app(bare.dependencies());
            app.newWindow();
            const QDeadlineTimer deadline(20'000);
            while (!aws::areRequestLibrariesOpen() && !deadline.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
            if (!aws::areRequestLibrariesOpen()) std::_Exit(2);
            std::_Exit(app.isOpeningRequestLibraries() ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pelko

/*
 * Builds the application on a temporary home and preference file and drives it through its
 * windows, menu actions and shortcuts, as a user would. The windows of one application share one
 * view model, so the tests change the profile or region in one place and read the effect in
 * several windows, while service and screen belong to a window. State that outlives a run goes
 * through the fixture's preference store: a second application made on the same fixture finds what
 * the first one saved. Closed windows are deleted only when deferred deletions are sent, so tests
 * do that before they count windows or start another run.
 */
#include "Pelko/app/PelkoApp.h"

#include "ShellTestSupport.h"
#include "Pelko/app/ContentView.h"
#include "Pelko/app/Updater.h"
#include "Pelko/aws/RequestLibraries.h"
#include "Pelko/views/shell/Appearance.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/profiles/ProfilePickerView.h"
#include "Pelko/views/profiles/RegionPickerView.h"
#include "Pelko/views/profiles/SettingsWindow.h"
#include "Pelko/views/shell/SidebarView.h"
#include "support/ui/Found.h"

#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QDeadlineTimer>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace pelko {
namespace {

using test::ShellFixture;

// Turns a menu into comparable text: an action with a shortcut reads "New Window [Ctrl+N]", one
// without reads "About Pelko", and a separator reads "---". The shortcut is in Qt's portable form,
// so the texts do not depend on the platform's key names.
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
    // Written before make(), so the application finds the sample profiles when it starts.
    void SetUp() override { fx.writeSampleFiles(); }
    void TearDown() override {
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The appearance belongs to the whole process, so a dark one left by a test would carry
        // over into the next.
        applyAppearance(Appearance::system);
    }
    // The new application is constructed before the assignment destroys the one held so far. A
    // test that wants two runs one after the other has to reset shell first.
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
    // The addresses are compared: both windows must hold the very same view model, not two equal
    // ones.
    EXPECT_EQ(&second->appViewModel(), &first->appViewModel());
    EXPECT_EQ(app.newWindowAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));

    first->chooseService(AWSService::s3);
    EXPECT_EQ(second->selectedService(), AWSService::ec2) << "each window has its own selection";

    // findProfile gives null for an unknown name. The dereference relies on dev being in the
    // sample files.
    ProfilePickerView::selectProfile(app.appViewModel(), *test::findProfile(app.appViewModel(), "dev"));
    EXPECT_EQ(first->profilePicker()->text(), "dev");
    EXPECT_EQ(second->profilePicker()->text(), "dev");

    second->close();
    // close() leaves the window object to a deferred deletion, which is carried out here so that
    // the count can fall to 1.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app.windows().size(), 1);
}

TEST_F(PelkoAppTest, MenusCarryTheApplicationCommands) {
    PelkoApp& app = make();
    ContentView* window = app.newWindow();
    const QList<QAction*> top = window->menuBar()->actions();
    // Asserted, not just expected, because the lines below index the list.
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), "&File");
    EXPECT_EQ(top[1]->text(), "&View");
    EXPECT_EQ(top[2]->text(), "&Help");
    EXPECT_EQ(menuTexts(top[0]->menu()), (QStringList{"New Window [Ctrl+N]", "Close Window [Ctrl+W]", "---",
                                                      "Settings... [Ctrl+,]", "---", "Quit [Ctrl+Q]"}))
        << menuTexts(top[0]->menu()).join(" | ").toStdString();
    EXPECT_EQ(menuTexts(top[1]->menu()),
              (QStringList{"Service... [Ctrl+Shift+S]", "Profile... [Ctrl+Shift+P]", "Region... [Ctrl+Shift+R]"}));
    EXPECT_EQ(menuTexts(top[2]->menu()), (QStringList{"About Pelko", "Check for Updates..."}));
    EXPECT_TRUE(app.checkForUpdatesAction()->isEnabled()) << "the updater is started at launch";
}

TEST_F(PelkoAppTest, ThePickersOpenFromTheirKeysWithTheFocusOnThem) {
    PelkoApp& app = make();
    ContentView* window = app.newWindow();
    QApplication::setActiveWindow(window);
    // Shortcuts are matched against the active window, so a key sent earlier could go nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 10000));
    struct Case {
        const char* name;
        QKeyCombination keys;
        QWidget* picker;
        // A function and not a pointer, so the popup is looked up afresh at each check.
        std::function<QWidget*()> popup;
    };
    QComboBox* services = window->sidebar()->servicePicker();
    const std::vector<Case> cases = {
        {"profile", Qt::CTRL | Qt::SHIFT | Qt::Key_P, window->profilePicker(),
         [&] { return window->profilePicker()->profileMenu(); }},
        {"region", Qt::CTRL | Qt::SHIFT | Qt::Key_R, window->regionPicker(),
         [&] { return window->regionPicker()->regionMenu(); }},
        {"service", Qt::CTRL | Qt::SHIFT | Qt::Key_S, services, [&] { return services->view()->window(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The combination is split because keyClick takes the key and its modifiers apart. The key
        // goes to the window, not to the picker, so it must arrive as a shortcut.
        QTest::keyClick(window, c.keys.key(), c.keys.keyboardModifiers());
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.popup()->isVisible(); }, 10000)) << "no menu opened";
        // The profile and region pickers open a QMenu. The service picker's popup is the window
        // around the combo box's list, for which the cast gives null, and it is closed through the
        // combo box.
        if (auto* menu = qobject_cast<QMenu*>(c.popup())) {
            EXPECT_FALSE(menu->actions().isEmpty());
            menu->close();
        } else {
            services->hidePopup();
        }
        // An open popup takes the keyboard, so the next case's shortcut has to wait until this one
        // is gone.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !c.popup()->isVisible(); }, 10000));
        EXPECT_EQ(QApplication::focusWidget(), c.picker) << "the focus stays on the picker";
    }
    // A global service has no region to pick.
    window->chooseService(AWSService::iam);
    EXPECT_FALSE(window->regionAction()->isEnabled());
}

// Two runs on one preference store: the first changes the window, the splitter and the table and
// then quits, the second must come up the same way.
TEST_F(PelkoAppTest, TheWorkspaceIsKeptBetweenRuns) {
    QRect geometry;
    QList<int> sidebarSizes;
    {
        PelkoApp& app = make();
        ContentView* window = app.newWindow();
        EXPECT_EQ(window->size(), QSize(1200, 760)) << "nothing saved yet";
        window->resize(1310, 790);
        window->move(40, 50);
        window->sidebarSplitter()->setSizes({260, 1040});
        auto* frame = window->detail()->findChild<ListScreenFrame*>();
        ASSERT_NE(frame, nullptr);
        QHeaderView* header = frame->tableView()->horizontalHeader();
        header->resizeSection(0, 231);
        header->setSortIndicator(2, Qt::DescendingOrder);  // a click on the third column, twice
        ASSERT_EQ(frame->model()->sortColumn(), 2);
        // Lets the pending resize and layout events settle before the geometry is read.
        QCoreApplication::processEvents();
        geometry = window->geometry();
        // Read back instead of using 260 and 1040, since the splitter fits the requested sizes to
        // the room it has.
        sidebarSizes = window->sidebarSplitter()->sizes();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The first application ends completely before the second is made, as in two real runs.
        shell.reset();
    }
    ASSERT_TRUE(fx.preferenceKeys().contains("workspace/windowGeometry")) << fx.preferenceKeys().join(", ").toStdString();

    PelkoApp& app = make();
    ContentView* window = app.newWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), geometry.size());
    EXPECT_EQ(window->geometry().topLeft(), geometry.topLeft());
    // value(0) gives 0 for an empty list, so a missing splitter size fails the comparison and does
    // not crash.
    EXPECT_EQ(window->sidebarSplitter()->sizes().value(0), sidebarSizes.value(0));
    auto* frame = window->detail()->findChild<ListScreenFrame*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->tableView()->horizontalHeader()->sectionSize(0), 231);
    EXPECT_EQ(frame->model()->sortColumn(), 2);
    EXPECT_EQ(frame->model()->sortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(frame->tableView()->horizontalHeader()->sortIndicatorSection(), 2);

    // Another screen keeps its own layout: leaving the instances and coming back finds theirs.
    window->chooseNavItem(NavigationItem(NavigationItem::volumes));
    auto* volumes = window->detail()->findChild<ListScreenFrame*>();
    ASSERT_NE(volumes, nullptr);
    // If the screens shared one stored layout, the volumes would show the 231 just restored for
    // the instances.
    EXPECT_NE(volumes->tableView()->horizontalHeader()->sectionSize(0), 231);
    volumes->tableView()->horizontalHeader()->resizeSection(0, 177);
    window->chooseNavItem(NavigationItem(NavigationItem::ec2));
    // The frame is searched for again after each change of screen, and the earlier pointers are
    // not used any more. 231 and 177 differ, so a mix-up between the two screens would show.
    EXPECT_EQ(test::child<ListScreenFrame>(window->detail())->tableView()->horizontalHeader()->sectionSize(0), 231);
    window->chooseNavItem(NavigationItem(NavigationItem::volumes));
    EXPECT_EQ(test::child<ListScreenFrame>(window->detail())->tableView()->horizontalHeader()->sectionSize(0), 177);

    // A second window cascades from the first instead of covering it.
    ContentView* second = app.newWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(second->size(), window->size());
    // The offset is 28 pixels both ways, so a first window at (40, 50) puts the second at (68,
    // 78).
    EXPECT_EQ(second->pos(), window->pos() + QPoint(28, 28));
}

TEST_F(PelkoAppTest, TitlesNameTheProfileRegionAndScreen) {
    PelkoApp& app = make();
    ContentView* first = app.newWindow();
    EXPECT_EQ(first->windowTitle(), "Pelko \u2014 default \u2014 us-east-1 \u2014 EC2 Instances");
    ContentView* second = app.newWindow();
    second->chooseService(AWSService::iam);
    // IAM is a global service, so "Global" stands where the region would be, though the shared
    // region is still us-east-1.
    EXPECT_EQ(second->windowTitle(), "Pelko \u2014 default \u2014 Global \u2014 IAM Groups");
    RegionPickerView::selectRegion(app.appViewModel(), *AWSRegion::fromRawValue("eu-west-1"));
    // The region belongs to the shared view model, so this title changes although nothing was done
    // to the first window itself.
    EXPECT_EQ(first->windowTitle(), "Pelko \u2014 default \u2014 eu-west-1 \u2014 EC2 Instances");

    // Two runs on two profiles: the same screen, told apart by the profile.
    ShellFixture other;
    other.writeSampleFiles();
    // Saved before the second application is built, which then starts on dev and takes eu-west-1
    // from that profile's section of the config.
    other.setPreference("selectedProfileName", "dev");
    PelkoApp otherApp(other.dependencies());
    ContentView* onDev = otherApp.newWindow();
    EXPECT_EQ(onDev->windowTitle(), "Pelko \u2014 dev \u2014 eu-west-1 \u2014 EC2 Instances");
    EXPECT_NE(onDev->windowTitle(), first->windowTitle());
}

TEST_F(PelkoAppTest, SettingsAndAboutOpenOnceEach) {
    PelkoApp& app = make();
    app.newWindow();
    app.settingsAction()->trigger();
    SettingsWindow* settings = app.settingsWindow();
    ASSERT_NE(settings, nullptr);
    app.settingsAction()->trigger();
    // The same pointer shows that the second trigger reused the window and did not build another.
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
    // No events are processed between saving and checking, so the change must take effect within
    // the call.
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
    // Checked while the window is still open: starting up with no profiles must not write a
    // preference by itself.
    EXPECT_TRUE(bare.preferenceKeys().isEmpty());
}

// The libraries of the first request are opened soon after the first window shows, with no request
// sent (without profiles, no screen loads): the first click does not wait for them. In a process of
// its own, where nothing has opened them yet (the tests link libcurl for their own servers, so its
// opener's state is what tells).
TEST_F(PelkoAppTest, OpensTheFirstRequestsLibrariesOnceTheFirstWindowShows) {
    // In this style the child process runs the test binary anew up to this statement. A plain fork
    // would inherit libraries that earlier tests had already opened.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports by exit code: 1 when the libraries were open before the application
    // started, 2 when they were still closed after 20 seconds, 3 when they opened but the
    // application does not report the opening as its own, and 0 when all is as expected.
    EXPECT_EXIT(
        {
            if (aws::areRequestLibrariesOpen()) std::_Exit(1);
            ShellFixture bare;  // no profiles: no screen loads anything
            PelkoApp app(bare.dependencies());
            app.newWindow();
            const QDeadlineTimer deadline(20'000);
            while (!aws::areRequestLibrariesOpen() && !deadline.hasExpired()) {
                // Each turn handles events for at most 20 ms, so the window gets shown and the
                // deadline is checked often.
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
            if (!aws::areRequestLibrariesOpen()) std::_Exit(2);
            std::_Exit(app.isOpeningRequestLibraries() ? 0 : 3);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pelko

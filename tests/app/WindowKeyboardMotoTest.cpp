// The keyboard on a real main window over moto: Tab leaves the list's table and goes round the
// window's parts, Ctrl+F and "/" reach the search field, F5 reloads, Delete runs the screen's
// delete (the row menu's entry, or the inspector's button) with its confirmation, and Menu /
// Shift+F10 open the row menu at the current row.

#include "Pelko/app/ContentView.h"
#include "Pelko/aws/JsonDocument.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/models/AWSRegion.h"
#include "Pelko/services/S3Service.h"
#include "Pelko/services/SQSService.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/cloudwatch/CloudWatchLogGroupViewModel.h"
#include "Pelko/views/cloudwatch/CloudWatchLogGroupListView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/profiles/ProfilePickerView.h"
#include "Pelko/views/profiles/RegionPickerView.h"
#include "Pelko/views/shell/SidebarView.h"
#include "support/MotoServer.h"
#include "support/ui/EventLoopWaits.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/Found.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace pelko {
namespace {

using test::waitUntil;

QStringList actionTexts(const QMenu* menu) {
    QStringList texts;
    // Separators have no text of their own; leaving them out lets a test compare the entries as a
    // plain ordered list.
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) texts << action->text();
    }
    return texts;
}

// The open confirmation of the window, if any.
QMessageBox* openConfirmation(QWidget& window) {
    for (QMessageBox* box : window.findChildren<QMessageBox*>()) {
        // A dismissed box can stay a child of the window until it is deleted, so visibility tells
        // the open one from earlier ones.
        if (box->isVisible()) return box;
    }
    return nullptr;
}

// Fixture for tests that press real keys in a real window against the mock AWS server. Each test
// creates its resources first, then builds an app model and a window on it, so the window's first
// load can already find them. The helpers assert inside void functions, where a failure leaves
// only the helper; callers wrap them in ASSERT_NO_FATAL_FAILURE to stop the test as well.
class WindowKeyboardMoto : public test::MotoTest {
protected:
    std::unique_ptr<AppViewModel> makeApp(const std::string& region) {
        AppViewModel::Dependencies deps;
        // Preferences go to the temporary directory and the home directory is the fixture's own,
        // so the user's real settings and profiles are not touched. Opening a URL does nothing,
        // which keeps a browser from taking the focus.
        deps.preferences = std::make_shared<QSettings>(dir_.filePath("preferences.ini"), QSettings::IniFormat);
        deps.homeDir = home().path();
        deps.openURL = [](const QUrl&) {};
        auto app = std::make_unique<AppViewModel>(deps);
        // The optional is dereferenced unchecked: the region must be one that AWSRegion knows.
        app->setSelectedRegion(*AWSRegion::fromRawValue(region));
        for (const AWSProfile& p : app->profiles())
            if (p.name == kProfile) app->setSelectedProfile(p);
        return app;
    }

    // Shows the window active on the screen, as the user has it.
    static void showActive(ContentView& window) {
        window.resize(1400, 850);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        // Without an active window QApplication::focusWidget() is null and widgets do not get the
        // keyboard focus, so nothing may be typed before this wait succeeds.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 10000));
    }

    // Goes to `screen` as the sidebar does, with the window shown active.
    static void open(ContentView& window, const NavigationItem& screen) {
        // The service comes first, then the screen that belongs to it.
        window.chooseService(screen.service());
        window.chooseNavItem(screen);
        ASSERT_NO_FATAL_FAILURE(showActive(window));
    }

    // Looks the frame up in the current detail widget, so call it after navigating. The result is
    // null when the detail holds no list frame.
    static ListScreenFrame* frameOf(ContentView& window) { return window.detail()->findChild<ListScreenFrame*>(); }

    // Selects the row of `id` with a click, which leaves the focus in the table.
    static void clickRow(ListScreenFrame& frame, const QString& id) {
        // A negative row means that the id is not in the model, for example because the list has
        // not loaded yet. Callers wait for the row before they click it.
        const int row = frame.model()->rowOfId(id);
        ASSERT_GE(row, 0) << id.toStdString();
        QTableView* table = frame.tableView();
        const QRect rect = table->visualRect(frame.model()->index(row, 0));
        // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
        // the table around it.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        // The selection must be exactly this one id, since a Delete or menu key pressed afterwards
        // acts on it.
        ASSERT_TRUE(waitUntil([&] { return frame.selectedIds() == QStringList{id}; }, 10000));
        table->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitUntil([&] { return table->hasFocus(); }, 10000))
            << "focus: " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none")
            << ", active window: " << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none")
            << ", table visible: " << table->isVisible();
    }

    QTemporaryDir dir_;
};

// One window runs through all the steps below, and the blocks depend on their order: each leaves
// the table usable for the next, and the group picked for the row menu is the one that is then
// deleted.
TEST_F(WindowKeyboardMoto, LogGroupsAreReachedSearchedRefreshedAndDeletedFromTheKeyboard) {
    const std::string region = "ca-central-1";
    std::vector<std::string> groups;
    for (int i = 0; i < 3; ++i) {
        groups.push_back(test::uniqueName("pelko-keys"));
        client(aws::services::logs(), region).callJson("CreateLogGroup", {{"logGroupName", groups.back()}});
    }
    auto app = makeApp(region);
    // The window is declared after the app model, so it is destroyed first and does not outlive
    // the model it was built on.
    ContentView window(*app);
    window.chooseService(AWSService::cloudWatch);
    window.chooseNavItem(NavigationItem(NavigationItem::cloudWatchLogGroups));
    auto* screen = qobject_cast<CloudWatchLogGroupListView*>(window.detail());
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(showActive(window));
    CloudWatchLogGroupViewModel* vm = screen->viewModel();
    ListScreenFrame* frame = frameOf(window);
    // Waits for the last group created as well as for the end of loading, because an early look at
    // the model could find it still empty.
    ASSERT_TRUE(waitUntil([&] { return !vm->isLoading() && frame->model()->rowOfId(QString::fromStdString(groups[2])) >= 0; }, 30000));
    QTableView* table = frame->tableView();
    ASSERT_NO_FATAL_FAILURE(clickRow(*frame, QString::fromStdString(groups[0])));

    {
        SCOPED_TRACE("Tab leaves the table and goes round every part of the window");
        std::set<QWidget*> reached;
        bool left = false;
        // The walk ends when Tab comes back to the table after leaving it. If Tab goes table,
        // search field, refresh button, table, the fourth widget breaks the loop with two parts
        // collected. The limit of 80 presses ends a walk that is stuck in the table or circles
        // elsewhere, and the checks after the loop then tell which of the two happened.
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            if (focus != table) left = true;
            if (left && focus == table) break;
            reached.insert(focus);
        }
        EXPECT_TRUE(left) << "Tab stayed in the table";
        EXPECT_EQ(QApplication::focusWidget(), table) << "Tab goes round to the table again";
        for (QWidget* part : std::vector<QWidget*>{window.profilePicker(), window.regionPicker(),
                                                  window.sidebar()->servicePicker(), window.sidebar()->screenList(),
                                                  frame->searchField(), frame->refreshButton()}) {
            EXPECT_TRUE(reached.count(part)) << "never reached " << part->metaObject()->className() << " "
                                             << part->objectName().toStdString();
        }
        const QWidget* inspector = window.findChild<QWidget*>(QStringLiteral("inspectorPane"));
        ASSERT_NE(inspector, nullptr);
        // One focused widget inside the pane is enough here. isAncestorOf() is false for the pane
        // itself, so focus on the bare container does not count.
        EXPECT_TRUE(std::any_of(reached.begin(), reached.end(), [&](QWidget* w) { return inspector->isAncestorOf(w); }))
            << "never reached the inspector";
    }
    {
        SCOPED_TRACE("Ctrl+Tab and Ctrl+Shift+Tab leave the table too");
        table->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(table, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_NE(QApplication::focusWidget(), table);
        table->setFocus(Qt::OtherFocusReason);
        // Qt reports Tab with Shift held as Key_Backtab, so that is the key to send for the
        // backward direction.
        QTest::keyClick(table, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), table);
    }
    {
        SCOPED_TRACE("Ctrl+F and / put the focus in the search field, where / is typed");
        // The focus returns to the table before each key, otherwise the second key would start in
        // the field the first one had already reached.
        for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
                 {Qt::Key_F, Qt::ControlModifier}, {Qt::Key_Slash, Qt::NoModifier}}) {
            table->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(table, key, modifiers);
            EXPECT_EQ(QApplication::focusWidget(), frame->searchField()) << QKeySequence(key | modifiers).toString().toStdString();
        }
        // Inside the field the same key has to be ordinary input and not the shortcut again.
        QTest::keyClick(frame->searchField(), Qt::Key_Slash);
        EXPECT_EQ(frame->searchField()->text(), "/");
        frame->searchField()->clear();
        // The typed slash may have filtered the rows away. The list must show the groups again
        // before a later block clicks one of them.
        ASSERT_TRUE(waitUntil([&] { return frame->model()->rowOfId(QString::fromStdString(groups[0])) >= 0; }, 10000));
    }
    {
        SCOPED_TRACE("F5 reloads the list, as Ctrl+R does");
        // The spy is set up before the key press, so even a load that starts and ends quickly
        // leaves a record. Polling isLoading() alone could miss it.
        QSignalSpy loads(vm, &ListViewModelBase::isLoadingChanged);
        table->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(table, Qt::Key_F5);
        EXPECT_TRUE(waitUntil([&] { return !loads.isEmpty(); }, 10000)) << "F5 started no load";
        ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); }, 30000));
        // The offscreen platform drops the window's activation when the loading page goes; a
        // desktop keeps it.
        if (QApplication::activeWindow() != &window) {
            ASSERT_NO_FATAL_FAILURE(showActive(window));
        }
    }

    {
        SCOPED_TRACE("Menu and Shift+F10 open the row menu at the current row");
        ASSERT_NO_FATAL_FAILURE(clickRow(*frame, QString::fromStdString(groups[1])));
        const int row = frame->model()->rowOfId(QString::fromStdString(groups[1]));
        QRect rowRect = table->visualRect(frame->model()->index(row, 0));
        // The row's rectangle is moved to global coordinates, because a popup's position is global
        // too.
        rowRect.moveTopLeft(table->viewport()->mapToGlobal(rowRect.topLeft()));
        for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
                 {Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}}) {
            QTest::keyClick(table, key, modifiers);
            ASSERT_TRUE(waitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, 10000));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            EXPECT_EQ(actionTexts(menu), (QStringList{"Set Retention", "Delete"}));
            // Only the height is really tested, as the x value is taken from the row itself. A
            // tolerance of 4 pixels applies on both sides: a row from 200 to 229 accepts a menu
            // whose top is between 196 and 233.
            EXPECT_TRUE(rowRect.adjusted(0, -4, 0, 4).contains(QPoint(rowRect.left() + 4, menu->pos().y())))
                << "the menu opens at the row: row " << rowRect.top() << ".." << rowRect.bottom() << ", menu at "
                << menu->pos().y();
            menu->close();
            // The first menu must be gone before the next key, or the following wait would be
            // satisfied by the old popup.
            ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }, 10000));
            table->setFocus(Qt::OtherFocusReason);
        }
    }
    {
        SCOPED_TRACE("Delete asks first; Cancel keeps the group, Delete removes it");
        const QString doomed = QString::fromStdString(groups[1]);
        // No click is needed: groups[1] is still selected from the menu block, whose loop ended by
        // giving the focus back to the table.
        QTest::keyClick(table, Qt::Key_Delete);
        // The box is looked up without a wait, so it must be open by the time the key press
        // returns. That also requires it not to block in an event loop of its own, or this line
        // would not be reached while it is open.
        QMessageBox* box = openConfirmation(window);
        ASSERT_NE(box, nullptr) << "Delete opened no confirmation";
        EXPECT_EQ(box->windowTitle(), "Delete Log Group");
        EXPECT_TRUE((box->text() + box->informativeText()).contains(doomed));
        box->reject();
        // Pending work gets to finish before the row is checked; otherwise a delete started by
        // mistake could still be under way and the row would look kept.
        test::drainAsync();
        EXPECT_GE(frame->model()->rowOfId(doomed), 0) << "Cancel deleted the group";

        table->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(table, Qt::Key_Delete);
        box = openConfirmation(window);
        ASSERT_NE(box, nullptr);
        test::child<QPushButton>(box, QStringLiteral("confirmButton"))->click();
        // The row has to be gone with both the action and the reload at rest, so a list that is
        // empty only while it loads does not pass for a deletion.
        EXPECT_TRUE(waitUntil([&] { return !vm->isPerformingAction() && !vm->isLoading() && frame->model()->rowOfId(doomed) < 0; }, 30000))
            << "the group is still listed";
        // Asks the server directly, since the list could drop the row without the group being
        // deleted. The full name serves as the prefix, and a plain search of the reply suffices
        // because the name is unique.
        const std::string listed = client(aws::services::logs(), region)
                                       .callJsonText("DescribeLogGroups", {{"logGroupNamePrefix", groups[1]}});
        EXPECT_EQ(listed.find(groups[1]), std::string::npos) << "the group is still on AWS: " << listed;
    }
}

// A screen with a row selected, walked with Tab from its table as a user does: the bottom panel and
// the inspector are reached, the inspector's stops go top to bottom from its header, and the
// inspector's "Actions" menu opens from the keyboard.
TEST_F(WindowKeyboardMoto, TheBottomPanelAndTheInspectorAreReachedInTheOrderTheyStand) {
    const std::string region = "eu-central-2";
    // A screen to walk and how to get a row on it. The resource is made by a function so that it
    // is created only when its case runs, and the returned id must be the one the table model uses
    // for the row.
    struct Case {
        const char* name;
        NavigationItem screen;
        std::function<std::string()> create;  // the row's id
        bool panel;
    };
    const std::vector<Case> cases = {
        {"SQS queue", NavigationItem::sqsQueues,
         [&] {
             return SQSService().configure(kProfile, region)->createQueue(test::uniqueName("pelko-keys"), false, {});
         },
         true},
        {"EC2 instance", NavigationItem::ec2,
         [&] {
             // The instance needs an image that the server knows, so the id is looked up by name
             // pattern and not written into the test.
             auto images = client(aws::services::ec2(), region)
                               .callQuery("DescribeImages", {{"Owner.1", "137112412989"},
                                                             {"Filter.1.Name", "name"},
                                                             {"Filter.1.Value.1", "al2022-ami-*"}});
             const std::string image = images.root().child("imagesSet").child("item").childText("imageId");
             auto launched = client(aws::services::ec2(), region)
                                 .callQuery("RunInstances", {{"ImageId", image},
                                                             {"InstanceType", "t3.micro"},
                                                             {"MinCount", "1"},
                                                             {"MaxCount", "1"}});
             return launched.root().child("instancesSet").child("item").childText("instanceId");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QString::fromStdString(c.create());
        // An empty id means that the creation gave nothing usable; stopping here avoids a long
        // wait for a row that cannot appear.
        ASSERT_FALSE(id.isEmpty());
        auto app = makeApp(region);
        ContentView window(*app);
        ASSERT_NO_FATAL_FAILURE(open(window, c.screen));
        ListScreenFrame* frame = frameOf(window);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(waitUntil([&] { return frame->model()->rowOfId(id) >= 0; }, 30000)) << "not listed";
        ASSERT_NO_FATAL_FAILURE(clickRow(*frame, id));
        QWidget* inspector = window.findChild<QWidget*>(QStringLiteral("inspectorPane"));
        ASSERT_NE(inspector, nullptr);
        ASSERT_TRUE(waitUntil([&] { return inspector->isVisible(); }, 10000));
        // The selection can still be filling the panel and the inspector. Their widgets should be
        // in place before the stops are recorded, or the walk would be compared with an outdated
        // set.
        test::drainAsync();
        // The offscreen platform may drop the window's activation as the pages change.
        if (QApplication::activeWindow() != &window) {
            ASSERT_NO_FATAL_FAILURE(showActive(window));
        }

        EXPECT_EQ(test::drawnButHidden(frame), "") << "drawn, yet out of Tab's reach";
        // The stops as they stand when the walk starts.
        const std::vector<QWidget*> stops = test::tabStops(frame);
        // The walk starts at the table and lists the widgets in the order Tab visits them. A null
        // entry stands for a press that did not move the focus, hence the count of zero below.
        const std::vector<QWidget*> cycle = test::tabCycle(frame->tableView(), true);
        ASSERT_FALSE(cycle.empty());
        EXPECT_EQ(std::count(cycle.begin(), cycle.end(), nullptr), 0) << "Tab stayed in a widget";
        EXPECT_EQ(test::unreached(stops, cycle), "")
            << "Tab never reached these, going " << test::describeSequence(cycle);
        if (c.panel) {
            ASSERT_NE(frame->bottomPanel(), nullptr);
            EXPECT_FALSE(test::stopsUnder(cycle, frame->bottomPanel()).empty()) << "the panel is never reached";
        }
        // Where the stops stand within the inspector's content, however far it is scrolled.
        QWidget* content = frame->inspectorWidget();
        ASSERT_NE(content, nullptr);
        const std::vector<QWidget*> inInspector = test::stopsUnder(cycle, content);
        ASSERT_FALSE(inInspector.empty()) << "the inspector is never reached";
        EXPECT_EQ(test::outOfVisualOrder(inInspector, content), "");
        // Right after the table and its panel: the inspector's first stop is the topmost one.
        for (QWidget* stop : test::tabStops(content)) {
            EXPECT_FALSE(test::standsBefore(stop, inInspector.front(), content))
                << test::describeWidget(stop) << " stands above the first stop "
                << test::describeWidget(inInspector.front());
        }

        // The "Actions" menu, reached with Tab, opens with Space.
        QToolButton* actions = nullptr;
        for (QToolButton* button : content->findChildren<QToolButton*>()) {
            // Hidden buttons with the same text are passed over, as Tab could not reach them.
            if (button->text() == "Actions" && button->isVisible()) actions = button;
        }
        ASSERT_NE(actions, nullptr);
        // Setting the focus by code further down would succeed even for a button outside the
        // cycle, so being reachable is established first.
        ASSERT_NE(std::find(cycle.begin(), cycle.end(), actions), cycle.end()) << "Tab never reached Actions";
        // The menu runs its own event loop: a timer reads and closes it.
        QStringList entries;
        QTimer closer;
        closer.setInterval(20);
        // The key press may not return until the menu closes, so the reading has to happen in this
        // callback, which the menu's own loop keeps running. The entries are captured by reference
        // and stay filled after the menu has gone.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                entries = actionTexts(menu);
                menu->close();
            }
        });
        closer.start();
        actions->setFocus(Qt::TabFocusReason);
        QTest::keyClick(actions, Qt::Key_Space);
        // Non-empty entries prove that a menu was open at some tick, even though it is closed
        // again by now.
        EXPECT_TRUE(waitUntil([&] { return !entries.isEmpty(); }, 10000)) << "Space opened no menu";
        closer.stop();
        ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }, 10000));
        // Each case ends with its window closed and its pending work drained, so the next case's
        // window does not compete with it for activation.
        window.close();
        test::drainAsync();
    }
}

// The id of the row whose first column shows `name`; empty when none does.
QString idOfRowNamed(const ListScreenFrame& frame, const std::string& name) {
    const TableModelBase* model = frame.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        // The first match wins, so the name has to be unique in the list. The comparison uses the
        // displayed text, which lets a test find a row when it knows the name but not the id.
        if (model->index(row, 0).data(Qt::DisplayRole).toString() == QString::fromStdString(name)) return model->idAtRow(row);
    }
    return {};
}

// Creates one resource per case, selects its row, presses Delete and confirms. The two screens
// offer their delete button in different ways, one by object name and one by text, and the same
// key has to find both.
TEST_F(WindowKeyboardMoto, DeleteRunsTheInspectorsDeleteWithItsConfirmation) {
    struct Case {
        const char* name;
        NavigationItem screen;
        std::string region;
        // Returns the name of the new resource, not its row id; the id is looked up in the table
        // once the row is listed.
        std::function<std::string(const std::string& region)> create;
    };
    const std::vector<Case> cases = {
        // The inspector's button named "deleteButton".
        {"key pair", NavigationItem::keyPairs, "eu-west-2",
         [this](const std::string& region) {
             const std::string name = test::uniqueName("pelko-keys-pair");
             client(aws::services::ec2(), region).callQuery("CreateKeyPair", {{"KeyName", name}});
             return name;
         }},
        // The inspector's "Delete" button, by its text.
        {"bucket", NavigationItem::s3Buckets, "us-east-1",
         [](const std::string& region) {
             const std::string name = test::uniqueName("pelko-keys-bucket");
             // The region is needed twice: to configure the service and to say where the bucket is
             // to be created.
             S3Service().configure(kProfile, region)->createBucket(name, region);
             return name;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.create(c.region);
        auto app = makeApp(c.region);
        ContentView window(*app);
        ASSERT_NO_FATAL_FAILURE(open(window, c.screen));
        ListScreenFrame* frame = frameOf(window);
        ASSERT_NE(frame, nullptr);
        QString id;
        // Each poll stores its result in id, so once the wait succeeds id already holds the row to
        // click.
        ASSERT_TRUE(waitUntil([&] { return !(id = idOfRowNamed(*frame, name)).isEmpty(); }, 30000)) << "not listed";
        ASSERT_NO_FATAL_FAILURE(clickRow(*frame, id));

        QTest::keyClick(frame->tableView(), Qt::Key_Delete);
        QMessageBox* box = openConfirmation(window);
        ASSERT_NE(box, nullptr) << "Delete opened no confirmation";
        // The name must appear in either text of the box, which shows that the confirmation is
        // about the selected row before it is accepted.
        EXPECT_TRUE((box->text() + box->informativeText()).contains(QString::fromStdString(name)))
            << (box->text() + " / " + box->informativeText()).toStdString();
        test::child<QPushButton>(box, QStringLiteral("confirmButton"))->click();
        // An empty id now means that no row shows the name any more, the reverse of the wait that
        // found it.
        EXPECT_TRUE(waitUntil([&] { return idOfRowNamed(*frame, name).isEmpty(); }, 30000)) << "still listed";
        window.close();
        test::drainAsync();
    }
}

}  // namespace
}  // namespace pelko

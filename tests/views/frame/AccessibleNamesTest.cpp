// Every control a screen reader can reach has a name: the list screens' search field (its clear
// button), the security-group rules' remove buttons, the Elastic IP inspector's buttons, and on
// every screen its tables, the fields of its toolbar, its bars and its bottom panel, and its
// pickers (by their labels). A bottom panel's tabs are page tabs, on every screen that has one,
// and one part at a time is focused.

#include "Pelko/viewmodels/ec2/ElasticIPViewModel.h"
#include "Pelko/viewmodels/ec2/SecurityGroupViewModel.h"
#include "Pelko/views/ec2/ElasticIPDetailView.h"
#include "Pelko/views/ec2/ElasticIPListView.h"
#include "Pelko/views/ec2/SecurityGroupListView.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/frame/ContentStack.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SegmentedControl.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/models/NavigationItem.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "Pelko/views/shell/SidebarView.h"

#include "support/ui/EventLoopWaits.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/PlatformAccessibility.h"
#include "support/ui/ShownScreen.h"
#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/ec2/AddressKeyTestSupport.h"
#include "viewmodels/ec2/SecurityGroupTestSupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pelko {
namespace {

using test::RoutedFakeAws;
using test::TestApp;
using test::waitUntil;

// The visible controls under `root`, as the accessibility tree shows them, that have no name
// ("role class objectName" each).
QStringList unnamedControls(QWidget* root, bool hiddenToo = false) {
    QStringList unnamed;
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node || (node->state().invisible && !hiddenToo)) return;
        switch (node->role()) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::Link:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::Dialog:
        case QAccessible::EditableText:
        case QAccessible::Cell:
            if (node->text(QAccessible::Name).trimmed().isEmpty()) {
                QObject* object = node->object();
                unnamed << QStringLiteral("%1 %2 %3")
                               .arg(int(node->role()))
                               .arg(object ? object->metaObject()->className() : "?")
                               .arg(object ? object->objectName() : QString());
            }
            break;
        default:
            break;
        }
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(root));
    return unnamed;
}

TEST(AccessibleNames, TheSearchFieldAndItsClearButtonAreNamed) {
    ListScreenFrame frame;
    frame.resize(900, 500);
    frame.show();
    frame.searchField()->setText("web");  // the clear button shows
    EXPECT_EQ(unnamedControls(frame.searchField()).join("; ").toStdString(), "");
}

TEST(AccessibleNames, TheElasticIPInspectorsButtonsAreNamed) {
    RoutedFakeAws aws;
    test::answerAddressActions(
        aws, {{.allocationId = "eipalloc-0c", .publicIP = "203.0.113.30", .tags = {{"Name", "web"}},
               .associationId = "eipassoc-0c", .instanceId = "i-0web", .privateIP = "10.0.1.5",
               .networkInterfaceId = "eni-0c"},
              {.allocationId = "eipalloc-0a", .publicIP = "198.51.100.1"}});
    TestApp app(aws);
    std::unique_ptr<ElasticIPListView> view(
        dynamic_cast<ElasticIPListView*>(makeScreen(NavigationItem::elasticIPs, *app.app)));
    ASSERT_NE(view, nullptr);
    view->resize(1200, 700);
    view->show();
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    for (const char* id : {"eipalloc-0c", "eipalloc-0a"}) {
        SCOPED_TRACE(id);
        view->viewModel()->setSelectedId(id);
        test::drainAsync();
        EXPECT_EQ(unnamedControls(view.get()).join("; ").toStdString(), "");
        EXPECT_EQ(unnamedControls(view->detailView(), true).join("; ").toStdString(), "");
    }
}

TEST(AccessibleNames, TheSecurityGroupRulesRemoveButtonsAreNamed) {
    RoutedFakeAws aws;
    test::answerGroupActions(aws, {{.id = "sg-0c", .name = "web", .vpcId = "vpc-0main", .inbound = 2, .outbound = 1}},
                             {{"sg-0c",
                               {{.ruleId = "sgr-in1", .fromPort = 443, .toPort = 443},
                                {.ruleId = "sgr-in2", .fromPort = 22, .toPort = 22, .cidrIpv4 = "10.0.0.0/8"},
                                {.ruleId = "sgr-out1", .egress = true, .protocol = "-1", .fromPort = -1,
                                 .toPort = -1}}}});
    TestApp app(aws);
    std::unique_ptr<SecurityGroupListView> view(
        dynamic_cast<SecurityGroupListView*>(makeScreen(NavigationItem::securityGroups, *app.app)));
    ASSERT_NE(view, nullptr);
    view->resize(1200, 700);
    view->show();
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    view->viewModel()->setSelectedId("sg-0c");
    ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoadingRules(); }));
    test::drainAsync();
    EXPECT_EQ(unnamedControls(view.get()).join("; ").toStdString(), "");
    // The remove buttons sit in the table's last column: a screen reader reaches them as its cells.
    SGRulesTableView* rules = view->rulesTable(SecurityGroupListView::inboundTab);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(rules);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    const int removeColumn = rules->model()->columnCount() - 1;
    for (int row = 0; row < rules->model()->rowCount(); ++row) {
        QAccessibleInterface* cell = table->tableInterface()->cellAt(row, removeColumn);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), "Remove rule") << row;
        EXPECT_EQ(rules->cellControl(row, removeColumn).text.toStdString(), "Remove rule") << row;
    }
}

// Each tag's delete button says whose tag it deletes, the key as it is written, on one line and
// bounded however long the key; its tooltip stays "Delete tag".
TEST(AccessibleNames, EveryTagsDeleteButtonIsNamedForItsTag) {
    const QString longKey(1000, u'k');
    QWidget inspector;
    auto* column = new QVBoxLayout(&inspector);
    auto* tags = new TagSection;
    column->addWidget(tags);
    tags->setTags({{"env", "prod"}, {"Name", "web"}, {"R&D <b>x</b>", "1"}, {"two\nlines", "2"}, {longKey, "3"}});
    inspector.resize(400, 600);
    inspector.show();
    test::drainAsync();

    QStringList heard;
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node || node->state().invisible) return;
        if (node->role() == QAccessible::Button || node->role() == QAccessible::PushButton) {
            const QString name = node->text(QAccessible::Name);
            if (name.startsWith("Delete tag")) heard << name;
        }
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(&inspector));
    EXPECT_EQ(heard.join(" | ").toStdString(),
              QStringList({"Delete tag Name", "Delete tag R&D <b>x</b>", "Delete tag env",
                           "Delete tag " + longKey.left(kLabelCharsPerLine) + QChar(0x2026), "Delete tag two\u2026"})
                  .join(" | ")
                  .toStdString());
    for (const TagEntry& tag : tags->tags()) {
        QToolButton* button = tags->deleteButtonFor(tag.key);
        ASSERT_NE(button, nullptr) << tag.key.toStdString();
        EXPECT_EQ(button->toolTip(), "Delete tag");
    }
}

// The tables, lists and fields under `root`, hidden ones too, as the accessibility tree shows
// them: "role class objectName" of each that has no name, and the name of each table and list.
struct TablesAndFields {
    QStringList unnamed;
    QStringList tables;
    QStringList pickers;  // what each picker is called
};
TablesAndFields tablesAndFields(QWidget* root) {
    TablesAndFields found;
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node) return;
        const QString name = node->text(QAccessible::Name).trimmed();
        QObject* object = node->object();
        const QString what = QStringLiteral("%1 %2").arg(object ? object->metaObject()->className() : "?",
                                                           object ? object->objectName() : QString());
        // A picker's list of choices is read as part of the picker.
        if (object && object->inherits("QComboBoxListView")) return;
        switch (node->role()) {
        case QAccessible::Table:
        case QAccessible::List:
        case QAccessible::Tree:
            if (name.isEmpty()) found.unnamed << QStringLiteral("%1 %2").arg(int(node->role())).arg(what);
            else found.tables << name;
            return;  // its cells are the table's own
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
            if (name.isEmpty()) found.unnamed << QStringLiteral("%1 %2").arg(int(node->role())).arg(what);
            break;
        case QAccessible::ComboBox: {
            // A picker's name is its current entry here ("ho-items"), which says nothing of what it
            // picks: that is told by the label it is the buddy of (elsewhere by a name of its own).
            QString label;
            for (const auto& [other, relation] : node->relations(QAccessible::Label)) {
                if (other && label.isEmpty()) label = other->text(QAccessible::Name).trimmed();
            }
            const auto* combo = qobject_cast<QComboBox*>(object);
            const bool ownName = combo && !name.isEmpty() && name != combo->currentText().trimmed();
            if (!label.isEmpty()) found.pickers << label;
            else if (ownName) found.pickers << name;
            else found.unnamed << QStringLiteral("%1 %2 \"%3\"").arg(int(node->role())).arg(what, name);
            break;
        }
        default:
            break;
        }
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(root));
    return found;
}

// Every screen as a screen reader meets it: its main table named after the screen ("EC2
// Instances"), every other table and list after its tab or caption, and every field of the
// toolbar, the bars under it, the bottom panel and the inspector after its label or placeholder.
TEST(AccessibleNames, EveryScreensTablesAndFieldsAreNamed) {
    // What the tables of some screens are called, in the order the tree gives them.
    const std::map<NavigationItem::Value, QStringList> tablesOf = {
        {NavigationItem::ec2, {"Inbound Rules", "Outbound Rules", "EC2 Instances"}},
        {NavigationItem::s3Buckets, {"Objects", "S3 Buckets"}},
        {NavigationItem::hostedZones, {"Records", "Hosted Zones"}},
        {NavigationItem::iamUsers, {"Attached Policies", "Groups", "Access Keys", "MFA Devices", "Users"}},
        {NavigationItem::cloudWatchLogStreams, {"Log Events", "Log Streams"}},
        {NavigationItem::dynamoDBTables, {"Exports", "Tables"}},
        {NavigationItem::secretsManagerSecrets, {"Secret Value", "Secrets"}},
    };
    // What the pickers of some screens are called.
    const std::map<NavigationItem::Value, QStringList> pickersOf = {
        {NavigationItem::dynamoDBItems, {"Table", "Condition"}},
        {NavigationItem::cloudWatchLogStreams, {"Log Group"}},
        {NavigationItem::ecrImages, {"Repository"}},
    };
    test::forEveryScreen([&](const NavigationItem& item, QWidget& screen) {
        // The panes a selected row shows, made as a selection makes them.
        for (ListScreenFrame* frame : screen.findChildren<ListScreenFrame*>()) {
            frame->setBottomPanelAvailable(true);
            frame->setInspectorAvailable(true);
        }
        test::drainAsync();
        for (ListScreenFrame* frame : screen.findChildren<ListScreenFrame*>()) {
            QAccessibleInterface* table = QAccessible::queryAccessibleInterface(frame->tableView());
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->text(QAccessible::Name).toStdString(), frame->title().toStdString());
        }
        const TablesAndFields found = tablesAndFields(&screen);
        EXPECT_EQ(found.unnamed.join("; ").toStdString(), "");
        if (auto it = tablesOf.find(item.value()); it != tablesOf.end()) {
            EXPECT_EQ(found.tables.join(" | ").toStdString(), it->second.join(" | ").toStdString());
        }
        if (auto it = pickersOf.find(item.value()); it != pickersOf.end()) {
            EXPECT_EQ(found.pickers.join(" | ").toStdString(), it->second.join(" | ").toStdString());
        }
    });
}

// A bottom panel's tabs are page tabs in a list of page tabs to a screen reader, named by their
// titles, the chosen one selected and each focused only while it has the focus; pressed, a tab is
// chosen. The segments of a picker of values stay the toolkit's own.
TEST(AccessibleNames, ABottomPanelsTabsArePageTabs) {
    test::PlatformAccessibility accessibility;
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* panel = new BottomTabPanel;
    const int inbound = panel->addTab(QStringLiteral("Inbound Rules"), new QWidget);
    const int outbound = panel->addTab(QStringLiteral("Outbound Rules"), new QWidget);
    panel->setCount(inbound, 3);
    auto* values = new SegmentedControl({QStringLiteral("1h"), QStringLiteral("1d")});
    column->addWidget(panel);
    column->addWidget(values);
    window.show();

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(panel->picker());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    const auto tab = [&](int index) { return QAccessible::queryAccessibleInterface(panel->picker()->button(index)); };
    const auto read = [&](int index) {
        QAccessibleInterface* node = tab(index);
        const QAccessible::State state = node->state();
        return QStringLiteral("%1 %2%3%4%5")
            .arg(node->role() == QAccessible::PageTab ? "tab" : "not a tab", node->text(QAccessible::Name),
                 state.selected ? ", selected" : "", state.focused ? ", focused" : "", state.checkable ? ", checkable" : "")
            .toStdString();
    };
    EXPECT_EQ(read(inbound), "tab Inbound Rules (3), selected");
    EXPECT_EQ(read(outbound), "tab Outbound Rules");

    ASSERT_TRUE(test::giveFocus(panel->picker()->button(inbound), Qt::TabFocusReason));
    EXPECT_EQ(read(inbound), "tab Inbound Rules (3), selected, focused");
    ASSERT_NE(tab(outbound)->actionInterface(), nullptr);
    tab(outbound)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(panel->currentTab(), outbound);
    EXPECT_EQ(read(inbound), "tab Inbound Rules (3), focused");
    EXPECT_EQ(read(outbound), "tab Outbound Rules, selected");

    EXPECT_NE(QAccessible::queryAccessibleInterface(values)->role(), QAccessible::PageTabList);
    // A period is one of a group: read as a radio button, the chosen one checked.
    for (int i = 0; i < values->count(); ++i) {
        QAccessibleInterface* segment = QAccessible::queryAccessibleInterface(values->button(i));
        EXPECT_EQ(segment->role(), QAccessible::RadioButton) << i;
        EXPECT_EQ(segment->state().checked, i == values->currentIndex()) << i;
    }
    values->setCurrentIndex(1);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(values->button(1))->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(values->button(0))->state().checked);
}

// Whether choosing another segment of `picker` shows another page of `panel`: a stack of pages
// under it turns to another one (a ContentStack's pages are the states of one content, a loading
// spinner say, and a picker of values may turn it). A lone segment picks no value: it names the
// page under it. The picker is left at the segment it was at.
bool picksPagesOf(SegmentedControl* picker, QWidget* panel) {
    if (picker->count() == 1) return true;
    const auto pagesShown = [panel] {
        std::vector<QWidget*> shown;
        for (QStackedWidget* pages : panel->findChildren<QStackedWidget*>()) {
            if (!qobject_cast<ContentStack*>(pages)) shown.push_back(pages->currentWidget());
        }
        return shown;
    };
    const int chosen = picker->currentIndex();
    const std::vector<QWidget*> before = pagesShown();
    picker->button((chosen + 1) % picker->count())->click();
    test::drainAsync();
    const bool turned = pagesShown() != before;
    picker->button(chosen)->click();
    test::drainAsync();
    return turned;
}

// What a screen reader hears of the tabs of `picker` ("role name[, selected]" each), after the list.
std::string readTabs(SegmentedControl* picker) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(picker);
    std::string heard = list && list->role() == QAccessible::PageTabList ? "tabs:" : "not a list of tabs:";
    for (int i = 0; i < picker->count(); ++i) {
        QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(picker->button(i));
        heard += QStringLiteral(" [%1 %2%3]")
                     .arg(tab->role() == QAccessible::PageTab ? "tab" : QStringLiteral("role %1").arg(int(tab->role())),
                          tab->text(QAccessible::Name), tab->state().selected ? ", selected" : "")
                     .toStdString();
    }
    return heard;
}

// The same as a screen reader should hear it: a list of page tabs named by their titles, the one
// at `chosen` selected.
std::string tabsAsTheyShouldBeHeard(SegmentedControl* picker, int chosen) {
    std::string heard = "tabs:";
    for (int i = 0; i < picker->count(); ++i)
        heard += " [tab " + picker->title(i).toStdString() + (i == chosen ? ", selected]" : "]");
    return heard;
}

// The tabs of every bottom panel of every screen, however the screen made its panel, are page tabs
// to a screen reader: named by their titles, the chosen one selected, with each tab chosen in turn.
TEST(AccessibleNames, TheTabsOfEveryScreensBottomPanelArePageTabs) {
    test::PlatformAccessibility accessibility;
    std::set<NavigationItem::Value> screensWithTabs;
    test::forEveryScreen([&](const NavigationItem& item, QWidget& screen) {
        for (ListScreenFrame* frame : screen.findChildren<ListScreenFrame*>()) frame->setBottomPanelAvailable(true);
        test::drainAsync();
        for (ListScreenFrame* frame : screen.findChildren<ListScreenFrame*>()) {
            // Shown once a row is selected: the panel stands under the table, which a screen
            // without rows does not show.
            QWidget* panel = frame->bottomPanel();
            if (!panel || panel->isHidden()) continue;
            for (SegmentedControl* picker : panel->findChildren<SegmentedControl*>()) {
                if (!picker->isVisibleTo(panel) || !picksPagesOf(picker, panel)) continue;
                screensWithTabs.insert(item.value());
                const int chosen = picker->currentIndex();
                for (int i = 0; i < picker->count(); ++i) {
                    picker->button(i)->click();
                    test::drainAsync();
                    EXPECT_EQ(readTabs(picker), tabsAsTheyShouldBeHeard(picker, i)) << picker->objectName().toStdString();
                }
                picker->button(chosen)->click();
                test::drainAsync();
            }
        }
    });
    // The walk found the panels it is about: the instance list's and the security groups'.
    EXPECT_TRUE(screensWithTabs.contains(NavigationItem::ec2));
    EXPECT_TRUE(screensWithTabs.contains(NavigationItem::securityGroups));
}

// The parts of `root` (hidden ones too) a screen reader is told are focused, but for the one with
// the focus and what it holds (its current cell): "role class objectName name" each.
QStringList focusedElsewhere(QWidget* root) {
    QAccessibleInterface* focus = QApplication::focusWidget() ? QAccessible::queryAccessibleInterface(QApplication::focusWidget()) : nullptr;
    QStringList focused;
    const std::function<void(QAccessibleInterface*, bool)> walk = [&](QAccessibleInterface* node, bool inFocus) {
        if (!node) return;
        inFocus = inFocus || node == focus;
        if (node->state().focused && !inFocus) {
            QObject* object = node->object();
            focused << QStringLiteral("%1 %2 %3 \"%4\"")
                           .arg(int(node->role()))
                           .arg(object ? object->metaObject()->className() : "?", object ? object->objectName() : QString(),
                                node->text(QAccessible::Name));
        }
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), inFocus);
    };
    walk(QAccessible::queryAccessibleInterface(root), false);
    return focused;
}

// One part of a screen at a time is focused to a screen reader: after each of its pickers was
// opened and its entry chosen, with the focus in the table, no picker's closed list (nor a hidden
// tab) says it is.
TEST(AccessibleNames, OnlyThePartWithTheFocusIsFocusedOnEveryScreen) {
    test::PlatformAccessibility accessibility;
    test::forEveryScreen([&](const NavigationItem&, QWidget& screen) {
        for (ListScreenFrame* frame : screen.findChildren<ListScreenFrame*>()) {
            frame->setBottomPanelAvailable(true);
            frame->setInspectorAvailable(true);
        }
        auto* frame = screen.findChild<ListScreenFrame*>();
        if (!frame) return;  // a dashboard: no table, no picker
        for (QComboBox* picker : screen.findChildren<QComboBox*>()) {
            if (!picker->isVisible() || !picker->isEnabled() || picker->count() == 0) continue;
            ASSERT_TRUE(test::giveFocus(picker, Qt::TabFocusReason)) << picker->objectName().toStdString();
            picker->showPopup();
            ASSERT_TRUE(waitUntil([&] { return picker->view()->isVisible(); })) << picker->objectName().toStdString();
            QTest::keyClick(picker->view(), Qt::Key_Return);
            ASSERT_TRUE(waitUntil([&] { return !picker->view()->isVisible(); }));
        }
        test::drainAsync();
        ASSERT_TRUE(test::giveFocus(frame->tableView()));
        test::drainAsync();
        EXPECT_EQ(focusedElsewhere(&screen).join("; ").toStdString(), "");
    });
}

// The service picker of the sidebar, said by its label: once a service is picked, from its list or
// by a letter typed into the closed picker, its entry is no longer focused when the focus is
// elsewhere; opened again, the list starts at the chosen service.
TEST(AccessibleNames, ThePickedServiceIsNotFocusedOnceThePickerIsLeft) {
    test::PlatformAccessibility accessibility;
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* sidebar = new SidebarView;
    column->addWidget(sidebar);
    window.show();
    QComboBox* picker = sidebar->servicePicker();
    QWidget* list = sidebar->screenList();
    // Said by its label, where its name is its current entry.
    QStringList labels;
    for (const auto& [label, relation] : QAccessible::queryAccessibleInterface(picker)->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    EXPECT_EQ(labels, QStringList{"Service"});
    const auto leave = [&] {
        ASSERT_TRUE(test::giveFocus(list, Qt::TabFocusReason));
        test::drainAsync();
    };

    ASSERT_TRUE(test::giveFocus(picker, Qt::TabFocusReason));
    picker->showPopup();
    ASSERT_TRUE(waitUntil([&] { return picker->view()->isVisible(); }));
    QTest::keyClick(picker->view(), Qt::Key_Down);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !picker->view()->isVisible(); }));
    EXPECT_EQ(picker->currentText(), "S3");
    leave();
    EXPECT_EQ(focusedElsewhere(&window).join("; ").toStdString(), "") << "picked from the list";

    ASSERT_TRUE(test::giveFocus(picker, Qt::TabFocusReason));
    QTest::keyClick(picker, Qt::Key_I);
    EXPECT_EQ(picker->currentText(), "IAM");
    leave();
    EXPECT_EQ(focusedElsewhere(&window).join("; ").toStdString(), "") << "picked by a letter";

    picker->showPopup();
    ASSERT_TRUE(waitUntil([&] { return picker->view()->isVisible(); }));
    EXPECT_EQ(picker->view()->currentIndex().row(), picker->currentIndex());
    picker->hidePopup();
}

// A picker nothing but the program's start looked after (a sheet's, a type picker say): picked by a
// letter or from its list, its entry is not focused once the focus is in the next field.
TEST(AccessibleNames, ASheetsPickerIsNotFocusedOnceLeft) {
    test::PlatformAccessibility accessibility;
    QDialog sheet;
    auto* column = new QVBoxLayout(&sheet);
    auto* picker = new QComboBox;
    picker->addItems({QStringLiteral("gp3"), QStringLiteral("io2"), QStringLiteral("st1")});
    auto* next = new QLineEdit;
    column->addWidget(picker);
    column->addWidget(next);
    sheet.show();
    const auto leave = [&] {
        ASSERT_TRUE(test::giveFocus(next, Qt::TabFocusReason));
        test::drainAsync();
    };

    ASSERT_TRUE(test::giveFocus(picker, Qt::TabFocusReason));
    QTest::keyClick(picker, Qt::Key_S);
    EXPECT_EQ(picker->currentText(), "st1");
    leave();
    EXPECT_EQ(focusedElsewhere(&sheet).join("; ").toStdString(), "") << "picked by a letter";

    ASSERT_TRUE(test::giveFocus(picker, Qt::TabFocusReason));
    picker->showPopup();
    ASSERT_TRUE(waitUntil([&] { return picker->view()->isVisible(); }));
    QTest::keyClick(picker->view(), Qt::Key_Up);
    QTest::keyClick(picker->view(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !picker->view()->isVisible(); }));
    EXPECT_EQ(picker->currentText(), "io2");
    leave();
    EXPECT_EQ(focusedElsewhere(&sheet).join("; ").toStdString(), "") << "picked from the list";
}

}  // namespace
}  // namespace pelko

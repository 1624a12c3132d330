/*
 * Drives the sidebar from both sides: through its setters, as the window does, and through clicks,
 * keys and the picker, as a user does. The setters must change what is shown without a signal,
 * while a user's choice must arrive as serviceChosen or selectionChosen. The rows of the list
 * depend on the selected service, so the tests set the service before they select a screen. Focus
 * is checked through the accessibility tree, because that is what a screen reader gets.
 */
#include "Pelko/views/shell/SidebarView.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include "support/ui/EventLoopWaits.h"

namespace pelko {
namespace {

QStringList pickerTitles(const SidebarView& sidebar) {
    QStringList titles;
    for (int i = 0; i < sidebar.servicePicker()->count(); ++i) titles << sidebar.servicePicker()->itemText(i);
    return titles;
}

// Reads the rows top to bottom, so a comparison covers their order as well as their texts.
QStringList rowTitles(const SidebarView& sidebar) {
    QStringList titles;
    for (int i = 0; i < sidebar.screenList()->count(); ++i) titles << sidebar.screenList()->item(i)->text();
    return titles;
}

TEST(SidebarViewTest, PickerOffersTheTwentyOneServicesInOrder) {
    SidebarView sidebar;
    const QStringList expected{"EC2", "S3", "RDS", "Lambda", "CloudFront", "IAM", "Route 53", "SQS", "SNS", "VPC",
                               "DynamoDB", "CloudWatch", "ELB", "ElastiCache", "Secrets Manager", "Systems Manager",
                               "ECR", "ECS", "API Gateway", "Amplify", "Cost Explorer"};
    EXPECT_EQ(pickerTitles(sidebar), expected) << pickerTitles(sidebar).join(", ").toStdString();
    for (int i = 0; i < sidebar.servicePicker()->count(); ++i) {
        EXPECT_FALSE(sidebar.servicePicker()->itemIcon(i).isNull()) << expected[i].toStdString() << " has no icon";
    }
}

TEST(SidebarViewTest, ListShowsOnlyTheSelectedServicesScreens) {
    struct Case {
        AWSService service;
        QStringList rows;
    };
    const std::vector<Case> cases = {
        {AWSService::ec2,
         {"EC2 Instances", "Security Groups", "Key Pairs", "Elastic IPs", "Volumes", "AMIs", "Snapshots", "Network Interfaces"}},
        {AWSService::iam, {"Groups", "Users", "Roles", "Policies"}},
        {AWSService::elastiCache, {"Clusters", "Replication Groups", "Snapshots", "Serverless Caches", "Subnet Groups"}},
        {AWSService::s3, {"S3 Buckets"}},
        {AWSService::costExplorer, {"Dashboard"}},
    };
    // One sidebar serves all cases, so each switch must also remove the rows of the service before
    // it: the eight EC2 rows have to be gone when IAM shows its four.
    SidebarView sidebar;
    for (const Case& c : cases) {
        sidebar.setSelectedService(c.service);
        EXPECT_EQ(rowTitles(sidebar), c.rows) << c.service.rawValue() << ": " << rowTitles(sidebar).join(", ").toStdString();
        EXPECT_EQ(sidebar.servicePicker()->currentText().toStdString(), c.service.rawValue());
    }
}

TEST(SidebarViewTest, SettersShowStateWithoutEmittingAndUserChoicesEmit) {
    SidebarView sidebar;
    std::vector<AWSService> services;
    // An empty optional is a real value here: it records that the user cleared the selection,
    // unlike an empty vector, which means that no signal came.
    std::vector<std::optional<NavigationItem>> selections;
    QObject::connect(&sidebar, &SidebarView::serviceChosen, [&](AWSService s) { services.push_back(s); });
    QObject::connect(&sidebar, &SidebarView::selectionChosen,
                     [&](std::optional<NavigationItem> item) { selections.push_back(item); });

    // The service comes first, because the Roles row is in the list only while IAM is selected.
    sidebar.setSelectedService(AWSService::iam);
    sidebar.setSelection(NavigationItem(NavigationItem::iamRoles));
    EXPECT_TRUE(services.empty());
    EXPECT_TRUE(selections.empty());
    ASSERT_EQ(sidebar.screenList()->selectedItems().size(), 1);
    EXPECT_EQ(sidebar.screenList()->selectedItems().first()->text(), "Roles");

    // A screen of another service highlights nothing.
    sidebar.setSelection(NavigationItem(NavigationItem::ec2));
    EXPECT_TRUE(sidebar.screenList()->selectedItems().isEmpty());

    // The click below needs real row geometry, which the list has once the window is shown and
    // laid out.
    sidebar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sidebar));
    QListWidget* list = sidebar.screenList();
    // Row 1 is Users in the IAM order Groups, Users, Roles, Policies. The rectangle is in viewport
    // coordinates, so the click goes to the viewport and not to the list itself.
    const QRect usersRect = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, usersRect.center());
    ASSERT_EQ(selections.size(), 1u);
    ASSERT_TRUE(selections[0].has_value());
    EXPECT_EQ(*selections[0], NavigationItem::iamUsers);

    // Ctrl-click clears the selection: the window then shows its placeholder.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, usersRect.center());
    ASSERT_EQ(selections.size(), 2u);
    EXPECT_FALSE(selections[1].has_value());

    // QComboBox sends activated for a user's choice and not for a change made in code, so emitting
    // it stands in for picking an entry. Index 9 counts from zero: EC2 is 0, SNS is 8, VPC is 9.
    emit sidebar.servicePicker()->activated(9);  // VPC
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(services[0], AWSService::vpc);
}

// A screen reader reads the list of screens by its name, and hears the shown screen's row as the
// focused one only while the list has the focus; the keyboard comes back to that row.
TEST(SidebarViewTest, TheScreenListIsNamedAndItsRowIsFocusedOnlyWhileTheListIs) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* sidebar = new SidebarView;
    // A second widget that takes focus, so that the list can lose it while the window stays
    // active.
    auto* other = new QLineEdit;
    layout->addWidget(sidebar);
    layout->addWidget(other);
    std::vector<std::optional<NavigationItem>> selections;
    QObject::connect(sidebar, &SidebarView::selectionChosen,
                     [&](std::optional<NavigationItem> item) { selections.push_back(item); });
    sidebar->setSelectedService(AWSService::iam);
    sidebar->setSelection(NavigationItem(NavigationItem::iamRoles));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QListWidget* list = sidebar->screenList();
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::List);
    EXPECT_EQ(node->text(QAccessible::Name).toStdString(), "Screens");
    // Joins the names of all rows that report focus, so two focused rows would show up as a longer
    // text and none as an empty one.
    const auto focusedRows = [&] {
        QStringList rows;
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* row = node->child(i);
            if (row && row->role() == QAccessible::ListItem && row->state().focused) rows << row->text(QAccessible::Name);
        }
        return rows.join(", ").toStdString();
    };
    // Waits until the widget really has the focus and returns whether it did, so the caller can
    // stop the test before it reads the rows.
    const auto focus = [](QWidget* widget, Qt::FocusReason reason) {
        widget->setFocus(reason);
        return test::waitUntil([widget] { return widget->hasFocus(); });
    };

    EXPECT_EQ(focusedRows(), "") << "the focus is elsewhere";
    ASSERT_TRUE(focus(list, Qt::TabFocusReason));
    EXPECT_EQ(focusedRows(), "Roles");
    ASSERT_TRUE(focus(other, Qt::TabFocusReason));
    EXPECT_EQ(focusedRows(), "") << "the row keeps no focus once the list has none";
    ASSERT_TRUE(focus(list, Qt::BacktabFocusReason));
    EXPECT_EQ(focusedRows(), "Roles");
    // Down moves from Roles to Policies, the next IAM row. The single recorded selection also
    // proves that neither the setters nor the three focus changes before it emitted anything.
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0], std::optional(NavigationItem(NavigationItem::iamPolicies)));
    EXPECT_EQ(focusedRows(), "Policies");
}

TEST(SidebarViewTest, WidthStaysBetween180And280) {
    SidebarView sidebar;
    EXPECT_EQ(sidebar.minimumWidth(), 180);
    EXPECT_EQ(sidebar.maximumWidth(), 280);
    EXPECT_EQ(sidebar.sizeHint().width(), 200);
}

}  // namespace
}  // namespace pelko
